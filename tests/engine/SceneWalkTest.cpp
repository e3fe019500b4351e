// The scene's frame walk: each object's cached active-in-hierarchy flag, and the Start,
// Update and LateUpdate passes over the components that have work there, in creation order,
// while components are switched, created and destroyed in the middle of a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineTestScene.h"

using namespace engine;

namespace {

// True when the object and every ancestor are switched on, found by climbing.
bool ClimbActive(const GameObject* o) {
    for (const Transform* t = o->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
    }
    return true;
}

// A component that logs its hooks and runs what the test hands it in each of them.
struct Actor : Component {
    std::vector<std::string>* log;
    std::string id;
    std::function<void()> onStart, onUpdate, onLate;
    Actor(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Start() override {
        log->push_back("Start " + id);
        if (onStart) onStart();
    }
    void Update() override {
        log->push_back("Update " + id);
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        log->push_back("Late " + id);
        if (onLate) onLate();
    }
    void OnDestroy() override { log->push_back("Destroy " + id); }
};

// Hooks that come from a base class, or only some of them.
struct UpdatingBase : Component {
    std::vector<std::string>* log;
    explicit UpdatingBase(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back("Update base"); }
};
struct InheritsUpdate : UpdatingBase {
    using UpdatingBase::UpdatingBase;
};
struct LateOnly : Component {
    std::vector<std::string>* log;
    explicit LateOnly(std::vector<std::string>* l) : log(l) {}
    void LateUpdate() override { log->push_back("Late only"); }
};
struct NoHooks : Component {};

struct SceneWalk : ::testing::Test {
    std::vector<std::string> log;  // outlives the scene, which logs OnDestroy as it goes
    EngineTestScene world;

