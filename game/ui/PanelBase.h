// PanelBase<T>: the base of every screen. A panel is shown by moving it to its parent's
// origin and hidden by parking it far outside the canvas (where it is neither drawn nor
// hit); its object stays active and its listeners stay subscribed. Every panel starts
// hidden. Show() also gives the panel the focus; Hide() leaves the focus alone.
//
// The panels that follow UIStateEvent derive from ListeningPanel<T>, which keeps the isShow
// flag and calls OnShowRequested / OnHideRequested once per change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameTypes.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UIManager.h"

template <class T>
class PanelBase : public engine::Component, public engine::SceneSingleton<T> {
public:
    UIPanelType m_UIPanelType = UIPanelType::None;

    virtual void Show() {
        if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(m_UIPanelType);
        _transform->localPosition = _startPos;
    }
    virtual void Hide() { _transform->localPosition = _endPos; }
    bool IsOnScreen() const { return _transform && _transform->localPosition == _startPos; }

    void Awake() override {
        _transform = transform();
        _rectTransform = gameObject()->template GetComponent<engine::RectTransform>();
        _transform->localPosition = _endPos;
    }
    void OnDestroy() override { this->ClearInstance(); }

protected:
    void Show(PlayerInfoType infoType) {
        PanelBase::Show();
        PlayerInfo* info = PlayerInfo::Instance();
        if (info && info->PlayerInfoUpDateEvent.HasListeners())
            info->PlayerInfoUpDateEvent.Invoke(infoType);
    }

    engine::Transform* _transform = nullptr;
    engine::RectTransform* _rectTransform = nullptr;  // null for a panel built without one
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _endPos{99999, 99999, 99999};
};

template <class T>
class ListeningPanel : public PanelBase<T> {
public:
    void Start() override {
        if (UIManager* ui = UIManager::Instance())
            handle = ui->UIStateEvent.Add([this](UIPanelType t) { UIStateEvent(t); });
    }
    void OnDestroy() override {
        if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Remove(handle);
        PanelBase<T>::OnDestroy();
    }
    void UIStateEvent(UIPanelType panelType) {
        if (panelType == this->m_UIPanelType) {
            if (isShow) return;
            isShow = true;
            OnShowRequested();
        } else {
            if (!isShow) return;
            isShow = false;
            OnHideRequested();
        }
    }
    bool IsShowing() const { return isShow; }

protected:
    // The show and hide sequences; by default at once. Panels with animations override them.
    virtual void OnShowRequested() { this->Show(); }
    virtual void OnHideRequested() { this->Hide(); }
    bool isShow = false;

private:
    engine::EventHandle handle = 0;
};
