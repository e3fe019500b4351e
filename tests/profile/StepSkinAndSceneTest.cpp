// Step skins, scene themes and the scenery conveyor in a small real scene: the two
// collection lists with their entries and badges, one step-skin set of six variants, the
// step-skin manager and the scenery manager with three themes of four pieces, all built
// headless on the in-memory store and driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/profile/StepModelInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/dromSceneModelItem.h"
#include "game/ui/dromSceneModelItemList.h"

namespace engine {
// googletest finds this by argument-dependent lookup, so it has to live in namespace engine beside
// Vector3; a failed comparison then prints coordinates instead of raw bytes.
void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Transform;
using engine::Vector3;

namespace {

// The expected step texts below spell out six flags, such as "1/0/0/0/0/0", so changing this
// number means rewriting those literals too.
constexpr int kVariants = 6;
constexpr float kPiece = 10.0f;  // setDistance_Z of the test scenery
// Where the pieces of an owned theme wait while another theme is laid. Pieces of a theme that is
// not owned are not sent here; they stay at the position Build gave them.
const Vector3 kParked{-9999, -9999, -9999};

// The "?" default matches none of the expected texts, so a key that was never written cannot pass
// for a stored one.
std::string StepText() {
    return PlayerPrefs::GetString(PlayerInfoKey::AllStepModelInfoKey, "?");
}
std::string SceneText() {
    return PlayerPrefs::GetString(PlayerInfoKey::AllSceneModelInfoKey, "?");
}

// SetUp does not build the scene, so a test can put ownership texts in the store first and then
// call Build or Relaunch. The scene owns the objects; the raw pointers below are filled by Build
// and dangle once the scene is reset.
struct SkinSceneFixture : ::testing::Test {
    std::unique_ptr<engine::Scene> scene;
    std::vector<std::string> warnings;
    engine::Log::Sink oldSink;

    // The index in these two vectors is the variant id. The step sets share the same pointers, so
    // a mesh or texture taken from a set can be turned back into its id by comparing pointers.
    std::vector<engine::MeshPtr> meshes;
    std::vector<engine::TexturePtr> textures;

    // Both lists are given this one badge, while the two below belong to one list each. It may go
    // dark only when neither list has a win waiting.
    GameObject* tipImage = nullptr;
    GameObject* stairsBadge = nullptr;
    GameObject* sceneBadge = nullptr;
    StairModelItemList* stairList = nullptr;
    std::vector<StairModelItem*> stairItems;
    dromSceneModelItemList* sceneList = nullptr;
    std::vector<dromSceneModelItem*> sceneItems;
    std::vector<StepModelInfo*> sets;
    StepModelManager* stepManager = nullptr;
    tarvScenceManager* scenery = nullptr;
    // Indexed by theme id, then by piece. The theme id is also the position of the theme's flag in
    // the stored scene text, so "1/0/1" owns themes[0] and themes[2].
    std::vector<std::vector<Transform*>> themes;  // mountain, forest, sea

    void SetUp() override {
        // The preferences and the clock are reached through static calls and outlive a fixture, so
        // leftovers from an earlier test have to go before anything is built.
        PlayerPrefs::DeleteAll();
        engine::Time::Reset();
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(text);
        });
        for (int i = 0; i < kVariants; ++i) {
            meshes.push_back(std::make_shared<engine::Mesh>("step" + std::to_string(i)));
            textures.push_back(std::make_shared<engine::Texture>("step" + std::to_string(i)));
        }
    }
    void TearDown() override {
        // The scene goes first, while the sink and the vector it fills are still in place, so
        // anything logged during destruction has somewhere to go.
        scene.reset();
        engine::Log::SetSink(oldSink);
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        return scene->CreateObject(name, parent->transform());
    }

    // Entry i gets id i, and stairItems keeps the same order, so a test can use a variant id
    // directly as an index.
    void MakeStairItems(GameObject* ui) {
        for (int i = 0; i < kVariants; ++i) {
            GameObject* obj = Child(ui, "StairItem" + std::to_string(i));
            // No test assigns priceImageObj or getImageObj, yet the checks read them: the entry
            // has to find these children itself, so their names and nesting matter.
            GameObject* bg = Child(obj, "Bg");
            Child(bg, "PriceImage");
            Child(bg, "GetImage");
            auto* item = obj->AddComponent<StairModelItem>();
            item->id = i;
            stairItems.push_back(item);
        }
        stairList->stairModelItemList = stairItems;
    }

    // Each set gets the same meshes and textures, so a variant id means the same look in whichever
    // set is selected.
    void MakeStepSet(int sets_) {
        for (int s = 0; s < sets_; ++s) {
            auto* set =
                scene->CreateObject("StepSet" + std::to_string(s))->AddComponent<StepModelInfo>();
            set->meshFilterList = meshes;
            set->textureList = textures;
            sets.push_back(set);
        }
    }

