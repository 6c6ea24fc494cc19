/*
 * Moves the image's rectangle each physics step from wherever it stands now, so outside changes to
 * its position are kept.
 */
#include "game/effects/UIScrollingUV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace game {

void UIScrollingUV::Awake() {
    if (!targetImage) targetImage = GetComponent<engine::RawImage>();
    engine::RawImage* img = targetImage.get();
    if (!img) {
        engine::Log::Error("Could not find RawImage to process");
        SetEnabled(false);
        return;
    }
    originalSize = img->uvRect.size();
    newUVRect = img->uvRect;
}

void UIScrollingUV::FixedUpdate() {
    engine::RawImage* img = targetImage.get();
    if (!img) return;
    // Assigned, not added: scrollValue is one step's advance, and the running position lives in
    // uvRect.
    if (autoScroll) scrollValue = scrollRate * engine::Time::fixedDeltaTime();
    const float x = img->uvRect.x + scrollValue.x;
    const float y = img->uvRect.y + scrollValue.y;
    // Truncation goes toward zero: 1.25 becomes 0.25 and -1.25 becomes -0.25.
    newUVRect = engine::Rect(x - std::trunc(x), y - std::trunc(y), originalSize.x, originalSize.y);
    img->uvRect = newUVRect;
}

} // namespace game
