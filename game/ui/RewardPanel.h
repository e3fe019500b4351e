// RewardPanel: the reward card that shows gems just granted, with a button to double them by
// watching a rewarded video. "Bg2" is the timed gift's card (opened by the start screen's
// gift button): the gems are credited as it opens, it pops in, and the bar's gem effect plays
// when it has landed. Its double button shows only while the gems video is loaded; a card can
// be doubled once (the button greys out at once, before the video's result). "Bg1" is the
// daily sign-in's card.
//
// Showing it only moves it into view: the focus stays with the screen beneath.
#pragma once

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

    // The gift card for `coin` gems.
    void ShowBg2(int coin);
    void OnDoubleCoinButtonClick2();
    void OnCloseButtonClick() { Hide(); }
    // The card's pop has landed.
    void Bg1AnimEnd();

    void Start() override;
};
