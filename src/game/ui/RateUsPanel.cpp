/*
 * Keeps the rate-us countdown and the next prompt time in PlayerPrefs and opens the store page.
 * Awake reads the stored time back, while the countdown is read from the store at each finished
 * round.
 */
#include "game/ui/RateUsPanel.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/TimeValidator.h"

namespace game {

RateUsPanel::RateUsPanel() {
    RegisterInvokable("Rate", [this] { Rate(); });
    RegisterInvokable("ScheduleNextPopup", [this] { ScheduleNextPopup(); });
}

void RateUsPanel::Awake() {
    ClaimInstance();
    const std::string stored = engine::PlayerPrefs::GetString(kTimeForNextRateUsPopupKey);
    // Nothing stored is the normal first-run case, so it leaves the time unset without the warning
    // below.
    if (stored.empty()) return;
    timeToDisplayNext = engine::DateTime::Parse(stored);
    if (!timeToDisplayNext)
        engine::Log::Warning("Unreadable rate-us time '" + stored + "'; no time set");
}

void RateUsPanel::OnDestroy() {
    ReleaseInstance();
}

void RateUsPanel::PlaythroughComplete() {
    const int n =
        engine::PlayerPrefs::GetInt(kPlaysUntilRateUsShowsKey, playthroughsBeforeFirstShowing);
    // Stops the count at zero. With the default of 3, successive rounds store 2, 1 and 0, and
    // later rounds write nothing.
    if (n <= 0) return;
    engine::PlayerPrefs::SetInt(kPlaysUntilRateUsShowsKey, n - 1);
    engine::PlayerPrefs::Save();
}

bool RateUsPanel::ShouldShow() const {
    return false;
}

void RateUsPanel::Rate() {
    engine::Host::Current().OpenStorePage(storeProductId);
}

void RateUsPanel::ScheduleNextPopup() {
    const engine::DateTime next =
        TimeValidator::Instance().GetRealTime().AddHours(hoursAfterPressingLater);
    engine::PlayerPrefs::SetString(kTimeForNextRateUsPopupKey, next.ToString());
}

} // namespace game