    // The scene as the builder makes it: the lists first, then the step-skin sets (which
    // mark their owned skins in the list at creation), then the managers. With
    // `setsBeforeEntries` the step-skin entries come after the set, so they are marked
    // before they have found their objects.
    void Build(bool setsBeforeEntries = false, int setCount = 1) {
        scene = std::make_unique<engine::Scene>("Game");
        // The fields assigned after each AddComponent below, such as the lists and setDistance_Z,
        // are filled in between BeginBuild and EndBuild, so the wiring is complete before the
        // first frame runs.
        scene->BeginBuild();
        GameObject* ui = scene->CreateObject("UI");
        tipImage = Child(ui, "TipImage");
        stairsBadge = Child(ui, "StairsImage");
        sceneBadge = Child(ui, "SceneImage");
        // The badges start dark, so a lit one in a test proves that a list switched it on.
        for (GameObject* badge : {tipImage, stairsBadge, sceneBadge}) badge->SetActive(false);

        stairList = Child(ui, "StairList")->AddComponent<StairModelItemList>();
        stairList->tipImageObj = tipImage;
        stairList->stairsImageObj = stairsBadge;
        if (!setsBeforeEntries) MakeStairItems(ui);

        sceneList = Child(ui, "SceneList")->AddComponent<dromSceneModelItemList>();
        sceneList->tipImageObj = tipImage;
        sceneList->sceneImageObj = sceneBadge;
        for (int i = 0; i < 3; ++i) {
            GameObject* obj = Child(ui, "SceneItem" + std::to_string(i));
            Child(obj, "BuyButton");
            // The price image sits one level deeper than the buy button, under ItemImage; the
            // entry looks both up itself, as the step-skin entries do.
            Child(Child(obj, "ItemImage"), "PriceImage");
            auto* item = obj->AddComponent<dromSceneModelItem>();
            item->id = i;
            sceneItems.push_back(item);
        }
        sceneList->sceneModelItemList = sceneItems;

        MakeStepSet(setCount);
        if (setsBeforeEntries) MakeStairItems(ui);
        stepManager = scene->CreateObject("StepModelManager")->AddComponent<StepModelManager>();
        stepManager->allStepModelList = sets;

        GameObject* sceneryRoot = scene->CreateObject("Scenery");
        scenery = sceneryRoot->AddComponent<tarvScenceManager>();
        scenery->setDistance_Z = kPiece;
        const char* names[] = {"Mountain", "Forest", "Sea"};
        // Replacing the contents here also drops the pointers into a previous scene, which is why
        // Relaunch does not clear this vector along with the others.
        themes.assign(3, {});
        for (int t = 0; t < 3; ++t) {
            for (int p = 0; p < 4; ++p) {
                GameObject* piece = scene->CreateObject(std::string(names[t]) + std::to_string(p));
                // This odd position doubles as a marker: a piece still at (5, 5, 5) later has not
                // been moved by the scenery manager.
                piece->transform()->SetPosition({5, 5, 5});  // anywhere before the first run
                themes[t].push_back(piece->transform());
            }
        }
        scenery->mountainList = themes[0];
        scenery->forestList = themes[1];
        scenery->seaList = themes[2];
        scene->EndBuild();
        Frames(1);  // the scene starts
    }

    // Drop the scene and build it again from the store, as a relaunch does.
    void Relaunch(bool setsBeforeEntries = false) {
        // With no scene yet the reset does nothing, so a test may call Relaunch without a Build
        // before it. The three vectors are cleared because Build appends to them and would
        // otherwise leave dangling pointers at the front. The rebuilt scene has one step set,
        // whatever the earlier one had.
        scene.reset();
        stairItems.clear();
        sceneItems.clear();
        sets.clear();
        Build(setsBeforeEntries);
    }

    // The clock advances before the scene does, so components read the delta time of the frame
    // they are running in.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame();
            scene->Frame();
        }
    }
    // Counts 60 frames to the second and rounds instead of truncating, so a float product just
    // under a whole number does not lose a frame: 0.3 s gives 18 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    // The variant ids of the owned meshes, in the set's owned order.
    std::vector<int> OwnedVariants(const StepModelInfo* set) const {
        // A mesh that is none of the test's own adds nothing, so a foreign or null entry shows up
        // as a list that is too short.
        std::vector<int> ids;
        for (const auto& mesh : set->p_MeshFilterList) {
            for (int i = 0; i < kVariants; ++i) {
                if (mesh == meshes[static_cast<std::size_t>(i)]) ids.push_back(i);
            }
        }
        return ids;
    }
    // The variant id the steps are drawn in now, checking mesh and texture agree.
    int CurrentVariant() const {
        // Returns -1 when the drawn mesh is none of the variants. The texture check is an EXPECT
        // because a fatal ASSERT would need a function that returns void.
        const StepModelInfo* set = stepManager->NowStepModel();
        for (int i = 0; i < kVariants; ++i) {
            if (set->GetMesh() == meshes[static_cast<std::size_t>(i)]) {
                EXPECT_EQ(set->GetTexture(), textures[static_cast<std::size_t>(i)]);
                return i;
            }
        }
        return -1;
    }
    // The position in the result is the place in the owned order and the value is the theme id.
    // nowScenceID counts in the owned order, so it needs this list to be turned into a theme.
    std::vector<int> OwnedThemes() const {
        std::vector<int> ids;
        for (const auto& list : scenery->p_allScenceList) {
            for (int t = 0; t < 3; ++t) {
                if (list == themes[static_cast<std::size_t>(t)]) ids.push_back(t);
            }
        }
        return ids;
    }
    // Not the exact opposite of ShowsForSale, which leaves the owned mark unchecked; an entry
    // whose images disagree with isGet can fail both.
    static bool ShowsOwned(const StairModelItem* item) {
        return item->isGet && !item->priceImageObj->activeSelf() && item->getImageObj->activeSelf();
    }
    static bool ShowsForSale(const StairModelItem* item) {
        return !item->isGet && item->priceImageObj->activeSelf();
    }
    Vector3 Pos(int theme, int piece) const {
        return themes[static_cast<std::size_t>(theme)][static_cast<std::size_t>(piece)]->position();
    }
    // Raises EndSceneID by one, as the forward motion does each time the player passes a piece.
    void PassPiece() { scenery->SetEndSceneID(scenery->EndSceneID() + 1); }
};

