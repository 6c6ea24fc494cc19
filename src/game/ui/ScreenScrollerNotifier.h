#pragma once
// Sits on a scrollable list inside a strip screen: while the player presses or drags the
// list, the strip does not swipe.
#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

class ScreenScrollerNotifier : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IBeginDragHandler,
                               public engine::IEndDragHandler,
                               public engine::IPointerUpHandler {
public:
    // ---- designer fields ----
    bool disableOnDrag = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void SetScrollEnabled(bool on);
};

} // namespace game
