// ctest-label: thread
// The daily sign-in calendar in the real scene "Game", with the device clock set and the time
// request answered inside the program (as --now does), the ad SDK double there for the gems
// video: the first week's days (marks, the pulse, the reward card with and without the video,
// its doubling once), a mystery-ball day, "all four owned" closing it at once, the draw of the
// later weeks measured over many seeded draws against its odds, and outside input the game
// did not write: stored sign-in values, and time replies that are short, absurd, late or
// never come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ball/DiamondEffect2.h"
#include "game/ball/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/DailySignBuilder.h"
#include "game/ui/AllModelList.h"
#include "game/ui/AttendanceSheetItem.h"
#include "game/ui/AttendanceSheetItemList.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/DailySignSupport.h"

using namespace signtest;
using engine::GameObject;
namespace Key = PlayerInfoKey;

namespace {

constexpr const char* kToday = "2026-12-25";
constexpr const char* kNow = "2026-12-25T09:00:00Z";

// Collects the log's warnings while it lives.
class SignWarnings {
public:
    SignWarnings() {
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view t) {
            if (level != engine::LogLevel::Info) lines.emplace_back(t);
        });
    }
    ~SignWarnings() { engine::Log::SetSink(old); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink old;
};

std::vector<AttendanceSheetItem*> Cells() {
    return DailySignPanel::Instance()->attendanceSheetItemList->attendanceSheetList;
}
std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (const AttendanceSheetItem* cell : Cells()) marks.push_back(cell->isShow);
    return marks;
}
std::vector<bool> MarksUpTo(int day) {
    std::vector<bool> marks(7, false);
    for (int i = 0; i <= day; ++i) marks[static_cast<std::size_t>(i)] = true;
    return marks;
}
int MysteryOwned() {
    int n = 0;
    for (int sub = 0; sub < 4; ++sub) n += PlayerInfo::Instance()->GetModel(1, sub).isGet == 1;
    return n;
}

// A store whose ownership text the game wrote at a first launch, with these mystery balls
// (group 1) owned on top.
std::shared_ptr<engine::MemoryStore> StoreOwning(std::initializer_list<int> mystery) {
    auto store = std::make_shared<engine::MemoryStore>();
    {
        SignGame first(std::nullopt, store);
        first.Frames(3);
    }
    std::string text = store->GetString(Key::AllModelInfoKey).value_or("");
    for (int sub : mystery) {
        const std::string from = "1*" + std::to_string(sub) + "*0";
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos)
            text.replace(at, from.size(), "1*" + std::to_string(sub) + "*1");
    }
    store->SetString(Key::AllModelInfoKey, text);
    store->DeleteKey(Key::LanchGameNumKey);
    return store;
}

}  // namespace

