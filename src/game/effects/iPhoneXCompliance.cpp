/*
 * Measures the screen once into static fields and lays each element out from its own saved
 * designer rectangle. After that first measurement, only an element marked isMaster rewrites the
 * shared orientation. The others notice the change by comparing it with their localIsLandscape,
 * which records the layout they last applied.
 */
#include "game/effects/iPhoneXCompliance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {
void iPhoneXCompliance::Awake() {
    if (!initComplete) {
        screenWidth = engine::Screen::width();
        screenHeight = engine::Screen::height();
        isLandscape = screenWidth > screenHeight;
        const float longSide = static_cast<float>(std::max(screenWidth, screenHeight));
        // At least 1, so a screen reported with a zero side does not divide by zero.
        const float shortSide =
            static_cast<float>(std::max(1, std::min(screenWidth, screenHeight)));
        // 2436 by 1125 gives about 2.17 and is tall; 1920 by 1080 gives about 1.78 and is not.
        iPhoneX = longSide / shortSide > kTallRatio;
        initComplete = true;
    }
    m_rect = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rt = m_rect.get()) {
        m_designSize = rt->sizeDelta();
        m_designPosition = rt->anchoredPosition();
    }
    localIsLandscape = isLandscape;
    if (iPhoneX) Apply();
}

void iPhoneXCompliance::Apply() {
    localIsLandscape = isLandscape;
    engine::RectTransform* rt = m_rect.get();
    if (!rt) return;
    // Always from the designer values, so a second layout does not shrink twice.
    const float padding = eyebrowPadding + footerPadding;
    // With the default paddings of 80 and 50 the element loses 130 and shifts by -15; about a
    // centred pivot that clears 80 at the positive end and 50 at the other.
    const float shift = (footerPadding - eyebrowPadding) * 0.5f;
    engine::Vec2 size = m_designSize;
    engine::Vec2 pos = m_designPosition;
    if (isLandscape) {
        size.x -= padding;
        pos.x += shift;
    } else {
        size.y -= padding;
        pos.y += shift;
    }
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);

    engine::Canvas* canvas = rt->rootCanvas();
    if (!canvas) canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vec2 ref = canvas->referenceResolution;
    // Sorting the two sides first makes this repeatable: several elements on one canvas, or a
    // second layout, arrive at the same reference size.
    const float longRef = std::max(ref.x, ref.y), shortRef = std::min(ref.x, ref.y);
    if (isLandscape) {
        canvas->matchWidthOrHeight = 1;
        canvas->referenceResolution = {longRef, shortRef};
    } else {
        canvas->matchWidthOrHeight = 0;
        canvas->referenceResolution = {shortRef, longRef};
    }
}

void iPhoneXCompliance::Update() {
    if (!orientationCanSwap || engine::Time::frameCount() % kCheckEveryFrames != 0) return;
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    // With no master checking, the orientation stays as first measured.
    if (isMaster) isLandscape = screenWidth > screenHeight;
    if (iPhoneX && isLandscape != localIsLandscape) Apply();
}

} // namespace game
