/*
 * Runs a timed starter offer: when a round ends at the set round count, the popup is queued and an
 * end time is stored, and the button then shows a countdown until that time passes or the package
 * is owned. RefreshButtonState decides visibility from stored data, so it can be called at any
 * point. Update only rewrites the timer text and asks for a refresh once time is up.
 */
#include "game/ads/FirstPurchasePackage.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/ads/IAPManager.h"
#include "game/core/GameController.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/TimeValidator.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

FirstPurchasePackage::FirstPurchasePackage() {
    RegisterInvokable("OpenFPP", [this] { OpenFPP(); });
}

engine::GameObject& FirstPurchasePackage::Shown() {
    engine::GameObject* b = button.get();
    return b ? *b : gameObject();
}

void FirstPurchasePackage::Awake() {
    if (!ClaimInstance()) return;
    // Instance code elsewhere may run Awake again; the flag keeps RoundEnd subscribed once.
    if (!m_subscribed) {
        m_resetSub = GameController::ResetGame().Subscribe(this, &FirstPurchasePackage::RoundEnd);
        m_subscribed = true;
    }
    RefreshButtonState();
}

void FirstPurchasePackage::OnDestroy() {
    if (m_subscribed) GameController::ResetGame().Unsubscribe(m_resetSub);
    m_subscribed = false;
}

void FirstPurchasePackage::RoundEnd() {
    const int rounds = engine::PlayerPrefs::GetInt(SaveKeys::RoundsPlayed, 0);
    TimeValidator& time = TimeValidator::Instance();
    // Compared for equality, so later rounds do not restart the offer. InitFPP is handed over
    // before the refresh because it stores the end time the refresh reads.
    if (rounds == numRoundsToShowFPP) time.TimeBasedAction([this] { InitFPP(); }, true);
    time.TimeBasedAction([this] { RefreshButtonState(); }, false);
}

void FirstPurchasePackage::InitFPP() {
    if (PopupMessageBase* window = PopupMessageBase::Window())
        window->PopupOrQueue(PopupIDs::FirstPurchasePackage);
    // Storing the end and not the time left means that time spent outside the game counts too.
    SaveKeys::SetDateTime(SaveKeys::FPPExpirationTime,
                          TimeValidator::Instance().GetRealTime().AddHours(kOfferHours));
}

void FirstPurchasePackage::OpenFPP() {
    if (PopupMessageBase* window = PopupMessageBase::Window())
        window->PopupOrQueue(PopupIDs::FirstPurchasePackage);
}

// Also loads expirationTime, which Update counts down to, so this has to run before the countdown
// means anything.
bool FirstPurchasePackage::ShouldBeEnabled() {
    if (IAPManager::OwnsOneTimeFlag(SaveKeys::FPPPurchased)) return false;
    const auto expiry = SaveKeys::GetDateTime(SaveKeys::FPPExpirationTime);
    if (!expiry) return false;
    expirationTime = *expiry;
    return engine::DateTime::TotalSecondsBetween(TimeValidator::Instance().GetRealTime(),
                                                 expirationTime) > 0;
}

void FirstPurchasePackage::RefreshButtonState() {
    const bool on = ShouldBeEnabled();
    engine::GameObject& shown = Shown();
    if (shown.activeSelf() != on) shown.SetActive(on);
    if (on) lastSecond = -1; // the timer is written again on the next frame
}

std::string FirstPurchasePackage::FormatRemaining(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    // 3725 seconds gives "01 : 02 : 05". Hours are not wrapped into days.
    std::snprintf(buf, sizeof buf, "%02lld : %02d : %02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

void FirstPurchasePackage::Update() {
    if (!Shown().activeInHierarchy()) return;
    remainingTimeUntilExpiration = engine::DateTime::TotalSecondsBetween(
        TimeValidator::Instance().GetRealTime(), expirationTime);
    // The clock counts whole seconds and the true time is some way into the current one, so
    // what is left is just under the whole-second difference: 47 : 59 : 59 at the start.
    const int64_t shown = remainingTimeUntilExpiration - 1;
    // Adding 60 keeps the result within 0 to 59 for negative values. When the difference reaches
    // 0, shown is -1 and second is 59, which differs from the 0 before it, so the code below runs
    // and hides the button.
    const int32_t second = static_cast<int32_t>((shown % 60 + 60) % 60);
    if (second == lastSecond) return;
    lastSecond = second;
    if (engine::Text* t = timerText.get()) t->text = FormatRemaining(shown);
    // The offer ran out while on show.
    if (remainingTimeUntilExpiration <= 0) RefreshButtonState();
}

} // namespace game
