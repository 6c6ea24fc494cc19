#pragma once
// A character's art object (all its levels) that shows in either place it is copied to: as
// world meshes on the player fish, or inside an interface canvas (the end-of-round screen)
// as part of the canvas, fitted to its holder with the levels' sizes kept relative.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterArtView : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> worldParts; // each level's mesh renderer
    std::vector<engine::Ref<engine::GameObject>> uiParts;    // each level's mesh graphic
    std::vector<float> uiScales;                             // each level's size
    float width = 1, height = 1; // the largest level's box, in art units

    void OnEnable() override;
    void Refresh();
};

} // namespace game
