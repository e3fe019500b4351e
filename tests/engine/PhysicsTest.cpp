// Ray casts: the nearest hit among oriented boxes and spheres (rotation and scale through the
// parent chain), what is skipped (disabled, inactive, masked layers, triggers on request,
// shapes the ray starts in), and colliders leaving with their objects and scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "../support/AllocationCounter.h"
#include "EngineTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

struct PhysicsTest : ::testing::Test {
    EngineTestScene s;

    BoxCollider* Box(const char* name, Vector3 pos, Vector3 size = {1, 1, 1},
                     Transform* parent = nullptr) {
        GameObject* o = s.Make(name, parent);
        o->transform()->localPosition = pos;
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    SphereCollider* Sphere(const char* name, Vector3 pos, float radius) {
        GameObject* o = s.Make(name);
        o->transform()->localPosition = pos;
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->radius = radius;
        return sphere;
    }
    RaycastHit hit;
    bool Down(Vector3 from) { return Physics::Raycast(from, {0, -1, 0}, hit); }
};

}  // namespace

TEST_F(PhysicsTest, TheNearestHitWinsAmongBoxesAndSpheres) {
    BoxCollider* low = Box("Low", {0, -5, 0});
    BoxCollider* high = Box("High", {0, -2, 0}, {2, 0.5f, 2});
    SphereCollider* ball = Sphere("Ball", {3, -1, 0}, 0.5f);
    high->gameObject()->tag = "Step";

    ASSERT_TRUE(Down({0, 10, 0}));
    EXPECT_EQ(hit.collider, high);
    EXPECT_EQ(hit.transform, high->transform());
    EXPECT_EQ(hit.collider->tag(), "Step");
    EXPECT_NEAR(hit.distance, 11.75f, 1e-4f);
    EXPECT_NEAR(hit.point.y, -1.75f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    ASSERT_TRUE(Down({3, 10, 0}));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);

    // Beside everything: a miss leaves the hit as it was.
    EXPECT_FALSE(Down({10, 10, 0}));
    EXPECT_EQ(hit.collider, ball);

    // Limited length: the lower box is not reached from just above the upper one's hole.
    high->enabled = false;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 14.0f));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 14.6f));
    EXPECT_EQ(hit.collider, low);
}

