// ctest-label: thread
// Deaths and level clears of the ball in the real scene: what a death does to the ball (hidden,
// broken, frozen, its collider switched off, the final face), where it leads with and without
// a loaded revive video in both modes, the counters of those routes, and the finish flag of a
// challenge level with its return to the start screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/ball/Camera3Controller.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "tests/ball/BallTestSupport.h"
#include "tests/support/TestAdSdk.h"

namespace {

using balltest::BallScene;
using balltest::FaceParts;
using balltest::LandOnFlag;
using balltest::LogCapture;
using engine::Vector3;

// Drives the scene through deaths and level clears and records each panel type raised through
// UIStateEvent, so a test can compare a death's whole route in order. The run states are set
// directly rather than through the panels' buttons, which leaves the ShowNum counters as the
// deaths themselves made them. A derived fixture that wants the SDK must set withSdk before this
// SetUp runs.
class DeathTest : public BallScene {
protected:
    void SetUp() override {
        // Made ahead of BallScene::SetUp, so the double already exists for whatever the scene's
        // set-up asks of it. Without withSdk the pointer stays null, and a test on the plain
        // fixture must not use it.
        if (withSdk) sdk = std::make_unique<testsdk::TestAdSdk>();
        BallScene::SetUp();
        Mode(GameStageType::normall);
        // Subscribed last, so panels raised by the set-up or the mode change stay out of the
        // record.
        raisedHandle =
            UIManager::Instance()->UIStateEvent.Add([this](UIPanelType t) { raised.push_back(t); });
    }
    void TearDown() override {
        // Reverse order of creation: the game goes first, so the SDK double outlives anything that
        // could still call it.
        game.reset();
        sdk.reset();
    }

    void Play() {
        Gm()->SetGameState(GameState::Play);
        // The state alone is not enough: one frame has to run for the ball to act on it, for
        // instance to take up its animator speeds.
        game->Frames(1);
    }
    void Challenge() { Mode(GameStageType::challenge); }
    // The ball over nothing at all, judged at once: a miss.
    void Miss() {
        // Only x and y change; z stays the player's, so the ball is beside the track at its
        // present distance. Asking for the verdict directly avoids waiting for a bounce, so no
        // frame has passed since the death when Miss returns, and the frame counts in the tests
        // start from there.
        Info()->transform()->SetPosition({500, 0, Info()->GetPlayerPos().z});
        Ball()->GetTriggerTag();
    }
    // Stands in for an accepted offer without touching a panel or playing a video. The counters of
    // offers shown are kept, which is what makes the next Miss take the next route.
    void Revive() {
        Gm()->SetGameState(GameState::Revive);
        game->Frames(1);
        Play();
    }
    // Hands over the list and leaves it empty, so each check covers only the panels raised since
    // the previous call.
    std::vector<UIPanelType> TakeRaised() { return std::exchange(raised, {}); }

