/*
 * Applies WhiteFlash's alpha rule to one image.
 */
#include "game/effects/ImageCulling.h"

#include "engine/ui/Image.h"
#include "game/effects/WhiteFlash.h"

namespace game {

void ImageCulling::Awake() {
    if (!img) img = GetComponent<engine::Image>();
    // Checks at once, so an image that starts faded out need not wait for the first LateUpdate.
    LateUpdate();
}

void ImageCulling::LateUpdate() {
    if (engine::Image* image = img.get()) WhiteFlash::CullByAlpha(*image);
}

} // namespace game