// ---- ownership texts ------------------------------------------------------------------

TEST_F(SkinSceneFixture, FreshInstallOwnsTheFirstSkinAndThemeAndColourPointsKeepTheLook) {
    // SetUp emptied the store, so neither ownership key exists yet and the defaults have to come
    // from the managers. The text is checked both in the store and in the copy each component
    // keeps.
    Build();
    EXPECT_EQ(StepText(), "1/0/0/0/0/0");
    EXPECT_EQ(SceneText(), "1/0/0");
    EXPECT_EQ(sets[0]->allStepModelInfoStr, "1/0/0/0/0/0");
    EXPECT_EQ(scenery->allSceneModelInfoStr, "1/0/0");
    EXPECT_EQ(tarvScenceManager::Instance(), scenery);
    EXPECT_EQ(StepModelManager::Instance(), stepManager);

    EXPECT_TRUE(ShowsOwned(stairItems[0]));
    for (int i = 1; i < kVariants; ++i) EXPECT_TRUE(ShowsForSale(stairItems[i])) << i;
    EXPECT_TRUE(sceneItems[0]->isGet);
    EXPECT_FALSE(sceneItems[0]->buyButton->activeSelf());
    EXPECT_FALSE(sceneItems[0]->priceImageObj->activeSelf());
    EXPECT_TRUE(sceneItems[1]->buyButton->activeSelf());
    EXPECT_FALSE(sceneItems[2]->isGet);
    EXPECT_FALSE(tipImage->activeSelf());

    // With a single owned skin the cycle has length one, so each colour point has to come back to
    // variant 0 and not step on to a skin that is not owned.
    stepManager->Init();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CurrentVariant(), 0);
        stepManager->NowStepModel()->ChangeModel();
    }
    EXPECT_TRUE(warnings.empty());
}

// Owned order is the order of the ids when read from the store, with later grants added at the
// end. Loading "1/0/0/1/0/0" gives 0, 3, and granting 1 then gives 0, 3, 1.
TEST_F(SkinSceneFixture, SkinsOwnedInOrderZeroThreeOneCycleInThatOrder) {
    PlayerPrefs::SetString(PlayerInfoKey::AllStepModelInfoKey, "1/0/0/1/0/0");
    Build();
    EXPECT_EQ(OwnedVariants(sets[0]), (std::vector<int>{0, 3}));
    ASSERT_FALSE(stepManager->IsGetStepModelAllListById(1));
    stepManager->GetAStepModelAllListById(1);
    EXPECT_EQ(StepText(), "1/1/0/1/0/0");
    EXPECT_EQ(OwnedVariants(sets[0]), (std::vector<int>{0, 3, 1}));

    stepManager->Init();
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        seen.push_back(CurrentVariant());
        stepManager->NowStepModel()->ChangeModel();
    }
    // Seven looks are two full rounds of three plus one. The seventh change then leaves variant 3
    // selected, so the Init that follows has a real position to reset.
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 1, 0, 3, 1, 0}));

    // The next run starts again at the first owned skin.
    stepManager->Init();
    EXPECT_EQ(CurrentVariant(), 0);

    // After a relaunch the owned skins are collected by id.
    Relaunch();
    // The stored text has one flag for each id and no order, so "1/1/0/1/0/0" comes back as 0, 1,
    // 3 and the order of the grants is lost.
    EXPECT_EQ(OwnedVariants(sets[0]), (std::vector<int>{0, 1, 3}));
    for (int id : {0, 1, 3}) EXPECT_TRUE(ShowsOwned(stairItems[id])) << id;
}

