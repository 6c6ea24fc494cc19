/*
 * Runs score popups from registration to reuse. SetPointsPopupOriginal has to come first: it
 * stores the template and fills pointsPopupStack with hidden copies. ShowPointsPopup then takes a
 * copy, sets its place, text and alpha, and starts RiseAndFade, which moves it frame by frame and
 * finally pushes it back on the stack.
 */
#include "game/pools/PointsPopupPool.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/pools/PointsPopupNotifier.h"

namespace game {

void PointsPopupPool::Awake() {
    ClaimInstance();
}

void PointsPopupPool::OnDestroy() {
    ReleaseInstance();
}

void PointsPopupPool::SetPointsPopupOriginal(PointsPopupNotifier* element) {
    PointsPopupPool* self = instance();
    // The test is on alive(), so once the registered element is destroyed a new one may register.
    if (!self || !element || self->original.alive()) return;
    if (!element->myTemplate) {
        engine::Log::Warning("PointsPopupPool: the popup '" + element->gameObject().name +
                             "' has no template to copy");
        return;
    }
    self->original = element;
    self->originalTemplate = element->myTemplate;
    engine::GameObject* parent = element->gameObject().parent();
    engine::Scene& sc = self->scene();
    for (int i = 0; i < kPrewarmCopies; ++i) {
        engine::GameObject* copy = sc.Instantiate(*self->originalTemplate, parent, false);
        if (auto* n = copy->GetComponent<PointsPopupNotifier>())
            n->myTemplate = self->originalTemplate;
        self->pointsPopupStack.Recycle(copy);
    }
    element->gameObject().SetActive(false);
}

PointsPopupNotifier* PointsPopupPool::ShowPointsPopup(int points, engine::Vec2 screenPos) {
    PointsPopupPool* self = instance();
    if (!self || !self->originalTemplate || !self->original.alive()) return nullptr;
    engine::GameObject* parent = self->original->gameObject().parent();
    engine::GameObject* go =
        self->pointsPopupStack.RetrieveOrCreate(*self->originalTemplate, parent, true);
    PointsPopupNotifier* popup = go->GetComponent<PointsPopupNotifier>();
    if (!popup) {
        engine::Log::Warning("PointsPopupPool: a popup copy has no PointsPopupNotifier");
        self->pointsPopupStack.Recycle(go);
        return nullptr;
    }
    // A copy made by RetrieveOrCreate has not been through the prewarm loop, so the template is
    // set here too.
    popup->myTemplate = self->originalTemplate;
    if (!popup->hasInit) popup->Init();

    // Anchors are fractions of the screen: x = 270 on a width of 1080 gives 0.25.
    const engine::Vec2 anchor{screenPos.x / static_cast<float>(engine::Screen::width()),
                              screenPos.y / static_cast<float>(engine::Screen::height())};
    if (engine::RectTransform* rt = popup->rectTrans.get()) rt->SetAnchors(anchor, anchor);
    if (engine::Text* text = popup->textObj.get()) {
        // Written through a stack buffer: the label keeps its storage from popup to popup.
        char buf[16];
        buf[0] = '+';
        // The 15 characters after the plus hold any 32-bit int, which needs at most 11 with its
        // sign; 250 becomes "+250", length 4.
        auto res = std::to_chars(buf + 1, buf + sizeof buf, points);
        text->text.assign(buf, static_cast<size_t>(res.ptr - buf));
    }
    // A reused copy still has the alpha its last fade ended with.
    if (engine::CanvasGroup* g = popup->canvasGroup.get()) g->alpha = 1;
    self->StartCoroutine(self->RiseAndFade(engine::Ref<PointsPopupNotifier>(popup)));
    return popup;
}

engine::Coroutine PointsPopupPool::RiseAndFade(engine::Ref<PointsPopupNotifier> popup) {
    float t = 0;
    while (t < fadeTime) {
        // The popup can be destroyed during the wait for the next frame.
        if (!popup.alive()) co_return;
        const float dt = engine::Time::deltaTime();
        t += dt;
        if (engine::RectTransform* rt = popup->rectTrans.get()) {
            const engine::Vec2 step = vec2Up * (riseSpeed * dt);
            rt->SetAnchors(rt->anchorMin() + step, rt->anchorMax() + step);
        }
        // With fadeTime 0.5, t = 0.2 gives alpha 0.6; the last step can push t past fadeTime,
        // hence the floor at 0.
        if (engine::CanvasGroup* g = popup->canvasGroup.get())
            g->alpha = std::max(0.0f, 1.0f - t / fadeTime);
        co_await engine::NextFrame();
    }
    // Checked again because the loop can end right after a wait, without passing the check above.
    if (popup.alive()) pointsPopupStack.Recycle(&popup->gameObject());
}

} // namespace game
