// ctest-label: thread
// The tutorial in the real scene: opened by the first run of a mode, its demonstration loop
// (hops, highlights, popups used in turn, no popup on the wrap to the first step), the reset
// when its button starts the run mid-hop, and the start screen's swinging hand hint.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GuidPanel.h"
#include "game/ui/StepImageItem.h"
#include "game/ui/TapMove.h"
#include "tests/engine/EngineTestScene.h"
#include "tests/ui/PlayScreensSupport.h"

using namespace playtest;

namespace {

// The index of the step the demonstration stands on, as the highlights show it: the one lit
// step, or -1 while none or several are lit.
int LitStep(const GuidPanel* guid) {
    int lit = -1;
    for (std::size_t i = 0; i < guid->stepImageItemList.size(); ++i) {
        if (Alpha(
                guid->stepImageItemList[i]->gameObject()->transform()->Find("Bg")->gameObject()) ==
            1) {
            if (lit != -1) return -1;
            lit = static_cast<int>(i);
        }
    }
    return lit;
}

// The popup shown, or -1 (-2 when several are).
int ShownPopup(const GuidPanel* guid) {
    int shown = -1;
    for (std::size_t i = 0; i < guid->scoreObjList.size(); ++i)
        if (guid->scoreObjList[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}

}  // namespace

class Tutorial : public PlayScene {
protected:
    // A launch, endless mode chosen, and its first run started from the start screen.
    void OpenByFirstRun() {
        Launch();
        Tap(kNormalTab);
        Tap(kStartButton);
        guid = GuidPanel::Instance();
        ASSERT_NE(guid, nullptr);
        ASSERT_EQ(Gm()->gameState, GameState::Guid);
        ASSERT_EQ(hometest::Focus(), UIPanelType::GuidPanel);
        ASSERT_GE(guid->stepImageItemList.size(), 3u);
        ASSERT_GE(guid->scoreObjList.size(), 2u);
    }
    engine::Vector2 StepPos(int i) const { return guid->stepImageItemList[i]->GetRectPos(); }
    // Runs until the ball lands on the next step; the frames it took.
    int NextLanding() {
        const StepImageItem* from = guid->currentStepItem;
        return RunUntil([&] { return guid->currentStepItem != from; }, 3 * kSecond);
    }
    // The step the ball stands on (or last stood on), by its place in the list.
    int Current() const {
        for (std::size_t i = 0; i < guid->stepImageItemList.size(); ++i)
            if (guid->stepImageItemList[i] == guid->currentStepItem) return static_cast<int>(i);
        return -1;
    }
    GuidPanel* guid = nullptr;
};

TEST_F(Tutorial, TheDemonstrationHopsStepByStepAndUsesThePopupsInTurn) {
    OpenByFirstRun();
    EXPECT_TRUE(OnScreen("GuidPanel/Bg2/PlayerImage"));
    EXPECT_EQ(LitStep(guid), 0);
    EXPECT_EQ(LocalXY(guid->playerImageObj), StepPos(0));
    EXPECT_EQ(ShownPopup(guid), -1);

    // The first hop waits, leaves step 0 (its light goes out) and lands on step 1 a second
    // after the tutorial opened.
    game->Frames(kSecond / 2 - 6);
    EXPECT_EQ(LitStep(guid), 0) << "still waiting";
    game->Frames(12);
    EXPECT_EQ(LitStep(guid), -1) << "on the way, no step lit";
    const engine::Vector2 mid = LocalXY(guid->playerImageObj);
    EXPECT_NE(mid, StepPos(0));
    EXPECT_NE(mid, StepPos(1));

    const int steps = static_cast<int>(guid->stepImageItemList.size());
    const int popups = static_cast<int>(guid->scoreObjList.size());
    int expectPopup = 0;
    // Two rounds and a bit: every step in order, the wrap to step 0 without a popup, the
    // popups taken in turn regardless of the steps.
    for (int landing = 1; landing <= 2 * steps + 2; ++landing) {
        SCOPED_TRACE("landing " + std::to_string(landing));
        const int frames = NextLanding();
        const int step = landing % steps;
        ASSERT_EQ(Current(), step);
        EXPECT_EQ(guid->index, (step + 1) % steps) << "the next hop is under way at once";
        EXPECT_LE(frames, kSecond + 1);
        EXPECT_EQ(LitStep(guid), step);
        EXPECT_EQ(LocalXY(guid->playerImageObj), StepPos(step)) << "the ball stands on it";
        EXPECT_EQ(guid->tapImageObj->transform()->localPosition.x, StepPos(step).x)
            << "the finger is beneath it";
        if (step == 0) {
            EXPECT_EQ(ShownPopup(guid), -1) << "no popup on the wrap to the first step";
        } else {
            EXPECT_EQ(ShownPopup(guid), expectPopup);
            EXPECT_GT(guid->scoreObjList[expectPopup]->transform()->localScale.x, 1.0f)
                << "it pops from larger";
            expectPopup = (expectPopup + 1) % popups;
        }
    }
}

TEST_F(Tutorial, ItsButtonStartsTheRunAndResetsTheDemonstrationMidHop) {
    OpenByFirstRun();
    NextLanding();
    NextLanding();                   // on step 2, popup 1 showing
    game->Frames(kSecond / 2 + 10);  // in the air towards step 3
    ASSERT_EQ(Current(), 2);
    ASSERT_EQ(LitStep(guid), -1) << "in the air";
    ASSERT_EQ(guid->index, 3);
    const float fingerY = guid->tapImageObj->transform()->localPosition.y;

    Tap("GuidPanel/GuidButton");
    EXPECT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_EQ(hometest::Focus(), UIPanelType::PlayPanel);
    EXPECT_FALSE(OnScreen("GuidPanel/Bg2/PlayerImage"));
    EXPECT_TRUE(OnScreen("PlayPanel/NowScoreText"));

    // Everything back on the first step, nothing moving.
    EXPECT_FALSE(guid->isPlayAnim);
    EXPECT_EQ(guid->index, 0);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(guid->scoreIndex, 0);
    EXPECT_EQ(LitStep(guid), 0);
    EXPECT_EQ(LocalXY(guid->playerImageObj), StepPos(0));
    EXPECT_EQ(guid->tapImageObj->transform()->localPosition.x, StepPos(0).x);
    EXPECT_EQ(guid->tapImageObj->transform()->localPosition.y, fingerY) << "keeps its own y";
    EXPECT_EQ(ShownPopup(guid), -1);
    EXPECT_EQ(engine::Tween::Count(guid->playerImageObj), 0);
    EXPECT_EQ(engine::Tween::Count(guid->tapImageObj), 0);
    game->Frames(2 * kSecond);
    EXPECT_EQ(LocalXY(guid->playerImageObj), StepPos(0)) << "the loop stays stopped";

    // Shown again (the other mode's first run), it starts over from the first hop.
    Raise(UIPanelType::GuidPanel);
    NextLanding();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(ShownPopup(guid), 0);
}

TEST(TutorialTapMove, SwingsBetweenItsBoundsAndSnapsBackWhenSwitched) {
    EngineTestScene s;
    engine::GameObject* hand = s.Make("TapMove");
    auto* rt = hand->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = {30, 10};
    auto* tap = hand->AddComponent<TapMove>();
    tap->speed = 120;
    tap->distance = 50;
    s.Frames(1);
    EXPECT_EQ(tap->startPos, (engine::Vector2{30, 10}));
    s.Frames(30);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{30, 10})) << "stands still until switched on";

    tap->SetIsPlay(true);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 6 * 60; ++i) {
        s.Frames(1);
        lo = std::min(lo, rt->anchoredPosition.x);
        hi = std::max(hi, rt->anchoredPosition.x);
    }
    const float step = 120.0f / 60.0f;
    EXPECT_NEAR(hi, 50 + step, step + 1e-3f) << "turns once past +distance";
    EXPECT_NEAR(lo, -50 - step, step + 1e-3f) << "turns once past -distance";
    EXPECT_EQ(rt->anchoredPosition.y, 10) << "only sideways";

    // Away from its start, switching snaps it back there before it moves on.
    ASSERT_NE(rt->anchoredPosition.x, 30);
    tap->SetIsPlay(true);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{30, 10}));
    tap->SetIsPlay(false);
    s.Frames(10);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{30, 10}));
}
