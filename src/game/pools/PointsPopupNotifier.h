#pragma once
// On the score popup element: caches its rectangle, text and group, and on its first frame
// offers itself to the popup pool as the template of all popups.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class PointsPopupNotifier : public engine::Component {
public:
    // The recipe this element was built from, so the pool can make copies of it. The content
    // code sets it on the element it places; the pool sets it on the copies it makes.
    engine::TemplatePtr myTemplate;

    engine::Ref<engine::RectTransform> rectTrans;
    engine::Ref<engine::Text> textObj;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool hasInit = false; // runtime state; a fresh copy starts uninitialised

    // Caches the rectangle, text (on the element or below it) and group.
    void Init();

    void Start() override;
};

} // namespace game
