/*
 * Hands a video request to the scene's ad service or, without one, delays the failure action by a
 * frame.
 */
#include "game/core/VideoAd.h"

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/IAdService.h"

namespace game {

namespace {
// The action is taken by value so that the coroutine owns it across the wait, after ShowVideoAd
// has returned.
engine::Coroutine RunNextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    if (action) action();
}
} // namespace

void ShowVideoAd(engine::Component& requester, std::function<void()> onSuccess,
                 std::function<void()> onFail, std::function<void()> onCancel) {
    if (IAdService* ads = IAdService::instance()) {
        ads->ShowVideoAd(std::move(onSuccess), std::move(onFail), std::move(onCancel));
        return;
    }
    requester.StartCoroutine(RunNextFrame(std::move(onFail)));
}

} // namespace game
