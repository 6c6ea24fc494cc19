/*
 * Merges several meshes into one at construction, then draws that mesh on each Update with falling
 * alpha and growing z. The caller keeps calling Update until it returns true; Update itself does
 * not invoke OnComplete.
 */
#include "game/world/Fader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mat4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace game {

Fader::Fader(const std::vector<engine::Ref<engine::MeshFilter>>& filters,
             std::shared_ptr<engine::Material> material, std::function<void()> onComplete)
    : meshArr(filters), sharedMat(std::move(material)), OnComplete(std::move(onComplete)) {
    // A material passed in is not copied, so Update's colour changes reach its other users too.
    if (!sharedMat) sharedMat = std::make_shared<engine::Material>("Fader");
    // Frozen where the objects are now: each mesh goes in at its filter's world placement.
    std::vector<engine::CombineInstance> parts;
    parts.reserve(meshArr.size());
    for (const engine::Ref<engine::MeshFilter>& f : meshArr) {
        engine::MeshFilter* filter = f.get();
        if (!filter || !filter->sharedMesh) continue;
        parts.push_back({filter->sharedMesh, engine::Renderer::LocalToWorld(filter->transform())});
    }
    combinedMesh = std::make_shared<engine::Mesh>("FadingKit");
    combinedMesh->CombineMeshes(parts);
    combinedMesh->RecalculateBounds();
}

float Fader::Alpha(float totalTime) const {
    float t = totalTime > 0 ? fadeTimer / totalTime : 1.0f;
    // Stays nearly opaque for long, then drops: about 0.999 at the start, 0.97 halfway, 0 at the
    // end. A totalTime of zero gives 0 at once.
    return 1.0f - std::exp2(10.0f * (t - 1.0f));
}

bool Fader::Update(float speed, float totalTime, float dt) {
    static const int bgLayer = engine::Layers::NameToLayer("BG");
    sharedCol = engine::Color::white.WithAlpha(Alpha(totalTime));
    sharedMat->color = sharedCol;
    pos.z += dt * speed;
    engine::Graphics::DrawMesh(combinedMesh, engine::Mat4::TRS(pos, rot, engine::Vec3::One()),
                               sharedMat, bgLayer);
    // Advanced after drawing, so the first call draws the starting alpha.
    fadeTimer += dt;
    return fadeTimer > totalTime;
}

} // namespace game
