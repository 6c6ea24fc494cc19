#pragma once
// One visual of one character level: the model object, the parts of it the player fish
// drives (the transform it turns, its animator, its trail) and its collision box.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {
class Animator;
class TrailRenderer;
class Transform;
} // namespace engine

namespace game {

struct ArtObject {
    // The child looked up as the copied part when the designers left meshParent unset.
    static constexpr std::string_view kBodyNode = "BodyNode";

    // ---- designer fields ----
    engine::Ref<engine::GameObject> artGO;      // the visual of this level
    engine::Ref<engine::GameObject> meshParent; // the part copied into other screens
    // The player's collision box for this level: position is the offset, size the box at
    // scale 1.
    engine::Rect colliderRect{0, 0, 1, 1};
    bool shouldDrawCollider = false; // editor display only

    // ---- found on artGO (Resolve) ----
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::TrailRenderer> characterTrail;
    float trailWidth = 1; // the trail's width factor as designed

    // artGO's own transform, which the player turns and scales; null without artGO.
    engine::Transform* characterRotator() const;
    // Fills the animator, the trail and (when unset) the mesh parent from artGO. Inactive
    // parts count: a level's model is usually hidden when its art is created.
    void Resolve();
};

} // namespace game
