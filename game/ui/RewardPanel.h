// RewardPanel: the reward card that shows gems just granted, with a button to double them by
// watching a rewarded video. Two cards, one shown at a time; each pops in and plays the bar's
// gem effect when it has landed, and can be doubled once (its button greys out at once, before
// the video's result; the video's reward pays the card's gems once more).
//   "Bg1"  the daily sign-in's card (opened by the calendar only while the gems video is
//          loaded): the day and its gems; opening it credits the gems and records the day.
//   "Bg2"  the timed gift's card (opened by the start screen's gift button): the gems are
//          credited as it opens; its double button shows only while the gems video is loaded.
//
// Showing it only moves it into view: the focus stays with the screen beneath.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class RewardPanel : public PanelBase<RewardPanel> {
public:
    BALLHOP_COMPONENT(RewardPanel)

    static constexpr float kPopTime = 1;

    engine::GameObject* bg1 = nullptr;  // the sign-in card
    engine::GameObject* bg2 = nullptr;  // the gift card
    engine::Button* doubleButton1 = nullptr;
    engine::Button* doubleButton2 = nullptr;
    engine::Image* doubleImage1 = nullptr;
    engine::Image* doubleImage2 = nullptr;
    engine::Text* dayText1 = nullptr;
    engine::Text* coinText1 = nullptr;
    engine::Text* coinText2 = nullptr;
    engine::Color showColor{1, 1, 1, 1};
    engine::Color hideColor{0.54509807f, 0.54509807f, 0.54509807f, 1};
    int coinNum = 50;

    void Show() override { _transform->localPosition = _startPos; }

    // The sign-in card for day `day` (its text, "1" to "7") and `coin` gems.
    void ShowBg1(const std::string& day, int coin);
    void OnDoubleCoinButtonClick1();
    // The gift card for `coin` gems.
    void ShowBg2(int coin);
    void OnDoubleCoinButtonClick2();
    void OnCloseButtonClick() { Hide(); }
    // The card's pop has landed.
    void Bg1AnimEnd();

    void Start() override;
};
