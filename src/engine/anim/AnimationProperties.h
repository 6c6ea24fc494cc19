#pragma once
// Names that an animation track can drive, each with the function that writes one float into
// an object. Transform and activity are built in; other modules (UI opacity, image and
// material colours) add theirs. The table is process-wide and survives scene changes, so a
// module may register from a namespace-scope initialiser.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimationProperties {
public:
    using Setter = std::function<void(GameObject&, float)>;

    // Adds or replaces a property. Returns true so it can initialise a namespace-scope constant.
    static bool Register(std::string name, Setter setter);
    // The setter for a name, or nullptr. The pointer stays valid for the whole process (a
    // later Register of the same name replaces the function behind it).
    static const Setter* Find(std::string_view name);
};

} // namespace engine
