#pragma once
// Scatters food over the ellipse inscribed in the playable area on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"

namespace game {

class FoodSpawner : public engine::Component {
public:
    static constexpr int kFoodCount = 50;

    engine::Rect playableArea{};
    engine::TemplatePtr foodTemplate;

    void Start() override;
};

} // namespace game
