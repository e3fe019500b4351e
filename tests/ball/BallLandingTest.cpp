// Landings of the ball in the real scene: what each tag pays (points, combo, gems), the
// colour change, the sounds, the half-turns of the model, the face on a combo point, and that
// every landing in play counts a step and advances the track while a landing outside play
// changes nothing. Each landing is arranged on a real step of the pool: the step is cleared,
// given what the case needs and put right under the ball, and the landing is judged at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ball/PassEffectManager.h"
#include "game/profile/StepModelInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/track/StepAddScoreEffect.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/ui/PlayPanel.h"
#include "tests/ball/BallTestSupport.h"

namespace {

using balltest::BallScene;
using balltest::FaceParts;
using engine::Vector3;

enum class On { Body, ComboBody, ComboPoint, ColorPoint, Jewel, Trap, Nothing, Untagged };

class LandingTest : public BallScene {
protected:
    void SetUp() override {
        BallScene::SetUp();
        track = StepList::Instance();
        ASSERT_NE(track, nullptr);
        ASSERT_EQ(track->stepList.size(), 21u);
        Mode(GameStageType::normall);
        Gm()->SetGameState(GameState::Play);
        game->Frames(1);
    }

    // A step well ahead of the one the track recycles next, cleared, carrying what `on`
    // needs, with the ball put right above the spot to land on.
    StepController* Arrange(On on) {
        const int id = (track->EndStepID() + 12 + 21) % 21;
        StepController* step = track->stepList[static_cast<std::size_t>(id)];
        engine::Tween::Stop(step->gameObject());
        step->ClearStep();
        Vector3 spot = step->Pos();
        switch (on) {
            case On::Body:
                break;
            case On::ComboBody:  // the combo point sits to one side, the ball lands beside it
                step->isCombo = true;
                step->comboPointPos->localPosition.x = 0.6f;
                spot.x -= 0.6f;
                break;
            case On::ComboPoint:
                step->isCombo = true;
                step->comboPointPos->localPosition.x = 0;
                break;
            case On::ColorPoint:
                step->colorPointPos->localPosition.x = 0;
                break;
            case On::Jewel:
                step->jewelPos->localPosition.x = 0;
                break;
            case On::Trap:
                step->trapPos->localPosition.x = 0;
                break;
            case On::Nothing:
                spot.x += 50;
                break;
            case On::Untagged: {
                spot.x += 50;
                engine::GameObject* plank = engine::GameObject::Create("Plank");
                plank->transform()->SetPosition(spot - Vector3{0, 0.2f, 0});
                plank->AddComponent<engine::BoxCollider>();
                break;
            }
        }
        Info()->transform()->SetPosition({spot.x, 0, spot.z});
        return step;
    }

    // One landing on what `on` names; the step it was arranged on.
    StepController* Land(On on) {
        StepController* step = Arrange(on);
        Ball()->GetTriggerTag();
        return step;
    }

    int Digits(StepController* step) const {
        int n = 0;
        for (engine::GameObject* d : step->stepAddScoreEffect->scoreObjList)
            n += d->transform()->localScale != Vector3::zero();
        return n;
    }

    StepList* track = nullptr;
};

struct Expect {
    int points, combo, gems;
};

TEST_F(LandingTest, TheCombosOfARunPayAsTheyGrowAndBreak) {
    // Plain steps, three combo points, then a plain step, a gem and a colour point keep the
    // combo; the body of a combo step breaks it.
    struct Row {
        const char* what;
        On on;
        Expect e;
        const char* comboText;  // what the play screen shows after the landing
    };
    const Row rows[] = {
        {"plain step", On::Body, {1, 0, 0}, ""},
        {"plain step", On::Body, {1, 0, 0}, ""},
        {"combo point 1", On::ComboPoint, {2, 1, 0}, "X 2"},
        {"combo point 2", On::ComboPoint, {3, 2, 0}, "X 3"},
        {"combo point 3", On::ComboPoint, {4, 3, 0}, "X 4"},
        {"plain step at combo 3", On::Body, {4, 3, 0}, "X 4"},
        {"gem at combo 3", On::Jewel, {4, 3, 1}, "X 4"},
        {"colour point at combo 3", On::ColorPoint, {4, 3, 0}, "X 4"},
        {"combo body at combo 3", On::ComboBody, {1, 0, 0}, "X 4"},
        {"combo body at combo 0", On::ComboBody, {1, 0, 0}, "X 4"},
    };
    PlayPanel::Instance()->comboTxt->text.clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int score = Info()->NowScore(), gems = Info()->Coin(), steps = Info()->StepNum();
        const int endId = track->EndStepID();
        StepController* step = Land(row.on);
        EXPECT_EQ(Info()->NowScore() - score, row.e.points);
        EXPECT_EQ(Ball()->showScore, row.e.points);
        EXPECT_EQ(Info()->Combo(), row.e.combo);
        EXPECT_EQ(Info()->Coin() - gems, row.e.gems);
        EXPECT_EQ(Info()->StepNum(), steps + 1);
        EXPECT_NE(track->EndStepID(), endId) << "the track advanced";
        EXPECT_EQ(track->NowStep(), step);
        EXPECT_EQ(PlayPanel::Instance()->ComboText(), row.comboText);
        EXPECT_EQ(Digits(step), 1) << "the points show over the step";
    }
    EXPECT_EQ(Ball()->maxCombo, 3);
}