    bool withSdk = false;
    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::vector<UIPanelType> raised;
    engine::EventHandle raisedHandle = 0;
};

using Panels = std::vector<UIPanelType>;

TEST_F(DeathTest, ADeathHidesBreaksAndFreezesTheBall) {
    Play();
    // 150 serves two checks: it becomes the best score, and it falls in the 100 to 299 band of
    // final faces, whose eye weight at index 1 is 100.
    Info()->SetNowScore(150);
    Miss();
    // Read after the miss on purpose: hiding moves only the model under the ball, so the ball's
    // own transform still marks where the remains must appear.
    const Vector3 ballAt = Ball()->transform()->position();
    EXPECT_EQ(Gm()->gameState, GameState::Stop);
    EXPECT_EQ(Ball()->_modelPos->localPosition, (Vector3{999, 999, 999}));
    EXPECT_EQ(Ball()->_jumpAnimator->speed, 0);
    EXPECT_EQ(Ball()->_jumpAnimator->normalizedTime(), 0)
        << "the bounce restarts from its beginning";
    EXPECT_EQ(PlayerInfo::Instance()->BestScore(), 150);
    EXPECT_EQ(game->store->GetInt(PlayerInfoKey::BestScoreKey).value_or(0), 150);
    EXPECT_TRUE(Camera3Controller::Instance()->gameObject()->activeSelf()) << "the close-up is on";
    FaceParts face(Face());
    EXPECT_EQ(face.Eyes()[1], 100) << "150 points: hengmei";

    // The broken ball is where the ball was.
    engine::GameObject* remains = nullptr;
    // rfind with position 0 is a starts-with test, so whatever follows the prefix in the name does
    // not matter.
    for (const auto& o : engine::Scene::Current()->Objects())
        if (o->name.rfind("Remains ", 0) == 0) remains = o.get();
    ASSERT_NE(remains, nullptr);
    EXPECT_LT((remains->transform()->position() - ballAt).Magnitude(), 0.01f);

    game->Frames(1);
    // The bounce stopped within the miss itself, but the rotation needs a frame in Stop.
    EXPECT_EQ(Ball()->_rotateAnimator->speed, 0) << "frozen by the first Stop frame";
    EXPECT_TRUE(Ball()->isDied);
    EXPECT_TRUE(Ball()->_sphereCollider->enabled);
    // With the frame above this makes 7 frames, about 0.117 s at 60 frames a second, just past the
    // 0.1 s delay.
    game->Frames(6);
    EXPECT_FALSE(Ball()->_sphereCollider->enabled) << "off 0.1 s after the death";

    // The next run's set-up brings everything back.
    Gm()->SetGameState(GameState::Start);
    game->Frames(1);
    EXPECT_EQ(Ball()->_modelPos->localPosition, Vector3::zero());
    EXPECT_TRUE(Ball()->_sphereCollider->enabled);
    EXPECT_FALSE(Ball()->isRoate180);
    EXPECT_EQ(Ball()->_rotateAnimator->GetCurrentState(), SphereAnim::kRotateY180_360);
    EXPECT_EQ(Ball()->_rotateAnimator->speed, 0);
    EXPECT_EQ(face.Eyes()[1], 100) << "a run's start keeps the last face";
    EXPECT_TRUE(Face()->IsRoutineRunning("TinkleCtrl"));
    Play();
    EXPECT_FALSE(Ball()->isDied);
    EXPECT_FLOAT_EQ(Ball()->_rotateAnimator->speed, Gm()->Speed());
    EXPECT_FLOAT_EQ(Ball()->_jumpAnimator->speed, Gm()->Speed());
}

TEST_F(DeathTest, WithoutTheSdkAnEndlessDeathGoesStraightToTheGameOverScreen) {
    LogCapture log;
    Play();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    // Both offers are counted as shown although neither was raised. That uses up their turns, so a
    // later death in this run has no route left.
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 1);
    EXPECT_EQ(BuyRevivePanel::ShowNum(), 1);
    EXPECT_EQ(AgainPanel::ShowNum(), 1);
    EXPECT_EQ(log.Count("死亡时长 "), 1);
    EXPECT_TRUE(AgainPanel::Instance()->IsShowing());
    // The panel is showing as soon as it is raised but comes on screen only after its delay, 60
    // frames here.
    EXPECT_FALSE(AgainPanel::Instance()->IsOnScreen());
    game->Frames(60);
    EXPECT_TRUE(AgainPanel::Instance()->IsOnScreen()) << "one second later";
    EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::AgainPanel);

    // Another death in the same run raises nothing more.
    Revive();
    Miss();
    EXPECT_TRUE(TakeRaised().empty());
    EXPECT_EQ(log.Count("死亡时长 "), 1) << "the run's time is reported at the first death only";

    // "Again" clears the counters: the next run ends on the game-over screen again.
    const int overs = Info()->GameOverNum();
    AgainPanel::Instance()->OnAgainButtonClick();
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_EQ(Info()->GameOverNum(), overs + 1);
    EXPECT_EQ(AdvertisementPanel::ShowNum() + BuyRevivePanel::ShowNum() + AgainPanel::ShowNum(), 0);
    game->Frames(30);
    EXPECT_FALSE(AgainPanel::Instance()->IsOnScreen()) << "closed after its fade";
    Play();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
}

