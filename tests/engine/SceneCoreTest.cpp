// The scene core: lifecycle order, path lookup, events, routines and their timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Runs a Scene by hand, one frame at a time, and compares what happened with an exact expected
// order. Tracer hooks append to the vector this points at, which SceneFixture sets before the
// scene is made and clears after it is gone. Ticker routines record frame numbers instead, so
// waits can be checked to the frame. Event and Random are tested alone, without a scene.
std::vector<std::string>* gTrace = nullptr;

struct Tracer : Component {
    std::string id;
    explicit Tracer(std::string i) : id(std::move(i)) {}
    void Awake() override { gTrace->push_back("Awake " + id); }
    void Start() override { gTrace->push_back("Start " + id); }
    void Update() override { gTrace->push_back("Update " + id); }
    void LateUpdate() override { gTrace->push_back("Late " + id); }
    void OnDestroy() override { gTrace->push_back("Destroy " + id); }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> trace;
    std::unique_ptr<Scene> scene;
    void SetUp() override {
        gTrace = &trace;
        // Time is shared between tests; starting over makes the first Frames(1) frame 1, which the
        // routine test counts on.
        Time::Reset();
        scene = std::make_unique<Scene>("Test");
    }
    void TearDown() override {
        // The scene goes first, because an OnDestroy run as it goes still writes through gTrace.
        scene.reset();
        gTrace = nullptr;
    }
    // Time advances before the scene runs, so hooks and routines see the new frame's number.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame();
            scene->Frame();
        }
    }
};

TEST_F(SceneFixture, BuiltSceneAwakesEverythingBeforeAnyStartInCreationOrder) {
    // While the build is open no hook runs, as the empty trace below shows.
    scene->BeginBuild();
    scene->CreateObject("A")->AddComponent<Tracer>("a");
    GameObject* b = scene->CreateObject("B");
    b->AddComponent<Tracer>("b");
    EXPECT_TRUE(trace.empty());
    scene->EndBuild();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Awake a", "Awake b", "Start a", "Start b",
                                               "Update a", "Update b", "Late a", "Late b"}));
    trace.clear();
    // Destroy is deferred: `b` still gets Update and LateUpdate in the next frame and goes at its
    // end.
    GameObject::Destroy(b);
    Frames(1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Update a", "Update b", "Late a", "Late b", "Destroy b"}));
    EXPECT_EQ(scene->Find("B"), nullptr);
}

TEST_F(SceneFixture, ChildLookupByPathAndNameAndWorldPosition) {
    GameObject* ui = scene->CreateObject("UI");
    GameObject* bg = scene->CreateObject("Bg", ui->transform());
    GameObject* score = scene->CreateObject("NowScore", bg->transform());
    GameObject* text = scene->CreateObject("NowScoreText", score->transform());
    ui->transform()->localPosition = {1, 2, 3};
    bg->transform()->localScale = {2, 2, 2};
    score->transform()->localPosition = {1, 0, 0};
    EXPECT_EQ(ui->transform()->Find("Bg/NowScore/NowScoreText"), text->transform());
    EXPECT_EQ(ui->transform()->Find("Bg/Missing"), nullptr);
    EXPECT_EQ(ui->transform()->Find(""), nullptr);
    EXPECT_EQ(ui->transform()->FindDeep("NowScoreText"), text->transform());
    EXPECT_EQ(GameObject::Find("UI/Bg/NowScore"), score);
    EXPECT_EQ(GameObject::Find("NowScore"), score);
    // x is 1 + 2 * 1 = 3: the score's local offset is scaled by its parent before the root's
    // offset is added.
    EXPECT_EQ(score->transform()->position(), Vector3(3, 2, 3));
    // Sets a world position, so the parent's offset (3, 2, 3) and scale 2 have to be undone, which
    // makes the local position (-1.5, -1, -1.5).
    text->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(text->transform()->position(), Vector3(0, 0, 0));
    // GameObject::Find skips objects under an inactive parent, while Path still works for them.
    bg->SetActive(false);
    EXPECT_EQ(GameObject::Find("NowScore"), nullptr);
    EXPECT_EQ(text->transform()->Path(), "UI/Bg/NowScore/NowScoreText");
}

