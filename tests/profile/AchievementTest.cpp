// ctest-label: thread
// Achievements in a small real scene: the manager reads test documents from a resource folder
// of its own and reports to a recording game-services client that answers at once or later
// (through Social::Pump, as the frame loop delivers it).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/StandIn.h"
#include "engine/resources/Resources.h"
#include "engine/social/Social.h"
#include "game/device/AndroidToast.h"
#include "game/profile/AchievementManager.h"
#include "tests/support/RecordingSocialClient.h"

namespace fs = std::filesystem;
using engine::Social;

namespace {

std::string Record(const std::string& id, int condition, int reward) {
    return R"({"id":")" + id + R"(","isShow":true,"conditionName":"name )" + id +
           R"(","condition":)" + std::to_string(condition) + R"(,"rewardName":"gem","rewardNum":)" +
           std::to_string(reward) + "}";
}

std::string AchievementDocument(const std::vector<std::string>& records) {
    std::string text = R"({"infoList":[)";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
    return text + "]}";
}

struct AchievementFixture : ::testing::Test {
    fs::path root;
    std::vector<std::string> oldRoots;
    std::vector<std::string> lines;
    engine::Log::Sink oldSink;
    std::shared_ptr<RecordingSocialClient> client = std::make_shared<RecordingSocialClient>();
    std::unique_ptr<engine::Scene> scene;
    AchievementManager* manager = nullptr;

    // What the hooks saw.
    bool signedIn = true;
    bool sdkReady = false;
    bool heldListLoaded = true;  // the client's list of held records has arrived
    std::vector<int> gemsPaid;
    int diamondEffects = 0;

