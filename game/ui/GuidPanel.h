// GuidPanel: the tutorial overlay shown before the player's very first run of each mode. It
// plays a looping demonstration: the pictured ball hops from one pictured step to the next,
// the finger slides sideways beneath it to the same x, each step lights up while the ball
// stands on it and a score popup pops on each landing (not when the ball wraps round to the
// first step). The overlay stays until the player presses its button, bound to the steering's
// tutorial handler, which sets Play and raises PlayPanel; that raise hides the overlay and
// resets the demonstration to the first step.
//
// One hop: after animDelay the finger and the ball move, linearly, for animTime to the next
// step's anchored position (the finger along x only); the hop's start takes the highlight off
// the step being left, its end lights the new step, pops the next popup and starts the next
// hop. Popups are used in turn, wrapping round independently of the steps.
//
// The ball and the finger are moved through their local positions, so the pictured steps, the
// ball and the finger share one parent ("Bg2") and the same anchors, and the ball and finger
// keep a zero anchored x and y offset along the moved axes.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/ui/PanelBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class StepImageItem;

class GuidPanel : public ListeningPanel<GuidPanel> {
public:
    BALLHOP_COMPONENT(GuidPanel)

    static constexpr const char* kPlayerImagePath = "Bg2/PlayerImage";
    static constexpr const char* kTapImagePath = "Bg2/TapImage";

    // The popup's pop on a landing.
    static constexpr float kScorePopScale = 1.5f;
    static constexpr float kScorePopTime = 0.5f;

    // ---- scene values --------------------------------------------------------------------
    std::vector<StepImageItem*> stepImageItemList;  // the pictured steps in hop order
    std::vector<engine::GameObject*> scoreObjList;  // the score popups, used in turn
    float animTime = 0.5f;                          // a hop's travel, seconds
    float animDelay = 0.5f;                         // the pause before each hop, seconds

    // ---- found when the scene starts -------------------------------------------------------
    engine::GameObject* playerImageObj = nullptr;
    engine::RectTransform* playerImagePos = nullptr;
    engine::GameObject* tapImageObj = nullptr;
    engine::RectTransform* tapImagePos = nullptr;

    StepImageItem* currentStepItem = nullptr;  // the step the ball stands on
    int index = 0;                             // the step being hopped to
    int scoreIndex = 0;                        // the next popup
    bool isPlayAnim = false;                   // a hop is running

    // Starts the next hop (nothing while one runs).
    void PlayTapImageMoveAnim();
    // Stops the demonstration and puts everything back on the first step.
    void StopTapImageMoveAnim();
    void PlayerImageMoveAnimStart();
    void PlayerImageMoveAnimEnd();
    void ScoreAnimEnd();

    void Awake() override;
    void Start() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    StepImageItem* Step(int i) const;
};
