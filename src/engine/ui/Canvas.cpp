/*
 * Keeps a registry of enabled canvases, filled by OnEnable and emptied by OnDisable, and works out
 * how many pixels one canvas unit covers. GetRootCanvases filters and sorts that registry afresh
 * on each call, so a changed sortingOrder or parent takes effect without registering again. The
 * enabling counter only breaks ties between equal sorting orders.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*> g_canvases;
uint64_t g_enableSeq = 0;
const bool g_registered = StaticReset::Register([] { Canvas::ResetRegistry(); });
} // namespace

void Canvas::ResetRegistry() {
    (void)g_registered;
    g_canvases.clear();
    g_enableSeq = 0;
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match, bool fitInside) {
    // The logarithms below need positive ratios; a zero-sized screen or reference falls back to a
    // scale of 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space makes a 2x wider and 2x shorter screen meet at scale 1.
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    const float blended = Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match));
    // With reference 1080x1920, screen 2160x960 and match 0.5, lw is 1 and lh is -1, so the blend
    // is 0 and the scale 1. Setting fitInside takes the minimum, -1, giving 0.5.
    return std::exp2(fitInside ? std::min({blended, lw, lh}) : blended);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
        referenceResolution, matchWidthOrHeight, fitInside);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    m_enableSeq = ++g_enableSeq;
    // Guards against a duplicate entry, which would make GetRootCanvases return this canvas twice.
    if (std::find(g_canvases.begin(), g_canvases.end(), this) == g_canvases.end())
        g_canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(g_canvases, this);
}

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : g_canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, allocation-free, and the list is short.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        while (j > 0 && (out[j - 1]->sortingOrder > c->sortingOrder ||
                         (out[j - 1]->sortingOrder == c->sortingOrder &&
                          out[j - 1]->m_enableSeq > c->m_enableSeq))) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

} // namespace engine