TEST_F(DeathTest, WithoutTheSdkAChallengeDeathReturnsToTheStartAfterOneSecond) {
    LogCapture log;
    Challenge();
    Play();
    const int best = game->store->GetInt(PlayerInfoKey::BestScoreKey).value_or(0);
    Miss();
    EXPECT_EQ(Gm()->gameState, GameState::Stop);
    EXPECT_TRUE(TakeRaised().empty()) << "no offer without a video";
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 1);
    EXPECT_EQ(log.Count("(关卡)死亡时长 "), 1);
    EXPECT_EQ(game->store->GetInt(PlayerInfoKey::BestScoreKey).value_or(0), best)
        << "challenge runs keep no best";
    // 59 frames and then one more pin the return to exactly 60 frames, one second after the death.
    game->Frames(59);
    EXPECT_EQ(Gm()->gameState, GameState::Stop);
    game->Frames(1);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 0) << "cleared for the next level";
    EXPECT_EQ(log.Count("没有复活缓存判断关卡失败次数是否插屏"), 1);
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 1) << "below the threshold of 2";

    // The second failure reaches the threshold: the counter starts again.
    game->Frames(1);
    Play();
    Miss();
    game->Frames(60);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 0);
}

TEST_F(DeathTest, TheFinishFlagClearsTheLevelAndTheScreenReturnsToTheStartAfterFiveSeconds) {
    Challenge();
    Play();
    const int level = Gm()->NowChallengLevel();
    const int clears = Played(SphereAnim::kClearSound);
    LandOnFlag();
    EXPECT_EQ(Gm()->gameState, GameState::StageClear);
    EXPECT_EQ(Gm()->NowChallengLevel(), level + 1);
    EXPECT_EQ(Info()->CurrentClearLevelNum(), 1);
    EXPECT_EQ(Played(SphereAnim::kClearSound), clears + 1);
    EXPECT_TRUE(Ball()->isRoate180);
    EXPECT_EQ(Ball()->_rotateAnimator->GetCurrentState(), SphereAnim::kRotateY0_180);
    EXPECT_TRUE(Camera3Controller::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::ChallengeAgainPanel});
    ChallengeAgainPanel* cleared = ChallengeAgainPanel::Instance();
    EXPECT_TRUE(cleared->gameObject()->activeSelf());
    EXPECT_TRUE(cleared->IsOnScreen());
    // The level was already advanced by the landing, so the text is checked against the number as
    // it stands after the clear.
    EXPECT_EQ(cleared->currentTxt->text, std::to_string(Gm()->NowChallengLevelNum() + 1));

    // Five seconds are 300 frames: still StageClear after 299, back at Start on the next.
    game->Frames(299);
    EXPECT_EQ(Gm()->gameState, GameState::StageClear);
    game->Frames(1);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_FALSE(cleared->gameObject()->activeSelf());
    EXPECT_FALSE(cleared->IsOnScreen());
}

TEST_F(DeathTest, TheLevelClearedButtonReturnsOnceAndStopsThePendingReturn) {
    Challenge();
    Play();
    LandOnFlag();
    TakeRaised();
    game->Frames(60);
    ChallengeAgainPanel::Instance()->OnStartButtonClick();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    // Only 240 frames of the five seconds were left at the click, so 300 would surely show a
    // second StartPanel.
    game->Frames(300);
    EXPECT_TRUE(TakeRaised().empty()) << "the five-second return was stopped";
}

