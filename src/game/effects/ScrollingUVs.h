#pragma once
// Scrolls a texture of its renderer's material at a steady speed (water caustics, drifting
// sand). The renderer gets a private copy of its material, so other objects sharing the
// original keep still. Each axis that moves keeps only the fraction of its offset, so the
// number never grows out of float precision on a long run; an axis that does not move is
// left exactly as the designer set it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
}

namespace game {

class ScrollingUVs : public engine::Component {
public:
    std::string uvName;        // empty: the main texture
    engine::Vec2 speed{0, 0};  // texture units per second
    engine::Vec2 offset{0, 0}; // current offset, starts at the material's main texture offset
    std::shared_ptr<engine::Material> thisMaterial;

    // The offset dt seconds on at speed, each moving axis wrapped as described above.
    static engine::Vec2 Advance(engine::Vec2 offset, engine::Vec2 speed, float dt);

    void Awake() override;
    void Update() override;
};

} // namespace game
