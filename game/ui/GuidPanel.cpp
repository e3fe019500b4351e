// GuidPanel: the tutorial's looping demonstration and its reset (see the header).
#include "game/ui/GuidPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/StepImageItem.h"

using engine::GameObject;

void GuidPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::GuidPanel;
}

void GuidPanel::Start() {
    m_UIPanelType = UIPanelType::GuidPanel;
    playerImageObj = engine::FindChildOrWarn(*this, kPlayerImagePath);
    playerImagePos =
        playerImageObj ? playerImageObj->GetComponent<engine::RectTransform>() : nullptr;
    tapImageObj = engine::FindChildOrWarn(*this, kTapImagePath);
    tapImagePos = tapImageObj ? tapImageObj->GetComponent<engine::RectTransform>() : nullptr;
    for (GameObject* popup : scoreObjList)
        if (popup) popup->SetActive(false);
    if (stepImageItemList.empty())
        engine::Log::Warning("GuidPanel: no pictured steps; the demonstration stands still");
    // The demonstration rests on step 0 with its highlight on, matching index 0; the first hop
    // therefore goes to step 1.
    currentStepItem = Step(0);
    if (currentStepItem) currentStepItem->ChangeBg(true);
    // Joined last, so that a show request finds the images and steps already looked up.
    ListeningPanel::Start();
}

void GuidPanel::OnShowRequested() {
    Show();
    // The same demonstration in both modes.
    PlayTapImageMoveAnim();
}

// Besides hiding, this must stop the loop, which otherwise keeps scheduling its own next hop.
void GuidPanel::OnHideRequested() {
    Hide();
    StopTapImageMoveAnim();
}

// Gives null for an index out of range; an entry in the list may be null as well, so callers check
// the result.
StepImageItem* GuidPanel::Step(int i) const {
    if (i < 0 || i >= static_cast<int>(stepImageItemList.size())) return nullptr;
    return stepImageItemList[i];
}

// Plays one hop. PlayerImageMoveAnimEnd calls it again, which makes the loop. The isPlayAnim guard
// keeps a repeated show request from starting a second chain beside the running one.
void GuidPanel::PlayTapImageMoveAnim() {
    if (isPlayAnim || stepImageItemList.empty() || !playerImageObj) return;
    // Wraps round: with 4 steps the index runs 1, 2, 3, 0, 1.
    index = (index + 1) % static_cast<int>(stepImageItemList.size());
    isPlayAnim = true;
    StepImageItem* target = Step(index);
    const engine::Vector2 to = target ? target->GetRectPos() : engine::Vector2{};
    // The tap image follows in x only and keeps its height. It shares the player image's time and
    // delay so that the two travel together, but has no callbacks: the player image alone drives
    // the loop.
    if (tapImageObj)
        engine::Tween::MoveTo(tapImageObj, {.x = to.x,
                                            .time = animTime,
                                            .delay = animDelay,
                                            .ease = engine::Ease::Linear,
                                            .isLocal = true});
    engine::Tween::MoveTo(playerImageObj, {.x = to.x,
                                           .y = to.y,
                                           .time = animTime,
                                           .delay = animDelay,
                                           .ease = engine::Ease::Linear,
                                           .isLocal = true,
                                           .onComplete = [this] { PlayerImageMoveAnimEnd(); },
                                           .onStart = [this] { PlayerImageMoveAnimStart(); }});
}

// currentStepItem is still the step being left, as it changes only on arrival.
void GuidPanel::PlayerImageMoveAnimStart() {
    if (currentStepItem) currentStepItem->ChangeBg(false);
}

void GuidPanel::PlayerImageMoveAnimEnd() {
    // Must be cleared before the call at the end of this method, or the guard there would return
    // and the loop would stop after one hop.
    isPlayAnim = false;
    currentStepItem = Step(index);
    if (currentStepItem) currentStepItem->ChangeBg(true);
    // Returning to step 0 scores nothing: with 3 steps, popups appear on arrival at steps 1 and 2
    // only.
    if (index != 0 && !scoreObjList.empty()) {
        scoreIndex %= static_cast<int>(scoreObjList.size());
        if (GameObject* popup = scoreObjList[scoreIndex]) {
            // The popup appears at kScorePopScale and settles to its normal size. scoreIndex stays
            // put until ScoreAnimEnd, which uses it to find the popup to hide.
            popup->SetActive(true);
            popup->transform()->localScale = {kScorePopScale, kScorePopScale, kScorePopScale};
            engine::Tween::ScaleTo(popup, {.scale = engine::Vector3{1, 1, 1},
                                           .time = kScorePopTime,
                                           .isLocal = true,
                                           .onComplete = [this] { ScoreAnimEnd(); }});
        }
    }
    // The next hop is scheduled right away and does not wait for the popup to finish.
    PlayTapImageMoveAnim();
}

void GuidPanel::ScoreAnimEnd() {
    if (scoreObjList.empty()) return;
    if (GameObject* popup = scoreObjList[scoreIndex % scoreObjList.size()]) popup->SetActive(false);
    // Moves on to the next popup and wraps: with 2 popups the index goes 0, 1, 0.
    scoreIndex = (scoreIndex + 1) % static_cast<int>(scoreObjList.size());
}

// Returns everything to the resting state that Start set up, so the next showing begins at step 0
// however far the last one got.
void GuidPanel::StopTapImageMoveAnim() {
    isPlayAnim = false;
    // The tweens are stopped before the images are placed below; a live one would move them off
    // again.
    if (playerImageObj) engine::Tween::Stop(playerImageObj);
    if (tapImageObj) engine::Tween::Stop(tapImageObj);
    // All highlights are cleared because a stop may fall between two steps; only the first is lit
    // again afterwards.
    for (StepImageItem* step : stepImageItemList)
        if (step) step->ChangeBg(false);
    index = 0;
    scoreIndex = 0;
    currentStepItem = Step(0);
    const engine::Vector2 first =
        currentStepItem ? currentStepItem->GetRectPos() : engine::Vector2{};
    if (currentStepItem) currentStepItem->ChangeBg(true);
    if (playerImageObj) {
        // A reference, so the writes move the image itself; z is left as it was.
        engine::Vector3& at = playerImageObj->transform()->localPosition;
        at.x = first.x;
        at.y = first.y;
    }
    if (tapImageObj) tapImageObj->transform()->localPosition.x = first.x;
    for (GameObject* popup : scoreObjList) {
        if (!popup) continue;
        // Stopping the tween also keeps ScoreAnimEnd from running later and advancing the
        // scoreIndex that was just reset.
        engine::Tween::Stop(popup);
        popup->SetActive(false);
    }
}
