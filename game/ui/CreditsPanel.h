// CreditsPanel: the credits, opened from the settings screen. Each showing rolls the text
// upward once, over 6 s, from where it starts; the player may hold a finger down to stop the
// roll and lift it to go on. Once the roll is over the text scrolls freely. Closing it (its
// back button, or the Back key) stops the roll and hands the focus back to the settings
// screen.
#pragma once

#include "engine/core/Math.h"
#include "game/ui/PanelBase.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class CreditsPanel : public PanelBase<CreditsPanel> {
public:
    BALLHOP_COMPONENT(CreditsPanel)

    static constexpr const char* kContentPath = "Scroll View/Bg";
    static constexpr const char* kScrollViewPath = "Scroll View";
    static constexpr float kRollY = 727;
    static constexpr float kRollTime = 6;

    engine::RectTransform* bgPos = nullptr;    // the credits' content
    engine::ScrollRect* scrollRect = nullptr;  // the view it scrolls in
    engine::Vector2 bgStartPos{0, 0};          // the content's place when the scene starts
    bool isFreeSliding = false;                // the roll is over: the player scrolls

    void Show() override;
    void Hide() override;
    void OnBackButtonClick() { Hide(); }
    void PlayAnimEnd() { isFreeSliding = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
};
