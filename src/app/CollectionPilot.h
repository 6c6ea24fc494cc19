#pragma once
// The collection half of --autoplay, between rounds: it claims an egg when the egg screen
// offers one, hatches a ready egg, claims the new character (using every second one at once,
// which selects it), and feeds the tank fish the select screen's Feed button feeds (the
// character its list is centred on) when the food allows. It
// only picks the button to tap; MenuPilot taps it like any other.
namespace engine {
class Button;
}

namespace app {

class CollectionPilot {
public:
    // The next button of the collection game, or null when there is nothing to do now (the
    // menu pilot then starts the next round). Call while the game is between rounds.
    engine::Button* Target();
    // The Feed button's fish can take a feed with the food held: worth leaving
    // the end of a round for the menus rather than replaying at once.
    static bool FeedPending();
    // A round began: the next menu visit may look at the screens again.
    void RoundStarted() { m_feedVisitDone = false; }

private:
    int m_unlocksSeen = 0;
    bool m_feedVisitDone = false;
    bool m_onUnlock = false;
};

} // namespace app