TEST(DailySign, FirstDayWithAndWithoutTheGemsVideo) {
    for (const bool video : {true, false}) {
        SCOPED_TRACE(video ? "video loaded" : "video still loading");
        testsdk::TestAdSdk sdk;
        sdk.SetRewardAvailable(video);
        SignGame game(ClockAt(kNow));
        game.Frames(3);
        sdk.WaitIdle();
        ASSERT_TRUE(OnScreen(kCalendar));
        EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::DailySignPanel);
        EXPECT_EQ(Marks(), MarksUpTo(0));
        // Today's mark pulses once: up to 1.5 times in 0.7 s, back in 0.5 s.
        AttendanceSheetItem* today = Cells()[0];
        EXPECT_TRUE(today->isPlaying);
        game.Frames(40);
        EXPECT_GT(today->selectImageTransform->localScale.x, 1.3f);
        game.Frames(45);
        EXPECT_FALSE(today->isPlaying);
        EXPECT_FLOAT_EQ(today->selectImageTransform->localScale.x, 1);

        // Either way the gems are credited and the day recorded at once.
        PlayerInfo* info = PlayerInfo::Instance();
        const int gems = DailySignBuilder::kDayCoins[0];
        EXPECT_EQ(info->Coin(), gems);
        EXPECT_EQ(game.store->GetInt(Key::GetGiftIDKey), 1);
        EXPECT_EQ(game.store->GetString(Key::NextSignTimeKey), "2026-12-26 00:00:00");
        RewardPanel* card = RewardPanel::Instance();
        if (!video) {
            EXPECT_TRUE(sdk.Sent("0093 DailySign Video is loading…."));
            EXPECT_FALSE(card->IsOnScreen()) << "the card is only for a loaded video";
            EXPECT_TRUE(OnScreen(kCalendar));
            continue;
        }
        EXPECT_TRUE(sdk.Sent("0092 DailySign Video has been loaded"));
        ASSERT_TRUE(OnScreen(kCard));
        EXPECT_EQ(card->dayText1->text, "DAY 1");
        EXPECT_EQ(card->coinText1->text, std::to_string(gems));
        EXPECT_TRUE(card->doubleButton1->interactable);
        EXPECT_EQ(card->doubleImage1->color, card->showColor);

        game.Tap("UI/Canvas/RewardPanel/Bg1/DoubleButton");
        // Greyed at once, before the video's result.
        EXPECT_FALSE(card->doubleButton1->interactable);
        EXPECT_EQ(card->doubleImage1->color, card->hideColor);
        for (int i = 0; i < 3; ++i) {
            sdk.WaitIdle();
            game.Frames(2);
        }
        EXPECT_TRUE(sdk.Sent("0091 DailySign DoubleButton Click"));
        EXPECT_TRUE(sdk.Sent("0095 DailySign Reward AD Rewarded Coin"));
        EXPECT_EQ(info->Coin(), 2 * gems);
        // Once only.
        game.Tap("UI/Canvas/RewardPanel/Bg1/DoubleButton");
        sdk.WaitIdle();
        game.Frames(2);
        EXPECT_EQ(info->Coin(), 2 * gems);
        EXPECT_EQ(game.store->GetInt(Key::GetGiftIDKey), 1) << "recorded once";

        game.Tap("UI/Canvas/RewardPanel/Bg1/CloseButton");
        EXPECT_FALSE(card->IsOnScreen());
        game.Tap("UI/Canvas/DailySignPanel/Bg/CloseButton");
        EXPECT_FALSE(DailySignPanel::Instance()->IsOnScreen());
        EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::StartPanel);
    }
}

TEST(DailySign, EachDayOfTheFirstWeekMarksTheDaysUpToItAndPaysItsOwn) {
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        auto store = StoreOwning({});
        DueProfile(*store, day, 0, kToday);
        SignGame game(ClockAt(kNow), store);
        game.Frames(3);
        ASSERT_TRUE(OnScreen(kCalendar));
        EXPECT_EQ(Marks(), MarksUpTo(day));
        EXPECT_TRUE(Cells()[static_cast<std::size_t>(day)]->isPlaying);
        const bool ball = DailySignBuilder::kDayMysteryBall[day];
        EXPECT_EQ(PlayerInfo::Instance()->Coin(), ball ? 0 : DailySignBuilder::kDayCoins[day]);
        EXPECT_EQ(MysteryOwned(), ball ? 1 : 0);
        EXPECT_EQ(PlayerInfo::Instance()->GetGiftID(), (day + 1) % 7);
        EXPECT_EQ(PlayerInfo::Instance()->GetWeakID(), day == 6 ? 1 : 0);
        if (!ball) {
            // The gem look, and the bar's gem effect for gems credited without a card.
            EXPECT_FALSE(Cells()[static_cast<std::size_t>(day)]->sphereObj->activeSelf());
            EXPECT_TRUE(CommonPanel::Instance()->diamondEffect2->isPlayAnim ||
                        CommonPanel::Instance()->diamondEffect2->isPlaying);
        }
    }
}