    void SetUp() override {
        static int serial = 0;
        root = fs::temp_directory_path() / ("ballhop-achievements-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(++serial));
        fs::create_directories(root / "Configure/Achievement");
        // Best-score records deliberately not in condition order: reports follow the document.
        Write("BestScoreAchievementConfigure",
              AchievementDocument({Record("p300", 300, 10), Record("p100", 100, 5),
                                   Record("p1000", 1000, 20), Record("p2000", 2000, 30)}));
        Write("CollectAchievementConfigure",
              AchievementDocument({Record("c1", 1, 5), Record("c3", 3, 10)}));
        Write("GameOverAchievementConfigure",
              AchievementDocument({Record("g3", 3, 5), Record("g10", 10, 10)}));
        Write("ComboAchievementConfigure",
              AchievementDocument({Record("k10", 10, 5), Record("k30", 30, 10)}));

        oldRoots = engine::Resources::Roots();
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot(root.string());
        oldSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        Social::SetClient(client);
        Social::DiscardPending();
        engine::java::ClassRegistry::Unregister("android.widget.Toast");
        AndroidToast::ClearShown();
        engine::Time::Reset();
    }

    void TearDown() override {
        scene.reset();
        Social::SetClient(nullptr);
        Social::DiscardPending();
        engine::java::ClassRegistry::Unregister("com.tovarin.AnalyticsUtil");
        engine::java::ClassRegistry::Unregister("android.os.Bundle");
        engine::Log::SetSink(oldSink);
        engine::Resources::ClearRoots();
        for (const std::string& r : oldRoots) engine::Resources::AddRoot(r);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Configure/Achievement" / (name + ".json")) << text;
    }
    void Remove(const std::string& name) {
        fs::remove(root / "Configure/Achievement" / (name + ".json"));
    }

    // Builds the scene with the manager, its hooks wired to this fixture, and runs one frame.
    void Build() {
        scene = std::make_unique<engine::Scene>("Game");
        scene->BeginBuild();
        manager = scene->CreateObject("AchievementManager")->AddComponent<AchievementManager>();
        manager->isSignedIn = [this] { return signedIn; };
        manager->isSdkReady = [this] { return sdkReady; };
        manager->addGems = [this](int gems) { gemsPaid.push_back(gems); };
        manager->playDiamondEffect = [this] { ++diamondEffects; };
        manager->heldListLoaded = heldListLoaded;
        scene->EndBuild();
        Frame();
    }
    // One frame as the loop runs it: the scene, then the game-services hand-over.
    void Frame() {
        engine::Time::BeginFrame();
        if (scene) scene->Frame();
        Social::Pump();
    }

    int LinesWith(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    bool Held(const std::string& id) const {
        const auto it = manager->playerAchievementInfoDic.find(id);
        return it != manager->playerAchievementInfoDic.end() && it->second->IsGet();
    }
    static std::vector<std::string> Ids(const PlayerAchievementInfoList& list) {
        std::vector<std::string> ids;
        for (const auto& r : list.infoList) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(AchievementFixture, LoadsTheFourDocumentsIntoListsAndOneMapOfSharedRecords) {
    Build();
    EXPECT_EQ(AchievementManager::Instance(), manager);
    EXPECT_EQ(Ids(manager->bestScoreAchievementInfoList),
              (std::vector<std::string>{"p300", "p100", "p1000", "p2000"}));
    EXPECT_EQ(Ids(manager->collectAchievementInfoList), (std::vector<std::string>{"c1", "c3"}));
    EXPECT_EQ(Ids(manager->gameOverAchievementInfoList), (std::vector<std::string>{"g3", "g10"}));
    EXPECT_EQ(Ids(manager->comboAchievementInfoList), (std::vector<std::string>{"k10", "k30"}));
    ASSERT_EQ(manager->playerAchievementInfoDic.size(), 10u);
    const PlayerAchievementInfo& p1000 = manager->bestScoreAchievementInfoList.infoList[2];
    EXPECT_EQ(manager->playerAchievementInfoDic.at("p1000"), &p1000);
    EXPECT_EQ(p1000.condition, 1000);
    EXPECT_EQ(p1000.rewardNum, 20);
    EXPECT_EQ(p1000.conditionName, "name p1000");
    EXPECT_FALSE(p1000.IsGet());
    // The text of the document read last (combo).
    EXPECT_NE(manager->achievementInfoListTxt.find("k30"), std::string::npos);
    EXPECT_TRUE(lines.empty());

    scene.reset();
    EXPECT_EQ(AchievementManager::Instance(), nullptr);
}

// Best score 1000 on the first judgement: every record up to 1000, in document order, once;
// each paid once; a second judgement reports and pays nothing more; a higher score reaches
// only the next record. The same with a client that answers at once and one that answers
// through the frame's hand-over.
TEST_F(AchievementFixture, ReachedRecordsAreReportedOnceInDocumentOrderAndPaidOnce) {
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "answers later" : "answers at once");
        client = std::make_shared<RecordingSocialClient>();
        client->answerLater = later;
        Social::SetClient(client);
        gemsPaid.clear();
        diamondEffects = 0;
        Build();

        manager->JudgeAndUpdateAchievement(1000, AchievementType::BestScore);
        EXPECT_EQ(client->progress, (std::vector<RecordingSocialClient::Progress>{
                                        {"p300", 100}, {"p100", 100}, {"p1000", 100}}));
        if (later) {
            EXPECT_TRUE(gemsPaid.empty()) << "nothing is paid before the client confirms";
            EXPECT_FALSE(Held("p300"));
            client->Release();
            EXPECT_TRUE(gemsPaid.empty()) << "answers reach the game on the frame's hand-over";
            Frame();
        }
        EXPECT_EQ(gemsPaid, (std::vector<int>{10, 5, 20}));
        EXPECT_EQ(diamondEffects, 3);
        EXPECT_TRUE(Held("p300") && Held("p100") && Held("p1000"));
        EXPECT_FALSE(Held("p2000"));

        manager->JudgeAndUpdateAchievement(1000, AchievementType::BestScore);
        client->Release();
        Frame();
        EXPECT_EQ(client->progress.size(), 3u);
        EXPECT_EQ(gemsPaid.size(), 3u);

        manager->JudgeAndUpdateAchievement(2500, AchievementType::BestScore);
        client->Release();
        Frame();
        EXPECT_EQ(client->ReportedIds(),
                  (std::vector<std::string>{"p300", "p100", "p1000", "p2000"}));
        EXPECT_EQ(gemsPaid, (std::vector<int>{10, 5, 20, 30}));
        EXPECT_EQ(diamondEffects, 4);
    }
}

TEST_F(AchievementFixture, RecordsHeldFromTheClientAreNeverReportedNorPaid) {
    Build();
    manager->UpDateAchievementInfoDic("p100", true);
    manager->UpDateAchievementInfoDic("p1000", true);
    manager->UpDateAchievementInfoDic("p300", false);
    manager->JudgeAndUpdateAchievement(5000, AchievementType::BestScore);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"p300", "p2000"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{10, 30}));
    EXPECT_TRUE(AndroidToast::Shown().empty());
}