TEST_F(SkinSceneFixture, GrantsAreStoredOnceAndSurviveARelaunch) {
    Build();
    stepManager->GetAStepModelAllListById(4);
    stepManager->GetAStepModelAllListById(4);  // a second grant adds nothing
    scenery->GetSceneByID(2);
    scenery->GetSceneByID(2);
    EXPECT_EQ(StepText(), "1/0/0/0/1/0");
    EXPECT_EQ(SceneText(), "1/0/1");
    EXPECT_EQ(scenery->allSceneModelInfoStr, "1/0/1");
    EXPECT_EQ(OwnedVariants(sets[0]), (std::vector<int>{0, 4}));
    EXPECT_EQ(OwnedThemes(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(stepManager->IsGetStepModelAllListById(4));
    EXPECT_TRUE(scenery->IsGetSceneByID(2));
    EXPECT_FALSE(scenery->IsGetSceneByID(1));

    // Ids that do not exist are refused with a log line and change nothing.
    stepManager->GetAStepModelAllListById(kVariants);
    stepManager->GetAStepModelAllListById(-1);
    scenery->GetSceneByID(3);
    EXPECT_FALSE(stepManager->IsGetStepModelAllListById(kVariants));
    EXPECT_FALSE(scenery->IsGetSceneByID(-1));
    EXPECT_EQ(StepText(), "1/0/0/0/1/0");
    EXPECT_EQ(SceneText(), "1/0/1");
    // One line for each of the three refused grants. The repeated grants above and the queries for
    // unknown ids log nothing.
    EXPECT_EQ(warnings.size(), 3u);

    Relaunch();
    EXPECT_EQ(OwnedVariants(sets[0]), (std::vector<int>{0, 4}));
    EXPECT_EQ(OwnedThemes(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(ShowsOwned(stairItems[4]));
    EXPECT_TRUE(sceneItems[2]->isGet);
    EXPECT_FALSE(sceneItems[2]->buyButton->activeSelf());
    EXPECT_FALSE(sceneItems[1]->isGet);
}

// Shared by the step-skin and the scene table. The owned ids are listed in ascending order, and
// the first of them is the look a new run has to start with.
struct StoredTextCase {
    const char* stored;
    const char* repaired;    // what the store holds afterwards
    std::vector<int> owned;  // ids owned afterwards
    bool damaged;            // a log line names the damage
};

TEST_F(SkinSceneFixture, StoredStepSkinTextsAreRepairedToTheRightLength) {
    // The rows pin these rules. Only a flag of exactly 1 owns, so "1/2/0/0/0/0" owns just skin 0.
    // Short texts are padded with 0 and long ones cut, both silently. A field that is empty, not a
    // number or past the int range (2147483648) reads as 0 and is logged. If nothing is owned
    // after that, the first flag becomes 1, which is logged too unless the text was empty.
    const std::vector<StoredTextCase> cases = {
        {"", "1/0/0/0/0/0", {0}, false},
        {"1/0/0/1/0/0", "1/0/0/1/0/0", {0, 3}, false},
        {"1/2/0/0/0/0", "1/2/0/0/0/0", {0}, false},  // right length: left as read
        {"0/0/0/0/0/1", "0/0/0/0/0/1", {5}, false},
        {"1/1/0/1/0/0/1/1", "1/1/0/1/0/0", {0, 1, 3}, false},
        {"1/0/1", "1/0/1/0/0/0", {0, 2}, false},
        {"1//0", "1/0/0/0/0/0", {0}, true},
        {"abc", "1/0/0/0/0/0", {0}, true},  // owns nothing: the first skin comes back
        {"1/2147483648", "1/0/0/0/0/0", {0}, true},
        {" 1/0", "1/0/0/0/0/0", {0}, false},
        {"0/0/0/0/0/0", "1/0/0/0/0/0", {0}, true},
        {"1/0/0/1/0/0/", "1/0/0/1/0/0", {0, 3}, true},
        {"1/x/1/0/0/0", "1/0/1/0/0/0", {0, 2}, true},
    };
    for (const auto& c : cases) {
        // Each row starts from an empty store and an empty log, and the text is stored before
        // Relaunch because ownership is read while the scene is built.
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        PlayerPrefs::DeleteAll();
        warnings.clear();
        PlayerPrefs::SetString(PlayerInfoKey::AllStepModelInfoKey, c.stored);
        Relaunch();
        EXPECT_EQ(StepText(), c.repaired);
        EXPECT_EQ(sets[0]->allStepModelInfoStr, c.repaired);
        EXPECT_EQ(OwnedVariants(sets[0]), c.owned);
        // Compares whether anything at all was logged, so a silent repair of a damaged text fails,
        // and so does a warning about a harmless one.
        EXPECT_EQ(!warnings.empty(), c.damaged);
        for (int i = 0; i < kVariants; ++i) {
            const bool owned = std::find(c.owned.begin(), c.owned.end(), i) != c.owned.end();
            EXPECT_EQ(stairItems[i]->isGet, owned) << i;
        }
        // The track can always be drawn and coloured.
        stepManager->Init();
        // A run starts on the first owned skin, which need not be variant 0: "0/0/0/0/0/1" starts
        // on variant 5.
        EXPECT_EQ(CurrentVariant(), c.owned.front());
        stepManager->NowStepModel()->ChangeModel();
        EXPECT_NE(CurrentVariant(), -1);
    }
}

TEST_F(SkinSceneFixture, StoredSceneTextsAreRepairedToTheRightLength) {
    // The same rules as for step skins, with three flags. In "-1/x/1" the -1 is kept as read but
    // owns nothing, x becomes 0, and theme 2 alone is owned, so the first theme is not handed out.
    const std::vector<StoredTextCase> cases = {
        {"", "1/0/0", {0}, false},         {"1/1/0/1", "1/1/0", {0, 1}, false},
        {"1/0/1", "1/0/1", {0, 2}, false}, {"0/0/1", "0/0/1", {2}, false},
        {"1", "1/0/0", {0}, false},        {"1//0", "1/0/0", {0}, true},
        {"abc", "1/0/0", {0}, true},       {"1/2147483648", "1/0/0", {0}, true},
        {" 1/0", "1/0/0", {0}, false},     {"0/0/0", "1/0/0", {0}, true},
        {"-1/x/1", "-1/0/1", {2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        PlayerPrefs::DeleteAll();
        warnings.clear();
        PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, c.stored);
        Relaunch();
        EXPECT_EQ(SceneText(), c.repaired);
        EXPECT_EQ(OwnedThemes(), c.owned);
        EXPECT_EQ(!warnings.empty(), c.damaged);
        for (int i = 0; i < 3; ++i) {
            const bool owned = std::find(c.owned.begin(), c.owned.end(), i) != c.owned.end();
            EXPECT_EQ(sceneItems[i]->isGet, owned) << i;
            EXPECT_EQ(sceneItems[i]->buyButton->activeSelf(), !owned) << i;
        }
        // The conveyor always has a theme to lay.
        scenery->Init();
        // Piece 3 is the last one laid at a run start, at z = 30, so finding it there shows that
        // the row of the first owned theme reaches its full length.
        EXPECT_EQ(Pos(c.owned.front(), 3), (Vector3{0, 0, 3 * kPiece}));
    }
}

// The set marks skins 0 and 2 before those entries know their images, so an entry has to apply an
// isGet that is already set once it finds them.
TEST_F(SkinSceneFixture, EntriesMarkedBeforeTheyAwakeStillShowOwned) {
    PlayerPrefs::SetString(PlayerInfoKey::AllStepModelInfoKey, "1/0/1/0/0/0");
    Build(/*setsBeforeEntries=*/true);
    EXPECT_TRUE(ShowsOwned(stairItems[0]));
    EXPECT_TRUE(ShowsOwned(stairItems[2]));
    EXPECT_TRUE(ShowsForSale(stairItems[1]));
}

TEST_F(SkinSceneFixture, SetSelectionWrapsOverTheSetsAndInitReturnsToTheFirst) {
    Build(false, /*setCount=*/2);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(stepManager->NowStepModel(), sets[0]);
    // Pairs of requested value and selected set. With two sets 3 selects set 1 and 4 selects set
    // 0. -1 has to select set 1, although -1 % 2 is -1 in C++, which would be no valid index. The
    // getter still returns the value as it was given, not the wrapped one.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {3, 1}, {4, 0}, {-1, 1}};
    for (auto [value, set] : cases) {
        stepManager->SetAllStepModelID(value);
        EXPECT_EQ(stepManager->AllStepModelID(), value);
        EXPECT_EQ(stepManager->NowStepModel(), sets[static_cast<std::size_t>(set)]) << value;
    }
    // The loop ended on set 1, and both sets are now moved off their first skin, so Init has to
    // restore the selection and also the position in each set, not just in the one in use.
    sets[0]->indexID = 1;
    sets[1]->indexID = 1;
    stepManager->Init();
    EXPECT_EQ(stepManager->NowStepModel(), sets[0]);
    EXPECT_EQ(sets[0]->indexID, 0);
    EXPECT_EQ(sets[1]->indexID, 0);
}

// ---- scenery conveyor -------------------------------------------------------------------

TEST_F(SkinSceneFixture, RunStartLaysTheFirstThemeAndParksTheRest) {
    PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, "1/0/1");
    Build();
    scenery->Init();
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Pos(0, p), (Vector3{0, 0, p * kPiece})) << p;
        EXPECT_EQ(Pos(2, p), kParked) << p;
        EXPECT_EQ(Pos(1, p), (Vector3{5, 5, 5})) << "not owned, not touched";
    }
    // EndSceneID is the index of the piece lying furthest ahead, and endPos is the z where the
    // next one goes: pieces at 0, 10, 20 and 30 give 3 and 40.
    EXPECT_EQ(scenery->EndSceneID(), 3);
    EXPECT_EQ(scenery->endPos, 4 * kPiece);

    // The first piece moved ahead is piece 0, and that counts one wrap.
    PassPiece();
    // 3 + 1 runs past the four pieces and wraps to 0, so piece 0 jumps from z = 0 to the old
    // endPos of 40 and endPos grows to 50.
    EXPECT_EQ(scenery->EndSceneID(), 0);
    EXPECT_EQ(scenery->num, 1);
    EXPECT_EQ(Pos(0, 0), (Vector3{0, 0, 4 * kPiece}));
    EXPECT_EQ(scenery->endPos, 5 * kPiece);
}

TEST_F(SkinSceneFixture, EverySecondWrapSwitchesToTheNextOwnedThemeInOwnedOrder) {
    PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, "1/0/1");
    Build();
    scenery->GetSceneByID(1);  // owned order now mountain, sea, forest
    scenery->Init();
    // The first pass wraps and raises num to 1; the other three move pieces 1 to 3. The mountain
    // now lies at 40, 50, 60 and 70.
    for (int i = 0; i < 4; ++i) PassPiece();  // pieces 0..3 of the mountain again
    EXPECT_EQ(scenery->num, 1);
    EXPECT_EQ(Pos(0, 3), (Vector3{0, 0, 7 * kPiece}));

    PassPiece();  // second wrap: the sea comes
    // The second wrap sets num back to 0 and moves on to owned index 1, the sea. Themes change one
    // piece at a time: sea piece 0 lands at 80 while mountain pieces 1 to 3 stay at 50 to 70,
    // because the player still has to cross them.
    EXPECT_EQ(scenery->num, 0);
    EXPECT_EQ(scenery->nowScenceID, 1);
    EXPECT_EQ(Pos(2, 0), (Vector3{0, 0, 8 * kPiece}));
    EXPECT_EQ(Pos(0, 1), (Vector3{0, 0, 5 * kPiece})) << "left behind where it was";
    EXPECT_EQ(Pos(2, 1), kParked);

    std::vector<int> themeAtSwitch;
    // A switch takes two wraps of four pieces, so 24 passes hold three switches. From owned index
    // 1 they go to 2, 0 and 1, which in the owned order mountain, sea, forest are themes 1, 0 and
    // 2.
    for (int i = 0; i < 24; ++i) {
        PassPiece();
        // Both values are 0 together only on the pass that switches; on the wrap in between num is
        // 1.
        if (scenery->EndSceneID() == 0 && scenery->num == 0) {
            themeAtSwitch.push_back(OwnedThemes()[static_cast<std::size_t>(scenery->nowScenceID)]);
        }
    }
    EXPECT_EQ(themeAtSwitch, (std::vector<int>{1, 0, 2}));
}

TEST_F(SkinSceneFixture, WithOneOwnedThemeTheConveyorSwitchesToItself) {
    Build();
    scenery->Init();
    for (int i = 0; i < 4; ++i) PassPiece();
    EXPECT_EQ(scenery->num, 1);
    PassPiece();  // second wrap
    EXPECT_EQ(scenery->num, 0);
    EXPECT_EQ(scenery->nowScenceID, 0);
    EXPECT_EQ(Pos(0, 0), (Vector3{0, 0, 8 * kPiece}));
    // The old and the new theme are the same here, so a switch must not park or lay again the
    // pieces still ahead: 1 to 3 keep their places at 50, 60 and 70.
    for (int p = 1; p < 4; ++p) EXPECT_EQ(Pos(0, p), (Vector3{0, 0, (4 + p) * kPiece})) << p;
    for (int i = 0; i < 3; ++i) PassPiece();
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Pos(0, p), (Vector3{0, 0, (8 + p) * kPiece})) << p;
}

