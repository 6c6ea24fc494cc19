#pragma once
// The menu half of --autoplay: it goes through the screens the way a person does. When the
// privacy panel, the main menu's play button or the end-of-round screen's replay button is on
// show and can be pressed, it waits a moment (people take time to find a button) and taps it
// through the touch feed, at the centre of the button's screen rectangle, only if nothing
// covers that point. It also counts how often the end-of-round screen opened (for --report),
// with or without tapping. Between rounds it also tends the fish tank (TankPilot).
//
// It also answers the one-button messages and the starter-package offer (taking it), and goes
// shopping now and then between rounds: before the first round and after every kShopEvery-th,
// it leaves the end-of-round screen for the menu, opens the shop's video offers and watches
// one video, for a one-time offer it does not own yet, else for an egg or a coin pack in
// turn, then goes back and plays on. A video that never answers only costs the bridge's wait.
#include <cstdint>
#include <string>
#include <memory>
#include <string_view>

#include "app/CollectionPilot.h"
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
    // Rounds between trips to the shop.
    static constexpr int kShopEvery = 2;
    // Seconds after the start before the first trip.
    static constexpr float kFirstShopAfter = 7.0f;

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
    // Videos asked for in the shop so far.
    int shopVideos() const { return m_shopVideos; }
    // On its way through the shop: the steering bot keeps its fingers still meanwhile.
    bool OnErrand() const;
    bool ShopDue() const;

private:
    enum class Errand { None, ToShop, OpenPage, Buy, Waiting, ClosePage, ToMenu };

    void Watch();
    static engine::Button* TutorialTarget(bool& tutorialUp);
    engine::Button* Target();
    engine::Button* PopupButton() const;
    engine::Button* ErrandTarget();
    engine::Button* OfferButton();
    void Tapped(engine::Button* button);
    // An egg to claim or to hatch, or a tank fish to feed, waits between rounds.
    static bool CollectionPending();
    static bool Pressable(engine::Button* button);
    static bool Uncovered(engine::Button& button, engine::Vec2 point);

    bool m_tap;
    std::unique_ptr<CollectionPilot> m_collection; // with taps only
    int m_eorShown = 0;
    int m_taps = 0;
    engine::Ref<game::Panel> m_eorPanel;
    engine::Event<>::Handle m_eorSub = 0;
    engine::Ref<engine::Button> m_waitingFor;
    float m_readyFor = 0;
    bool m_fingerDown = false;
    engine::Vec2 m_point{};

    Errand m_errand = Errand::None;
    int m_roundsSinceShop = kShopEvery; // the first trip comes before the first round
    int m_shopVideos = 0;
    int m_offerTurn = 0;
    std::string m_buying;
    engine::Ref<engine::Button> m_buyButton;
    // The tank's care between rounds (tapping runs only).
    std::unique_ptr<TankPilot> m_tank;
    engine::Ref<engine::Button> m_tankTarget;
};

} // namespace app
