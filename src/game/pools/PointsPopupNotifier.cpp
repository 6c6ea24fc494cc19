/*
 * Looks up the popup's parts once and then registers the popup with the pool.
 */
#include "game/pools/PointsPopupNotifier.h"

#include "engine/core/GameObject.h"
#include "game/pools/PointsPopupPool.h"

namespace game {

void PointsPopupNotifier::Init() {
    engine::GameObject& go = gameObject();
    rectTrans = go.GetComponent<engine::RectTransform>();
    textObj = go.GetComponent<engine::Text>();
    if (!textObj.alive()) textObj = go.GetComponentInChildren<engine::Text>(true);
    canvasGroup = go.GetComponent<engine::CanvasGroup>();
    hasInit = true;
}

void PointsPopupNotifier::Start() {
    // Init runs before the hand-over so the pool receives an element with its references cached;
    // hasInit skips a repeat if it was called earlier.
    if (!hasInit) Init();
    PointsPopupPool::SetPointsPopupOriginal(this);
}

} // namespace game
