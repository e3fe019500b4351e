// The ball's face on a real ball template: the named faces (which shapes each sets, what the
// previous face leaves behind, the decorations, whether the eyes may blink), the strengths of
// the surprised mouth and the pout, the blink routine's timing, and a model without face parts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/scene/BallBuilder.h"
#include "tests/ball/BallTestSupport.h"

namespace {

using balltest::BallScene;
using balltest::FaceParts;
using balltest::LogCapture;

class FaceTest : public BallScene {
protected:
    void SetUp() override {
        BallScene::SetUp();
        model = engine::Templates::Instantiate(BallBuilder::ModelPath(2, 3));
        ASSERT_NE(model, nullptr);
        face = model->GetComponent<EmojiCtrl>();
        ASSERT_NE(face, nullptr);
        parts = std::make_unique<FaceParts>(face);
    }
    engine::GameObject* model = nullptr;
    EmojiCtrl* face = nullptr;
    std::unique_ptr<FaceParts> parts;
};

using W = std::vector<float>;

struct FaceRow {
    const char* name;
    emojiList face;
    W eyes, mouth;
    bool blush;
    bool circleEye;
};

TEST_F(FaceTest, EachNamedFaceClearsThePreviousOneAndSetsItsOwnShapes) {
    // Before each face: Xkaikouxiao (eye 0, mouth 3, eyes not round) and both tears shown.
    const FaceRow rows[] = {
        {"normal", emojiList::normal, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 100}, false, true},
        {"jingya", emojiList::jingya, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, false},
        {"kaizuixiao", emojiList::kaizuixiao, {0, 0, 0, 0, 0}, {0, 0, 0, 100, 0}, false, true},
        {"Xjuezui", emojiList::Xjuezui, {100, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, false, false},
        {"Xkaikouxiao", emojiList::Xkaikouxiao, {100, 0, 0, 0, 0}, {0, 0, 0, 100, 0}, false, false},
        {"hengmei", emojiList::hengmei, {0, 100, 0, 0, 0}, {0, 100, 0, 0, 0}, false, false},
        {"shiwang", emojiList::shiwang, {0, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, false, true},
        {"weixiao", emojiList::weixiao, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, true},
        {"wanwanxiao", emojiList::wanwanxiao, {0, 0, 100, 0, 0}, {0, 0, 0, 0, 0}, true, false},
        {"unknown value",
         static_cast<emojiList>(42),
         {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0},
         false,
         false},
    };
    for (const FaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        face->ChangeEmoji(emojiList::Xkaikouxiao);
        parts->tear1->SetActive(true);
        parts->tear2->SetActive(true);
        face->ChangeEmoji(row.face);
        EXPECT_EQ(parts->Eyes(), row.eyes);
        EXPECT_EQ(parts->Mouth(), row.mouth);
        EXPECT_EQ(parts->blush->activeSelf(), row.blush);
        EXPECT_FALSE(parts->tear1->activeSelf());
        EXPECT_FALSE(parts->tear2->activeSelf());
        EXPECT_FALSE(parts->lips->activeSelf());
        EXPECT_EQ(face->isCircleEye, row.circleEye);
    }
}

TEST_F(FaceTest, TheFirstChangeFindsThePartsAndSetsTheNormalMouthAndBlinkLength) {
    EmojiCtrl* fresh =
        engine::Templates::Instantiate(BallBuilder::ModelPath(0, 0))->GetComponent<EmojiCtrl>();
    // The template shows its normal face when it is made, so the set-up has run.
    EXPECT_TRUE(fresh->isInit);
    EXPECT_EQ(fresh->defaultMouthIndex, 4);
    EXPECT_FLOAT_EQ(fresh->tinkleTime, 0.2f);
    ASSERT_EQ(fresh->emojiObject.size(), 4u);
    EXPECT_EQ(fresh->emojiObject[0], fresh->hongyun);
    EXPECT_EQ(fresh->emojiObject[1], fresh->yanlei01);
    EXPECT_EQ(fresh->emojiObject[2], fresh->yanlei02);
    EXPECT_EQ(fresh->emojiObject[3], fresh->duzui);
    EXPECT_EQ(fresh->duzui->name, "zui");

    // A changed normal mouth is what the next reset clears and the next normal face sets.
    face->ChangeEmoji(emojiList::weixiao);  // clears the normal mouth of the template
    face->ChangeDefaultMouth(1);
    face->ChangeEmoji(emojiList::normal);
    EXPECT_EQ(parts->Mouth(), (W{0, 100, 0, 0, 0}));
    face->ChangeEmoji(emojiList::weixiao);
    EXPECT_EQ(parts->Mouth(), (W{0, 0, 0, 0, 0}));
}

TEST_F(FaceTest, SurpriseTakesItsStrengthUnclampedAndOnlyForJingya) {
    face->ChangeEmoji(emojiList::hengmei);
    face->ChangeEmoji(emojiList::jingya, 120);  // a combo of 6
    EXPECT_EQ(parts->Mouth(), (W{0, 0, 120, 0, 0}));
    EXPECT_EQ(face->prevMouthIndex, 2);
    EXPECT_TRUE(face->isCircleEye);

    face->ChangeEmoji(emojiList::jingya, 1000);
    EXPECT_FLOAT_EQ(parts->mouth->GetBlendShapeWeight(2), 1000);

    face->ChangeEmoji(emojiList::Xjuezui);
    face->ChangeEmoji(emojiList::hengmei, 50);  // no strength for this face: only the reset
    EXPECT_EQ(parts->Eyes(), (W{0, 0, 0, 0, 0}));
    EXPECT_EQ(parts->Mouth(), (W{0, 0, 0, 0, 0}));
    EXPECT_FALSE(face->isCircleEye);
}

TEST_F(FaceTest, ThePoutSetsMouthShapeZeroAtItsStrength) {
    face->ChangeEmoji(emojiList::wanwanxiao);
    face->SetJueZui(70);
    EXPECT_EQ(parts->Mouth(), (W{70, 0, 0, 0, 0}));
    EXPECT_EQ(parts->Eyes(), (W{0, 0, 0, 0, 0}));
    EXPECT_FALSE(parts->blush->activeSelf());
    face->SetJueZui(50);
    EXPECT_EQ(parts->Mouth(), (W{50, 0, 0, 0, 0}));
}

// Frame spans of the shut eyes (eye shape 4 at 100) over `frames` frames.
struct Blinks {
    std::vector<int> shut;  // frames each blink kept the eyes shut
    std::vector<int> open;  // frames between blinks
};
Blinks Watch(GameHarness& game, const engine::SkinnedMeshRenderer* eyes, int frames) {
    Blinks b;
    bool wasShut = false;
    int run = 0;
    bool first = true;
    for (int f = 0; f < frames; ++f) {
        game.Frames(1);
        const bool shut = eyes->GetBlendShapeWeight(EmojiCtrl::kBlinkEyeShape) == 100;
        if (shut == wasShut) {
            ++run;
            continue;
        }
        if (wasShut) {
            b.shut.push_back(run);
        } else if (!first) {
            b.open.push_back(run);
        }
        first = false;
        wasShut = shut;
        run = 1;
    }
    return b;
}

TEST_F(FaceTest, BlinksShutTheEyesForAFifthOfASecondEveryThreeToSevenTenths) {
    face->ChangeEmoji(emojiList::weixiao);
    face->Init();
    const Blinks b = Watch(*game, parts->eyes, 60 * 10);
    ASSERT_GE(b.shut.size(), 12u);
    for (int n : b.shut) EXPECT_EQ(n, 12) << "0.2 s at 60 frames a second";
    int shortest = 1000, longest = 0;
    for (int n : b.open) {
        EXPECT_GE(n, 18);
        EXPECT_LE(n, 42);
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
    }
    EXPECT_LT(shortest + 8, longest) << "the gaps are drawn at random";
}

TEST_F(FaceTest, AFaceWithoutRoundEyesNeverBlinksShutButStillReopens) {
    face->ChangeEmoji(emojiList::hengmei);
    face->Init();
    EXPECT_TRUE(Watch(*game, parts->eyes, 60 * 3).shut.empty());
    // Eyes shut by something else are opened at the end of the next blink.
    parts->eyes->SetBlendShapeWeight(EmojiCtrl::kBlinkEyeShape, 100);
    game->Frames(60);  // at most 0.7 + 0.2 s
    EXPECT_EQ(parts->eyes->GetBlendShapeWeight(EmojiCtrl::kBlinkEyeShape), 0);
}

TEST_F(FaceTest, InitRestartsTheBlinkInsteadOfRunningTwo) {
    face->ChangeEmoji(emojiList::weixiao);
    face->Init();
    game->Frames(10);
    face->Init();
    face->Init();
    EXPECT_TRUE(face->IsRoutineRunning("TinkleCtrl"));
    const Blinks b = Watch(*game, parts->eyes, 60 * 6);
    for (int n : b.shut) EXPECT_EQ(n, 12);
    for (int n : b.open) EXPECT_GE(n, 18) << "two routines would shorten the gaps";
}

TEST_F(FaceTest, AModelWithoutFacePartsTakesEveryFaceWithoutHarm) {
    LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("Bare ball");
    auto* blank = bare->AddComponent<EmojiCtrl>();
    blank->ChangeEmoji(emojiList::wanwanxiao);
    blank->ChangeEmoji(emojiList::jingya, 100);
    blank->SetJueZui(70);
    blank->Init();
    game->Frames(90);
    EXPECT_TRUE(blank->isInit);
    EXPECT_EQ(blank->emojiEye, nullptr);
    EXPECT_EQ(log.Count("has no eye or mouth mesh"), 1) << "said once, at the set-up";
}

}  // namespace
