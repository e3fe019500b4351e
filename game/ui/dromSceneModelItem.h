// dromSceneModelItem: one scene theme in the collection screen's scene tab. It shows a buy
// button and the gem price until the theme is owned. A theme owned at start simply hides
// both (SetGetInfo); a theme bought or won plays its "sold" animation instead: the buy
// button and the price grow to 1.5 times over the given time and then shrink to nothing
// over the same time (GetModelAnimEnd).
//
// At creation the entry finds the buy button ("BuyButton"), the price image
// ("ItemImage/PriceImage") with its text ("ItemImage/PriceImage/Text") and the condition
// texts ("TextList/Text (0)/ScoreText" the score, "TextList/Text (1)/Text" the level), writes
// its numbers into them and listens to the buy button: a click runs OnBuyButtonClick, which
// buys the theme when the player has the gems. If it is marked owned before it has found its
// objects, the look is applied once they are found.
//
// The picture (`pictureImage`, drawn by `paintPicture`) is painted on demand, the first time
// the list is opened (PaintPicture).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class dromSceneModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(dromSceneModelItem)

    // ---- scene values -----------------------------------------------------------------
    int id = 0;                                       // the theme's id
    int scoreCondition = 0;                           // score shown as the way to win it
    int coinCondition = 0;                            // gem price
    int levelCondition = 0;                           // challenge levels shown as the way to win it
    engine::Image* pictureImage = nullptr;            // where the theme's picture goes
    std::function<engine::SpritePtr()> paintPicture;  // paints it

    static constexpr float kBuyAnimTime = 0.3f;

    // ---- found at creation ------------------------------------------------------------
    engine::GameObject* buyButton = nullptr;      // "BuyButton"
    engine::GameObject* priceImageObj = nullptr;  // "ItemImage/PriceImage"
    engine::Text* coinTxt = nullptr;              // "ItemImage/PriceImage/Text"
    engine::Text* scoreTxt = nullptr;             // "TextList/Text (0)/ScoreText"
    engine::Text* levelTxt = nullptr;             // "TextList/Text (1)/Text"

    // ---- state ------------------------------------------------------------------------
    bool isGet = false;  // owned
    float time = 0;      // duration of the buy-button animation

    void Awake() override;
    void OnDestroy() override;

    // The buy button: buys the theme if it is not owned and the gems reach its price.
    void OnBuyButtonClick();
    // Paints the picture if it is not painted yet; true when it painted it now.
    bool PaintPicture();

    // Owned look without animation: buy button and price hidden.
    void SetGetInfo();
    // Owned, with the sold animation: both grow to 1.5 over `value` seconds, then
    // GetModelAnimEnd.
    void PlayGetModelAnim(float value);
    // Second half of the sold animation: both shrink to nothing over `time`.
    void GetModelAnimEnd();

private:
    engine::Routine GrowThenShrink(float value);
    engine::Routine ScaleBoth(engine::Vector3 to, float seconds);
    void ApplyGetLook();
    bool found = false;
    bool painted = false;
    engine::Button* button = nullptr;
    engine::EventHandle clickHandle = 0;
};
