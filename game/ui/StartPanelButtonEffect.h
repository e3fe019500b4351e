// StartPanelButtonEffect: makes one of the start screen's four buttons shine at a time while
// the start screen has focus. It sits on the object whose children are "RankingListButton",
// "CollectButton", "SettingButton" and "ShareButton"; each button's image carries a material
// whose "_Power" (strength) and "_SpeedX" (sweeps a second) drive the shine.
//
// A shine lasts 2.5 s: "_Power" 1 and "_SpeedX" 5, then "_Power" fades from 1 to 0 over 2 s
// after half a second; the next starts on the following frame, on a different button drawn
// at random (never the same one twice in a row; the first is never the ranking button).
// While another panel has focus no new shine starts; one that runs finishes.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class StartPanelButtonEffect : public engine::Component {
public:
    BALLHOP_COMPONENT(StartPanelButtonEffect)

    static constexpr std::array<const char*, 4> kButtons = {"RankingListButton", "CollectButton",
                                                            "SettingButton", "ShareButton"};
    static constexpr float kPower = 1;
    static constexpr float kSpeedX = 5;
    static constexpr float kDelay = 0.5f;
    static constexpr float kFadeTime = 2;

    std::vector<engine::MaterialPtr> materialList;
    int index = 0;
    int lastIndex = 0;
    bool isPlayAnim = false;
    bool isPlaying = false;

    void Start() override;
    void Update() override;

    void AnimUpDate(float value);
    void AnimEnd();
};