TEST_F(SkinSceneFixture, ReviveLaysTheThemeInUseAgainAndKeepsTheWrapCount) {
    PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, "1/0/1");
    Build();
    scenery->Init();
    // The fifth pass is the second wrap and brings the sea. The next four move sea pieces 1, 2, 3
    // and 0, and that last one is a wrap again, so num is 1.
    for (int i = 0; i < 5; ++i) PassPiece();  // switched to the sea
    for (int i = 0; i < 4; ++i) PassPiece();  // one more wrap
    ASSERT_EQ(scenery->nowScenceID, 1);
    ASSERT_EQ(scenery->num, 1);

    scenery->Revive();
    // Revive puts the pieces back at the start of the track but keeps the theme and num. Init,
    // further down, resets those two as well.
    EXPECT_EQ(scenery->num, 1);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Pos(2, p), (Vector3{0, 0, p * kPiece})) << p;
        EXPECT_EQ(Pos(0, p), kParked) << p;
    }
    // The row was laid afresh, so this pass wraps to piece 0 at z = 40. num reaches its second
    // wrap, and the owned index goes from 1 back to 0.
    PassPiece();  // this wrap is the second since the switch: back to the mountain
    EXPECT_EQ(scenery->nowScenceID, 0);
    EXPECT_EQ(Pos(0, 0), (Vector3{0, 0, 4 * kPiece}));

    // A new run starts from the first theme with no wraps counted.
    scenery->Init();
    EXPECT_EQ(scenery->num, 0);
    EXPECT_EQ(scenery->nowScenceID, 0);
    EXPECT_EQ(Pos(0, 0), Vector3::zero());
    EXPECT_EQ(Pos(2, 0), kParked);
}

