#pragma once
// The one way game code asks for a rewarded video (AdManager::ShowVideoAd). It goes to the
// scene's ad service; a scene without one fails every video, and the failure action runs on
// a later frame, as a real refusal would arrive.
#include <functional>

namespace engine {
class Component;
}

namespace game {

// `requester` carries the later-frame failure when there is no ad service (its coroutine
// stops with it, so a destroyed screen is never called back).
void ShowVideoAd(engine::Component& requester, std::function<void()> onSuccess,
                 std::function<void()> onFail = {}, std::function<void()> onCancel = {});

} // namespace game
