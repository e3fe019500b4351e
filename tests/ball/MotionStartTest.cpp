// Starting a run from the start screen and from the tutorial, in the real scene "Game": the
// per-mode run counters (stored), the tutorial on the first run of each mode, the death
// timers the revive offers rely on, the panel raised, and the launch-count lines of an
// endless start. The scene's profile lives in an in-memory store that survives relaunches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ball/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"

namespace {

// The lines logged while it lives.
class Lines {
public:
    Lines() {
        old = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~Lines() { engine::Log::SetSink(std::move(old)); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    int Count(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }

private:
    std::vector<std::string> lines;
    engine::Log::Sink old;
};

class RunStart : public ::testing::Test {
protected:
    void SetUp() override { ToStart(); }

    // To the start state and screen, in the given mode; the death timers cleared to see
    // them start.
    void ToStart(GameStageType mode = GameStageType::normall) {
        Gm()->SetGameState(GameState::Start);
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::StartPanel);
        Gm()->SetM_GameStageType(mode);
        Gm()->StopDieTimer();
        Gm()->StopDieTimer2();
    }
    // The start button, and what came of it.
    struct Outcome {
        GameState state;
        UIPanelType panel;
        bool dieTimer, dieTimer2;
    };
    Outcome Click() {
        Controller()->OnStartGameButtonClick();
        return {Gm()->gameState, UIManager::Instance()->LastRaised(), Gm()->isStartDieTimer,
                Gm()->isStartDieTimer2};
    }
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    static PlayerController* Controller() {
        return Info()->gameObject()->GetComponent<PlayerController>();
    }

    std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>();
};

TEST_F(RunStart, FirstEndlessRunGoesToTheTutorialAndLaterOnesStraightToPlay) {
    ASSERT_EQ(Info()->StartGameNum(), 0);
    Outcome first = Click();
    EXPECT_EQ(first.state, GameState::Guid);
    EXPECT_EQ(first.panel, UIPanelType::GuidPanel);
    EXPECT_TRUE(first.dieTimer);
    EXPECT_TRUE(first.dieTimer2);
    EXPECT_EQ(Info()->StartGameNum(), 1);
    EXPECT_EQ(Stored(PlayerInfoKey::StartGameNumKey), 1);
    EXPECT_EQ(Info()->ChallengeStartGameNum(), 0);

    Controller()->OnGuidButtonClick();
    EXPECT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::PlayPanel);
    EXPECT_EQ(Info()->StartGameNum(), 1) << "ending the tutorial is not another run";

    ToStart();
    Outcome second = Click();
    EXPECT_EQ(second.state, GameState::Play);
    EXPECT_EQ(second.panel, UIPanelType::PlayPanel);
    EXPECT_EQ(Stored(PlayerInfoKey::StartGameNumKey), 2);

