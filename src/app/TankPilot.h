#pragma once
// The tank half of --autoplay, between rounds: it collects the chest when it holds enough to be
// worth a visit, upgrades the tank and buys fish food when the coins allow, through the tank
// screen's buttons and the collect popup, then goes back to the main menu. It only picks the
// button to tap; MenuPilot taps it like any other.
namespace engine {
class Button;
}

namespace app {

class TankPilot {
public:
    // Taps one visit may make before the pilot gives up on the tank until the next round.
    static constexpr int kMaxTapsPerVisit = 12;

    // The next button of the tank's care, or null when there is nothing to do now. Call while
    // the game is in the menus.
    engine::Button* Target();
    // Called when a tap on the pilot's last target was made.
    void Tapped() { ++m_taps; }
    // A round began: the next menu visit may look at the tank again.
    void RoundStarted() {
        m_taps = 0;
        m_done = false;
    }

    // Whether the chest, the upgrade or the food shop has something for the player now.
    static bool ChestWorthCollecting();
    static bool UpgradeAffordable();
    static bool FoodAffordable();

private:
    int m_taps = 0;
    bool m_done = false;
};

} // namespace app
