#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

const RectTransform* Graphic::rectTransformOrNull() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * m_tint;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    const RectTransform* rt = rectTransformOrNull();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::OnEnable() { rectTransform(); }

} // namespace engine
