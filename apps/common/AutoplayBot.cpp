#include "apps/common/AutoplayBot.h"

#include <cmath>
#include <type_traits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/PlayerController.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/track/StepMoveAnim.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"
#include "platform/sdk/SdkStandIn.h"

namespace {

constexpr float kDt = engine::Time::kFixedStep;
// A carried object is shown by setting its local x and hidden 999 units to the side.
constexpr float kShownWithin = 100;

bool Shown(const engine::Transform* t) {
    return t && std::fabs(t->localPosition.x) < kShownWithin;
}

// What GetComponent<T> gives on `object`, from `found` while the object and its component
// list are those it was found on.
template <class T, class F>
T* Cached(F& found, const engine::GameObject* object) {
    if (!object) return nullptr;
    if (found.object != object || found.stamp != object->componentsStamp()) {
        found.object = object;
        found.stamp = object->componentsStamp();
        found.component = object->GetComponent<std::remove_const_t<T>>();
    }
    return found.component;
}

}  // namespace

PlayerController* AutoplayBot::Controller() {
    PlayerInfo* info = PlayerInfo::Instance();
    return info ? Cached<PlayerController>(controller, info->gameObject()) : nullptr;
}

const engine::BoxCollider* AutoplayBot::BoxOf(const engine::Transform* t, Part part) {
    return Cached<const engine::BoxCollider>(boxes[part], t->gameObject());
}

bool AutoplayBot::SpanX(const engine::Transform* t, Part part, float shift, float& lo, float& hi) {
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    const engine::BoxCollider* box = BoxOf(t, part);
    if (!box || !box->enabled) return false;
    const float centre = t->TransformPoint(box->center).x + shift;
    const float half = 0.5f * std::fabs(box->size.x * t->lossyScale().x);
    if (half <= 0) return false;
    lo = centre - half;
    hi = centre + half;
    return true;
}

bool AutoplayBot::CarriedAt(const engine::Transform* t, Part part, float shift, float& x) {
    float lo = 0, hi = 0;
    if (!Shown(t) || !SpanX(t, part, shift, lo, hi)) return false;
    x = 0.5f * (lo + hi);
    return true;
}

void AutoplayBot::Fill(engine::InputFrame& input) {
    GameManager* gm = GameManager::Instance();
    if (gm != seenGm) {
        // A new scene: whatever the old one had under the finger is gone.
        seenGm = gm;
        seenState = gm->gameState;
        stateFrames = 0;
        fingerDown = false;
        aimed = false;
        residual = 0;
        tapDown = false;
        pending = tapped = EndButton::None;
        pressableFrames = 0;
        calendar.Reset();
        FindButtons();
    }
    if (tapDown) {
        // The tap's second half: the click comes as the finger lifts.
        input.Pointer(engine::PointerEvent::Kind::Up, kTapFingerId, tapPos);
        tapDown = false;
    }
    const GameState state = gm->gameState;
    if (state != seenState) {
        seenState = state;
        stateFrames = 0;
    } else {
        ++stateFrames;
    }

    if (platform::sdk::AdCardOverlay* card = platform::sdk::Cards(); card && card->CardUp()) {
        // The screen under the card is looked at afresh once the card is gone.
        stateFrames = 0;
        seenCount = 0;
        skillLanding = -1;
        WatchCard(input, *card);
        return;
    }
    cardDoneFrames = 0;
    if (state == GameState::Play) {
        Steer(input, gm);
        return;
    }
    Lift(input);
    targetStep = nullptr;
    seenCount = 0;
    skillLanding = -1;
    if (state == GameState::Stop || state == GameState::StageClear) {
        EndScreens(input);
    } else {
        pending = tapped = EndButton::None;
        pressableFrames = 0;
        giveUpVideo = false;
        if (state == GameState::Start && calendar.Fill(input)) {
            stateFrames = 0;  // the start button waits until the sign-in's screens are gone
            return;
        }
        PressButtons(state);
    }
}

