// Rotation and matrix helpers: Euler round trips (the game writes angles in degrees, z then
// x then y), angle-axis, slerp, look rotation, TRS against the Transform, inverses and
// projections.
#include <gtest/gtest.h>

#include "EngineTestScene.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

// Each axis is compared on its own, so eps bounds the error per component and not the distance
// between the two points.
void ExpectVecNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// One rotation can be written as several angle triples, so the loop compares rotations and not
// numbers: {120, 0, 0} is the same turn as {60, 180, 180}. At x = 90 or -90, y and z turn about
// the same axis and only their combination is defined.
TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},   {-90, 180, 0}, {30, 45, 60}, {0, 270, 0},   {89, 10, 20},
                             {90, 30, 0}, {-90, 45, 0},  {120, 0, 0},  {10, 350, 355}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.ToEuler());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVecNear(Quaternion::Euler(30, 45, 60).ToEuler(), {30, 45, 60}, 1e-3f);
    // Here the angles themselves are compared: -90 has to come back as 270.
    ExpectVecNear(Quaternion::Euler(0, -90, 0).ToEuler(), {0, 270, 0}, 1e-3f);
}

TEST(MathTest, AngleAxisSlerpAndLookRotation) {
    const Quaternion q = Quaternion::AngleAxis(90, {0, 1, 0});
    ExpectVecNear(q * Vector3{0, 0, 1}, {1, 0, 0});  // left-handed: +z turns to +x
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(0, 90, 0)), 1e-3f);

    const Quaternion half =
        Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_LT(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 1e-3f);
    // The shorter way round: 350 degrees is 10 the other way.
    const Quaternion shortWay =
        Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 350, 0), 0.5f);
    // Halfway to 350 has to be -5; going the long way would give 175.
    EXPECT_LT(Quaternion::Angle(shortWay, Quaternion::Euler(0, -5, 0)), 1e-3f);

    // The direction has length sqrt(2), so the expected vector is normalized. The forward axis
    // alone leaves the roll open, which is why up is checked too.
    const Quaternion look = Quaternion::LookRotation({0, -1, 1});
    ExpectVecNear(look * Vector3::forward(), Vector3{0, -1, 1}.Normalized());
    EXPECT_GT((look * Vector3::up()).y, 0);
}

TEST(MathTest, TrsMatchesTheTransformAndInvertsBack) {
    EngineTestScene s;
    GameObject* parent = s.Make("P");
    parent->transform()->localPosition = {1, 2, 3};
    parent->transform()->localRotation = Quaternion::Euler(10, 20, 30);
    parent->transform()->localScale = {2, 2, 2};
    GameObject* child = s.Make("C", parent->transform());
    child->transform()->localPosition = {-1, 0.5f, 4};
    child->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    // The parent's matrix stands on the left, so a point goes through the child's transform first
    // and then the parent's.
    const Matrix4x4 m =
        Matrix4x4::TRS(parent->transform()->localPosition, parent->transform()->localRotation,
                       parent->transform()->localScale) *
        Matrix4x4::TRS(child->transform()->localPosition, child->transform()->localRotation,
                       child->transform()->localScale);
    const Vector3 p{0.3f, -2, 1};
    ExpectVecNear(m.MultiplyPoint(p), child->transform()->TransformPoint(p));
    ExpectVecNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    const Matrix4x4 id = m * m.Inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1 : 0, 1e-5f);
    }
    // The determinant of a pure scale is the product of its factors: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24, 1e-5f);
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse()(0, 0), 0.0f);  // singular: zero matrix
}

TEST(MathTest, ProjectionsMapTheViewVolumeOntoMinusOneToOne) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectVecNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectVecNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    // With a 90 degree vertical angle the half height at depth 10 is 10, and aspect 2 makes the
    // half width 20, so this point is the corner (1, 1). Depth is not linear in between, so the
    // expected z is taken from the matrix itself.
    ExpectVecNear(p.MultiplyPoint({20, 10, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z});
    const Matrix4x4 o = Matrix4x4::Orthographic(-4, 4, -2, 2, 0, 10);
    ExpectVecNear(o.MultiplyPoint({4, -2, 10}), {1, -1, 1});
    ExpectVecNear(o.MultiplyPoint({0, 0, 0}), {0, 0, -1});
}

TEST(MathTest, MathfHelpers) {
    // Lerp holds t at 1, so 1.5 stops at 10, while the unclamped one goes on to 15.
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3), 1.5f, 1e-6f);
    // The value climbs to 3 and comes back by the remaining 1, which gives 2.
    EXPECT_NEAR(Mathf::PingPong(4, 3), 2, 1e-6f);
    // The target is 5 away, so a step of 2.5 covers half of each axis; a step of 9 stops on the
    // target.
    ExpectVecNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectVecNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9), {3, 4, 0});
}