TEST_F(AchievementFixture, JudgingWaitsForTheClientsListOfHeldRecords) {
    // Signed in, but the list of what the player holds is still on its way: a death now must
    // not report (and pay) records the player may hold already.
    heldListLoaded = false;
    Build();
    manager->JudgeAndUpdateAchievement(5000, AchievementType::BestScore);
    EXPECT_TRUE(client->progress.empty());
    EXPECT_TRUE(gemsPaid.empty());

    manager->UpDateAchievementInfoDic("p100", true);
    manager->UpDateAchievementInfoDic("p300", true);
    manager->heldListLoaded = true;
    manager->JudgeAndUpdateAchievement(5000, AchievementType::BestScore);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"p1000", "p2000"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{20, 30}));
}

TEST_F(AchievementFixture, AFailedReportChangesNothingAndIsReportedAgainNextTime) {
    client->failingIds = {"p300"};
    Build();
    manager->JudgeAndUpdateAchievement(1000, AchievementType::BestScore);
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 20}));
    EXPECT_EQ(diamondEffects, 2);
    EXPECT_FALSE(Held("p300"));

    client->failingIds.clear();
    manager->JudgeAndUpdateAchievement(400, AchievementType::BestScore);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"p300", "p100", "p1000", "p300"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 20, 10}));
    EXPECT_TRUE(Held("p300"));
}

// Two judgements before the client answers send the same report twice; both confirmations
// arrive, and the reward is paid once.
TEST_F(AchievementFixture, TwoConfirmationsOfOneRecordPayOnce) {
    client->answerLater = true;
    Build();
    manager->JudgeAndUpdateAchievement(2, AchievementType::Collect);
    manager->JudgeAndUpdateAchievement(3, AchievementType::Collect);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"c1", "c1", "c3"}));
    client->Release();
    Frame();
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 10}));
    EXPECT_EQ(diamondEffects, 2);
}

// Each counter is judged against its own document only; values outside the four kinds judge
// nothing.
TEST_F(AchievementFixture, EachKindIsJudgedAgainstItsOwnDocument) {
    struct Case {
        int kind;
        int counter;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {0, 150, {"p100"}}, {1, 3, {"c1", "c3"}}, {2, 10, {"g3", "g10"}}, {3, 29, {"k10"}},
        {4, INT_MAX, {}},   {7, INT_MAX, {}},     {-1, INT_MAX, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        client = std::make_shared<RecordingSocialClient>();
        Social::SetClient(client);
        Build();
        manager->JudgeAndUpdateAchievement(c.counter, static_cast<AchievementType>(c.kind));
        EXPECT_EQ(client->ReportedIds(), c.reported);
    }
}

TEST_F(AchievementFixture, NothingIsJudgedWhileNotSignedIn) {
    signedIn = false;
    Build();
    manager->JudgeAndUpdateAchievement(5000, AchievementType::BestScore);
    manager->JudgeAndUpdateAchievement(10, AchievementType::Collect);
    // An unconnected hook counts as not signed in too.
    manager->isSignedIn = nullptr;
    manager->JudgeAndUpdateAchievement(100, AchievementType::Combo);
    EXPECT_TRUE(client->progress.empty());
    EXPECT_TRUE(gemsPaid.empty());

    // Signed in later: the counter is judged when it next changes.
    signedIn = true;
    manager->isSignedIn = [this] { return signedIn; };
    manager->JudgeAndUpdateAchievement(150, AchievementType::BestScore);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"p100"}));
}