TEST(DailySign, AMysteryDayGivesAnUnownedBallChoosesItAndStaysOpen) {
    auto store = StoreOwning({0, 2});
    DueProfile(*store, 2, 0, kToday);
    SignGame game(ClockAt(kNow), store);
    game.Frames(3);
    EXPECT_EQ(MysteryOwned(), 3);
    const bool got1 = PlayerInfo::Instance()->GetModel(1, 1).isGet == 1;
    const bool got3 = PlayerInfo::Instance()->GetModel(1, 3).isGet == 1;
    EXPECT_NE(got1, got3) << "exactly one of the two unowned balls";
    EXPECT_EQ(PlayerInfo::Instance()->NowModelInfo().mainID, 1);
    EXPECT_EQ(PlayerInfo::Instance()->NowModelInfo().subID, got1 ? 1 : 3);
    EXPECT_TRUE(ShowModelPanel::Instance()->IsOnScreen());
    EXPECT_TRUE(OnScreen(kCalendar));
    EXPECT_FALSE(RewardPanel::Instance()->IsOnScreen());
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), 0);
    EXPECT_EQ(game.store->GetInt(Key::GetGiftIDKey), 3);
    EXPECT_EQ(game.store->GetInt(Key::ModelMainIDKey), 1);
}

TEST(DailySign, AllFourMysteryBallsOwnedClosesTheCalendarAndRecordsNothing) {
    struct Case {
        const char* name;
        int day, week;
    };
    const Case cases[] = {{"a gem day", 0, 0}, {"a ball day", 2, 0}, {"a later week", 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = StoreOwning({0, 1, 2, 3});
        DueProfile(*store, c.day, c.week, kToday);
        SignGame game(ClockAt(kNow), store);
        game.Frames(5);
        EXPECT_FALSE(DailySignPanel::Instance()->IsOnScreen());
        EXPECT_FALSE(DailySignPanel::Instance()->IsShow()) << "offered once per launch";
        EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::StartPanel);
        EXPECT_FALSE(ShowModelPanel::Instance()->IsOnScreen());
        EXPECT_EQ(PlayerInfo::Instance()->Coin(), 0);
        EXPECT_EQ(game.store->GetInt(Key::GetGiftIDKey), c.day);
        EXPECT_EQ(game.store->GetInt(Key::GetWeakIDKey), c.week);
        EXPECT_EQ(game.store->GetString(Key::NextSignTimeKey), std::string(kToday) + " 00:00:00");
    }
}

// The draw of the later weeks, over many seeds: each is the calendar's Init as a launch makes
// it, with the generator seeded afresh and the week's position and the mystery balls as the
// case says. The share of draws that give a ball is checked against 31 in 100, and the balls
// given against an even share of the unowned ones, each within 4.5 standard deviations of the
// binomial spread (a seeded run: the same counts every time).
TEST(DailySign, LaterWeeksDrawAMysteryBallWithTheirOdds) {
    struct Case {
        const char* name;
        std::vector<int> owned;
    };
    const Case cases[] = {{"none owned", {}}, {"two owned", {0, 2}}, {"three owned", {0, 1, 3}}};
    constexpr int kDraws = 2000;
    constexpr double kZ = 4.5;
    auto within = [kZ](int count, int n, double p) {
        const double mean = n * p, spread = std::sqrt(n * p * (1 - p));
        return ::testing::AssertionResult(std::fabs(count - mean) <= kZ * spread)
               << count << " of " << n << ", expected " << mean << " +- " << kZ * spread;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = StoreOwning({});
        SignGame game(std::nullopt, store);
        game.Frames(3);
        PlayerInfo* info = PlayerInfo::Instance();
        ModelItemList* group = AllModelList::Instance()->allModelList[1];
        DailySignPanel* calendar = DailySignPanel::Instance();
        int given = 0;
        int balls[4] = {};
        for (int seed = 1; seed <= kDraws; ++seed) {
            for (int sub = 0; sub < 4; ++sub) {
                const bool own = std::find(c.owned.begin(), c.owned.end(), sub) != c.owned.end();
                info->SetModelInfo(1, sub, own ? 1 : 0);
            }
            group->getModelNum = static_cast<int>(c.owned.size());
            info->getGiftID = 0;
            info->getWeakID = 2;
            engine::Random::InitState(static_cast<std::uint32_t>(seed));
            calendar->Show();
            ASSERT_FALSE(calendar->IsOnScreen()) << "a later week never leaves it open";
            const int after = MysteryOwned();
            if (after == static_cast<int>(c.owned.size())) {
                EXPECT_EQ(info->GetGiftID(), 0) << "a failed draw records nothing";
                continue;
            }
            ASSERT_EQ(after, static_cast<int>(c.owned.size()) + 1);
            EXPECT_EQ(info->GetGiftID(), 1) << "a ball records the day";
            ++given;
            for (int sub = 0; sub < 4; ++sub)
                if (info->GetModel(1, sub).isGet == 1 &&
                    std::find(c.owned.begin(), c.owned.end(), sub) == c.owned.end())
                    ++balls[sub];
            if (ShowModelPanel::Instance()->IsOnScreen()) ShowModelPanel::Instance()->Hide();
        }
        EXPECT_TRUE(within(given, kDraws, 0.31));
        const int unowned = 4 - static_cast<int>(c.owned.size());
        for (int sub = 0; sub < 4; ++sub) {
            SCOPED_TRACE("ball 1/" + std::to_string(sub));
            if (std::find(c.owned.begin(), c.owned.end(), sub) != c.owned.end()) {
                EXPECT_EQ(balls[sub], 0) << "an owned ball is never given again";
            } else if (unowned == 1) {
                EXPECT_EQ(balls[sub], given);
            } else {
                EXPECT_TRUE(within(balls[sub], given, 1.0 / unowned));
            }
        }
    }
}

