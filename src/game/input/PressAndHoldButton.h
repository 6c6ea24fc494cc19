#pragma once
// A button that acts on the press and then keeps acting while held, each repeat after the
// wait the curve gives for it (a falling curve makes the repeats speed up).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Curve.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

class PressAndHoldButton : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerExitHandler {
public:
    // ---- designer fields ----
    engine::Event<> OnEvent;
    // Index of the repeat -> seconds to wait before it.
    engine::Curve timeBetweenEvents = engine::Curve::Constant(0.5f);

    // ---- working state: idle (-1, -1) or held (time >= 0.01, count >= 0) ----
    float timeButtonHeldFor = -1;
    int eventsCalled = -1;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    // Stops the repeats as if the finger had lifted.
    void ForceCancel();

    void Update() override;
};

} // namespace game