TEST(EventTest, SnapshotOrderAndRemovalDuringInvoke) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // invoked, after the real handle is stored.
    EventHandle second = 0;
    e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Remove(second);  // not yet run: skipped
        e.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // from next time
    });
    second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // "first" runs again, removes a handle already gone and adds another "late"; only the one
    // added during Invoke(1) is called.
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    Event<> empty;
    EXPECT_FALSE(empty.HasListeners());
    empty.Invoke();  // nothing happens
}

struct Ticker : Component {
    // Points at a vector local to the test body, so no routine may resume once that body has
    // returned.
    std::vector<long long>* frames;
    explicit Ticker(std::vector<long long>* f) : frames(f) {}
    // Runs up to its first co_await inside StartRoutine, so the first entry is there before
    // another frame passes.
    Routine Tick() {
        frames->push_back(Time::frameCount());
        co_await Wait(1.0);
        frames->push_back(Time::frameCount());
        co_await NextFrame();
        frames->push_back(Time::frameCount());
    }
    // The sign tells Outer's entries from Inner's, which have 100 added.
    Routine Outer() {
        co_await Inner();
        frames->push_back(-Time::frameCount());
    }
    Routine Inner() {
        co_await Wait(0.5);
        frames->push_back(100 + Time::frameCount());
    }
};

TEST_F(SceneFixture, RoutinesWaitGameSecondsAndStopByName) {
    std::vector<long long> frames;
    auto* t = scene->CreateObject("T")->AddComponent<Ticker>(&frames);
    Frames(1);  // frame 1
    t->StartRoutine("Tick", t->Tick());
    EXPECT_EQ(frames, (std::vector<long long>{1}));
    Frames(60);  // up to frame 61: one second after frame 1
    EXPECT_EQ(frames, (std::vector<long long>{1, 61}));
    Frames(1);
    EXPECT_EQ(frames, (std::vector<long long>{1, 61, 62}));
    EXPECT_FALSE(t->IsRoutineRunning("Tick"));

    frames.clear();
    t->StartRoutine("Tick", t->Tick());
    EXPECT_TRUE(t->IsRoutineRunning("Tick"));
    t->StopRoutine("Tick");
    // Well past the one-second wait, so a routine that was not stopped would have added a second
    // entry.
    Frames(120);
    EXPECT_EQ(frames.size(), 1u);

    frames.clear();
    t->StartRoutine("Outer", t->Outer());
    Frames(30);
    // Frame 212 gives {312, -212}: Outer resumes in the same frame in which Inner ends, not one
    // later.
    EXPECT_EQ(frames, (std::vector<long long>{100 + Time::frameCount(), -Time::frameCount()}));
}

TEST_F(SceneFixture, DestroyingAComponentsObjectEndsItsRoutines) {
    std::vector<long long> frames;
    GameObject* o = scene->CreateObject("T");
    auto* t = o->AddComponent<Ticker>(&frames);
    t->StartRoutine("Tick", t->Tick());
    // The one entry comes from the start of Tick. The routine count must reach 0 as well, so the
    // routine is dropped and not left waiting.
    GameObject::Destroy(o);
    Frames(200);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(scene->RoutineCount(), 0u);
}

TEST(RandomTest, SameSeedSameSequenceAndBothBoundsReachable) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 200; ++i) a.push_back(Random::RangeInclusive(0, 99));
    Random::InitState(42);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::RangeInclusive(0, 99), a[i]);
    bool sawMin = false, sawMax = false;
    // With ten possible values, 5000 draws make missing a bound practically impossible, and the
    // fixed seed repeats the same draws on each run.
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::RangeInclusive(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        sawMin |= v == 0;
        sawMax |= v == 9;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    const float f = Random::Value();
    EXPECT_TRUE(f >= 0.0f && f < 1.0f);
}

}  // namespace
