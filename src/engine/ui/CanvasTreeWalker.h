#pragma once
// Visits the graphics of every enabled root canvas in drawing order: canvases by sorting
// order, then depth first through the hierarchy, an object before its children and earlier
// siblings before later ones (so later means on top). Inactive subtrees are skipped. The
// state handed along carries the enclosing canvas groups and rectangle masks.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasTreeWalker {
public:
    struct State {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip; // screen pixels, origin bottom-left (when clipped)
        int sortingOrder = 0;
    };

    // onGraphic(Graphic&, const State&) for each enabled graphic; onClip(const State&)
    // whenever the clip in force changes (entering or leaving a masked subtree).
    template <class OnGraphic, class OnClip> void Walk(OnGraphic&& onGraphic, OnClip&& onClip) {
        Canvas::GetRootCanvases(m_canvases);
        for (Canvas* c : m_canvases) {
            State s;
            s.sortingOrder = c->sortingOrder;
            Visit(c->gameObject(), s, onGraphic, onClip);
        }
    }

private:
    template <class OnGraphic, class OnClip>
    void Visit(GameObject& obj, State s, OnGraphic& onGraphic, OnClip& onClip) {
        if (!obj.activeInHierarchy()) return;
        bool clipChanged = false;
        const State outer = s;
        for (const auto& comp : obj.Components()) {
            if (!comp->enabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(comp.get())) {
                if (g->ignoreParentGroups) {
                    s.alpha = 1;
                    s.blocksRaycasts = s.interactable = true;
                }
                s.alpha *= Mathf::Clamp01(g->alpha);
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
                s.interactable = s.interactable && g->interactable;
            } else if (dynamic_cast<RectMask2D*>(comp.get())) {
                if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
                    s.clip = s.clipped ? Intersect(s.clip, rt->ScreenBounds()) : rt->ScreenBounds();
                    s.clipped = true;
                    clipChanged = true;
                }
            }
        }
        if (clipChanged) onClip(s);
        for (const auto& comp : obj.Components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) onGraphic(*g, s);
        for (Transform* kid : obj.transform().children())
            Visit(kid->gameObject(), s, onGraphic, onClip);
        if (clipChanged) onClip(outer);
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
        const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
        const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    std::vector<Canvas*> m_canvases;
};

} // namespace engine
