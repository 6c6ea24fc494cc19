#pragma once
// A character's model that shows in either place it is copied to: as a world mesh (the
// intro, beside the camera) or, under an interface canvas (menus, icons, the select list),
// as part of the canvas so that the screens' panels do not cover it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterModelView : public engine::Component {
public:
    engine::Ref<engine::GameObject> worldModel; // mesh renderer
    engine::Ref<engine::GameObject> uiModel;    // mesh graphic
    // The model's size in its own units (the mesh's box), for fitting a holder.
    float width = 1, height = 1;
    float uiScale = 1; // the UI model's scale as built

    void OnEnable() override;
    // Shows the one that fits where the model is now. In the interface, a model left at
    // scale 1 by whoever placed it fills its holder's rectangle (keeping its shape); one
    // given a scale keeps the size that scale makes.
    void Refresh();
};

} // namespace game
