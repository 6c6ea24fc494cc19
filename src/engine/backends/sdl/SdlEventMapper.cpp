/*
 * Sorts each SDL event into pointer and key calls on Input or into flags of the caller's Outcome.
 * SetSizes supplies the scale that the position conversions use. Handle first offers an event to
 * Held while input is on hold, and what Held takes never reaches Input. The flag m_mouseDown pairs
 * each mouse press fed to Input with one release or cancel.
 */
#include "engine/backends/sdl/SdlEventMapper.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

// At least 1 for each size, since a minimised window may report 0 and MouseToScreen divides by the
// window's.
void SdlEventMapper::SetSizes(int windowW, int windowH, int screenW, int screenH) {
    m_windowW = static_cast<float>(std::max(1, windowW));
    m_windowH = static_cast<float>(std::max(1, windowH));
    m_screenW = static_cast<float>(std::max(1, screenW));
    m_screenH = static_cast<float>(std::max(1, screenH));
}

// Mouse positions count down from the top, so y is flipped after scaling. With a 540x960 window
// and a 1080x1920 screen, (270, 240) becomes (540, 1440).
Vec2 SdlEventMapper::MouseToScreen(float x, float y) const {
    return {x * m_screenW / m_windowW, m_screenH - y * m_screenH / m_windowH};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: (0.5,
// 0.25) on a 1080x1920 screen is (540, 1440).
Vec2 SdlEventMapper::TouchToScreen(float nx, float ny) const {
    return {nx * m_screenW, (1.0f - ny) * m_screenH};
}

// The three ranges are mapped by offset, so KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to
// F12 consecutive and in order. SDLK_c, for example, is A + 2. A key without a mapping gives None,
// which Handle drops.
KeyCode SdlEventMapper::MapKey(int k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

// The cancel must go out at the start of the hold, because Held swallows the release that would
// have ended the press. Clearing m_mouseDown also makes Handle ignore that release if it comes
// after the hold has ended.
void SdlEventMapper::HoldInput(bool hold) {
    if (hold && !m_holding && m_mouseDown) {
        Input::FeedPointerCancel(kMouseFinger);
        m_mouseDown = false;
    }
    m_holding = hold;
}

// Returns true when the event is used up. Window, quit and app events return false and go on
// through Handle as usual, so closing or resizing still works during a hold.
bool SdlEventMapper::Held(const SDL_Event& e, Outcome& out) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // The mouse copy of a touch is not reported but still used up; the finger event itself
        // reports the tap.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            out.tapped = true;
            out.tapAt =
                MouseToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        return true;
    case SDL_FINGERDOWN:
        out.tapped = true;
        out.tapAt = TouchToScreen(e.tfinger.x, e.tfinger.y);
        return true;
    case SDL_KEYDOWN:
        // Key repeats are left out, so holding the key down reports back once.
        if (!e.key.repeat && MapKey(e.key.keysym.sym) == KeyCode::Escape) out.back = true;
        return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

// Only sets fields of `out` and never clears them, so one Outcome can gather several events; for
// focus, pause and tapAt the last event wins.
void SdlEventMapper::Handle(const SDL_Event& e, Outcome& out) {
    if (m_holding && Held(e, out)) return;
    switch (e.type) {
    case SDL_QUIT:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.focusChanged = 1;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focusChanged = -1;
            // A button held while the window loses focus never reports its release.
            if (m_mouseDown) {
                Input::FeedPointerCancel(kMouseFinger);
                m_mouseDown = false;
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            out.pauseChanged = 1;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            out.pauseChanged = -1;
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.pauseChanged = 1;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.pauseChanged = -1;
        break;
    // Touch screens also send mouse events for the same finger; those are skipped so a
    // finger is not counted twice.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A second press without a release between is dropped, so Input sees one press at a time
        // from the mouse finger.
        if (m_mouseDown) break;
        m_mouseDown = true;
        Input::FeedPointerDown(kMouseFinger, MouseToScreen(static_cast<float>(e.button.x),
                                                           static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only while the button is down: a hovering mouse is no finger.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        Input::FeedPointerMove(kMouseFinger, MouseToScreen(static_cast<float>(e.motion.x),
                                                           static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // Skips a release whose press never reached Input or was cancelled by a lost focus or a
        // hold.
        if (!m_mouseDown) break;
        m_mouseDown = false;
        Input::FeedPointerUp(kMouseFinger, MouseToScreen(static_cast<float>(e.button.x),
                                                         static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
        // SDL's finger id has 64 bits; the mask keeps the low 31, so the result fits an int, is
        // never negative and cannot equal kMouseFinger. The three finger cases must use the same
        // mask, or a move or release would not match its press.
        Input::FeedPointerDown(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                               TouchToScreen(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        Input::FeedPointerMove(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                               TouchToScreen(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        Input::FeedPointerUp(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF),
                             TouchToScreen(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break; // held keys stay down; repeats are not new presses
        const KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
        break;
    }
    default:
        break;
    }
}

} // namespace engine
