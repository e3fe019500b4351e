// AttendanceSheetItem: one day cell of the sign-in calendar. The scene gives it its gems and
// whether it is a mystery-ball day; the list numbers it (0 to 6). It shows either the gem look
// (the amount and a gem) or the ball look ("Get A Mystery", a ball on its glow), and the mark
// of a signed day ("Select"), which pulses once on the day it is signed: up to 1.5 times its
// size in 0.7 s, back in 0.5 s.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class AttendanceSheetItem : public engine::Component {
public:
    BALLHOP_COMPONENT(AttendanceSheetItem)

    static constexpr const char* kMysteryText = "Get A Mystery";
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseUpTime = 0.7f;
    static constexpr float kPulseDownTime = 0.5f;

    int id = 0;                                 // day within the week, 0 to 6 (set by the list)
    int coin = 0;                               // gems of this day (scene value)
    bool isGetSphere = false;                   // a mystery ball instead of gems (scene value)
    engine::Text* valueText = nullptr;          // "ValueText"
    engine::GameObject* selectImage = nullptr;  // "Select": the signed-day mark
    engine::GameObject* sphereObj = nullptr;    // "SphereImage"
    engine::GameObject* daimondObj = nullptr;   // "DaimondImage"
    engine::GameObject* ballBg = nullptr;       // "ballBg"
    engine::Transform* selectImageTransform = nullptr;
    bool isPlaying = false;  // the mark's pulse runs
    bool isShow = false;     // the mark is on

    int ID() const { return id; }
    void SetID(int value) { id = value; }

    void SetSelectImage(bool setShow);
    void PlaySelectImageAnim();
    // "d": the gem look; "s": the ball look; anything else changes nothing.
    void SetGetItemInfo(std::string_view itemInfo);
    // The pulse's two halves (tween completions).
    void AnimLevel_1();
    void AnimEnd();

    void Start() override;
};