TEST_F(DeathTest, TheFinalFaceFollowsTheScore) {
    EmojiCtrl* face = Face();
    FaceParts parts(face);
    using W = std::vector<float>;
    struct Row {
        int score;
        W eyes, mouth;
        bool blush;
    };
    // Each band is tried at its lowest and highest score, so a limit moved by one point fails: 1
    // to 99, 100 to 299, 300 to 499, 500 to 999, 1000 to 1999, and 2000 upwards. The weights are
    // listed by blend shape index.
    const Row rows[] = {
        {1, {0, 0, 0, 0, 0}, {70, 0, 0, 0, 0}, false},
        {99, {0, 0, 0, 0, 0}, {70, 0, 0, 0, 0}, false},
        {100, {0, 100, 0, 0, 0}, {0, 100, 0, 0, 0}, false},
        {299, {0, 100, 0, 0, 0}, {0, 100, 0, 0, 0}, false},
        {300, {0, 0, 0, 0, 0}, {50, 0, 0, 0, 0}, false},
        {499, {0, 0, 0, 0, 0}, {50, 0, 0, 0, 0}, false},
        {500, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
        {999, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
        {1000, {0, 0, 100, 0, 0}, {0, 0, 0, 0, 0}, true},
        {1999, {0, 0, 100, 0, 0}, {0, 0, 0, 0, 0}, true},
        {2000, {0, 0, 0, 0, 0}, {0, 0, 0, 100, 0}, false},
        {54321, {0, 0, 0, 0, 0}, {0, 0, 0, 100, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        // Every row starts from a face with eye weight 0 and mouth weight 3 at 100, so a weight
        // the change fails to clear shows up. At 2000 the mouth is the same as before, and only
        // the eyes tell the two faces apart.
        face->ChangeEmoji(emojiList::Xkaikouxiao);
        Ball()->EmoChangeByCondition(row.score);
        parts.eyes->SetBlendShapeWeight(EmojiCtrl::kBlinkEyeShape, 0);  // a blink may be under way
        EXPECT_EQ(parts.Eyes(), row.eyes);
        EXPECT_EQ(parts.Mouth(), row.mouth);
        EXPECT_EQ(parts.blush->activeSelf(), row.blush);
    }
    // No points: the face stays as it was.
    for (int score : {0, -5}) {
        // The same starting face must survive untouched, eyes and mouth both at 100, which proves
        // that nothing was applied.
        face->ChangeEmoji(emojiList::Xkaikouxiao);
        Ball()->EmoChangeByCondition(score);
        parts.eyes->SetBlendShapeWeight(EmojiCtrl::kBlinkEyeShape, 0);
        EXPECT_EQ(parts.Eyes(), (W{100, 0, 0, 0, 0}));
        EXPECT_EQ(parts.Mouth(), (W{0, 0, 0, 100, 0}));
    }
}

// ---- with the SDK and a loaded revive video ----------------------------------------------

class DeathWithVideoTest : public DeathTest {
protected:
    void SetUp() override {
        // The flag has to precede the base set-up, which reads it, while the reward can be made
        // available only afterwards, once sdk exists.
        withSdk = true;
        DeathTest::SetUp();
        sdk->SetRewardAvailable(true);
    }
};

TEST_F(DeathWithVideoTest, TheDeathsOfAnEndlessRunOfferTwoRevivesThenTheGameOverScreen) {
    Play();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AdvertisementPanel});
    EXPECT_TRUE(sdk->Sent("0018 Game Over Timer"));
    EXPECT_EQ(sdk->RewardCacheChecks(),
              std::vector<std::string>{"M-GameV1-RevivePage-Reward-0002"});
    // Each revive keeps the counters, so the deaths step through first offer, second offer,
    // game-over screen and then nothing.
    Revive();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::BuyRevivePanel});
    Revive();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    Revive();
    Miss();
    EXPECT_TRUE(TakeRaised().empty()) << "a fourth death raises nothing";
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 1);
    EXPECT_EQ(BuyRevivePanel::ShowNum(), 1);
    EXPECT_EQ(AgainPanel::ShowNum(), 1);
}