TEST_F(AchievementFixture, AnIdTheDocumentsDoNotHoldShowsAToastAndChangesNothing) {
    Build();
    manager->UpDateAchievementInfoDic("achievement_500_games", true);
    EXPECT_EQ(AndroidToast::Shown(),
              (std::vector<std::string>{"成就id错误 achievement_500_games"}));
    EXPECT_EQ(LinesWith("toast: 成就id错误 achievement_500_games"), 1);
    EXPECT_EQ(manager->playerAchievementInfoDic.count("achievement_500_games"), 0u);
    manager->JudgeAndUpdateAchievement(10, AchievementType::GameOver);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"g3", "g10"}));
}

// An id in two documents is kept at its first place only: reported and paid once, from the
// first kind, and never from the second.
TEST_F(AchievementFixture, AnIdDefinedTwiceIsKeptOnceWithOneLogLine) {
    Write(
        "ComboAchievementConfigure",
        AchievementDocument({Record("k10", 10, 5), Record("p100", 10, 99), Record("k30", 30, 10)}));
    Write("GameOverAchievementConfigure",
          AchievementDocument({Record("g3", 3, 5), Record("g3", 4, 7), Record("g10", 10, 10)}));
    Build();
    EXPECT_EQ(LinesWith("\"p100\""), 1);
    EXPECT_EQ(LinesWith("\"g3\""), 1);
    EXPECT_EQ(Ids(manager->comboAchievementInfoList), (std::vector<std::string>{"k10", "k30"}));
    EXPECT_EQ(Ids(manager->gameOverAchievementInfoList), (std::vector<std::string>{"g3", "g10"}));
    EXPECT_EQ(manager->gameOverAchievementInfoList.infoList[0].condition, 3);
    EXPECT_EQ(manager->playerAchievementInfoDic.size(), 10u);
    EXPECT_EQ(manager->playerAchievementInfoDic.at("p100"),
              &manager->bestScoreAchievementInfoList.infoList[1]);

    manager->JudgeAndUpdateAchievement(20, AchievementType::Combo);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"k10"}));
    manager->JudgeAndUpdateAchievement(100, AchievementType::BestScore);
    manager->JudgeAndUpdateAchievement(100, AchievementType::BestScore);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"k10", "p100"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 5}));
}

// A broken or missing document: one line naming it, that kind has no achievements, the others
// load as usual.
TEST_F(AchievementFixture, ABrokenDocumentIsNamedInOneLineAndLeavesItsKindEmpty) {
    struct Case {
        const char* what;
        std::string text;  // empty: the file is missing
    };
    const std::vector<Case> cases = {
        {"missing", ""},
        {"not JSON", R"({"infoList":[{"id":"c1",)"},
        {"top level not an object", R"([{"id":"c1"}])"},
        {"list not an array", R"({"infoList":{"id":"c1"}})"},
        {"trailing garbage", AchievementDocument({Record("c1", 1, 5)}) + " }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client = std::make_shared<RecordingSocialClient>();
        Social::SetClient(client);
        if (c.text.empty()) {
            Remove("CollectAchievementConfigure");
        } else {
            Write("CollectAchievementConfigure", c.text);
        }
        lines.clear();
        Build();
        EXPECT_EQ(LinesWith("Configure/Achievement/CollectAchievementConfigure"), 1);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(manager->collectAchievementInfoList.infoList.empty());
        EXPECT_EQ(manager->playerAchievementInfoDic.count("c1"), 0u);
        EXPECT_EQ(manager->playerAchievementInfoDic.size(), 8u);
        manager->JudgeAndUpdateAchievement(100, AchievementType::Collect);
        manager->JudgeAndUpdateAchievement(10, AchievementType::Combo);
        EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"k10"}));
    }
}

