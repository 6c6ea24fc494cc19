#pragma once
// A view of the scene. The camera looks along its transform's +z (objects at larger z are
// farther away), with +x to the right and +y up on screen. Screen points are pixels with
// the origin at the bottom-left; viewport points are 0..1 over the camera's rect; in both
// the z component is the depth in front of the camera along its view direction.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5; // half the view height, world units
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    uint32_t cullingMask = Layers::Everything;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0;       // draw order among cameras; lower first
    Rect rect{0, 0, 1, 1}; // normalised viewport, origin bottom-left
    // Full-screen blur of what this camera draws; carried to the backend in the frame's pass.
    bool blur = false;

    ~Camera() override;

    // The viewport in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // World to camera space: x right, y up, z the view depth.
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    // Conservative test of a world box against the view volume between the clip planes.
    bool IsVisible(const Bounds& worldBounds) const;
    // Same test with the world-to-camera matrix already at hand (the drawing loop).
    bool IsVisible(const Bounds& worldBounds, const Mat4& worldToCamera) const;
    // Half the view size at a view depth: (half width, half height) in world units.
    Vec2 HalfExtentsAt(float viewDepth) const;

    // The enabled camera tagged "MainCamera" (the first enabled of several), or null.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void OnEnable() override;
    void OnDisable() override;

    static void ResetRegistry();
};

} // namespace engine
