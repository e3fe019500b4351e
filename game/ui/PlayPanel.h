// PlayPanel: the overlay during a run. In endless mode it shows the current score; in
// challenge mode a progress bar from the current level number to the next, filled by the
// steps landed. In both modes each growth of the combo pops the counter "X n" at one of
// several places, and a start button shows whenever the panel opens while the game is not
// playing yet (after a revive), to resume play through the steering's start handler.
//
// It hears UIStateEvent like the other screens but keeps no isShow flag: every raise of
// PlayPanel runs the show work again (and clears a running combo counter), every other raise
// hides it at once. Profile announcements refresh the score and, in challenge mode, move the
// bar to the current step count whatever their type.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/ui/PanelBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class PlayPanel : public PanelBase<PlayPanel> {
public:
    BALLHOP_COMPONENT(PlayPanel)

    static constexpr const char* kNowScorePath = "NowScoreText";
    static constexpr const char* kStartButtonPath = "StartButton";
    static constexpr const char* kSliderPath = "Slider";
    static constexpr const char* kCurrentTextPath = "Slider/CurrentText";
    static constexpr const char* kNextTextPath = "Slider/NextText";
    static constexpr const char* kComboPath = "ComboEffect";
    static constexpr const char* kComboTextPath = "ComboEffect/ComboText";

    // The combo counter's pop: from 1.5 times its size to full size with an overshoot, then
    // away to nothing.
    static constexpr float kComboPopScale = 1.5f;
    static constexpr float kComboPopTime = 0.3f;
    static constexpr float kComboAwayTime = 0.5f;
    // The progress bar holds the level's steps and 19 more.
    static constexpr int kSliderExtraSteps = 19;

    // ---- scene values --------------------------------------------------------------------
    // Places the combo counter may appear: each gives an anchored position and a rotation.
    std::vector<engine::RectTransform*> comboPosList;

    // ---- found when the scene starts -------------------------------------------------------
    engine::Text* nowScoreTxt = nullptr;
    engine::GameObject* nowScoreObj = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::Slider* m_Slider = nullptr;
    engine::Text* currentTxt = nullptr;
    engine::Text* nextTxt = nullptr;
    engine::RectTransform* comboPos = nullptr;
    engine::GameObject* comboObj = nullptr;
    engine::Text* comboTxt = nullptr;

    void UIStateEvent(UIPanelType panelType);
    void PlayerInfoUpDateEvent(PlayerInfoType infoType);
    // Called by the profile's combo setter with the decimal text of the count to show.
    void PlayComboEffect(const std::string& value);
    // Completion of the pop: the counter shrinks away.
    void ComboEffectAnimEnd();

    // The combo counter's text now ("" before the scene has started).
    const std::string& ComboText() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void NormalType();
    void ChallengeType();

    engine::EventHandle uiHandle = 0;
    engine::EventHandle infoHandle = 0;
    bool subscribed = false;
};
