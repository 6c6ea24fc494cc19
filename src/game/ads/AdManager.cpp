/*
 * Forwards rewarded videos, native ads, the privacy page and quitting to the scene's ADManager
 * bridge, a separate class whose name differs only in case. The bridge is looked up on each call,
 * and without one the call does nothing. The interstitial methods do not use it and run their
 * completion action directly.
 */
#include "game/ads/AdManager.h"

#include "game/ads/ADManager.h"

namespace game {

void AdManager::Awake() {
    // Only the claimed instance registers as the service, so a duplicate does not replace it.
    if (ClaimInstance()) engine::ClaimSceneInstance<IAdService>(this, *this);
}

void AdManager::ShowVideoAd(std::function<void()> successCallback,
                            std::function<void()> failedToShowAdCallback,
                            std::function<void()> /*userCancelledAdCallBack*/) {
    ADManager* bridge = ADManager::Instance();
    if (!bridge) return;
    // The wrappers let callers pass empty actions.
    bridge->ShowVideo(
        [success = std::move(successCallback)] {
            if (success) success();
        },
        [fail = std::move(failedToShowAdCallback)] {
            if (fail) fail();
        },
        false);
}

void AdManager::RoundInterstitials(std::function<void()> OnComplete) {
    if (OnComplete) OnComplete();
}

void AdManager::ShowIntersitialAd(std::function<void()> AdShownCallback,
                                  std::function<void()> /*AdFailCallback*/) {
    if (AdShownCallback) AdShownCallback();
}

void AdManager::ShowCustom(bool blackAD) {
    if (ADManager* bridge = ADManager::Instance()) bridge->ShowCustom(blackAD);
}

void AdManager::ShowPrivacy() {
    if (ADManager* bridge = ADManager::Instance()) bridge->showPrivacy();
}

void AdManager::ExitGame() {
    if (ADManager* bridge = ADManager::Instance()) bridge->ExitGame();
}

} // namespace game