// Plays the forward motion's part: a run start lays the scenery, then the player moves on
// and raises EndSceneID each time it passes another piece length.
struct Runner : engine::Component {
    float z = 0, targetZ = 0, speed = 0;
    bool started = false;
    void Update() override {
        auto* s = tarvScenceManager::Instance();
        // The first Update only lays the scenery and sets the first target; movement starts one
        // frame later, so the player does not move over a track that is not there.
        if (!started) {
            s->Init();
            targetZ = s->setDistance_Z;
            started = true;
            return;
        }
        z += speed * engine::Time::deltaTime();
        // A single if is enough while a frame covers less than one piece: at speed 25 and 60
        // frames a second that is about 0.42 of 10 units. A runner fast enough to cross two pieces
        // in a frame would need a loop.
        if (z > targetZ) {
            s->SetEndSceneID(s->EndSceneID() + 1);
            targetZ += s->setDistance_Z;
        }
    }
};

TEST_F(SkinSceneFixture, ScenerySitsUnderAndAheadOfThePlayerThroughALongRun) {
    PlayerPrefs::SetString(PlayerInfoKey::AllSceneModelInfoKey, "0/1/1");
    Build();
    auto* runner = scene->CreateObject("Player")->AddComponent<Runner>();
    runner->speed = 25.0f;  // 2.5 pieces a second
    std::set<const Transform*> usedAhead;
    // 2400 frames are 40 seconds, or about 1000 units and 100 pieces. With a theme change every 8
    // pieces that gives roughly a dozen switches.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        if (!runner->started) continue;
        // The piece under the player and the two after it are all laid.
        const int under = static_cast<int>(std::floor(runner->z / kPiece));
        // At z = 12.5 the player is on segment 1, so pieces have to lie at 10, 20 and 30. Passing
        // z = 10 has just moved piece 0 from behind the player to 40, which keeps this window
        // filled.
        for (int k = under; k <= under + 2; ++k) {
            bool laid = false;
            for (const auto& theme : themes) {
                for (const Transform* piece : theme) {
                    if (piece->position() == Vector3{0, 0, k * kPiece}) {
                        laid = true;
                        usedAhead.insert(piece);
                    }
                }
            }
            ASSERT_TRUE(laid) << "no piece at segment " << k << " in frame " << frame;
        }
    }
    // Both owned themes took turns; the mountain, not owned, never left its place.
    EXPECT_EQ(usedAhead.size(), 8u);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Pos(0, p), (Vector3{5, 5, 5}));
}

