// StairModelItem: one step skin in the collection screen's step-skin tab. It shows its
// picture, the score and the challenge level that win it and its gem price until the skin is
// owned, then the owned mark; a skin won in play gets its owned mark at once and a "grow back"
// animation the next time the tab opens (see StairModelItemList).
//
// At creation the entry finds its toggle (on its own object), its price image
// ("Bg/PriceImage") with the price text ("Bg/PriceImage/Text"), its owned mark
// ("Bg/GetImage") and the two condition texts ("Text (0)/ScoreText" the score, "Text (1)/
// ScoreText" the level), writes its numbers into them and listens to the toggle: every tap
// runs OnChanegItemClick, which buys the skin when the player has the gems and does nothing
// but click otherwise. If it is marked owned before it has found its objects (the step-skin
// store may mark it during creation), the look is applied once they are found.
//
// The picture (`pictureImage`, drawn by `paintPicture`) is painted on demand, the first time
// the list is opened (PaintPicture), since it costs a few milliseconds.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

class StairModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(StairModelItem)

    static constexpr float kBuyAnimTime = 0.8f;

    // ---- scene values -----------------------------------------------------------------
    int id = 0;                                       // the step skin's id
    int levelCondition = 0;                           // challenge levels shown as the way to win it
    int scoreCondition = 0;                           // score shown as the way to win it
    int coinCondition = 0;                            // gem price
    engine::Image* pictureImage = nullptr;            // where the skin's picture goes
    std::function<engine::SpritePtr()> paintPicture;  // paints it

    // ---- found at creation ------------------------------------------------------------
    engine::Toggle* _toggle = nullptr;
    engine::GameObject* priceImageObj = nullptr;  // "Bg/PriceImage"
    engine::GameObject* getImageObj = nullptr;    // "Bg/GetImage", the owned mark
    engine::Text* _coinTxt = nullptr;             // "Bg/PriceImage/Text"
    std::vector<engine::Text*> scoreTxtList;      // the score, then the level

    // ---- state ------------------------------------------------------------------------
    bool isGet = false;  // owned
    float time = 0;      // duration of the last owned-mark animation

    void Awake() override;
    void OnDestroy() override;

    // A tap on the entry: buys the skin if it is not owned and the gems reach its price.
    void OnChanegItemClick();
    // Owned look: price hidden, owned mark shown.
    void SetGetInfo();
    // The owned mark grows back from 1.5 times to its own scale over `value` seconds.
    void PlayGetModelAnim(float value);
    // Paints the picture if it is not painted yet; true when it painted it now.
    bool PaintPicture();

private:
    void ApplyGetLook();
    bool found = false;
    bool painted = false;
    engine::EventHandle toggleHandle = 0;
    engine::Vector3 getImageScale = engine::Vector3::one();  // the owned mark's own scale
};