    Actor* Add(GameObject* o, std::string id) {
        return o->AddComponent<Actor>(&log, std::move(id));
    }
    std::vector<std::string> Frame() {
        log.clear();
        world.Frames(1);
        return log;
    }
};

using Calls = std::vector<std::string>;

TEST_F(SceneWalk, CachedFlagFollowsSwitchesOfAncestorsAndReparenting) {
    GameObject* root = world.Make("Root");
    GameObject* mid = world.Make("Mid", root->transform());
    GameObject* leaf = world.Make("Leaf", mid->transform());
    GameObject* other = world.Make("Other");

    root->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(mid->activeSelf());

    // A switch below an inactive ancestor shows only once the ancestor is back on.
    mid->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // Moved under an inactive parent and out again, with and without keeping world values.
    other->SetActive(false);
    mid->transform()->SetParent(other->transform());
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(nullptr, false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(mid->transform(), false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // A refused cycle changes nothing.
    other->transform()->SetParent(leaf->transform());
    EXPECT_EQ(other->transform()->parent(), nullptr);
    EXPECT_FALSE(leaf->activeInHierarchy());

    // Created under an inactive parent.
    GameObject* late = world.Make("Late", leaf->transform());
    EXPECT_FALSE(late->activeInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

TEST_F(SceneWalk, ChildPutUnderAnObjectBeingDestroyedOutlivesItAsARoot) {
    GameObject* doomed = world.Make("Doomed");
    doomed->SetActive(false);
    GameObject::Destroy(doomed);
    // Joined after the destroy was asked for, so it is not taken along.
    GameObject* child = world.Make("Child", doomed->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Frames(1);
    ASSERT_EQ(world.scene->Objects().size(), 1u);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneWalk, CachedFlagMatchesTheParentChainThroughRandomChanges) {
    std::mt19937 rng(12345);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(world.Make("O" + std::to_string(i)));
    auto pick = [&] { return objects[rng() % objects.size()]; };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = pick();
        switch (rng() % 6) {
            case 0:
            case 1:
                o->SetActive(!o->activeSelf());
                break;
            case 2:
            case 3:
                o->transform()->SetParent(pick()->transform(), rng() % 2 == 0);
                break;
            case 4:
                o->transform()->SetParent(nullptr);
                break;
            case 5:
                // Now and then a subtree goes and fresh objects take its place.
                if (step % 10 == 0) {
                    GameObject::Destroy(o);
                    world.Frames(1);
                    std::erase_if(objects, [&](GameObject* g) {
                        return std::none_of(world.scene->Objects().begin(),
                                            world.scene->Objects().end(),
                                            [&](const auto& live) { return live.get() == g; });
                    });
                    while (objects.size() < 12) {
                        Transform* parent = objects.empty() ? nullptr : pick()->transform();
                        objects.push_back(world.Make("N" + std::to_string(step), parent));
                    }
                }
                break;
        }
        for (const auto& live : world.scene->Objects()) {
            ASSERT_EQ(live->activeInHierarchy(), ClimbActive(live.get()))
                << live->transform()->Path() << " after step " << step;
        }
    }
}

TEST_F(SceneWalk, SwitchesDuringUpdateTakeEffectAtTheComponentsTurn) {
    GameObject* a = world.Make("A");
    GameObject* holder = world.Make("Holder");
    GameObject* b = world.Make("B", holder->transform());
    Actor* first = Add(a, "first");
    Actor* early = Add(a, "early");
    Actor* second = Add(b, "second");
    Actor* third = Add(world.Make("C"), "third");
    EXPECT_EQ(Frame(), (Calls{"Start first", "Start early", "Start second", "Start third",
                              "Update first", "Update early", "Update second", "Update third",
                              "Late first", "Late early", "Late second", "Late third"}));

    // Switched off ahead of its turn: skipped at once, in both passes.
    first->onUpdate = [&] { holder->SetActive(false); };
    EXPECT_EQ(Frame(), (Calls{"Update first", "Update early", "Update third", "Late first",
                              "Late early", "Late third"}));

    // Switched back on ahead of its turn: updated in the same pass. `third` turns `early` off
    // after its turn: it still missed nothing this frame, but misses LateUpdate.
    first->onUpdate = [&] { holder->SetActive(true); };
    third->onUpdate = [&] { early->enabled = false; };
    EXPECT_EQ(Frame(), (Calls{"Update first", "Update early", "Update second", "Update third",
                              "Late first", "Late second", "Late third"}));

    // Turned back on in LateUpdate after its turn: from the next frame.
    first->onUpdate = nullptr;
    third->onUpdate = nullptr;
    third->onLate = [&] { early->enabled = true; };
    EXPECT_EQ(Frame(), (Calls{"Update first", "Update second", "Update third", "Late first",
                              "Late second", "Late third"}));
    third->onLate = nullptr;
    EXPECT_EQ(Frame(), (Calls{"Update first", "Update early", "Update second", "Update third",
                              "Late first", "Late early", "Late second", "Late third"}));

    // Moved under an inactive object during the pass: skipped from then on.
    GameObject* off = world.Make("Off");
    off->SetActive(false);
    second->onUpdate = [&] { third->gameObject()->transform()->SetParent(off->transform()); };
    EXPECT_EQ(Frame(), (Calls{"Update first", "Update early", "Update second", "Late first",
                              "Late early", "Late second"}));
}

TEST_F(SceneWalk, ComponentsCreatedOrDestroyedDuringAPass) {
    GameObject* a = world.Make("A");
    GameObject* b = world.Make("B");
    Actor* maker = Add(a, "maker");
    Add(b, "victim");
    world.Frames(1);

    // Created during Update: not updated in the frame it is made, started in the next,
    // behind the older ones.
    maker->onUpdate = [&] {
        Add(world.Make("New"), "new");
        maker->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"Update maker", "Update victim", "Late maker", "Late victim"}));
    EXPECT_EQ(Frame(), (Calls{"Start new", "Update maker", "Update victim", "Update new",
                              "Late maker", "Late victim", "Late new"}));

    // Destroyed during Update: its own frame finishes, then it goes.
    maker->onUpdate = [&] {
        GameObject::Destroy(b);
        maker->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"Update maker", "Update victim", "Update new", "Late maker",
                              "Late victim", "Late new", "Destroy victim"}));
    EXPECT_EQ(Frame(), (Calls{"Update maker", "Update new", "Late maker", "Late new"}));

    // Created and destroyed in the same frame, before it ever started.
    maker->onLate = [&] {
        GameObject* brief = world.Make("Brief");
        Add(brief, "brief");
        GameObject::Destroy(brief);
        maker->onLate = nullptr;
    };
    EXPECT_EQ(Frame(),
              (Calls{"Update maker", "Update new", "Late maker", "Late new", "Destroy brief"}));
    EXPECT_EQ(Frame(), (Calls{"Update maker", "Update new", "Late maker", "Late new"}));
}

TEST_F(SceneWalk, WaitingComponentsStartInTheOrderTheyWaitedIn) {
    GameObject* panel = world.Make("Panel");
    panel->SetActive(false);
    Add(world.Make("A", panel->transform()), "a");
    Actor* b = Add(world.Make("B"), "b");
    Add(world.Make("C", panel->transform()), "c");
    // `b` makes `x` under the hidden panel in its Start: `x` waits behind `a`, ahead of `c`.
    b->onStart = [&] { Add(world.Make("X", panel->transform()), "x"); };
    EXPECT_EQ(Frame(), (Calls{"Start b", "Update b", "Late b"}));
    EXPECT_EQ(Frame(), (Calls{"Update b", "Late b"}));
    panel->SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"Start a", "Start x", "Start c", "Update a", "Update b", "Update c",
                              "Update x", "Late a", "Late b", "Late c", "Late x"}));
}