// ---- collection lists -------------------------------------------------------------------

TEST_F(SkinSceneFixture, AWonSkinIsMarkedAtOnceAndAnimatesOnceWhenTheTabOpens) {
    Build();
    StairModelItem* item = stairItems[2];
    Transform* mark = item->getImageObj->transform();
    // The step-skin list shows the entry as owned at once and queues only the animation; the scene
    // list, tested below, holds back the mark as well.
    stairList->SetItemAndPlayAnimGetById(2);
    EXPECT_TRUE(ShowsOwned(item));
    EXPECT_TRUE(stairList->isPlayAnim);
    EXPECT_EQ(stairList->playAnimList, (std::vector<StairModelItem*>{item}));
    EXPECT_TRUE(stairsBadge->activeSelf());
    EXPECT_TRUE(tipImage->activeSelf());
    EXPECT_EQ(mark->localScale, Vector3::one()) << "no animation before the tab opens";

    stairList->PlayAnim();
    EXPECT_FALSE(stairList->isPlayAnim);
    EXPECT_TRUE(stairList->playAnimList.empty());
    EXPECT_FALSE(tipImage->activeSelf());
    // Read before another frame runs, so this is the full length of the animation. The mark jumps
    // to 1.5 at once and shrinks to 1 over 1.2 s: 0.3 s is part of the way, and 1.3 s in total is
    // past the end.
    EXPECT_FLOAT_EQ(item->time, 1.2f);
    EXPECT_EQ(mark->localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    Seconds(0.3f);
    EXPECT_GT(mark->localScale.x, 1.0f);
    EXPECT_LT(mark->localScale.x, 1.5f);
    Seconds(1.0f);
    EXPECT_EQ(mark->localScale, Vector3::one());
    EXPECT_FALSE(item->IsRoutineRunning("PlayGetModelAnim"));

    // Opening the tab again plays nothing.
    stairList->PlayAnim();
    EXPECT_EQ(mark->localScale, Vector3::one());
    EXPECT_FALSE(item->IsRoutineRunning("PlayGetModelAnim"));
}

// Unlike a step skin, a won scene stays unowned in the list until PlayAnim, because the buy button
// and price have to be visible for the animation to act on them.
TEST_F(SkinSceneFixture, AWonSceneKeepsItsBuyButtonUntilItsAnimationGrowsAndShrinksIt) {
    Build();
    dromSceneModelItem* item = sceneItems[1];
    Transform* button = item->buyButton->transform();
    Transform* price = item->priceImageObj->transform();
    sceneList->SetItemAndPlayAnimGetById(1);
    EXPECT_FALSE(item->isGet) << "owned in the list only once its animation plays";
    EXPECT_TRUE(item->buyButton->activeSelf());
    EXPECT_TRUE(sceneList->isPlayAnim);
    EXPECT_TRUE(sceneBadge->activeSelf());
    EXPECT_TRUE(tipImage->activeSelf());
    EXPECT_FALSE(stairsBadge->activeSelf());

    sceneList->PlayAnim();
    EXPECT_TRUE(item->isGet);
    EXPECT_FLOAT_EQ(item->time, 0.4f);
    EXPECT_FALSE(tipImage->activeSelf());
    // The checks fall at 0.2, 0.4, 0.6 and 0.9 s. The button grows to 1.5 during the first 0.4 s
    // and then shrinks to nothing, so they catch it growing, at its peak, shrinking and gone.
    Seconds(0.2f);
    EXPECT_GT(button->localScale.x, 1.0f);
    EXPECT_LT(button->localScale.x, 1.5f);
    EXPECT_EQ(price->localScale, button->localScale);
    Seconds(0.2f);
    EXPECT_EQ(button->localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(price->localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    Seconds(0.2f);
    EXPECT_LT(button->localScale.x, 1.5f);
    EXPECT_GT(button->localScale.x, 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(button->localScale, Vector3::zero());
    EXPECT_EQ(price->localScale, Vector3::zero());

    // The entry left the queue when it was played, so a second call must not start it again and
    // make the vanished button reappear.
    sceneList->PlayAnim();  // nothing waits any more
    Frames(5);
    EXPECT_EQ(button->localScale, Vector3::zero());
}

TEST_F(SkinSceneFixture, StartScreenBadgeStaysUntilBothTabsHaveBeenOpened) {
    // Run in both orders because each list has to check whether the other still has a win waiting
    // before it turns the shared badge off. A check missing from one list would show in just one
    // of the orders.
    for (bool skinsFirst : {true, false}) {
        SCOPED_TRACE(skinsFirst ? "step-skin tab first" : "scene tab first");
        PlayerPrefs::DeleteAll();
        Relaunch();
        stairList->SetItemAndPlayAnimGetById(3);
        sceneList->SetItemAndPlayAnimGetById(2);
        EXPECT_TRUE(tipImage->activeSelf());
        if (skinsFirst) {
            stairList->PlayAnim();
        } else {
            sceneList->PlayAnim();
        }
        EXPECT_TRUE(tipImage->activeSelf());
        if (skinsFirst) {
            sceneList->PlayAnim();
        } else {
            stairList->PlayAnim();
        }
        EXPECT_FALSE(tipImage->activeSelf());
    }
}

TEST_F(SkinSceneFixture, MarkingWithoutAnimationTouchesNoBadgeAndUnknownIdsAreIgnored) {
    Build();
    stairList->SetItemGetById(5);
    sceneList->SetItemGetById(2);
    EXPECT_TRUE(ShowsOwned(stairItems[5]));
    EXPECT_TRUE(sceneItems[2]->isGet);
    EXPECT_FALSE(sceneItems[2]->buyButton->activeSelf());
    EXPECT_FALSE(sceneItems[2]->priceImageObj->activeSelf());
    EXPECT_FALSE(stairList->isPlayAnim);
    EXPECT_FALSE(sceneList->isPlayAnim);

    // The valid marks above are done, so the two lines counted below come from the two unknown
    // ids, one from each list. A refused id must not light a badge, since no entry would be
    // waiting behind it.
    warnings.clear();
    stairList->SetItemAndPlayAnimGetById(42);
    sceneList->SetItemAndPlayAnimGetById(42);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(stairList->isPlayAnim);
    EXPECT_FALSE(sceneList->isPlayAnim);
    for (GameObject* badge : {tipImage, stairsBadge, sceneBadge}) EXPECT_FALSE(badge->activeSelf());
}

TEST_F(SkinSceneFixture, SingletonsClearWhenTheSceneGoes) {
    Build();
    // The lists are checked to be registered first, so the nulls after the reset show that
    // destruction cleared them. A stale pointer here would reach into freed objects after a
    // relaunch.
    ASSERT_NE(StairModelItemList::Instance(), nullptr);
    ASSERT_NE(dromSceneModelItemList::Instance(), nullptr);
    scene.reset();
    EXPECT_EQ(StairModelItemList::Instance(), nullptr);
    EXPECT_EQ(dromSceneModelItemList::Instance(), nullptr);
    EXPECT_EQ(StepModelManager::Instance(), nullptr);
    EXPECT_EQ(tarvScenceManager::Instance(), nullptr);
}

}  // namespace
