#pragma once
// The menu half of --autoplay: it goes through the screens the way a person does. When the
// privacy panel, the main menu's play button or the end-of-round screen's replay button is on
// show and can be pressed, it waits a moment (people take time to find a button) and taps it
// through the touch feed, at the centre of the button's screen rectangle, only if nothing
// covers that point. It also counts how often the end-of-round screen opened (for --report),
// with or without tapping. Between rounds it also tends the fish tank (TankPilot).
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/TankPilot.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
}

namespace game {
class Panel;
}

namespace app {

class MenuPilot {
public:
    // Seconds a button must be ready before the tap.
    static constexpr float kReactionTime = 0.6f;
    // Raw finger id of the pilot's taps (the steering finger has its own).
    static constexpr int kFinger = 7;

    // With `tap` false it only counts.
    explicit MenuPilot(bool tap);
    ~MenuPilot();
    MenuPilot(const MenuPilot&) = delete;
    MenuPilot& operator=(const MenuPilot&) = delete;

    // Feeds this frame's finger events; call before the input's frame starts.
    void Feed(float dt);

    int eorShown() const { return m_eorShown; }
    // Taps made so far (privacy, play, replay).
    int taps() const { return m_taps; }

private:
    void Watch();
    engine::Button* Target() const;
    static bool Pressable(engine::Button* button);
    static bool Uncovered(engine::Button& button, engine::Vec2 point);

    bool m_tap;
    int m_eorShown = 0;
    int m_taps = 0;
    engine::Ref<game::Panel> m_eorPanel;
    engine::Event<>::Handle m_eorSub = 0;
    engine::Ref<engine::Button> m_waitingFor;
    float m_readyFor = 0;
    bool m_fingerDown = false;
    engine::Vec2 m_point{};
    // The tank's care between rounds (tapping runs only).
    std::unique_ptr<TankPilot> m_tank;
    engine::Ref<engine::Button> m_tankTarget;
};

} // namespace app