TEST_F(SceneWalk, SwitchesDuringStartReachWaitingComponentsAfterThem) {
    GameObject* early = world.Make("Early");
    early->SetActive(false);
    GameObject* late = world.Make("Late");
    late->SetActive(false);
    Add(early, "early");
    Actor* opener = Add(world.Make("Opener"), "opener");
    Add(late, "late");
    opener->onStart = [&] {
        early->SetActive(true);  // already looked at this pass: starts next frame
        late->SetActive(true);   // still ahead: starts in this pass
    };
    EXPECT_EQ(Frame(), (Calls{"Start opener", "Start late", "Update opener", "Update late",
                              "Late opener", "Late late"}));
    EXPECT_EQ(Frame(), (Calls{"Start early", "Update early", "Update opener", "Update late",
                              "Late early", "Late opener", "Late late"}));
}

TEST_F(SceneWalk, ComponentHeldBackByItsOwnFlagStartsWhenTurnedOn) {
    GameObject* hidden = world.Make("Hidden");
    hidden->SetActive(false);
    Actor* onActive = Add(world.Make("Shown"), "shown");
    Actor* onHidden = Add(hidden, "hidden");
    onActive->enabled = false;
    onHidden->enabled = false;
    world.Frames(30);
    EXPECT_EQ(Frame(), Calls{});

    // Only the field changes, nothing the scene hears of.
    onActive->enabled = true;
    EXPECT_EQ(Frame(), (Calls{"Start shown", "Update shown", "Late shown"}));

    // Object on first, flag later; then the other way round after a reparent.
    hidden->SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"Update shown", "Late shown"}));
    world.Frames(5);
    onHidden->enabled = true;
    EXPECT_EQ(Frame(), (Calls{"Start hidden", "Update shown", "Update hidden", "Late shown",
                              "Late hidden"}));

    GameObject* off = world.Make("Off");
    off->SetActive(false);
    GameObject* moved = world.Make("Moved", off->transform());
    Add(moved, "moved");
    world.Frames(5);
    moved->transform()->SetParent(nullptr);
    EXPECT_EQ(Frame().front(), "Start moved");
}

TEST_F(SceneWalk, HooksInheritedFromABaseOrGivenAloneAreCalled) {
    GameObject* o = world.Make("O");
    o->AddComponent<NoHooks>();
    o->AddComponent<InheritsUpdate>(&log);
    o->AddComponent<LateOnly>(&log);
    Add(o, "actor");
    EXPECT_EQ(Frame(),
              (Calls{"Start actor", "Update base", "Update actor", "Late only", "Late actor"}));
    o->SetActive(false);
    EXPECT_EQ(Frame(), Calls{});
    o->SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"Update base", "Update actor", "Late only", "Late actor"}));
}

static_assert(!HooksOf<NoHooks>().start && !HooksOf<NoHooks>().update &&
              !HooksOf<NoHooks>().lateUpdate);
static_assert(HooksOf<InheritsUpdate>().update && !HooksOf<InheritsUpdate>().lateUpdate);
static_assert(HooksOf<LateOnly>().lateUpdate && !HooksOf<LateOnly>().start);

}  // namespace
