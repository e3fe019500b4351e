// ModelItem: one ball of the collection. Its entry shows the ball (its copy in the group's
// icon grid, ico, with the copy's face, emoji), a background that is full while the ball is
// owned and half see-through while not, the price tag ("PriceImage", its "Text") while not
// owned, and the highlight ("Choose") while it is the playing ball.
//
// A tap (OnChanegModelClick) chooses an owned ball; buys one the player has the gems for
// (the show-model dialog then presents it); opens the unlock dialog when the gems are short;
// and does nothing for a ball of the daily sign-in (isSignSphere) or one without a model.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/ball/EmojiCtrl.h"
#include "game/profile/PlayerModelInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(ModelItem)

    static constexpr float kNotOwnedAlpha = 0.5f;

    // ---- scene values ----------------------------------------------------------------------
    bool isSignSphere = false;  // won by the daily sign-in only
    int modelCoin = 0;          // price in gems
    PlayerModelInfo modelInfo;
    engine::GameObject* ico = nullptr;  // the ball's copy in the group's icon grid
    EmojiCtrl* emoji = nullptr;         // the face on ico
    engine::SpritePtr m_sprite;         // the ball's icon: its cell of the grid's texture

    // ---- found when the scene starts -------------------------------------------------------
    engine::Button* _toggle = nullptr;
    engine::Image* _bg = nullptr;
    engine::Image* _choose = nullptr;
    engine::GameObject* buyICO = nullptr;
    engine::Text* coinText = nullptr;
    bool chosen = false;  // the playing ball

    engine::Image* Bg() const { return _bg; }
    engine::GameObject* BuyICO() const { return buyICO; }
    engine::GameObject* ICO() const { return ico; }
    EmojiCtrl* Emoji() const { return emoji; }
    const engine::SpritePtr& M_Sprite() const { return m_sprite; }

    void OnChanegModelClick();
    // Makes this ball the playing ball.
    void SelectModel();
    // The owned look (full background, no price) or the not-owned one.
    void ShowOwned(bool owned);
    // No highlight (white, clear), or the highlight in a colour.
    void SetChooseImage();
    void SetChooseImage(const engine::Color& color);
    void SetEmoji();
    void SetEmoji(emojiList emojiType, int value);

    // The analytics event of buying this ball beyond "0061 Get A Ball"; empty for none.
    static std::string PurchaseEvent(int mainId, int subId);

    void Start() override;
};