TEST_F(LandingTest, EachLandingPlaysItsSound) {
    const auto& b = *Ball();
    struct Row {
        const char* what;
        int combo;
        On on;
        std::vector<std::string> sounds;  // one of these plays
    };
    const Row rows[] = {
        {"plain step", 0, On::Body, {std::string(SphereAnim::kPopSound)}},
        {"plain step in a combo", 2, On::Body, {std::string(SphereAnim::kPopSound)}},
        {"combo body without a combo", 0, On::ComboBody, {std::string(SphereAnim::kPopSound)}},
        {"combo body breaking a combo", 5, On::ComboBody, b.stepSoundName},
        {"combo point", 0, On::ComboPoint, b.comboSoundName},
        {"colour point", 0, On::ColorPoint, b.colorPointSoundName},
        {"gem", 0, On::Jewel, {std::string(SphereAnim::kJewelSound)}},
        {"trap", 0, On::Trap, b.deadSoundName},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Gm()->SetGameState(GameState::Play);
        Info()->combo = row.combo;
        const int before = PlayedAny(row.sounds);
        const int pops = Played(SphereAnim::kPopSound);
        Land(row.on);
        EXPECT_EQ(PlayedAny(row.sounds), before + 1);
        if (row.sounds.size() > 1) {
            ASSERT_GE(Ball()->soundIndex, 0);
            ASSERT_LT(Ball()->soundIndex, static_cast<int>(row.sounds.size()));
            EXPECT_EQ(Played(row.sounds[static_cast<std::size_t>(Ball()->soundIndex)]) > 0, true);
            EXPECT_EQ(Played(SphereAnim::kPopSound), pops) << "no pop besides";
        }
    }
}

TEST_F(LandingTest, ALargeComboShowsOnTheFaceAndTurnsTheBallOnce) {
    FaceParts face(Face());
    auto* rotate = Ball()->_rotateAnimator;
    float speedAtTurn = 0;
    for (int i = 1; i <= 6; ++i) {
        Land(On::ComboPoint);
        if (i == 1) speedAtTurn = Gm()->Speed();
        EXPECT_FLOAT_EQ(face.mouth->GetBlendShapeWeight(2), 20.0f * i) << "combo " << i;
        EXPECT_TRUE(Ball()->isRoate180);
    }
    EXPECT_FLOAT_EQ(face.mouth->GetBlendShapeWeight(2), 120) << "not clamped";
    EXPECT_EQ(rotate->GetCurrentState(), SphereAnim::kRotateY0_180);
    EXPECT_FLOAT_EQ(rotate->speed, speedAtTurn) << "played at the game speed";
    // Only the first combo point turned it: the others found it turned.
    game->Frames(10);
    const float turned = rotate->normalizedTime();
    Land(On::ComboPoint);
    EXPECT_FLOAT_EQ(rotate->normalizedTime(), turned);

    // A colour point flips it in the variant of the half-turn; breaking the combo turns back.
    Land(On::ColorPoint);
    EXPECT_EQ(rotate->GetCurrentState(), SphereAnim::kRotateX180);
    Land(On::ComboBody);
    EXPECT_EQ(rotate->GetCurrentState(), SphereAnim::kRotateY180_360);
    EXPECT_FALSE(Ball()->isRoate180);
    Land(On::ColorPoint);
    EXPECT_EQ(rotate->GetCurrentState(), SphereAnim::kRotateX);
}

