/*
 * Keeps the list of enabled cameras, converts points between screen, viewport and world, and tests
 * boxes against the view. Screen points pass through the viewport form in both directions, with
 * pixelRect supplying the pixel mapping and HalfExtentsAt the view size at a depth. The same half
 * sizes bound the visibility test, so projection and culling agree. Nothing is cached: each call
 * reads the current transform, viewport and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    // Built on first use, so it exists whichever static initialiser asks for it first.
    static std::vector<Camera*> cams;
    return cams;
}
const bool g_registered = StaticReset::Register([] { Camera::ResetRegistry(); });
} // namespace

void Camera::ResetRegistry() {
    (void)g_registered;
    Registry().clear();
}

Camera::~Camera() {
    // A camera freed without OnDisable (scene teardown) must not stay behind in the registry.
    std::erase(Registry(), this);
}

void Camera::OnEnable() {
    auto& r = Registry();
    // A repeated enable must not list the camera twice; the order of this list also decides which
    // tagged camera main() picks.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    // The viewport is clipped to the screen, as a viewport outside it shows nothing.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the width: x from -0.5 to 0.5 on an 800 pixel screen leaves 0 to
    // 400.
    float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
    float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect pr = pixelRect();
    // An empty viewport reports 1, which avoids a division by zero.
    return pr.height > 0 && pr.width > 0 ? pr.width / pr.height : 1.0f;
}

Mat4 Camera::cameraToWorldMatrix() const {
    return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
}

Mat4 Camera::worldToCameraMatrix() const {
    // A rigid transform: the inverse is the transposed rotation and the rotated -position.
    Mat4 r = Mat4::Rotate(transform().rotation().Inverse());
    // Rotating the negated position makes the camera's own position map to the origin. Scale is
    // left out here as in cameraToWorldMatrix, so the two stay inverses.
    Vec3 t = r.MultiplyVector(-transform().position());
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Vec2 Camera::HalfExtentsAt(float viewDepth) const {
    const float a = aspect();
    // An orthographic view has the same size at every depth, so viewDepth is ignored.
    if (orthographic) return {orthographicSize * a, orthographicSize};
    // At 60 degrees and depth 10 the half height is tan(30°) * 10, about 5.77.
    const float hh = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * viewDepth;
    return {hh * a, hh};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect pr = pixelRect();
    const float w = pr.width > 0 ? pr.width : 1, h = pr.height > 0 ? pr.height : 1;
    return {(s.x - pr.x) / w, (s.y - pr.y) / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect pr = pixelRect();
    return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec2 half = HalfExtentsAt(v.z);
    // Viewport 0..1 becomes -1..1 around the view axis, so x = 0.75 lies half of half.x to the
    // right. In perspective, depth 0 collapses every point onto the camera's position.
    const Vec3 view{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    // A point in the camera's own plane has no perspective projection; park it at the centre.
    const Vec2 half =
        HalfExtentsAt(orthographic ? 1.0f : (std::fabs(view.z) > 1e-6f ? view.z : 1e-6f));
    // Behind a perspective camera the half sizes turn negative and the point comes out mirrored
    // about the centre; the negative z is what tells it apart.
    return {view.x / half.x * 0.5f + 0.5f, view.y / half.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

bool Camera::IsVisible(const Bounds& b) const {
    return IsVisible(b, worldToCameraMatrix());
}

bool Camera::IsVisible(const Bounds& worldBounds, const Mat4& worldToCamera) const {
    // The camera-space box encloses the turned world box and may be larger, so the test can pass a
    // box that is just out of view.
    const Bounds vb = worldBounds.Transformed(worldToCamera);
    const Vec3 lo = vb.min(), hi = vb.max();
    if (hi.z < nearClipPlane || lo.z > farClipPlane) return false;
    if (orthographic) {
        const Vec2 half = HalfExtentsAt(1);
        return hi.x >= -half.x && lo.x <= half.x && hi.y >= -half.y && lo.y <= half.y;
    }
    // Against the side planes: the box's most favourable corner at its farthest depth.
    const Vec2 slope = HalfExtentsAt(1);
    // The view widens with depth, so the deepest visible part of the box gives the loosest limits:
    // with a slope of 0.577 and zFar 10, a box starting at x = 6 is rejected.
    const float zFar = std::min(hi.z, farClipPlane);
    return hi.x >= -slope.x * zFar && lo.x <= slope.x * zFar && hi.y >= -slope.y * zFar &&
           lo.y <= slope.y * zFar;
}

} // namespace engine
