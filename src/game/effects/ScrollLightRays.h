#pragma once
// A row of light shafts that drifts slowly along scrollDir. The ray template (a LightRay in
// the scene, hidden once copied) is copied numRays times, spacing apart. Whenever the row
// has drifted one more spacing, the ray that left at the back is moved to the front, so a
// fixed number of rays covers the view for ever. Scroll towards -x (rays are added on +x).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace game {

class LightRay;

class ScrollLightRays : public engine::Component {
public:
    float spacing = 2;
    int numRays = 5;
    engine::Ref<LightRay> rayTemplate;
    float scrollSpeed = 0.5f;
    engine::Vec3 scrollDir{-1, 0, 0};
    engine::Vec3 currentScrollOffset{0, 0, 0};
    int wraps = 0;
    std::vector<engine::Ref<LightRay>> lightRays;

    // Local x of a slot of the row, before the scroll offset.
    float SlotX(int slot) const;

    void Awake() override;
    void Update() override;

private:
    float m_rayWidth = 0;
};

} // namespace game
