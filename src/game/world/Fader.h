#pragma once
// One fade in progress: a single mesh merged from many, frozen where its objects were, drawn
// in the background with a fading colour while it drifts deeper.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace game {

class Fader {
public:
    Fader(const std::vector<engine::Ref<engine::MeshFilter>>& filters,
          std::shared_ptr<engine::Material> material, std::function<void()> onComplete);

    std::vector<engine::Ref<engine::MeshFilter>> meshArr;
    std::shared_ptr<engine::Material> sharedMat;
    std::shared_ptr<engine::Mesh> combinedMesh;
    engine::Vec3 pos{};
    engine::Quat rot = engine::Quat::Identity();
    float fadeTimer = 0;
    engine::Color sharedCol = engine::Color::white;
    std::function<void()> OnComplete;

    // alpha = 1 - 2^(10 (t/T - 1)), deeper by speed * dt, drawn for this frame on "BG".
    // True once the timer has passed totalTime.
    bool Update(float speed, float totalTime, float dt);
    float Alpha(float totalTime) const;
};

} // namespace game