TEST(DailySign, StoredSignInValuesTheGameDidNotWriteAreRepaired) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int day, week;
        const char* next;
        bool offered;        // the calendar comes up
        int dayShown;        // the day it hands out (its cell pulses)
        const char* logged;  // part of the warning
    };
    const Case cases[] = {
        {"day beyond the week", 9, 0, "2026-12-25 00:00:00", true, 0, "is not 0 to 6"},
        {"negative day", -3, 0, "2026-12-25 00:00:00", true, 0, "is not 0 to 6"},
        {"negative weeks", 4, -2, "2026-12-25 00:00:00", true, 4, "GetWeakIDKey is negative"},
        {"next sign-in far ahead", 1, 0, "9999-12-31 00:00:00", true, 1, "far future"},
        {"next sign-in years ahead", 1, 0, "2031-06-01 00:00:00", true, 1, "far future"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignWarnings warnings;
        auto store = StoreOwning({});
        store->SetInt(Key::GetGiftIDKey, c.day);
        store->SetInt(Key::GetWeakIDKey, c.week);
        store->SetString(Key::NextSignTimeKey, c.next);
        SignGame game(ClockAt(kNow), store);
        game.Frames(3);
        EXPECT_TRUE(warnings.Has(c.logged));
        ASSERT_EQ(OnScreen(kCalendar), c.offered);
        EXPECT_EQ(Marks(), MarksUpTo(c.dayShown));
        EXPECT_EQ(game.store->GetInt(Key::GetGiftIDKey), c.dayShown + 1);
        EXPECT_EQ(game.store->GetString(Key::NextSignTimeKey), "2026-12-26 00:00:00");
    }

    // A stored time less than a year ahead may be the player's own past (a clock put right):
    // it is kept, and the calendar waits for it.
    {
        auto store = StoreOwning({});
        DueProfile(*store, 1, 0, "2027-03-01");
        SignGame game(ClockAt(kNow), store);
        game.Frames(3);
        EXPECT_FALSE(OnScreen(kCalendar));
    }

    // Weeks counted at the limit stay there instead of wrapping round.
    SignGame game(ClockAt(kNow));
    game.Frames(3);
    PlayerInfo* info = PlayerInfo::Instance();
    info->getGiftID = 6;
    info->getWeakID = kMax;
    info->Sign(10, false, -1);
    EXPECT_EQ(info->GetWeakID(), kMax);
    EXPECT_EQ(game.store->GetInt(Key::GetWeakIDKey), kMax);
    EXPECT_EQ(info->GetGiftID(), 0);
}

namespace {

// A time service the test answers by hand: it keeps every request until the test replies.
class HeldTimeService final : public engine::WebBackend {
public:
    void Start(std::shared_ptr<engine::WebRequest::Job> job) override {
        jobs.push_back(std::move(job));
    }
    void Answer(const std::string& body) {
        for (auto& job : jobs) job->Respond(200, body);
        jobs.clear();
    }
    std::vector<std::shared_ptr<engine::WebRequest::Job>> jobs;
};

}  // namespace

