#pragma once
// Base of everything that puts triangles on screen. A renderer hands the render system one
// mesh and its local-to-world matrix per frame; the system culls, sorts, projects, fogs and
// tints it. Enabled renderers on active objects are kept in a registry so drawing never
// walks the scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() : m_drawId(++s_nextDrawId) {}
    ~Renderer() override;

    // Shared between renderers; null draws untinted (white).
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own copy of the shared material, made on first access (and again
    // after sharedMaterial is replaced), so tinting one object leaves the others alone.
    std::shared_ptr<Material> material();
    // Lower values are drawn first among renderers at the same depth.
    int sortingOrder = 0;

    // World-space box of what the renderer draws now.
    Bounds bounds();
    // Drawn by at least one camera in the last frame built.
    bool isVisible() const;

    // The geometry to draw this frame and its placement; null draws nothing. Called once
    // per built frame, before any camera pass.
    virtual const Mesh* GetGeometry(Mat4& localToWorld) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object, in no particular order.
    static const std::vector<Renderer*>& Registered();
    static void ResetRegistry();

    // Placement matrix of a transform: world position, rotation and lossy scale.
    static Mat4 LocalToWorld(const Transform& t);

private:
    friend class RenderSystem;
    std::shared_ptr<Material> m_instance;
    uint64_t m_visibleBuild = 0;
    // Creation order: the last tie-break when sorting, so equal renderers draw the same way
    // every frame.
    uint64_t m_drawId;
    static inline uint64_t s_nextDrawId = 0;
    int m_registryIndex = -1;
    // Id of the frame the render system built last (0: none yet).
    static inline uint64_t s_buildId = 0;
};

} // namespace engine
