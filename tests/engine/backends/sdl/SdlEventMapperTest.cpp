/*
 * Feeds hand-built SDL events to the mapper and checks the touches, mouse buttons and keys that
 * the static Input layer then reports. Input shows new events only once BeginFrame has run, so the
 * tests send, begin a frame and then read. News for the frontend, such as quit, resize, focus and
 * pause, comes back in the Outcome of the call instead; losing focus does both, as it also cancels
 * a held touch.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/SdlEventMapper.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Events built by hand, as SDL would deliver them; no display needed.
class SdlEventMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // A half-size window on a full-size drawing surface (a high-density display).
        mapper.SetSizes(270, 480, 540, 960);
    }
    void TearDown() override { Input::Reset(); }

    // A new Outcome for each event, so that what a test reads comes from that event alone.
    SdlEventMapper::Outcome Send(const SDL_Event& e) {
        SdlEventMapper::Outcome o;
        mapper.Handle(e, o);
        return o;
    }
    // SDL_Event is a union, so the type decides which member is filled. The button argument has no
    // effect on a motion event.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0,
                           Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // The coordinates are fractions of the window from 0 to 1, as SDL reports fingers, not pixels
    // as for the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A non-zero repeat marks a key-down that comes from holding the key, not from a new press.
    static SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        return e;
    }

    SdlEventMapper mapper;
};

TEST_F(SdlEventMapperTest, MouseIsFingerZeroInScreenPixelsFromTheBottomLeft) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Input::BeginFrame(1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The surface is twice the window, so x 10 becomes 20. SDL counts y from the top: 20 becomes
    // 40, then 960 - 40 = 920 from the bottom.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 20);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960 - 40);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Send(Mouse(SDL_MOUSEMOTION, 110, 20));
    Input::BeginFrame(1 / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // 100 window pixels to the right are 200 on the drawing surface.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 200);

    Send(Mouse(SDL_MOUSEBUTTONUP, 110, 470));
    Input::BeginFrame(1 / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // 470 doubles to 940, and 960 - 940 leaves 20.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 20);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlEventMapperTest, MotionWithoutAButtonAndOtherButtonsAreNoTouch) {
    // No button is down yet, so this is mere hovering; a touch starts with a left press.
    Send(Mouse(SDL_MOUSEMOTION, 50, 50));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, 0, SDL_BUTTON_RIGHT));
    Input::BeginFrame(1 / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventMapperTest, TouchesUseNormalisedPositionsAndSkipTheirMouseCopies) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // SDL's mouse copy of the same finger must not add a second touch.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 67, 360, SDL_TOUCH_MOUSEID));
    Input::BeginFrame(1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0); // the first finger is 0 whatever its device id
    // 0.25 * 540 = 135. For y, 0.75 * 960 = 720 from the top, which is 240 from the bottom.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 135);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 240);

    // Finger 0 is still held when this one lands, so it gets id 1. The finger lifted in the same
    // batch is still listed for this frame as ending, which makes two touches.
    Send(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    Input::BeginFrame(1 / 60.0f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 270);
}

TEST_F(SdlEventMapperTest, LosingFocusCancelsAHeldMouseButton) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Input::BeginFrame(1 / 60.0f);
    const auto o = Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // The sign gives the direction: -1 for focus lost, 1 for focus gained.
    EXPECT_EQ(o.focusChanged, -1);
    Input::BeginFrame(1 / 60.0f);
    // The cancelled touch stays listed for this one frame, so that game code can see the phase,
    // and is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The release that follows later is not a second end.
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    Input::BeginFrame(1 / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventMapperTest, KeysMapToKeyCodesAndRepeatsAreNotPresses) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Several SDL keys may share one code: the back key acts as Escape and the keypad's Enter as
    // Return. Left shift stands for a key without a mapping, which gives None. The ends of the
    // letter, digit and function key runs are here to catch an offset that is wrong by one.
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LSHIFT, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlEventMapper::MapKey(c.sdl), c.key) << c.sdl;

    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Input::BeginFrame(1 / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)); // auto-repeat after the release: ignored
    Input::BeginFrame(1 / 60.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // Had the repeat counted as a press, Escape would still read as held here, since no second
    // key-up follows.
    Input::BeginFrame(1 / 60.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(SdlEventMapperTest, WindowEventsReachTheFrontend) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Send(quit).quit);
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED)).resized);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).focusChanged, 1);
    // pauseChanged is signed in the same way: 1 when minimised, -1 when restored.
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_MINIMIZED)).pauseChanged, 1);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_RESTORED)).pauseChanged, -1);
}

} // namespace
