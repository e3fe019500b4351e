// UnLockPanel: the unlock dialog, opened by a ball entry whose price is above the gems owned.
// It shows the ball's icon, the gems owned ("Bg/Text") against the price ("Bg/Text/CoinText",
// "/" and the price) and offers 100 gems for a rewarded video; the gems shown follow the
// profile while it is open, so a video's gems show at once. The player then taps the ball
// again to buy it. Opened and closed by direct calls of Show() and Hide(); closing hands the
// focus back to the collection.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameTypes.h"
#include "game/ui/PanelBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UnLockPanel : public PanelBase<UnLockPanel> {
public:
    BALLHOP_COMPONENT(UnLockPanel)

    static constexpr int kVideoGems = 100;

    engine::Text* txt = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Image* icoImage = nullptr;
    int mainID = 0, subID = 0;
    engine::GameObject* ico = nullptr;

    void Show() override;
    void Hide() override;
    void UpdateModelInfo(int mainId, int subId, engine::GameObject* ICO,
                         const engine::SpritePtr& sprite, const std::string& coinValue);
    void PlayerInfoUpDateEvent(PlayerInfoType infoType);
    void OnWatchButtonClick();
    void OnCloseButtonClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle handle = 0;
};
