/*
 * Builds transform and projection matrices, combines them, applies them to points and directions,
 * and inverts them. Both TRS overloads make a rotation first and hand it to ComposeTRS, which
 * folds in scale and position. Determinant and TryInverse share one elimination routine, and
 * Inverse wraps TryInverse. Elements are reached either as (row, col) or by flat index, where 12
 * to 14 hold the translation.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r = Identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    // The matrix starts as all zeros, so this corner must be set to keep w at 1.
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::RotateEuler(Vec3 e) {
    const float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
    const float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
    const float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    // Ry * Rx * Rz multiplied out.
    Mat4 r = Identity();
    // A turn of 90 degrees about y alone has cy near 0 and sy near 1, which sends +x to -z and +z
    // to +x.
    r(0, 0) = cy * cz + sy * sx * sz;
    r(0, 1) = -cy * sz + sy * sx * cz;
    r(0, 2) = sy * cx;
    r(1, 0) = cx * sz;
    r(1, 1) = cx * cz;
    r(1, 2) = -sx;
    r(2, 0) = -sy * cz + cy * sx * sz;
    r(2, 1) = sy * sz + cy * sx * cz;
    r(2, 2) = cy * cx;
    return r;
}

// Expects a unit quaternion: nothing is normalized here, and another length would distort the
// result. With z = w = 0.7071, r(0, 0) is about 0 and r(1, 0) about 1, so +x turns to +y.
Mat4 Mat4::Rotate(const Quat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r = Identity();
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - w * z);
    r(0, 2) = 2 * (x * z + w * y);
    r(1, 0) = 2 * (x * y + w * z);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - w * x);
    r(2, 0) = 2 * (x * z - w * y);
    r(2, 1) = 2 * (y * z + w * x);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

namespace {
// T * R * S without two full matrix products: scale R's columns, then set the translation.
Mat4 ComposeTRS(Mat4 r, Vec3 p, Vec3 s) {
    // Scaling the columns equals multiplying by S on the right, so scale acts before rotation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    return r;
}
} // namespace

Mat4 Mat4::TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    return ComposeTRS(RotateEuler(eulerDegrees), position, scale);
}

Mat4 Mat4::TRS(Vec3 position, const Quat& rotation, Vec3 scale) {
    return ComposeTRS(Rotate(rotation), position, scale);
}

// Maps each range linearly onto -1 to 1, so opposite limits must differ. With left 0 and right
// 200, the x scale is 0.01 and the offset -1, taking 0 to -1 and 200 to 1.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 r = Identity();
    r(0, 0) = 2 / (right - left);
    r(1, 1) = 2 / (top - bottom);
    r(2, 2) = -2 / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
    // scale.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are -2 and -3. Eye z = -1 gives -1 over w = 1, and z =
    // -3 gives 3 over w = 3, so the ends land on -1 and 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    // Puts -z into w for the perspective divide; r(3, 3) has to stay 0, hence no identity start.
    r(3, 2) = -1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec3 v = MultiplyPoint3x4(p);
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A point with w of 0 can't be divided, so it comes back undivided.
    return w != 0 ? v / w : v;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Transpose() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            r(c, row) = (*this)(row, c);
    return r;
}

namespace {
// Gauss-Jordan elimination with partial pivoting on [a | inv]; returns the determinant
// (0 when singular, in which case inv is unspecified).
float Eliminate(const Mat4& src, Mat4* inv) {
    // The left half is a copy of src and the right half starts as identity. Row operations that
    // reduce the left half to identity turn the right half into the inverse.
    float a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = src(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }
    float det = 1;
    for (int col = 0; col < 4; ++col) {
        // Choosing the largest entry in the column limits rounding error and avoids a zero pivot
        // when another row has a usable one.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (a[pivot][col] == 0) return 0;
        if (pivot != col) {
            for (int c = 0; c < 8; ++c)
                std::swap(a[pivot][c], a[col][c]);
            // Swapping two rows flips the determinant's sign.
            det = -det;
        }
        const float p = a[col][col];
        // Taken before the row is scaled to a pivot of 1. A diagonal of 2, 3, 4, 1 multiplies up
        // to 24.
        det *= p;
        const float invP = 1.0f / p;
        for (int c = 0; c < 8; ++c)
            a[col][c] *= invP;
        // Clears the column above and below the pivot, so no back substitution is needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0) continue;
            const float f = a[r][col];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    // Determinant passes null, as it needs only the product of pivots.
    if (inv)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                (*inv)(r, c) = a[r][c + 4];
    return det;
}
} // namespace

float Mat4::Determinant() const {
    return Eliminate(*this, nullptr);
}

bool Mat4::TryInverse(Mat4& out) const {
    // Works in a local, so a failure leaves out untouched and out may be this same matrix.
    Mat4 inv;
    const float det = Eliminate(*this, &inv);
    if (det == 0 || !std::isfinite(det)) return false;
    // A tiny pivot can have a reciprocal that overflows even though the determinant is finite and
    // non-zero, so the entries are checked too.
    for (float v : inv.m)
        if (!std::isfinite(v)) return false;
    out = inv;
    return true;
}

Mat4 Mat4::Inverse() const {
    Mat4 r;
    return TryInverse(r) ? r : Zero();
}

} // namespace engine