TEST_F(LandingTest, AColourPointMovesTheStepsToTheNextOwnedSkin) {
    StepModelInfo* skin = StepModelManager::Instance()->NowStepModel();
    ASSERT_NE(skin, nullptr);
    skin->GetStepModelByID(3);
    const engine::MeshPtr first = skin->GetMesh();
    auto meshOf = [](const StepController* step) {
        return step->_modelTransform->gameObject()->GetComponent<engine::MeshRenderer>()->mesh;
    };
    ASSERT_EQ(meshOf(track->stepList[0]), first);
    Land(On::ColorPoint);
    const engine::MeshPtr second = skin->GetMesh();
    EXPECT_NE(second, first);
    game->Frames(120);  // the pool is re-skinned step by step
    for (const StepController* step : track->stepList)
        EXPECT_EQ(meshOf(step), second) << step->ID();
    Land(On::ColorPoint);
    EXPECT_EQ(skin->GetMesh(), first) << "two owned skins: back to the first";
}

TEST_F(LandingTest, TheScorePassingAHundredPlaysTheSmallPassEffect) {
    engine::ParticleSystem* small = PassEffectManager::Instance()->particleList.at(0);
    Info()->SetNowScore(96);
    const int plays = small->PlayCount();
    Land(On::ComboPoint);  // pays 2: 98
    EXPECT_EQ(small->PlayCount(), plays);
    Land(On::ComboPoint);  // pays 3: 101
    EXPECT_EQ(small->PlayCount(), plays + 1);
    EXPECT_TRUE(small->isPlaying());
    Land(On::Body);  // 104: the next threshold is 200
    EXPECT_EQ(small->PlayCount(), plays + 1);
}

TEST_F(LandingTest, ALandingOutsidePlayChangesNothing) {
    for (GameState state :
         {GameState::Guid, GameState::Start, GameState::Stop, GameState::StageClear}) {
        SCOPED_TRACE(ToString(state));
        Gm()->SetGameState(state);
        const int score = Info()->NowScore(), steps = Info()->StepNum(), endId = track->EndStepID();
        const int pops = Played(SphereAnim::kPopSound);
        Land(On::Body);
        EXPECT_EQ(Info()->NowScore(), score);
        EXPECT_EQ(Info()->StepNum(), steps);
        EXPECT_EQ(track->EndStepID(), endId);
        EXPECT_EQ(Played(SphereAnim::kPopSound), pops);
    }
}

TEST_F(LandingTest, AnUntaggedColliderOnlyCountsTheStepAndAdvancesTheTrack) {
    const int score = Info()->NowScore(), steps = Info()->StepNum(), endId = track->EndStepID();
    StepController* before = track->NowStep();
    Land(On::Untagged);
    EXPECT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_EQ(Info()->NowScore(), score);
    EXPECT_EQ(Info()->StepNum(), steps + 1);
    EXPECT_NE(track->EndStepID(), endId);
    EXPECT_EQ(track->NowStep(), before) << "no step under it";
}

TEST_F(LandingTest, AMissAndATrapStillCountTheStepAndAdvanceTheTrack) {
    for (On on : {On::Nothing, On::Trap}) {
        SCOPED_TRACE(on == On::Nothing ? "miss" : "trap");
        Gm()->SetGameState(GameState::Play);
        const int score = Info()->NowScore(), steps = Info()->StepNum(), endId = track->EndStepID();
        Land(on);
        EXPECT_EQ(Gm()->gameState, GameState::Stop);
        EXPECT_EQ(Info()->StepNum(), steps + 1);
        EXPECT_NE(track->EndStepID(), endId);
        EXPECT_EQ(Info()->NowScore(), score) << "a death pays nothing";
    }
}

TEST_F(LandingTest, TheBallIsPutOnTheZOfTheStepItLandedOn) {
    StepController* step = Arrange(On::Body);
    Info()->transform()->SetPosition(step->Pos() + Vector3{0, 0, 0.4f});
    Ball()->GetTriggerTag();
    Ball()->UpdatePlayerPos();
    EXPECT_FLOAT_EQ(Info()->GetPlayerPos().z, step->Pos().z);

    // After a miss there is no step to go to: the player stays where it is.
    Gm()->SetGameState(GameState::Play);
    Arrange(On::Nothing);
    const Vector3 at = Info()->GetPlayerPos();
    Ball()->GetTriggerTag();
    Ball()->UpdatePlayerPos();
    EXPECT_EQ(Info()->GetPlayerPos(), at);
}

}  // namespace
