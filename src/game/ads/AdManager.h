#pragma once
// The rewarded-video façade game code goes through (via game::ShowVideoAd, core/VideoAd.h,
// and the end-of-round screen's interstitial step): it forwards to the bridge, ADManager,
// creating it when needed. It lives beside the bridge and registers as the scene's
// IAdService.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "game/core/IAdService.h"

namespace game {

class AdManager : public engine::Component,
                  public engine::SceneSingleton<AdManager>,
                  public IAdService {
public:
    // A rewarded video without blackAD: the success action runs when the host reports the
    // reward, the failure action when it reports a failure (or never answers in time). The
    // cancel action is never run: a cancelled video is whatever the host reports.
    void ShowVideoAd(std::function<void()> successCallback,
                     std::function<void()> failedToShowAdCallback,
                     std::function<void()> userCancelledAdCallBack) override;
    // No interstitial is shown: the completion action runs at once.
    void RoundInterstitials(std::function<void()> OnComplete) override;
    void ShowIntersitialAd(std::function<void()> AdShownCallback = {},
                           std::function<void()> AdFailCallback = {});
    void ShowCustom(bool blackAD) override;
    void ShowPrivacy() override;
    void ExitGame() override;

    void Awake() override;
};

} // namespace game