TEST_F(PhysicsTest, BoxesTurnAndStretchWithTheirWorldTransform) {
    // A thin plank along x, turned 90 degrees about y by its parent and stretched by the
    // parent's scale: it now lies along z, three times as long.
    GameObject* root = s.Make("StepList");
    root->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    root->transform()->localScale = {3, 1, 1};
    BoxCollider* plank = Box("Plank", {0, 0, 0}, {2, 0.2f, 0.2f}, root->transform());
    plank->center = {0, 0.1f, 0};

    // Along z up to 3 units (2 * 3 / 2), nothing along x beyond 0.1.
    EXPECT_TRUE(Down({0, 5, 2.9f}));
    EXPECT_EQ(hit.collider, plank);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
    EXPECT_FALSE(Down({0, 5, 3.1f}));
    EXPECT_FALSE(Down({0.5f, 5, 0}));

    // Tilted 45 degrees about z: a ray from the side meets the slanted face, its normal tilted.
    GameObject* tilted = s.Make("Tilted");
    tilted->transform()->localPosition = {10, 0, 0};
    tilted->transform()->localRotation = Quaternion::Euler(0, 0, 45);
    tilted->AddComponent<BoxCollider>()->size = {2, 2, 2};
    ASSERT_TRUE(Down({10, 5, 0}));
    EXPECT_NEAR(hit.point.y, std::sqrt(2.0f), 1e-4f);  // the top corner of the diamond
    ASSERT_TRUE(Physics::Raycast({10.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, std::sqrt(2.0f) - 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(PhysicsTest, SpheresFollowPositionAndGrowWithTheLargestScaleAxis) {
    GameObject* parent = s.Make("Player");
    parent->transform()->localPosition = {0, 0, 6};
    parent->transform()->localScale = {1, 4, 2};
    GameObject* o = s.Make("Gem", parent->transform());
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->center = {0, 1, 0};
    sphere->radius = 0.5f;
    EXPECT_NEAR(sphere->WorldRadius(), 2.0f, 1e-5f);
    ASSERT_TRUE(Down({1.5f, 10, 6}));
    EXPECT_NEAR(hit.point.y, 4 + std::sqrt(4 - 2.25f), 1e-4f);  // centre y 4, radius 2
    EXPECT_FALSE(Down({2.1f, 10, 6}));
}

TEST_F(PhysicsTest, DisabledInactiveMaskedAndDestroyedCollidersAreSkipped) {
    BoxCollider* disabled = Box("Disabled", {0, 3, 0});
    disabled->enabled = false;
    GameObject* hiddenParent = s.Make("Hidden");
    hiddenParent->SetActive(false);
    Box("UnderHidden", {0, 2, 0}, {1, 1, 1}, hiddenParent->transform());
    BoxCollider* ignored = Box("Ignored", {0, 1, 0});
    ignored->gameObject()->layer = Physics::IgnoreRaycastLayer;
    BoxCollider* trigger = Box("Trigger", {0, 0, 0});
    trigger->isTrigger = true;
    BoxCollider* floor = Box("Floor", {0, -1, 0});

    ASSERT_TRUE(Down({0, 10, 0}));
    EXPECT_EQ(hit.collider, trigger);  // triggers count by default
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, ignored);  // every layer asked for
    floor->gameObject()->layer = 5;
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity, 1 << 5));
    EXPECT_EQ(hit.collider, floor);  // only layer 5 asked for
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity, 1 << 6));
    floor->gameObject()->layer = 0;

    GameObject::Destroy(trigger->gameObject());  // pending: already out of ray casts
    ASSERT_TRUE(Down({0, 10, 0}));
    EXPECT_EQ(hit.collider, floor);
    s.Frames(1);
    EXPECT_EQ(Physics::ColliderCount(s.scene.get()), 4);
}

TEST_F(PhysicsTest, ShapesShrunkToNothingCannotBeHit) {
    // A combo point scaled to 0 after it was taken, on top of its step.
    BoxCollider* step = Box("Step", {0, 0, 0}, {2, 0.5f, 2});
    GameObject* holder = s.Make("ComboPointHolder");
    BoxCollider* point = Box("ComboPoint", {0, 1, 0}, {1, 1, 1}, holder->transform());
    SphereCollider* gem = Sphere("Jewel", {0, 2, 0}, 0.5f);
    ASSERT_TRUE(Down({0, 5, 0}));
    EXPECT_EQ(hit.collider, gem);
    gem->transform()->localScale = {0, 0, 0};
    ASSERT_TRUE(Down({0, 5, 0}));
    EXPECT_EQ(hit.collider, point);
    holder->transform()->localScale = {1, 0, 1};  // flat through its parent
    ASSERT_TRUE(Down({0, 5, 0}));
    EXPECT_EQ(hit.collider, step);
}

TEST_F(PhysicsTest, ARayStartingInsideAShapeDoesNotHitIt) {
    // The landing ray starts at the ball's centre, inside its own sphere collider.
    Sphere("Sphere", {0, 1, 0}, 0.5f);
    Box("Room", {0, 0, 0}, {10, 10, 10});
    BoxCollider* step = Box("Step", {0, -0.25f, 0}, {1, 0.5f, 1});
    ASSERT_TRUE(Down({0, 1, 0}));
    EXPECT_EQ(hit.collider, step);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    // No direction, no hit; a negative length, no hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, -1.0f));
}

TEST_F(PhysicsTest, CollidersLeaveWithTheirSceneAndCastingAllocatesNothing) {
    for (int i = 0; i < 21; ++i) Box("Step", {0, -1, 6.0f * i}, {2, 0.5f, 2});
    EXPECT_EQ(Physics::ColliderCount(s.scene.get()), 21);
    {
        AllocationCounter counter;
        int hits = 0;
        for (int i = 0; i < 1000; ++i) hits += Down({0, 5, 6.0f * (i % 25)}) ? 1 : 0;
        EXPECT_EQ(counter.Count(), 0u);
        EXPECT_EQ(hits, 21 * 40);
    }
    const Scene* old = s.scene.get();
    s.scene.reset();
    EXPECT_EQ(Physics::ColliderCount(old), 0);
    s.scene = std::make_unique<Scene>("Next");
    EXPECT_FALSE(Down({0, 5, 0}));
}