TEST_F(DeathWithVideoTest, AVideoGoneByTheSecondDeathSkipsTheSecondOffer) {
    Play();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AdvertisementPanel});
    // Availability is asked again at each death: the first offer was made with a video, yet the
    // second is passed over.
    sdk->SetRewardAvailable(false);
    Revive();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
}

TEST_F(DeathWithVideoTest, AChallengeLevelOffersOneRevive) {
    Challenge();
    Play();
    Miss();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AdvertisementPanel});
    EXPECT_TRUE(sdk->Sent("0109 Levels Game Over Timer"));
    EXPECT_EQ(sdk->RewardCacheChecks(),
              std::vector<std::string>{"M-GameV1-BreakThrFail-Reward-0007"});
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 0) << "an offer is no failure yet";
    // Twice the 60 frames after which a challenge death without a video returns to the start, so a
    // return wrongly left running would show.
    game->Frames(120);
    EXPECT_EQ(Gm()->gameState, GameState::Stop) << "the offer waits for the player";

    // The single offer is spent, so this death counts as the failure and takes the one-second
    // return even though a video is still loaded.
    Revive();
    Miss();
    EXPECT_TRUE(TakeRaised().empty());
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 1);
    game->Frames(60);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
}

TEST_F(DeathWithVideoTest, TheOfferCountsDownAndLeadsToTheGameOverScreen) {
    Play();
    Miss();
    TakeRaised();
    AdvertisementPanel* offer = AdvertisementPanel::Instance();
    game->Frames(59);
    EXPECT_FALSE(offer->IsOnScreen());
    game->Frames(1);
    EXPECT_TRUE(offer->IsOnScreen());
    EXPECT_TRUE(sdk->Sent("0019 (1) Revive Show"));
    game->Frames(89);
    EXPECT_FALSE(offer->noThanksShown) << "no decline button for the first 1.5 s";
    game->Frames(4);  // 1.5 s, give or take the rounding of the summed frame times
    EXPECT_TRUE(offer->noThanksShown);
    // The countdown lasts 8 s, or 480 frames, from coming on screen. 89 + 4 = 93 frames have
    // passed, so the bar stands at about 1 - 0.194 = 0.806.
    EXPECT_NEAR(offer->progressFill, 1 - 93.0f / 480, 0.01f);
    // Brings the total to exactly 480 frames, where the offer must still stand; the 2 frames after
    // it absorb the rounding of the summed times.
    game->Frames(60 * 8 - 93);
    EXPECT_TRUE(TakeRaised().empty());
    game->Frames(2);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    EXPECT_TRUE(sdk->Sent("0022 (1) Progress End"));
    EXPECT_EQ(AgainPanel::ShowNum(), 1);
    game->Frames(30);
    EXPECT_FALSE(offer->IsOnScreen()) << "closed after its fade";
}

TEST_F(DeathWithVideoTest, DecliningTheChallengeOfferCountsAFailureAndReturnsToTheStart) {
    Challenge();
    // One failure is already on record, so declining makes the second, reaches the threshold of 2
    // and sets the counter back to 0.
    Info()->SetCurrentLevelGameOverNum(1);
    Play();
    Miss();
    TakeRaised();
    game->Frames(60);
    AdvertisementPanel::Instance()->OnCloseButtonClick();
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 0) << "the second failure reached the threshold";
    EXPECT_TRUE(sdk->Sent("0098 (Level)First NoThanksButton Click"));
    EXPECT_TRUE(sdk->Sent("0102 Level Fail PlayIntersitial"));
    // Reaching the threshold is what leads to the interstitial: its cache is asked once, and the
    // event below reports that same placement as still loading.
    EXPECT_EQ(sdk->InterstitialCacheChecks(),
              std::vector<std::string>{"M-GameV1-BreakThrough-Inter-0005"});
    EXPECT_TRUE(sdk->Sent("0104 Video is loading:M-GameV1-BreakThrough-Inter-0005"));
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 0);
}

}  // namespace
