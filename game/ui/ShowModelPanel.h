// ShowModelPanel: presents a ball just obtained. The show-model camera (Camera2Controller)
// films a copy of the playing ball on its stage, turning, with a happy face, and the dialog
// shows that picture large over two slowly turning rays ("Bg/Bg (0)", "Bg/Bg (1)", whose
// animators run only while it is open); opening plays one of its two sounds at random.
// Opened by a direct Show() (after the ball is chosen, or in the same frame before it: the
// copy is made late in the frame); closing hides the camera and hands the focus back to the
// collection.
#pragma once

#include <string>
#include <vector>

#include "game/ui/PanelBase.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

class ShowModelPanel : public PanelBase<ShowModelPanel> {
public:
    BALLHOP_COMPONENT(ShowModelPanel)

    static constexpr float kAnimSpeed = 0.5f;
    static constexpr float kTurnPerSecond = 60;  // degrees

    engine::Animator* _animator1 = nullptr;
    engine::Animator* _animator2 = nullptr;
    std::vector<std::string> soundName;
    int soundIndex = 0;

    engine::Image* modelImage = nullptr;  // "Bg/Model": the camera's picture
    engine::GameObject* shown = nullptr;  // the copy on the stage
    int shownMain = -1, shownSub = -1;    // whose copy it is

    void Show() override;
    void Hide() override;
    void OnCloseButtonClick();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void SetSpeed(float speed);
    void PutOnStage(int mainId, int subId);
    bool pending = false;  // shown; the copy is made at the end of the frame
};
