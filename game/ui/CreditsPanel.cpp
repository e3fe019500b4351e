// CreditsPanel: the credits and their roll (see the header).
#include "game/ui/CreditsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void CreditsPanel::Awake() {
    PanelBase::Awake();
    m_UIPanelType = UIPanelType::CreditsPanel;
}

void CreditsPanel::Start() {
    engine::GameObject* content = engine::FindChildOrWarn(*this, kContentPath);
    engine::GameObject* view = engine::FindChildOrWarn(*this, kScrollViewPath);
    bgPos = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    scrollRect = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    // Taken once, before any roll or drag has moved the content, so that each Show can return to
    // it.
    if (bgPos) bgStartPos = bgPos->anchoredPosition;
    m_UIPanelType = UIPanelType::CreditsPanel;
}

void CreditsPanel::Show() {
    PanelBase::Show();
    // Puts Update back into its locked mode after an earlier roll had released the scrolling.
    isFreeSliding = false;
    if (!bgPos) return;
    engine::GameObject* content = bgPos->gameObject();
    // A roll left over from before would compete with the new one, and its completion would free
    // the scrolling too early. StopMovement likewise ends any leftover scrolling that would carry
    // the content on.
    engine::Tween::Stop(content);
    if (scrollRect) scrollRect->StopMovement();
    // Back to the start: the roll moves the content's transform, the player's scrolling its
    // anchored position.
    bgPos->anchoredPosition = bgStartPos;
    content->transform()->localPosition = {0, 0, 0};
    // Linear easing keeps the pace even: 727 units in 6 s is about 121 units a second, so the text
    // is near y 363 after 3 s.
    engine::Tween::MoveTo(content, {.y = kRollY,
                                    .time = kRollTime,
                                    .ease = engine::Ease::Linear,
                                    .isLocal = true,
                                    .onComplete = [this] { PlayAnimEnd(); }});
}

void CreditsPanel::Hide() {
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(UIPanelType::SettingPanel);
    // Stopped so that the roll does not run on, and complete, behind a closed panel.
    if (bgPos) engine::Tween::Stop(bgPos->gameObject());
    PanelBase::Hide();
}

void CreditsPanel::Update() {
    if (isFreeSliding) {
        if (scrollRect) scrollRect->vertical = true;
        return;
    }
    // Dragging is locked while the roll runs, or the scroll view and the tween would both move the
    // content.
    if (scrollRect) scrollRect->vertical = false;
    if (!bgPos || !IsOnScreen()) return;
    // Holding pauses the tween instead of stopping it, so lifting the finger continues from the
    // same spot with the remaining time.
    if (engine::Input::GetMouseButtonDown(0))
        engine::Tween::Pause(bgPos->gameObject());
    else if (engine::Input::GetMouseButtonUp(0))
        engine::Tween::Resume(bgPos->gameObject());
}
