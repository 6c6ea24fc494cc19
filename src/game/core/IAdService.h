#pragma once
// What the round, the end-of-round screen and the menus ask of the advertising bridge.
// AdManager (ads/) implements it and registers under it in the scene's context. Without an
// ad service in the scene nothing is shown and completion actions still run.
#include <functional>

#include "engine/core/SceneContext.h"

namespace game {

class IAdService {
public:
    virtual ~IAdService() = default;
    static IAdService* instance() { return engine::SceneInstance<IAdService>(); }

    // AdManager::ShowCustom (the native ad at the end of a game).
    virtual void ShowCustom(bool show) = 0;
    // AdManager::RoundInterstitials: runs onComplete when done.
    virtual void RoundInterstitials(std::function<void()> onComplete) = 0;
    virtual void ShowPrivacy() = 0;
    // AdManager::ShowVideoAd: a rewarded video; exactly one of the actions runs, on a later
    // frame (success when the reward is earned). Game code calls game::ShowVideoAd
    // (core/VideoAd.h), which also covers a scene without an ad service.
    virtual void ShowVideoAd(std::function<void()> onSuccess, std::function<void()> onFail,
                             std::function<void()> onCancel) = 0;
    virtual void ExitGame() = 0;
};

} // namespace game
