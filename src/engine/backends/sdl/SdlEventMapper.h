#pragma once
// Turns SDL events into the engine's input feed. The mouse is a finger (its left button);
// touch screens give real fingers; positions become screen pixels with the origin at the
// bottom left, scaled from the window's size to the drawing size. Escape and the device's
// back button are the back key. Window events are reported back to the frontend.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class SdlEventMapper {
public:
    // The raw finger id the mouse uses (touch ids from the device are never negative).
    static constexpr int kMouseFinger = -1;

    struct Outcome {
        bool quit = false;
        bool resized = false;
        int focusChanged = 0; // +1 gained, -1 lost
        int pauseChanged = 0; // +1 the app went to the background (minimised), -1 came back
        // While input is held: a press (mouse or finger) and where, and the back key.
        bool tapped = false;
        Vec2 tapAt{};
        bool back = false;
    };

    // Holding input: presses, drags and keys stop reaching Input (something covers the game,
    // a stand-in video); presses and the back key are reported in the Outcome instead. A mouse
    // button held when the hold starts is cancelled for the game.
    void HoldInput(bool hold);
    bool HoldingInput() const { return m_holding; }

    // Window size in the units of mouse events, and the drawing size in pixels.
    void SetSizes(int windowW, int windowH, int screenW, int screenH);
    // Feeds one event into Input and notes what it means for the frontend.
    void Handle(const SDL_Event& event, Outcome& outcome);

    static KeyCode MapKey(int sdlKeycode);
    Vec2 MouseToScreen(float x, float y) const;
    Vec2 TouchToScreen(float nx, float ny) const;

private:
    float m_windowW = 540, m_windowH = 960;
    float m_screenW = 540, m_screenH = 960;
    bool Held(const SDL_Event& event, Outcome& outcome);

    bool m_mouseDown = false;
    bool m_holding = false;
};

} // namespace engine
