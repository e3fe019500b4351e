// CommonPanel: the currency bar, on screen over every screen for as long as the scene runs. It
// shows the gem count (following every Coin announcement of the profile), opens the shop from
// its add-gems button, and plays its gem effect whenever gems are granted: the sparkle and the
// gem icon's animations restart from their beginning and the gem burst of DiamondEffect2
// shows for a second (a request while the burst shows is dropped there).
//
// Showing and hiding it only moves it; it never changes the focus.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
class DiamondEffect2;

class CommonPanel : public PanelBase<CommonPanel> {
public:
    BALLHOP_COMPONENT(CommonPanel)

    static constexpr const char* kJewelTextPath = "Jewel/Bg/JewelText";
    static constexpr const char* kStarPath = "Jewel/Bg/StarImage";
    static constexpr const char* kDiamondPath = "Jewel/Bg/DiamondImage";
    static constexpr const char* kAddButtonPath = "Jewel/Bg/AddJewelButton";
    static constexpr const char* kEffectName = "DiamondEffect2";

    engine::Text* jewelText = nullptr;
    engine::Animator* starAnim = nullptr;
    engine::Animator* diamondAnim = nullptr;
    DiamondEffect2* diamondEffect2 = nullptr;
    engine::GameObject* addDiamondButton = nullptr;

    void Show() override { _transform->localPosition = _startPos; }
    void Hide() override { _transform->localPosition = _endPos; }

    void PlayDiamondEffect();
    void OnAddJewelButtonClick();
    void PlayerInfoUpDateEvent(PlayerInfoType infoType);

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle infoHandle = 0;
};