    // The count is kept across launches.
    game->Relaunch();
    ToStart();
    EXPECT_EQ(Info()->StartGameNum(), 2);
    EXPECT_EQ(Click().state, GameState::Play);
    EXPECT_EQ(Stored(PlayerInfoKey::StartGameNumKey), 3);
}

TEST_F(RunStart, ChallengeCountsItsOwnRunsAndStartsOnlyTheSecondTimer) {
    // Endless runs before do not spare the challenge mode its tutorial.
    Click();
    ToStart();
    Click();
    ToStart(GameStageType::challenge);

    Outcome first = Click();
    EXPECT_EQ(first.state, GameState::Guid);
    EXPECT_EQ(first.panel, UIPanelType::GuidPanel);
    EXPECT_FALSE(first.dieTimer) << "no first death timer in a challenge";
    EXPECT_TRUE(first.dieTimer2);
    EXPECT_EQ(Info()->ChallengeStartGameNum(), 1);
    EXPECT_EQ(Stored(PlayerInfoKey::ChallengeStartGameNumKey), 1);
    EXPECT_EQ(Info()->StartGameNum(), 2);

    ToStart(GameStageType::challenge);
    Outcome second = Click();
    EXPECT_EQ(second.state, GameState::Play);
    EXPECT_EQ(second.panel, UIPanelType::PlayPanel);
    EXPECT_EQ(Stored(PlayerInfoKey::ChallengeStartGameNumKey), 2);
    EXPECT_EQ(Stored(PlayerInfoKey::StartGameNumKey), 2);
}

// After a revive (or in any state but Start) the button only resumes play.
TEST_F(RunStart, OutsideTheStartStateTheButtonOnlyResumesPlay) {
    for (GameStageType mode : {GameStageType::normall, GameStageType::challenge}) {
        ToStart(mode);
        Click();  // the first run of the mode: to the tutorial
        Controller()->OnGuidButtonClick();
        Gm()->StopDieTimer();
        Gm()->StopDieTimer2();
        UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::AdvertisementPanel);
        Gm()->SetGameState(GameState::Revive);
        game->Frames(1);
        const int endless = Info()->StartGameNum(), challenge = Info()->ChallengeStartGameNum();
        Outcome o = Click();
        EXPECT_EQ(o.state, GameState::Play) << ToString(mode);
        EXPECT_EQ(o.panel, UIPanelType::PlayPanel) << ToString(mode);
        EXPECT_FALSE(o.dieTimer);
        EXPECT_FALSE(o.dieTimer2);
        EXPECT_EQ(Info()->StartGameNum(), endless);
        EXPECT_EQ(Info()->ChallengeStartGameNum(), challenge);
    }
}

// The first death timer runs only while neither revive offer has been used in the session,
// the second only while the first offer has not.
TEST_F(RunStart, DeathTimersFollowTheOfferCounters) {
    struct Case {
        GameStageType mode;
        int advertisement, buyRevive;
        bool dieTimer, dieTimer2;
    };
    const Case cases[] = {
        {GameStageType::normall, 0, 0, true, true},
        {GameStageType::normall, 0, 1, false, true},
        {GameStageType::normall, 1, 0, false, false},
        {GameStageType::normall, 2, 1, false, false},
        {GameStageType::challenge, 0, 1, false, true},
        {GameStageType::challenge, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        ToStart(c.mode);
        AdvertisementPanel::SetShowNum(c.advertisement);
        BuyRevivePanel::SetShowNum(c.buyRevive);
        Outcome o = Click();
        EXPECT_EQ(o.dieTimer, c.dieTimer) << ToString(c.mode) << c.advertisement << c.buyRevive;
        EXPECT_EQ(o.dieTimer2, c.dieTimer2) << ToString(c.mode) << c.advertisement << c.buyRevive;
    }
    AdvertisementPanel::SetShowNum(0);
    BuyRevivePanel::SetShowNum(0);
}

// The launch-count lines go with every endless start of the first three launches; a
// challenge start logs none of the endless start's lines.
TEST_F(RunStart, EndlessStartsLogThePreloadAndTheLaunchCount) {
    const std::vector<std::string> launchLines = {"用户第一次启动游戏", "用户第二次启动游戏",
                                                  "用户第三次启动游戏"};
    for (int launch = 1; launch <= 4; ++launch) {
        if (launch > 1) {
            game->Relaunch();
            ToStart();
        }
        ASSERT_EQ(Info()->LanchGameNum(), launch);
        Lines log;
        Click();
        ToStart();
        Click();
        EXPECT_EQ(log.Count("开始游戏缓存广告"), 2) << launch;
        EXPECT_EQ(log.Count("本地数据:游戏启动次数:" + std::to_string(Info()->StartGameNum())), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(log.Count(launchLines[static_cast<std::size_t>(i)]), i + 1 == launch ? 2 : 0)
                << "launch " << launch << ", line " << i;
    }

    Lines log;
    ToStart(GameStageType::challenge);
    Click();
    EXPECT_EQ(log.Count("开始游戏缓存广告"), 0);
    EXPECT_EQ(log.Count("启动游戏"), 0) << "no launch-count line";
    EXPECT_EQ(log.Count("(关卡)本地数据:游戏启动次数:1"), 1);
}

}  // namespace
