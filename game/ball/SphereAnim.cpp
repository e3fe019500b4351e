// SphereAnim: the landing table, deaths and their routing, the level clear, the final face
// and the two animators.
#include "game/ball/SphereAnim.h"

#include <charconv>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"
#include "game/ball/Camera3Controller.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrateHD.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/StepModelInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/UIManager.h"

namespace {

bool SdkReady() {
    return QeltADHelper::Instance()->IsEnvReady();
}

// Events raised while the SDK is not ready are dropped, not queued.
void SendEvent(std::string_view name) {
    if (SdkReady()) Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}

void SendEvent(std::string_view name, int value) {
    if (SdkReady())
        Qelt::QeltAnalytics::ClickRecordInt(name, value, Qelt::AnalyticsType::logEventThenFlush);
}

// Whether a rewarded video of the placement is loaded; never without the SDK.
bool RewardCached(std::string_view placement) {
    // The readiness test comes first, so the ad manager is not asked before the SDK is up.
    return SdkReady() && Qelt::QeltADManager::isRewardCachedAd(placement);
}

void ShowPanel(UIPanelType type) {
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(type);
}

void PlaySound(std::string_view name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

// Looked up at each use and not cached, so the face is that of the model the profile names at that
// moment. Callers must expect null.
EmojiCtrl* NowEmoji() {
    const PlayerInfo* info = PlayerInfo::Instance();
    return info ? info->NowModelInfo().Emoji() : nullptr;
}

// The step whose collider was hit: the collider sits two levels below the step's root.
StepController* StepOf(engine::Transform* colliderTransform) {
    // Each level is tested, so a collider with fewer than two ancestors gives null and not a
    // crash.
    engine::Transform* p = colliderTransform ? colliderTransform->parent() : nullptr;
    engine::Transform* root = p ? p->parent() : nullptr;
    return root ? root->gameObject()->GetComponent<StepController>() : nullptr;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void SphereAnim::Awake() {}

void SphereAnim::Start() {
    _transform = transform();
    if (engine::Transform* model = _transform->Find("Model")) {
        _model = model->gameObject();
        _modelPos = model;
        _rotateAnimator = _model->GetComponent<engine::Animator>();
    }
    _jumpAnimator = gameObject()->GetComponent<engine::Animator>();
    _sphereCollider = gameObject()->GetComponent<engine::SphereCollider>();
    // Only logged: the ball goes on without the missing part, and the code that uses these
    // pointers tests them for null.
    if (!_model || !_jumpAnimator || !_rotateAnimator || !_sphereCollider)
        engine::Log::Error(
            "ball: Sphere needs its bounce animator, its collider and a Model with the rotation "
            "animator");

    stepSoundName = {"exclamation_Neg_06扭捏2", "exclamation_Neg_05嗯~嗯扭捏"};
    comboSoundName = {"exclamation_Pos_24哦呃", "exclamation_Pos_25短疑惑", "FX_06倒吸冷气",
                      "exclamation_Neg_20重哼", "exclamation_Neg_17短哼"};
    colorPointSoundName = {"exclamation_Pos_01开心语气音1", "exclamation_Pos_02开心语气音2",
                           "exclamation_Pos_03开心语气音3", "exclamation_Pos_07开心语气音4",
                           "exclamation_Pos_08哇语气音",    "exclamation_Pos_10惊讶语气音"};
    jewelSoundName = {std::string(kJewelSound)};
    deadSoundName = {"FX_07嘟嘟嘟轻", "FX_08嘟嘟嘟散", "FX_09嘟嘟嘟尖"};

    if (_jumpAnimator) {
        // The bounce animation drives the landings: its events call these two handlers, so the
        // names must match the events in the clip. GetTriggerTag judges what was hit,
        // UpdatePlayerPos moves the player's stored z on.
        _jumpAnimator->AddEventHandler("GetTriggerTag", [this] { GetTriggerTag(); });
        _jumpAnimator->AddEventHandler("UpdatePlayerPos", [this] { UpdatePlayerPos(); });
    }
    if (GameManager* gm = GameManager::Instance()) {
        handle = gm->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
        subscribed = true;
    }
}

void SphereAnim::OnDestroy() {
    // The handler captures this and must not outlive the ball. The flag is false when Start never
    // subscribed.
    if (subscribed) {
        if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(handle);
        subscribed = false;
    }
    ClearInstance();
}

// ---- per state ---------------------------------------------------------------------------

void SphereAnim::GameStateEvent(GameState state) {
    switch (state) {
        case GameState::GDPR:
        case GameState::Start:
        case GameState::Revive:
            // The state event repeats, so the flag limits the set-up to the first frame; the first
            // Play frame arms it again.
            if (!isInit) {
                Init();
                // Comes after Init, which rewinds the other rotation states and leaves the speed
                // at 0, so the ball waits in the opening pose of this one until Play.
                if (_rotateAnimator) _rotateAnimator->Play(kRotateY180_360, 0);
                isInit = true;
            }
            break;
        case GameState::Play:
            if (isInit) {
                // Starts the same state again, this time at game speed, since PlayRotation sets
                // the speed that Init had zeroed.
                PlaySphereRotationAnim_Y_180_360();
                isInit = false;
                isDied = false;
            }
            // Set on each Play frame, so the bounce keeps up with a changing game speed. The
            // rotation animator takes the speed only when a rotation starts.
            if (_jumpAnimator) _jumpAnimator->speed = GameManager::Instance()->Speed();
            break;
        case GameState::Stop:
            // Freezes both animators once per stop; isDied is cleared by the first Play frame
            // after a set-up.
            if (!isDied) {
                if (_jumpAnimator) _jumpAnimator->speed = 0;
                if (_rotateAnimator) _rotateAnimator->speed = 0;
                isDied = true;
            }
            break;
        case GameState::Guid:
        case GameState::StageClear:
            break;
    }
}

void SphereAnim::Init() {
    isRoate180 = false;
    landed = false;
    // A death switches the collider off after a delay, so a new run or a revive has to switch it
    // on again.
    if (_sphereCollider) _sphereCollider->enabled = true;
    if (_jumpAnimator) {
        // Speed 0 holds the restarted bounce at its beginning until a Play frame sets the game
        // speed.
        _jumpAnimator->speed = 0;
        _jumpAnimator->Play(_jumpAnimator->GetCurrentState(), 0);
    }
    if (_rotateAnimator) {
        _rotateAnimator->speed = 0;
        for (std::string_view state : {kRotateX, kRotateX180, kRotateY0_360, kRotateY0_180})
            _rotateAnimator->Play(state, 0);
    }
    // Undoes the kHidden offset with which a death moves the model out of view.
    if (_modelPos) _modelPos->localPosition = engine::Vector3::zero();
    // Restarts the blink on the model in use now, which may differ from that of the last run.
    if (EmojiCtrl* face = NowEmoji()) face->Init();
}

// ---- rotations ---------------------------------------------------------------------------

void SphereAnim::PlayRotation(std::string_view state) {
    if (!_rotateAnimator) return;
    _rotateAnimator->Play(state, 0);
    _rotateAnimator->speed = GameManager::Instance()->Speed();
}

void SphereAnim::PlaySphereRotationAnim_X() {
    PlayRotation(kRotateX);
}
void SphereAnim::PlayRotate_X_Anim180() {
    PlayRotation(kRotateX180);
}
void SphereAnim::PlaySphereRotationAnim_Y_0_360() {
    PlayRotation(kRotateY0_360);
}
void SphereAnim::PlaySphereRotationAnim_Y_0_180() {
    PlayRotation(kRotateY0_180);
}
void SphereAnim::PlaySphereRotationAnim_Y_180_360() {
    PlayRotation(kRotateY180_360);
}

// ---- landing -----------------------------------------------------------------------------

void SphereAnim::PlayRandomSound(const std::vector<std::string>& names) {
    if (names.empty()) return;
    // Both ends can be drawn, hence size - 1: three names give an index from 0 to 2. The empty
    // list has returned above, as its upper end would be -1.
    soundIndex = engine::Random::RangeInclusive(0, static_cast<int>(names.size()) - 1);
    PlaySound(names[static_cast<std::size_t>(soundIndex)]);
}

void SphereAnim::ShowScoreOver(StepController* step) {
    if (!step) return;
    // Long enough for any 32-bit int, as -2147483648 takes 11 characters.
    char text[12];
    // to_chars writes no terminating zero, so its end pointer gives the length of the text.
    const auto end = std::to_chars(text, text + sizeof text, showScore).ptr;
    // The view points into the local buffer and is valid only during this call.
    step->PlayAddScoreEffect(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The caller must set showScore first. A null step still earns the points; only the floating
// number is left out.
void SphereAnim::AddPoints(StepController* step) {
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetNowScore(Counters::Add(info->NowScore(), showScore));
    ShowScoreOver(step);
}

// Judges one landing: casts a ray down from the ball, makes the step that was hit the current one,
// and hands over to the function for its tag. That function sets the score, effects and rotation.
// UpdatePlayerPos later relies on the landed, nowTag and current step left here.
void SphereAnim::GetTriggerTag() {
    GameManager* gm = GameManager::Instance();
    // The bounce may still raise its event outside a run; such a landing must neither count nor
    // kill.
    if (gm->gameState != GameState::Play) return;
    PlayerInfo* info = PlayerInfo::Instance();
    StepList* list = StepList::Instance();

    ray = engine::Ray(_transform->position(), engine::Vector3(0, -1, 0));
    info->SetStepNum(info->StepNum() + 1);  // a miss counts too
    showScore = 0;

    // Trigger colliders are asked for explicitly, so that the ray also reports them.
    if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity,
                                 engine::Physics::DefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Collide)) {
        // Kept in a member because UpdatePlayerPos reads it in a later animation event.
        nowTag = hit.collider->tag();
        StepController* step = nullptr;
        if (!nowTag.empty()) {
            // A collider that is no part of a step (none in the game's own scene) names no
            // step to stand on: the track still advances, and the player stays where it is.
            step = StepOf(hit.transform);
            if (step && list) {
                // Done before the tag is handled, and for a trap too, so the list already names
                // this step when the landing function runs.
                list->SetNowStep(step);
                if (nowTag != kComboPoint && nowTag != kJewel)
                    step->PlayCloudEffect(info->GetPlayerPos().x);
                // The finishing flag is the one tag that leaves the scale of the steps alone.
                if (nowTag != kFlag) list->SetStepListScale();
            }
        }
        landed = step != nullptr;
        // A tag that matches none of these scores nothing and does not end the run.
        if (nowTag == kFlag) {
            ClearLevel();
        } else if (nowTag == kStep) {
            LandOnStep(step);
        } else if (nowTag == kComboPoint) {
            LandOnComboPoint(step);
        } else if (nowTag == kColorPoint) {
            LandOnColorPoint(step);
        } else if (nowTag == kJewel) {
            LandOnJewel(step);
        } else if (nowTag == kTrap) {
            GameOver();
        }
    } else {
        // Without this the flag of the previous landing would survive and UpdatePlayerPos would
        // take a miss for a hit.
        landed = false;
        GameOver();
    }
    if (list) list->SetEndStepID(list->EndStepID() + 1);  // the value is ignored: one step recycles
}

void SphereAnim::LandOnStep(StepController* step) {
    PlayerInfo* info = PlayerInfo::Instance();
    // Example with a combo of 3: a plain step pays 4 and keeps the combo, while the body of a
    // combo step pays 1 and sets it to 0.
    if (step && step->IsCombo()) {
        // The body of a combo step, not its point: the combo breaks.
        if (info->Combo() < 1) {
            PlaySound(kPopSound);
        } else {
            PlayRandomSound(stepSoundName);
        }
        // Reset only after the sound is chosen, because that choice depends on the combo being
        // broken.
        info->SetCombo(0);
        showScore = 1;
        // The half turn made by the first combo point is undone when the combo breaks, so the next
        // chain can make it again.
        if (isRoate180) {
            PlaySphereRotationAnim_Y_180_360();
            isRoate180 = false;
        }
    } else {
        // Combos of 0, 1 and 2 pay 1, 2 and 3 points.
        showScore = info->Combo() < 1 ? 1 : info->Combo() + 1;
        PlaySound(kPopSound);
    }
    AddPoints(step);
    if (step) step->PlayStepDestoryAnim();
}

void SphereAnim::LandOnComboPoint(StepController* step) {
    PlayerInfo* info = PlayerInfo::Instance();
    // Raised before anything is worked out from it: a combo of 2 becomes 3, pays 4 points and
    // gives the face a strength of 60.
    info->SetCombo(info->Combo() + 1);
    VibrateHD::SmallVibrate();
    // The longest chain is kept apart from the running combo, which a broken chain resets;
    // GameOver hands it to the achievements.
    if (info->Combo() > maxCombo) maxCombo = info->Combo();
    showScore = info->Combo() + 1;
    AddPoints(step);
    // The strength reaches 100 at a combo of 5 and keeps growing: a combo of 6 passes 120.
    if (EmojiCtrl* face = NowEmoji()) face->ChangeEmoji(emojiList::jingya, info->Combo() * 20);
    if (step) {
        step->PlayComboDestoryAnim();
        step->PlayComboScaleAnim();
        step->PlayStepDestoryAnim();
    }
    // Only the first point of a chain turns the ball; later ones find it already turned.
    if (!isRoate180) {
        PlaySphereRotationAnim_Y_0_180();
        isRoate180 = true;
    }
    PlayRandomSound(comboSoundName);
}

// Pays by the current combo but neither raises nor breaks it, so a chain runs on across colour
// points.
void SphereAnim::LandOnColorPoint(StepController* step) {
    PlayerInfo* info = PlayerInfo::Instance();
    showScore = info->Combo() < 1 ? 1 : info->Combo() + 1;
    VibrateHD::SmallVibrate();
    AddPoints(step);
    if (StepModelManager* skins = StepModelManager::Instance()) {
        if (StepModelInfo* skin = skins->NowStepModel()) skin->ChangeModel();
    }
    // Unnamed: nobody stops it by name, and a name this long would be copied to the heap.
    if (StepList* list = StepList::Instance()) list->StartRoutine(list->PlayStepListScaleAnim());
    if (step) {
        step->PlayColorPointDestroyAnim();
        step->PlayStepDestoryAnim();
    }
    // The spin is chosen to suit the way the ball faces. isRoate180 is not changed, so a later
    // combo break still turns it back.
    if (isRoate180) {
        PlayRotate_X_Anim180();
    } else {
        PlaySphereRotationAnim_X();
    }
    PlayRandomSound(colorPointSoundName);
}

void SphereAnim::LandOnJewel(StepController* step) {
    PlayerInfo* info = PlayerInfo::Instance();
    showScore = info->Combo() < 1 ? 1 : info->Combo() + 1;
    SendEvent("0082 Game Playing Get Coin");
    VibrateHD::SmallVibrate();
    // The points are added directly, not through AddPoints, so that the gem's own animation starts
    // before the floating number. Without a step the points and the coin still count.
    info->SetNowScore(Counters::Add(info->NowScore(), showScore));
    info->AddCoin(1);
    if (step) {
        step->PlayJewelDestoryAnim();
        ShowScoreOver(step);
        step->PlayStepDestoryAnim();
    }
    PlaySound(kJewelSound);  // by name: a gem draws no random number
}

// Takes over only z, and only after a hit on a real step. After a miss the current step in the
// list is still the old one, so the landed test keeps it from being used.
void SphereAnim::UpdatePlayerPos() {
    if (!landed || nowTag.empty()) return;
    const StepList* list = StepList::Instance();
    StepController* step = list ? list->NowStep() : nullptr;
    if (step) PlayerInfo::Instance()->SetPos_Z(step->Pos().z);
}

// ---- death -------------------------------------------------------------------------------

void SphereAnim::RestartBounceFrozen() {
    if (!_jumpAnimator) return;
    // Restarted before the speed is zeroed: the bounce goes back to its beginning and holds there
    // instead of freezing in mid-air.
    _jumpAnimator->Play(_jumpAnimator->GetCurrentState(), 0);
    _jumpAnimator->speed = 0;
}

// Ends the run after a miss or a trap: settles the records, stops the game, breaks the ball up,
// shows the final face and then lets the mode choose the panel. The score is still needed for the
// face after the state has changed.
void SphereAnim::GameOver() {
    PlayerInfo* info = PlayerInfo::Instance();
    PlayRandomSound(deadSoundName);
    VibrateHD::LargeVibrate();
    // Stored before the achievements are judged, because they read the best score back from the
    // profile.
    info->SetBestScore(info->NowScore());
    if (AchievementManager* am = AchievementManager::Instance()) {
        am->JudgeAndUpdateAchievement(info->BestScore(), AchievementType::BestScore);
        am->JudgeAndUpdateAchievement(maxCombo, AchievementType::Combo);
    }
    // Cleared once it has been judged, so after a revive the longest chain is counted afresh.
    maxCombo = 0;
    // From here GetTriggerTag turns landings away, so one fall cannot end the run twice.
    GameManager::Instance()->SetGameState(GameState::Stop);
    if (DestructionAnim* breakUp = info->NowModelInfo().DestructionEffect()) breakUp->PlayAnim();
    SphereDestoryAnim();
    RestartBounceFrozen();
    EmoChangeByCondition(info->NowScore());
    if (GameManager::Instance()->M_GameStageType() == GameStageType::normall) {
        NormalType();
    } else {
        ChallengeType();
    }
}

void SphereAnim::SphereDestoryAnim() {
    // The model is moved away and not deactivated; Init brings it back by resetting the local
    // position.
    if (_modelPos) _modelPos->localPosition = {kHidden, kHidden, kHidden};
    // The collider is switched off by a routine, so it stays on for kColliderOffAfter after the
    // model is hidden.
    StartRoutine("SphereColliderDestory", SphereColliderDestory());
}

engine::Routine SphereAnim::SphereColliderDestory() {
    co_await engine::Wait(kColliderOffAfter);
    if (_sphereCollider) _sphereCollider->enabled = false;
}

// Chooses the panel after an endless death from three show counts. With a video loaded each time
// and all counts at 0, the first death offers AdvertisementPanel, the second BuyRevivePanel and
// the third AgainPanel. Once all three counts are above 0 no panel is raised here.
void SphereAnim::NormalType() {
    GameManager* gm = GameManager::Instance();
    // Must come before the counts are raised below: the time to death is reported only while the
    // first offer has not been used up.
    if (AdvertisementPanel::ShowNum() == 0) {
        gm->StopDieTimer2();
        engine::Log::Info("死亡时长 " + std::to_string(gm->dieTimer2));
        SendEvent("0018 Game Over Timer", gm->dieTimer2);
    }
    // With no video loaded both revive offers are marked as used. From counts of 0 and 0 they
    // become 1 and 1, and the choice falls through to AgainPanel.
    if (!RewardCached(Qelt::QeltConst::reward_revive_unit_id)) {
        AdvertisementPanel::SetShowNum(AdvertisementPanel::ShowNum() + 1);
        BuyRevivePanel::SetShowNum(BuyRevivePanel::ShowNum() + 1);
    }
    if (AdvertisementPanel::ShowNum() == 0) {
        AdvertisementPanel::SetShowNum(AdvertisementPanel::ShowNum() + 1);
        ShowPanel(UIPanelType::AdvertisementPanel);
    } else if (BuyRevivePanel::ShowNum() == 0) {
        BuyRevivePanel::SetShowNum(BuyRevivePanel::ShowNum() + 1);
        ShowPanel(UIPanelType::BuyRevivePanel);
    } else if (AgainPanel::ShowNum() == 0) {
        AgainPanel::SetShowNum(AgainPanel::ShowNum() + 1);
        ShowPanel(UIPanelType::AgainPanel);
    }
}

// A level has one revive offer. With a video loaded and a count of 0 the panel is shown and the
// count becomes 1; the next death, or one without a video, leads back to the start screen.
void SphereAnim::ChallengeType() {
    GameManager* gm = GameManager::Instance();
    if (AdvertisementPanel::ShowNum() == 0) {
        gm->StopDieTimer2();
        engine::Log::Info("(关卡)死亡时长 " + std::to_string(gm->dieTimer2));
        SendEvent("0109 Levels Game Over Timer", gm->dieTimer2);
    }
    if (!RewardCached(Qelt::QeltConst::reward_breakThrFail_unit_id))
        AdvertisementPanel::SetShowNum(AdvertisementPanel::ShowNum() + 1);
    if (AdvertisementPanel::ShowNum() > 0) {
        PlayerInfo* info = PlayerInfo::Instance();
        // Only a death without an offer counts as a failed level. It is counted before the routine
        // starts, whose interstitial test comes later.
        info->SetCurrentLevelGameOverNum(info->CurrentLevelGameOverNum() + 1);
        StartRoutine("WaiteShowStartPanel", WaiteShowStartPanel());
    } else {
        AdvertisementPanel::SetShowNum(AdvertisementPanel::ShowNum() + 1);
        ShowPanel(UIPanelType::AdvertisementPanel);
    }
}

engine::Routine SphereAnim::WaiteShowStartPanel() {
    co_await engine::Wait(kBackToStartAfter);
    engine::Log::Info("没有复活缓存判断关卡失败次数是否插屏");
    // The interstitial is decided before the return to the start screen, while the failed level is
    // still the current matter.
    AdvertisementPanel::LevelFailInterstitialTest();
    AdvertisementPanel::LevelBackStartPanel();
}

// ---- level clear and the final face ------------------------------------------------------

void SphereAnim::ClearLevel() {
    GameManager* gm = GameManager::Instance();
    PlaySound(kClearSound);
    // Raised before the state changes and the panel appears, so both already find the next level's
    // number.
    gm->SetNowChallengLevel(gm->NowChallengLevel() + 1);
    // Makes the same half turn as a combo point, skipped when a running chain has already turned
    // the ball.
    if (!isRoate180) {
        PlaySphereRotationAnim_Y_0_180();
        isRoate180 = true;
    }
    EmoChangeByCondition(PlayerInfo::Instance()->NowScore());
    gm->StopDieTimer2();
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCurrentClearLevelNum(info->CurrentClearLevelNum() + 1);
    // StageClear stops further landings from being judged, but the landing in progress still
    // finishes in GetTriggerTag and recycles its step.
    gm->SetGameState(GameState::StageClear);
    ShowPanel(UIPanelType::ChallengeAgainPanel);
}

void SphereAnim::EmoChangeByCondition(int value) {
    // Comes before the tests below, so the camera switches even when the model has no face or the
    // score is 0.
    if (Camera3Controller* close = Camera3Controller::Instance()) close->SetCamera(true);
    EmojiCtrl* face = NowEmoji();
    // A score of 0 leaves the face as the run left it.
    if (!face || value <= 0) return;
    // Each bound belongs to the band above it: 99 gives a pout of 70, 100 and 299 give hengmei,
    // and 300 gives the weaker pout of 50.
    if (value < 100) {
        face->SetJueZui(70);
    } else if (value < 300) {
        face->ChangeEmoji(emojiList::hengmei);
    } else if (value < 500) {
        face->SetJueZui(50);
    } else if (value < 1000) {
        face->ChangeEmoji(emojiList::weixiao);
    } else if (value < 2000) {
        face->ChangeEmoji(emojiList::wanwanxiao);
    } else {
        face->ChangeEmoji(emojiList::kaizuixiao);
    }
}
