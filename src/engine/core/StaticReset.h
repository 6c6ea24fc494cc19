#pragma once
// Process-wide game state (instance pointers, static events, registries) registers a reset
// here; tearing a scene down runs them all so every test starts from a clean slate.
#include <functional>

namespace engine {

class StaticReset {
public:
    // Returns true so it can initialise a namespace-scope constant.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

} // namespace engine