void AutoplayBot::PressButtons(GameState state) {
    switch (state) {
        case GameState::Start:
        case GameState::Revive:
            // The start screen (or, after a revive, the play screen's start button). Waiting
            // also lets the state's set-up run first, on the first frame it is broadcast.
            if (stateFrames == kButtonDelay) {
                if (PlayerController* pc = Controller()) {
                    if (state == GameState::Start) ++runsStarted;
                    pc->OnStartGameButtonClick();
                }
            }
            break;
        case GameState::Guid:
            if (stateFrames == kButtonDelay) {
                if (PlayerController* pc = Controller()) pc->OnGuidButtonClick();
            }
            break;
        case GameState::GDPR:
        case GameState::Play:
        case GameState::Stop:
        case GameState::StageClear:
            break;
    }
}

void AutoplayBot::FindButtons() {
    using namespace EndScreensBuilder;
    const char* paths[] = {nullptr,          kAgainButton,        kReviveButton,
                           kReviveDecline,   kSecondReviveButton, kSecondReviveDecline,
                           kLevelStartButton};
    engine::GameObject* canvas = engine::GameObject::Find("UI/Canvas");
    for (int i = 0; i < 7; ++i) {
        engine::Transform* t = canvas && paths[i] ? canvas->transform()->Find(paths[i]) : nullptr;
        buttons[i] = t ? t->gameObject() : nullptr;
    }
}

AutoplayBot::EndButton AutoplayBot::WantedButton() const {
    const bool watch =
        !giveUpVideo && (options.offers == Offers::Watch ||
                         (options.offers == Offers::Alternate && runsStarted % 2 == 1));
    if (const AgainPanel* p = AgainPanel::Instance(); p && p->IsShowing()) return EndButton::Again;
    if (const AdvertisementPanel* p = AdvertisementPanel::Instance(); p && p->IsShowing())
        return watch ? EndButton::Revive : EndButton::Decline;
    if (const BuyRevivePanel* p = BuyRevivePanel::Instance(); p && p->IsShowing())
        return watch ? EndButton::SecondRevive : EndButton::SecondDecline;
    if (const ChallengeAgainPanel* p = ChallengeAgainPanel::Instance(); p && p->IsShowing())
        return EndButton::LevelStart;
    return EndButton::None;
}

void AutoplayBot::EndScreens(engine::InputFrame& input) {
    if (tapDown) return;  // lifted on the next frame
    const EndButton want = WantedButton();
    if (want != pending) {
        pending = want;
        pressableFrames = 0;
    }
    if (want == EndButton::None) {
        tapped = EndButton::None;
        return;
    }
    if (want == tapped) {
        // Its screen is still up: a closing, or a video playing.
        if ((want == EndButton::Revive || want == EndButton::SecondRevive) &&
            ++tappedFrames >= kVideoPatience)
            giveUpVideo = true;
        return;
    }
    engine::GameObject* button = buttons[static_cast<int>(want)];
    engine::EventSystem* events = engine::EventSystem::current();
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !events) return;
    const engine::Vector2 at = rect->ScreenCenter();
    // Only what a finger there would press: hidden, parked or covered buttons wait.
    if (events->PressTargetAt(at) != button) {
        pressableFrames = 0;
        return;
    }
    if (++pressableFrames < kScreenDelay) return;
    tapPos = at;
    input.Pointer(engine::PointerEvent::Kind::Down, kTapFingerId, tapPos);
    tapDown = true;
    tapped = want;
    tappedFrames = 0;
    pressableFrames = 0;
    switch (want) {
        case EndButton::Again:
            ++againPressed;
            break;
        case EndButton::Revive:
        case EndButton::SecondRevive:
            ++revivesWatched;
            break;
        case EndButton::Decline:
        case EndButton::SecondDecline:
            ++revivesDeclined;
            break;
        case EndButton::LevelStart:
            ++levelScreensLeft;
            break;
        case EndButton::None:
            break;
    }
}

