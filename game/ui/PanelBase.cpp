/*
 * Shows and hides panels by switching their local position between _startPos and _endPos. Awake
 * has to run first, as it stores the transform that Show and Hide use unchecked. A listening panel
 * subscribes in Start and unsubscribes in OnDestroy; in between, each announced panel type is
 * compared with its own and turned into a show or hide request when isShow changes.
 */
#include "game/ui/PanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UIManager.h"

void PanelCore::Show() {
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(m_UIPanelType);
    _transform->localPosition = _startPos;
}

void PanelCore::Hide() {
    _transform->localPosition = _endPos;
}

bool PanelCore::IsOnScreen() const {
    return _transform && _transform->localPosition == _startPos;
}

void PanelCore::Awake() {
    _transform = transform();
    _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    _transform->localPosition = _endPos;
}

void PanelCore::Show(PlayerInfoType infoType) {
    // The qualified call runs this class's Show even where a derived panel overrides it.
    PanelCore::Show();
    PlayerInfo* info = PlayerInfo::Instance();
    if (info && info->PlayerInfoUpDateEvent.HasListeners())
        info->PlayerInfoUpDateEvent.Invoke(infoType);
}

void PanelCore::FadeOutCard(engine::GameObject* card, engine::Image* backdrop, float time) {
    engine::Tween::Stop(gameObject());
    engine::Tween::ValueTo(gameObject(), 1, 0, {.time = time}, [backdrop](float v) {
        if (backdrop) backdrop->color = {1, 1, 1, v};
    });
    if (card) {
        engine::Tween::Stop(card);
        // The panel is parked only when the shrink completes, so stopping the card's tween early
        // would leave it on screen.
        engine::Tween::ScaleTo(card, {.scale = engine::Vector3{0, 0, 0},
                                      .time = time,
                                      .ease = engine::Ease::InExpo,
                                      .onComplete = [this] { Hide(); }});
    } else {
        Hide();
    }
}

void ListeningPanelCore::Start() {
    if (UIManager* ui = UIManager::Instance())
        handle = ui->UIStateEvent.Add([this](UIPanelType t) { UIStateEvent(t); });
}

void ListeningPanelCore::OnDestroy() {
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Remove(handle);
}

void ListeningPanelCore::UIStateEvent(UIPanelType panelType) {
    if (panelType == m_UIPanelType) {
        if (isShow) return;
        // The flag is set before the hook runs, so a repeated announcement from inside it returns
        // early.
        isShow = true;
        OnShowRequested();
    } else {
        if (!isShow) return;
        isShow = false;
        OnHideRequested();
    }
}
