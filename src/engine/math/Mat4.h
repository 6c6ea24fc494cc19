#pragma once
// 4x4 float matrix, column-major (element (row, col) is m[col * 4 + row]) so it can go to
// a GPU as is. Vectors are columns: v' = M * v, and A * B applies B first.
#include "engine/math/Quat.h"
#include "engine/math/Vector.h"

namespace engine {

struct Mat4 {
    float m[16] = {0};

    static constexpr Mat4 Identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    static constexpr Mat4 Zero() { return Mat4{}; }

    static Mat4 Translate(Vec3 t);
    static Mat4 Scale(Vec3 s);
    // Rotation by Euler angles in degrees applied z first, then x, then y: Ry * Rx * Rz,
    // the same order as Quat::Euler and Transform.
    static Mat4 RotateEuler(Vec3 eulerDegrees);
    static Mat4 Rotate(const Quat& q);
    // Translate * Rotate * Scale: scales, then rotates, then moves.
    static Mat4 TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    static Mat4 TRS(Vec3 position, const Quat& rotation, Vec3 scale);

    // Projections in the GL convention: eye space looks down -z, clip z runs -1 (near) to
    // +1 (far). A camera looking down +z in world space flips z in its view matrix.
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m; }

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4&) const = default;

    // Full transform including the projective divide (w = 1 for affine matrices).
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine only: ignores the bottom row. Cheaper; right for TRS matrices.
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // Directions: no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    Mat4 Transpose() const;
    float Determinant() const;
    // General inverse. A singular matrix (e.g. a zero scale) has none: TryInverse returns
    // false and leaves `out` alone, Inverse returns the zero matrix.
    bool TryInverse(Mat4& out) const;
    Mat4 Inverse() const;

    Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

} // namespace engine
