#pragma once
// Shows the picture a table cell names on an image (as an override: the designed sprite comes
// back when the key is missing). Pictures are procedural, so the cell names a sprite that
// spriteLoader knows; the content layer fills it (it is process-wide: set it once).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/localisation/LocManager.h"

namespace engine {
class Image;
}

namespace game {

class LocalisedImageSwitch : public engine::Component {
public:
    // Sprite resources by name; null (or an unknown name) gives no picture.
    static std::function<std::shared_ptr<const engine::Sprite>(std::string_view name)> spriteLoader;

    // ---- designer fields ----
    engine::Ref<engine::Image> imageToSwitch;
    std::string englishText;
    LocManager::Categories Category = LocManager::Categories::Menu;

    // ---- run-time state ----
    bool loadedImage = false;
    // The image's own sprite while an override is shown.
    std::shared_ptr<const engine::Sprite> designedSprite;
    std::shared_ptr<const engine::Sprite> overrideSprite;

    void UpdateImage();
    void Start() override;
};

} // namespace game
