#pragma once
// One segment of the frenzy display: lit or dark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class FrenzyStrip : public engine::Component {
public:
    engine::Ref<engine::Image> onImage;

    // Enables or disables the lit image.
    void Toggle(bool on);
};

} // namespace game
