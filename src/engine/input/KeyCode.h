#pragma once
// Keys the game and its debug helpers read. Escape doubles as the device's back key.
#include <cstdint>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count // not a key: the number of codes
};

} // namespace engine