TEST_F(PhysicsTest, ACastOverSharedParentsMatchesEachShapeAskedOnItsOwn) {
    // A cast keeps each parent's ray points for the shapes after it (RayFrames). Here many
    // boxes share turned, stretched and moving parents, more parents than the cast keeps, and
    // some chains are flat: every cast must give the very hit (the same floats) that asking
    // every box on its own gives.
    std::mt19937 gen(11);
    auto range = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(gen);
    };
    GameObject* root = s.Make("StepList");
    root->transform()->localRotation = Quaternion::Euler(3, 10, 0);
    root->transform()->localScale = {1.5f, 0.8f, 1.2f};
    std::vector<BoxCollider*> boxes, parked;
    for (int i = 0; i < 120; ++i) {
        GameObject* step = s.Make("Step", root->transform());
        step->transform()->localPosition = {range(-3, 3), range(-2, 0),
                                            1.5f * static_cast<float>(i % 40)};
        step->transform()->localRotation = Quaternion::Euler(range(-20, 20), range(-90, 90), 0);
        GameObject* inner = s.Make("Inner", step->transform());
        inner->transform()->localScale = {range(0.5f, 2), range(0.5f, 2), range(0.5f, 2)};
        if (i % 17 == 0) inner->transform()->localScale.y = 0;  // a part shrunk to nothing
        for (int k = 0; k < 3; ++k) {
            BoxCollider* box =
                Box("Part", {range(-1, 1), range(0, 1), range(-1, 1)},
                    {range(0.2f, 2), range(0.1f, 1), range(0.2f, 2)}, inner->transform());
            box->center = {range(-0.3f, 0.3f), 0, 0};
            boxes.push_back(box);
        }
        // A part parked far off the track, as the game parks a step's unused gem and points.
        if (i % 10 == 0) {
            parked.push_back(
                Box("Parked", {2997, 0.15f, 0}, {0.6f, 0.6f, 0.6f}, inner->transform()));
            boxes.push_back(parked.back());
        }
    }
    int hits = 0, parkedHits = 0;
    for (int r = 0; r < 400; ++r) {
        SCOPED_TRACE(r);
        const Vector3 from{range(-6, 6), 8, range(-2, 70)};
        Vector3 dir = r % 4 == 0 ? Vector3{range(-1, 1), -1, range(-1, 1)} : Vector3{0, -1, 0};
        // Now and then a long ray from the track at a parked part, thousands of units away.
        if (r % 8 == 1) {
            const Transform* target =
                parked[static_cast<std::size_t>(r / 8) % parked.size()]->transform();
            dir = target->TransformPoint({range(-0.2f, 0.2f), range(-0.2f, 0.2f), 0}) - from;
        }
        const Ray ray(from, dir);
        RaycastHit alone;
        bool found = false;
        for (BoxCollider* box : boxes) {
            RaycastHit candidate;
            if (box->IntersectRay(ray, Mathf::Infinity, candidate) &&
                (!found || candidate.distance < alone.distance)) {
                alone = candidate;
                found = true;
            }
        }
        RaycastHit cast;
        ASSERT_EQ(Physics::Raycast(ray, cast), found);
        if (!found) continue;
        ++hits;
        if (std::find(parked.begin(), parked.end(), alone.collider) != parked.end()) ++parkedHits;
        EXPECT_EQ(cast.collider, alone.collider);
        EXPECT_EQ(cast.distance, alone.distance);
        EXPECT_EQ(cast.point, alone.point);
        EXPECT_EQ(cast.normal, alone.normal);
        // The parents move between casts: nothing is kept from one cast to the next.
        boxes[static_cast<std::size_t>(r) % boxes.size()]->transform()->parent()->localPosition.x +=
            0.25f;
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(parkedHits, 20);
}
