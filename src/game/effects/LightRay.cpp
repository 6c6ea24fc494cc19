/*
 * Start turns the settings into a mesh and a child that draws it. The fields are read only then,
 * so CopySettingsFrom has to run before Start to affect the shaft; it copies settings, not the
 * built mesh or renderer.
 */
#include "game/effects/LightRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void LightRay::CopySettingsFrom(const LightRay& o) {
    rayHeight = o.rayHeight;
    rayDirection = o.rayDirection;
    rayWidth = o.rayWidth;
    startCol = o.startCol;
    endCol = o.endCol;
    lightShaftMat = o.lightShaftMat;
    instancedMat = o.instancedMat;
}

void LightRay::Start() {
    auto mesh = std::make_shared<engine::Mesh>(gameObject().name + " Shaft");
    const engine::Vec3 across{rayWidth, 0, 0};
    // The direction is not normalised, so its length scales the shaft too.
    const engine::Vec3 down = rayDirection * rayHeight;
    // The defaults give (0,0,0), (1,0,0), (0,-10,0) and (1,-10,0); the colours below follow this
    // order, top pair first.
    mesh->vertices = {{0, 0, 0}, across, down, down + across};
    mesh->triangles = {0, 1, 3, 3, 2, 0};
    mesh->colors = {startCol, startCol, endCol, endCol};
    mesh->RecalculateBounds();
    m_mesh = mesh;

    engine::GameObject* child =
        scene().CreateGameObject(gameObject().name + " Mesh", &gameObject());
    child->layer = gameObject().layer;
    child->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* renderer = child->AddComponent<engine::MeshRenderer>();
    // A private copy keeps later material changes on this ray from reaching others.
    if (lightShaftMat)
        renderer->sharedMaterial =
            instancedMat ? std::make_shared<engine::Material>(*lightShaftMat) : lightShaftMat;
    m_renderer = renderer;
}

} // namespace game
