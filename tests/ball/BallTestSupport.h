// Shared pieces of the ball tests: the real scene "Game" headless, brought to the start
// state, with short ways to reach the ball, the sounds and the faces.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/ball/EmojiCtrl.h"
#include "game/ball/SphereAnim.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "tests/support/GameHarness.h"

namespace balltest {

// Puts the ball on a step ahead carrying the finish flag, in the flag's lane, and judges the
// landing there.
inline void LandOnFlag() {
    StepList* track = StepList::Instance();
    StepController* step =
        track->stepList[static_cast<std::size_t>((track->EndStepID() + 12 + 21) % 21)];
    engine::Tween::Stop(step->gameObject());
    step->ClearStep();
    step->flagPos->localPosition.x = 0;
    PlayerInfo::Instance()->transform()->SetPosition({step->Pos().x, 0, step->Pos().z});
    SphereAnim::Instance()->GetTriggerTag();
}

// Keeps the log lines of a test.
class LogCapture {
public:
    LogCapture() {
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(old)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& [level, line] : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.first == level;
        return n;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Log::Sink old;
};

// The face meshes of a ball model.
struct FaceParts {
    engine::SkinnedMeshRenderer* eyes = nullptr;
    engine::SkinnedMeshRenderer* mouth = nullptr;
    engine::GameObject* blush = nullptr;
    engine::GameObject* tear1 = nullptr;
    engine::GameObject* tear2 = nullptr;
    engine::GameObject* lips = nullptr;

    explicit FaceParts(const EmojiCtrl* face) {
        engine::Transform* f = face->transform()->GetChild(0)->GetChild(0);
        eyes =
            f->Find(EmojiCtrl::kEyeName)->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
        mouth = f->Find(EmojiCtrl::kMouthName)
                    ->gameObject()
                    ->GetComponent<engine::SkinnedMeshRenderer>();
        blush = f->Find(EmojiCtrl::kBlushName)->gameObject();
        tear1 = f->Find(EmojiCtrl::kTear1Name)->gameObject();
        tear2 = f->Find(EmojiCtrl::kTear2Name)->gameObject();
        lips = f->Find(EmojiCtrl::kLipsName)->gameObject();
    }
    std::vector<float> Eyes() const { return Weights(eyes); }
    std::vector<float> Mouth() const { return Weights(mouth); }

    static std::vector<float> Weights(const engine::SkinnedMeshRenderer* r) {
        std::vector<float> w;
        for (int i = 0; i < r->blendShapeCount(); ++i) w.push_back(r->GetBlendShapeWeight(i));
        return w;
    }
};

// The scene, launched and brought to the start state.
class BallScene : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }

    void Launch(GameHarness::Options options = {}) {
        game.reset();
        game = std::make_unique<GameHarness>(std::move(options));
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
    }

    // The mode, with its stage row and a track laid out for it, as the mode buttons do.
    static void Mode(GameStageType type) {
        Gm()->SetM_GameStageType(type);
        Gm()->Init();
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    static SphereAnim* Ball() { return SphereAnim::Instance(); }
    static AudioManager* Audio() { return AudioManager::Instance(); }
    static EmojiCtrl* Face() { return Info()->NowModelInfo().Emoji(); }

    // How often the named short sound has been started.
    static int Played(std::string_view name) {
        const engine::AudioSource* s = Audio()->SoundSource(name);
        return s ? s->PlayCount() : 0;
    }
    // Starts of any of the names.
    static int PlayedAny(const std::vector<std::string>& names) {
        int n = 0;
        for (const std::string& name : names) n += Played(name);
        return n;
    }

    std::unique_ptr<GameHarness> game;
};

}  // namespace balltest
