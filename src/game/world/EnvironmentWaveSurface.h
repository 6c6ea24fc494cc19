#pragma once
// The top of the water: a sum of Gerstner-style waves sampled at a row of points, drawn as a
// water body mesh (fading out with depth), a thin surface strip and the sky above it, each a
// smooth band through the points, with an edge collider that follows the surface.
// The object's x scale is the width of the surface (its left end is the object's position)
// and its y scale the depth of the water body below it.
//
// Each frame only the points the camera sees, and a margin of half a view on either side, are
// computed; the meshes and the collider cover those points alone. A point's value does not
// depend on which others are computed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class EdgeCollider2D;
class Material;
class Mesh;
} // namespace engine

namespace game {

class EnvironmentWaveSurface : public engine::Component {
public:
    enum class Layers : int32_t { Water = 0, Sand = 1, Lava = 2, Acid = 3, NONE = 4 };

    struct WaveData {
        // ---- designer values ----
        float waveLength = 0;
        float amplitude = 0;
        float speed = 0;
        float chop = 0;
        // ---- derived each frame ----
        float frequency = 0;
        float phaseOffset = 0;
        float q = 0;
    };

    static constexpr std::array<uint32_t, 6> quadIndices{0, 1, 2, 2, 1, 3};

    // ---- designer fields ----
    std::vector<WaveData> waves;
    engine::Color surfaceColour = engine::Color::white;
    float surfaceThickness = 1; // half-height of the surface strip
    std::shared_ptr<engine::Material> surfaceMaterial;
    std::shared_ptr<engine::Material> waterMaterial;
    float segmentsPerUnit = 0.1f;
    // The sky over the water: a band from the surface up this high (0: none), blending from
    // the horizon's colour at the waterline to the zenith's at its top.
    float skyHeight = 0;
    engine::Color skyHorizonColour = engine::Color::white;
    engine::Color skyZenithColour = engine::Color::white;
    engine::Ref<engine::Camera> cam; // the main camera when unset
    Layers layer = Layers::Water;

    // ---- built at creation ----
    int heightFieldSize = 64;
    int segments = 0;
    std::vector<float> waveX, waveY;      // relative to the object, world units
    std::vector<engine::Vec2> wavePoints; // the same in the object's scaled space
    float elapsed = 0;
    float scale = 0;
    engine::Vec2 bottomLeft{};
    std::vector<engine::Vec3> waterVertices;
    std::vector<engine::Vec2> waterUVs;
    std::vector<engine::Vec3> waterSurfaceVertices;
    std::vector<engine::Color> waterSurfaceColors;
    std::shared_ptr<engine::Material> waterMat; // private copy of waterMaterial
    std::vector<engine::Color> waterColors;     // the body fades out towards its bottom
    std::vector<engine::Vec3> skyVertices;
    std::vector<engine::Color> skyColors;
    std::shared_ptr<engine::Mesh> waterMesh, surfaceMesh, skyMesh;
    engine::Ref<engine::EdgeCollider2D> m_collider;

    // Height of the surface at x (relative to the object, world units): the left point of
    // the segment when snapped, else the blend between its two points. 0 off the right end.
    float SurfaceHeight(float x, bool snappedHeight) const;
    // Every point of the field at `time`.
    void GenerateHeightField(float time);
    // Points first..last (clamped) only; the collider gets those points.
    void GenerateHeightField(float time, int first, int last);
    // The points the camera shows this frame, with the margin: [first, last], at least two.
    void VisibleRange(const engine::Camera& c, int& first, int& last) const;
    // The span the meshes and the collider cover since the last frame.
    int spanFirst = 0, spanLast = -1;

    void Awake() override;
    void Update() override;

private:
    void UpdateVertices(int first, int last);
    void BuildIndices();
};

} // namespace game
