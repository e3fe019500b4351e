// Engine pieces the game leans on every frame or every landing: the tween pass with the
// track's tweens running, the landing ray cast over a full track of colliders, and the
// animator pass of the ball.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

void Frame(Scene& scene) {
    Time::BeginFrame();
    scene.Frame();
}

// 21 steps, each with a looping glide-like move and a scale pulse: 42 running tweens.
void BM_TweenPass(benchmark::State& state) {
    Time::Reset();
    Scene scene("Bench");
    for (int i = 0; i < 21; ++i) {
        GameObject* step = scene.CreateObject("Step");
        Tween::MoveBy(step, {.x = 1, .time = 1, .loop = LoopType::PingPong, .isLocal = true});
        Tween::ScaleTo(step,
                       {.scale = Vector3{1.2f, 1.2f, 1.2f}, .time = 0.5f, .loop = LoopType::Loop});
    }
    for (auto _ : state) Frame(scene);
}
BENCHMARK(BM_TweenPass);

// The landing ray: 21 steps of six colliders each (step, gem, combo point, colour point,
// trap, flag) under a track root.
void BM_LandingRaycast(benchmark::State& state) {
    Scene scene("Bench");
    GameObject* list = scene.CreateObject("StepList");
    for (int i = 0; i < 21; ++i) {
        GameObject* root = scene.CreateObject("Step", list->transform());
        root->transform()->localPosition = {0, 0, 6.0f * i};
        GameObject* step = scene.CreateObject("Step", root->transform());
        for (int c = 0; c < 6; ++c) {
            GameObject* part = scene.CreateObject("Part", step->transform());
            part->transform()->localPosition = {c == 0 ? 0.0f : 999.0f, 0.2f * c, 0};
            part->AddComponent<BoxCollider>()->size = {2, 0.4f, 2};
        }
    }
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        const bool found = Physics::Raycast({0, 3, 6.0f * (i++ % 21)}, {0, -1, 0}, hit);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LandingRaycast);

// The ball: a bounce with two events and a rotation animator on its model.
void BM_AnimatorPass(benchmark::State& state) {
    Time::Reset();
    Scene scene("Bench");
    GameObject* sphere = scene.CreateObject("Sphere");
    GameObject* model = scene.CreateObject("Model", sphere->transform());
    auto bounce = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
    bounce->AddCurve("", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}, {1, 0}},
                     Interpolation::Smooth);
    bounce->AddEvent(0.0f, "GetTriggerTag").AddEvent(0.1f, "UpdatePlayerPos");
    auto spin = std::make_shared<AnimationClip>("Spin", 0.5f, false);
    spin->AddCurve("", AnimatedProperty::EulerY, {{0, 180}, {0.5f, 360}});
    auto* jump = sphere->AddComponent<Animator>();
    jump->AddState("Bounce", bounce);
    int landings = 0;
    jump->AddEventHandler("GetTriggerTag", [&landings] { ++landings; });
    jump->AddEventHandler("UpdatePlayerPos", [&landings] { ++landings; });
    model->AddComponent<Animator>()->AddState("Spin", spin);
    for (auto _ : state) Frame(scene);
    benchmark::DoNotOptimize(landings);
}
BENCHMARK(BM_AnimatorPass);

}  // namespace
