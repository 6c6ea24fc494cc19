#include "game/localisation/LocalisedImageSwitch.h"

#include "engine/ui/Image.h"

namespace game {
std::function<std::shared_ptr<const engine::Sprite>(std::string_view)>
    LocalisedImageSwitch::spriteLoader;

void LocalisedImageSwitch::Start() {
    UpdateImage();
}

void LocalisedImageSwitch::UpdateImage() {
    engine::Image* image = imageToSwitch.get();
    // Let go of the picture shown before; the designed one is back until a new one loads.
    if (loadedImage) {
        overrideSprite.reset();
        loadedImage = false;
        if (image) image->sprite = designedSprite;
    }
    if (!image) return;
    LocManager* loc = LocManager::Instance();
    std::string cell;
    bool extraFont = false;
    float factor = 1;
    if (!loc || !loc->Get(Category, englishText, cell, extraFont, factor)) {
        // No override: the image shows its own sprite.
        return;
    }
    designedSprite = image->sprite;
    overrideSprite = spriteLoader ? spriteLoader(cell) : nullptr;
    // An unknown picture is no override either.
    image->sprite = overrideSprite ? overrideSprite : designedSprite;
    loadedImage = true;
}

} // namespace game