// The replies come from the held service, with the device clock pinned at 2026-12-25 09:00
// UTC, so they say what the case says, when it says.
struct HeldReplies : ::testing::Test {
    static constexpr std::int64_t kHour = 3'600'000;
    std::int64_t now = *ClockAt(kNow).startUtcMs;
    std::shared_ptr<HeldTimeService> service = std::make_shared<HeldTimeService>();
    std::unique_ptr<SignGame> game;

    void SetUp() override {
        engine::WebRequest::SetBackend(service);
        engine::WallClock::Pin(now, 0);
    }
    void TearDown() override {
        game.reset();
        engine::WebRequest::SetBackend(nullptr);
        engine::WallClock::Unpin();
    }
    // A launch due for day 1, its time request held.
    void Launch() {
        game.reset();
        auto store = StoreOwning({});
        DueProfile(*store, 0, 0, kToday);
        service->jobs.clear();
        game = std::make_unique<SignGame>(std::nullopt, store);
        game->Frames(2);
        ASSERT_EQ(service->jobs.size(), 1u);
    }
    static std::string Reply(std::int64_t ms) { return "t=" + std::to_string(ms); }
    bool NothingRecorded() const {
        return game->store->GetInt(Key::GetGiftIDKey) == 0 &&
               game->store->GetString(Key::NextSignTimeKey) == std::string(kToday) + " 00:00:00";
    }
};

TEST_F(HeldReplies, RepliesThatCannotBeTrustedLeaveTheCalendarOff) {
    struct Case {
        const char* name;
        std::string body;
        const char* logged;  // refused, with this warning; nullptr: read, but not trusted
    };
    const Case cases[] = {
        {"empty", "", "not a time"},
        {"one character", "t", "not a time"},
        {"the prefix only", "t=", "not a time"},
        {"not a number", "t=soon", "not a time"},
        {"cut off in the middle", "t=17669", "absurd"},
        {"1970", Reply(5), "absurd"},
        {"before the game", Reply(now - 8LL * 365 * 24 * kHour), "absurd"},
        {"the year 2300", Reply(now + 274LL * 365 * 24 * kHour), "absurd"},
        {"three hours ahead", Reply(now + 3 * kHour), nullptr},
        {"two days and five hours behind", Reply(now - 53 * kHour), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignWarnings warnings;
        Launch();
        service->Answer(c.body);
        game->Frames(3);
        EXPECT_FALSE(OnScreen(kCalendar));
        EXPECT_FALSE(DailySignPanel::Instance()->IsShow());
        EXPECT_TRUE(NothingRecorded());
        if (c.logged) {
            EXPECT_TRUE(warnings.Has(c.logged));
            EXPECT_EQ(PlayerInfo::Instance()->netTimeNow, engine::DateTime::MinValue());
        }
    }
}

TEST_F(HeldReplies, ALateReplyWaitsForTheStartScreenAndNoneKeepsItOff) {
    Launch();
    // The player starts a run before the time comes.
    game->Frames(kSecond);
    GameObject* player = GameObject::Find("Player");
    player->GetComponent<PlayerController>()->OnStartGameButtonClick();
    game->Frames(kSecond);
    ASSERT_NE(GameManager::Instance()->gameState, GameState::Start);
    service->Answer(Reply(now + 2 * kSecond * 1000 / 60));
    game->Frames(kSecond);
    EXPECT_TRUE(DailySignPanel::Instance()->IsShow()) << "due";
    EXPECT_FALSE(OnScreen(kCalendar)) << "never over a run";
    GameManager::Instance()->SetGameState(GameState::Start);
    game->Frames(2);
    EXPECT_TRUE(OnScreen(kCalendar));
    EXPECT_EQ(game->store->GetInt(Key::GetGiftIDKey), 1);

    // A reply that never comes: the start screen stays as it is, for as long as it waits.
    Launch();
    game->Frames(90 * kSecond);
    EXPECT_FALSE(OnScreen(kCalendar));
    EXPECT_TRUE(NothingRecorded());
}
