/*
 * Checks matrix layout, rotation order, composition, inversion and the two projections. Most tests
 * send a point or direction through a matrix and compare it with a result worked by hand; others
 * compare two ways of building the same matrix. Angles are in degrees, vectors are columns, and in
 * a product the rightmost matrix acts first.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectMatNear(const Mat4& a, const Mat4& b, float eps = 1e-4f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), eps) << "element (" << r << ", " << c << ")";
}

TEST(Mat4Test, StorageIsColumnMajor) {
    const Mat4 t = Mat4::Translate({1, 2, 3});
    // Element (row, column) is stored at m[column * 4 + row], so the translation in column 3 fills
    // m[12] to m[14].
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t.GetPosition(), Vec3(1, 2, 3));
}

TEST(Mat4Test, SingleAxisRotationsTurnCounterClockwise) {
    struct Case {
        Vec3 euler, in, out;
    };
    // The positive turns are x to y about Z, y to z about X, and z to x about Y. The last one is
    // easy to get backwards.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 180}, {1, 2, 3}, {-1, -2, 3}},
    };
    for (const Case& c : cases)
        ExpectVecNear(Mat4::RotateEuler(c.euler).MultiplyVector(c.in), c.out);
}

// Z first, then X, then Y, worked by hand. With all three at 90: (1, 0, 0) -z-> (0, 1, 0)
// -x-> (0, 0, 1) -y-> (1, 0, 0), while Y-first order would give (-1, 0, 0).
TEST(Mat4Test, EulerOrderIsZThenXThenY) {
    struct Case {
        Vec3 euler, in, out;
    };
    const Case cases[] = {
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x: (0, 0, 1), then y: (1, 0, 0)
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // x: (0, -1, 0), y leaves it
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z: (0, 1, 0), y leaves it
        // x = 90 then y = 45: (0, 1, 0) -> (0, 0, 1) -> (sin 45, 0, cos 45)
        {{90, 45, 0}, {0, 1, 0}, {0.70710678f, 0, 0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectVecNear(Mat4::RotateEuler(c.euler).MultiplyVector(c.in), c.out);
    }
}

TEST(Mat4Test, EulerMatchesProductOfAxisRotationsAndQuat) {
    // Three different angles, one of them negative, make a swapped axis or a lost sign show up in
    // the result.
    const Vec3 e{30, -45, 60};
    // The product reads right to left: Z acts on the vector first, then X, then Y.
    const Mat4 product = Mat4::RotateEuler({0, e.y, 0}) * Mat4::RotateEuler({e.x, 0, 0}) *
                         Mat4::RotateEuler({0, 0, e.z});
    ExpectMatNear(Mat4::RotateEuler(e), product);
    ExpectMatNear(Mat4::Rotate(Quat::Euler(e)), product);
    const Vec3 v{0.3f, -1.2f, 2.5f};
    ExpectVecNear(Mat4::RotateEuler(e).MultiplyVector(v), Quat::Euler(e) * v);
}

TEST(Mat4Test, TRSScalesThenRotatesThenMoves) {
    const Mat4 m = Mat4::TRS({10, 20, 30}, Vec3{0, 0, 90}, {2, 3, 1});
    // (1, 1, 0) -> scaled (2, 3, 0) -> rotated (-3, 2, 0) -> moved (7, 22, 30).
    ExpectVecNear(m.MultiplyPoint({1, 1, 0}), {7, 22, 30});
    // An affine matrix keeps w at 1, so leaving out the divide by w gives the same point.
    ExpectVecNear(m.MultiplyPoint3x4({1, 1, 0}), {7, 22, 30});
    // Directions ignore the translation.
    ExpectVecNear(m.MultiplyVector({1, 1, 0}), {-3, 2, 0});
    ExpectMatNear(m, Mat4::Translate({10, 20, 30}) * Mat4::RotateEuler({0, 0, 90}) *
                         Mat4::Scale({2, 3, 1}));
}

TEST(Mat4Test, InverseUndoesGeneralMatrices) {
    const Mat4 trs = Mat4::TRS({3, -4, 5}, Vec3{20, 70, -130}, {0.5f, 2, 4});
    ExpectMatNear(trs.Inverse() * trs, Mat4::Identity());
    ExpectMatNear(trs * trs.Inverse(), Mat4::Identity());
    ExpectVecNear(trs.Inverse().MultiplyPoint(trs.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 1e-4f);

    // Projective and with a zero on the diagonal, so pivoting is needed.
    Mat4 odd;
    // The values fill m column by column. m[0], m[5] and m[10] are all 0, so elimination must swap
    // rows before it can divide by the first diagonal element.
    const float values[16] = {0, 2, 1, 0, 1, 0, 3, 1, 4, 1, 0, 2, 1, 1, 1, 1};
    for (int i = 0; i < 16; ++i)
        odd.m[i] = values[i];
    ExpectMatNear(odd.Inverse() * odd, Mat4::Identity());

    const Mat4 persp = Mat4::Perspective(60, 1.5f, 0.3f, 100);
    ExpectMatNear(persp.Inverse() * persp, Mat4::Identity());
}

TEST(Mat4Test, SingularMatrixHasNoInverse) {
    // A scale of 0 on y flattens space onto a plane, so the determinant is 0 and no matrix can
    // bring the lost axis back.
    const Mat4 flat = Mat4::TRS({1, 2, 3}, Vec3{10, 20, 30}, {1, 0, 1});
    Mat4 out = Mat4::Identity();
    EXPECT_FALSE(flat.TryInverse(out));
    // A failed TryInverse leaves its output as it was, here the identity, while Inverse reports
    // the same failure by returning the zero matrix.
    EXPECT_EQ(out, Mat4::Identity());
    EXPECT_EQ(flat.Inverse(), Mat4::Zero());
    EXPECT_NEAR(flat.Determinant(), 0, 1e-6f);
    EXPECT_NEAR(Mat4::Scale({2, 3, 4}).Determinant(), 24, 1e-4f);
}

TEST(Mat4Test, OrthoMapsTheBoxToClipSpace) {
    // The view looks along negative z, so the near distance 0.5 is the plane z = -0.5 and maps to
    // -1. The box centre is ((-4 + 4) / 2, (-2 + 6) / 2, -(0.5 + 10.5) / 2) = (0, 2, -5.5) and
    // maps to the origin.
    const Mat4 o = Mat4::Ortho(-4, 4, -2, 6, 0.5f, 10.5f);
    ExpectVecNear(o.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1});
    ExpectVecNear(o.MultiplyPoint({4, 6, -10.5f}), {1, 1, 1});
    ExpectVecNear(o.MultiplyPoint({0, 2, -5.5f}), {0, 0, 0});
}

TEST(Mat4Test, PerspectiveMapsTheFrustumCornersToClipSpace) {
    const float fov = 60, aspect = 2, n = 1, f = 50;
    const Mat4 p = Mat4::Perspective(fov, aspect, n, f);
    // Half the height of the view at distance 1: tan(30 degrees), about 0.577. It grows in
    // proportion to distance, hence the factors n and f below.
    const float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    ExpectVecNear(p.MultiplyPoint({aspect * halfH * n, halfH * n, -n}), {1, 1, -1});
    // The far corner has w = 50, and dividing by it brings x and y back to -1. The larger numbers
    // need a looser tolerance.
    ExpectVecNear(p.MultiplyPoint({-aspect * halfH * f, -halfH * f, -f}), {-1, -1, 1}, 1e-4f);
}

} // namespace
} // namespace engine
