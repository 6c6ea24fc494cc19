/*
 * Gives graphics their rectangle, final colour and hit test, and lets animations set colour
 * channels by name. OnEnable makes sure a RectTransform exists, because the const lookup used by
 * Raycast cannot add one.
 */
#include "engine/ui/Graphic.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Colour channels of the first graphic on the object (images, texts).
template <int Channel> bool RegisterChannel(const char* name) {
    return AnimationProperties::Register(name, [](GameObject& g, float v) {
        if (auto* gr = g.GetComponent<Graphic>()) {
            float* c[4] = {&gr->color.r, &gr->color.g, &gr->color.b, &gr->color.a};
            *c[Channel] = v;
        }
    });
}
// Joined with &&, so registration runs in order and a false result stops the rest.
const bool g_properties =
    RegisterChannel<0>("Graphic.color.r") && RegisterChannel<1>("Graphic.color.g") &&
    RegisterChannel<2>("Graphic.color.b") && RegisterChannel<3>("Graphic.color.a");
} // namespace

RectTransform& Graphic::rectTransform() {
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

const RectTransform* Graphic::rectTransformOrNull() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * m_tint;
    // Group alpha scales opacity only: a tinted alpha of 0.8 in a group at 0.5 draws at 0.4.
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    const RectTransform* rt = rectTransformOrNull();
    // Without a RectTransform there is no area to hit, so the answer is false.
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::OnEnable() {
    (void)g_properties;
    rectTransform();
}

} // namespace engine