// Keys missing from a record take their type's empty value; a value of the wrong type is
// named and left at that value.
TEST_F(AchievementFixture, MissingKeysTakeEmptyValues) {
    Write("CollectAchievementConfigure",
          R"({"infoList":[{"id":"c1"},{"id":"c2","condition":"two","rewardNum":4}]})");
    Build();
    const auto& list = manager->collectAchievementInfoList.infoList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].condition, 0);
    EXPECT_EQ(list[0].rewardNum, 0);
    EXPECT_EQ(list[0].conditionName, "");
    EXPECT_EQ(list[1].condition, 0);
    EXPECT_EQ(LinesWith("infoList[1].condition"), 1);
    manager->JudgeAndUpdateAchievement(0, AchievementType::Collect);
    EXPECT_EQ(client->ReportedIds(), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{0, 4}));
}

// A confirmation that arrives after the scene is gone (the profile was wiped and the scene
// reloaded) finds no manager and pays nothing.
TEST_F(AchievementFixture, AConfirmationAfterTheSceneIsGoneIsDropped) {
    client->answerLater = true;
    Build();
    manager->JudgeAndUpdateAchievement(1000, AchievementType::BestScore);
    scene.reset();
    EXPECT_EQ(AchievementManager::Instance(), nullptr);
    client->Release();
    Social::Pump();
    EXPECT_TRUE(gemsPaid.empty());
    EXPECT_EQ(diamondEffects, 0);
}

// The analytics event goes out only while the SDK is ready, before the reward; a failing
// analytics call costs the player nothing.
TEST_F(AchievementFixture, TheAnalyticsEventIsSentWhileTheSdkIsReady) {
    namespace java = engine::java;
    std::vector<std::string> events;  // "<method> <name_s>"
    auto bundle = std::make_shared<java::StandInClass>("android.os.Bundle");
    auto lastName = std::make_shared<std::string>();
    bundle->Constructor([lastName]() {
        auto object = std::make_shared<java::StandInObject>("android.os.Bundle");
        object->Def("putString", [lastName](std::string key, std::string value) {
            if (key == "name_s") *lastName = value;
        });
        return java::Object(object);
    });
    auto analytics = std::make_shared<java::StandInClass>("com.tovarin.AnalyticsUtil");
    analytics->Static("logEventThenFlush", [&events, lastName](int, java::Object) {
        events.push_back("logEventThenFlush " + *lastName);
    });
    java::ClassRegistry::Register("android.os.Bundle", bundle);
    java::ClassRegistry::Register("com.tovarin.AnalyticsUtil", analytics);

    Build();
    manager->JudgeAndUpdateAchievement(1, AchievementType::Collect);
    EXPECT_TRUE(events.empty()) << "the SDK is not ready";
    EXPECT_EQ(gemsPaid, (std::vector<int>{5}));

    sdkReady = true;
    manager->JudgeAndUpdateAchievement(3, AchievementType::Collect);
    EXPECT_EQ(events, (std::vector<std::string>{"logEventThenFlush Get Achievement name c3"}));
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 10}));

    java::ClassRegistry::Unregister("com.tovarin.AnalyticsUtil");
    lines.clear();
    manager->JudgeAndUpdateAchievement(3, AchievementType::GameOver);
    EXPECT_EQ(gemsPaid, (std::vector<int>{5, 10, 5}));
    EXPECT_TRUE(Held("g3"));
    EXPECT_EQ(LinesWith("achievement event not sent"), 1);
}

}  // namespace
