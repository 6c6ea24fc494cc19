#pragma once
// The rate-us prompt's bookkeeping: the rounds to play before it may first appear and the
// earliest time of the next one. In this design it never asks to be shown (ShouldShow is
// false), but both values are kept up to date.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/DateTime.h"

namespace game {

class RateUsPanel : public engine::Component, public engine::SceneSingleton<RateUsPanel> {
public:
    static constexpr const char* kPlaysUntilRateUsShowsKey = "PlaysUntilRateUsShows";
    static constexpr const char* kTimeForNextRateUsPopupKey = "TimeForNextRateUsPopup";

    // The panel of the scene; null before its creation step and after it is gone.
    using engine::SceneSingleton<RateUsPanel>::instance;

    // ---- designer fields ----
    int playthroughsBeforeFirstShowing = 3;
    int hoursAfterPressingLater = 24;
    // The game's product id on the platform's app store.
    std::string storeProductId = "com.finfeast.game";

    // ---- run-time state ----
    // Read from the store at creation; none while no time is stored (or it is unreadable).
    std::optional<engine::DateTime> timeToDisplayNext;

    RateUsPanel();

    // Once per finished round: one round fewer before the first prompt (committed at once).
    void PlaythroughComplete();
    bool ShouldShow() const;
    // Opens the game's page in the app store.
    void Rate();
    // The prompt's "later" button: the next prompt not before now + hoursAfterPressingLater.
    void ScheduleNextPopup();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