void AutoplayBot::WatchCard(engine::InputFrame& input, platform::sdk::AdCardOverlay& card) {
    Lift(input);
    targetStep = nullptr;
    pending = tapped = EndButton::None;
    pressableFrames = 0;
    if (tapDown) return;  // lifted on the next frame
    if (card.SecondsLeft() > 0) {
        cardDoneFrames = 0;
        return;
    }
    if (++cardDoneFrames < kButtonDelay) return;
    cardDoneFrames = 0;
    const engine::Rect close = card.CloseButton(
        {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
    tapPos = {close.x + close.width / 2, close.y + close.height / 2};
    input.Pointer(engine::PointerEvent::Kind::Down, kTapFingerId, tapPos);
    tapDown = true;
    ++cardsClosed;
}

void AutoplayBot::Lift(engine::InputFrame& input) {
    if (!fingerDown) return;
    input.Pointer(engine::PointerEvent::Kind::Up, kFingerId, fingerPos);
    fingerDown = false;
    aimed = false;
}

void AutoplayBot::Steer(engine::InputFrame& input, GameManager* gm) {
    PlayerController* pc = Controller();
    const engine::Camera* camera = engine::Camera::main();
    PlayerInfo* info = PlayerInfo::Instance();
    if (!pc || !camera || !info || !StepList::Instance()) return;
    const float width = static_cast<float>(engine::Screen::width);

    const engine::Vector3 player = pc->transform()->position();
    if (aimed) residual = player.x - lastAim;
    aimed = false;

    // The coming landing: when, where along the track, on which step, and where it will be.
    const int frames = FramesToLanding(gm);
    const float landZ = player.z + gm->movePos * gm->Speed() * kDt * static_cast<float>(frames);
    StepController* step = StepNear(landZ);
    targetStep = step;
    if (!step) return;
    const float shift = GlideAhead(step, gm, frames) - step->_transform->localPosition.x;
    const int landing = info->StepNum() + 1;
    if (options.missEvery > 0 && landing % options.missEvery == 0) {
        const float middle = step->Pos().x + shift;
        targetX = middle + (middle >= 0 ? -kMissOffset : kMissOffset);
        if (landing != lastLandingCounted) {
            lastLandingCounted = landing;
            ++missesAimed;
        }
    } else if (options.skill.Active()) {
        targetX = Skilled(BestX(step, shift), step->Pos().x + shift, landing, gm->Speed());
    } else {
        targetX = BestX(step, shift);
    }

    if (!fingerDown) {
        // A new grip; this frame only takes the reference. It goes down on the side away from
        // where the player has to go, so that the whole screen is left for the drag.
        fingerPos = {(0.5f + kGripOffset * static_cast<float>(gripSide)) * width, kFingerRow};
        gripSide = 0;
        input.Pointer(engine::PointerEvent::Kind::Down, kFingerId, fingerPos);
        fingerDown = true;
        residual = 0;
        return;
    }

    // The finger's world x at depth 10 is affine in its screen x along a row.
    const float aim = targetX - residual;
    const float wanted = (aim - pc->disX) / PlayerController::kDragScale;
    const float x0 = camera->ScreenToWorldPoint({0, kFingerRow, PlayerController::kDragDepth}).x;
    const float x1 =
        camera->ScreenToWorldPoint({width, kFingerRow, PlayerController::kDragDepth}).x;
    if (!(std::fabs(x1 - x0) > 1e-6f)) return;
    const float sx = (wanted - x0) / (x1 - x0) * width;
    if (!(sx >= kEdge && sx <= width - kEdge)) {
        // Out of reach from this grip: down again next frame on the far side.
        gripSide = sx < kEdge ? 1 : -1;
        Lift(input);
        return;
    }
    if (sx != fingerPos.x) {
        fingerPos.x = sx;
        input.Pointer(engine::PointerEvent::Kind::Move, kFingerId, fingerPos);
    }
    aimed = true;
    lastAim = aim;
}

float AutoplayBot::Uniform() {
    // 24 bits of the generator's word: the same numbers with every standard library.
    return static_cast<float>(skillRandom() >> 8) * (1.0f / 16777216.0f);
}

float AutoplayBot::Skilled(float best, float middle, int landing, float speed) {
    const Skill& skill = options.skill;
    if (landing != skillLanding) {
        // A new landing: is it a wrong move, and how far off is the aim this time.
        skillLanding = landing;
        const float pace = speed > 0 ? speed : 0;
        skillWrong = skill.wrongMove > 0 && Uniform() < skill.wrongMove * pace;
        if (skillWrong) ++wrongMoves;
        skillError = 0;
        if (skill.noise > 0) {
            // Box-Muller, from two draws of our own.
            const float u1 = 1.0f - Uniform();  // (0, 1]
            const float u2 = Uniform();
            skillError =
                pace * skill.noise * std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
        }
    }
    const float want =
        skillWrong ? middle + (middle >= 0 ? -kMissOffset : kMissOffset) : best + skillError;
    constexpr int kKept = kMaxReaction + 1;
    seenTargets[seenNext] = want;
    seenNext = (seenNext + 1) % kKept;
    if (seenCount < kKept) ++seenCount;
    const int delay = skill.reactionFrames < 0              ? 0
                      : skill.reactionFrames > kMaxReaction ? kMaxReaction
                                                            : skill.reactionFrames;
    const int back = delay < seenCount - 1 ? delay : seenCount - 1;
    return seenTargets[(seenNext - 1 - back + 2 * kKept) % kKept];
}

int AutoplayBot::FramesToLanding(const GameManager* gm) const {
    constexpr int kFar = 600;  // no bounce under way: nothing to predict a glide for
    const SphereAnim* ball = SphereAnim::Instance();
    if (!ball || !ball->_jumpAnimator) return kFar;
    const engine::AnimationClip* clip = ball->_jumpAnimator->currentClip();
    const float length = clip ? clip->length() : 1.0f;
    // The Play frame sets the bounce's speed to the game speed before the animators run.
    const float perFrame = gm->Speed() * kDt / (length > 0 ? length : 1.0f);
    if (!(perFrame > 0)) return kFar;
    const float left = 1.0f - ball->_jumpAnimator->normalizedTime();
    const int frames = static_cast<int>(std::ceil(left / perFrame - 1e-4f));
    return frames < 1 ? 1 : (frames > kFar ? kFar : frames);
}

StepController* AutoplayBot::StepNear(float z) {
    StepController* best = nullptr;
    float bestDistance = 0;
    for (StepController* s : StepList::Instance()->stepList) {
        if (!s) continue;
        const float d = std::fabs(s->Pos().z - z);
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

float AutoplayBot::GlideAhead(const StepController* step, const GameManager* gm, int frames) {
    float x = step->_transform->localPosition.x;
    const StepMoveAnim* glide = step->stepMoveAnim;
    if (!glide || !glide->isMove) return x;
    // StepMoveAnim's own rule, frame by frame: move, then turn on the bound the frame began at.
    const GameStage& stage = gm->nowGameStage;
    bool left = glide->isLeft;
    for (int i = 0; i < frames; ++i) {
        const float x0 = x;
        x += kDt * stage.stepMove_V * (left ? -1.0f : 1.0f);
        if (x0 >= stage.stepMove_D) left = true;
        if (x0 <= -stage.stepMove_D) left = false;
    }
    return x;
}

float AutoplayBot::BestX(const StepController* step, float shift) {
    float x = 0;
    // What pays, best first: the flag ends a level; a combo point pays combo + 1 and raises
    // the combo (the body of a combo step would break it); a gem pays a gem besides its
    // points; a colour point re-skins the track.
    if (CarriedAt(step->flagPos, Flag, shift, x)) return x;
    if (CarriedAt(step->comboPointPos, ComboPoint, shift, x)) return x;
    if (CarriedAt(step->jewelPos, Jewel, shift, x)) return x;
    if (CarriedAt(step->colorPointPos, ColorPoint, shift, x)) return x;

    float lo = 0, hi = 0;
    if (!SpanX(step->modelTransform, Model, shift, lo, hi)) return step->Pos().x + shift;
    float trapLo = 0, trapHi = 0;
    if (!Shown(step->trapPos) || !SpanX(step->trapPos, Trap, shift, trapLo, trapHi))
        return 0.5f * (lo + hi);
    // The widest part of the step clear of the trap.
    const float leftLo = lo, leftHi = std::fmin(hi, trapLo - kTrapMargin);
    const float rightLo = std::fmax(lo, trapHi + kTrapMargin), rightHi = hi;
    const float leftWidth = leftHi - leftLo, rightWidth = rightHi - rightLo;
    if (leftWidth <= 0 && rightWidth <= 0) {
        // No clear room at all (not on the shipped layouts): the edge farthest from the trap.
        const float trapMiddle = 0.5f * (trapLo + trapHi);
        return trapMiddle - lo > hi - trapMiddle ? lo : hi;
    }
    return leftWidth >= rightWidth ? 0.5f * (leftLo + leftHi) : 0.5f * (rightLo + rightHi);
}
