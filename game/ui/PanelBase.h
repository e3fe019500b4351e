// PanelBase<T>: the base of every screen. A panel is shown by moving it to its parent's
// origin and hidden by parking it far outside the canvas (where it is neither drawn nor
// hit); its object stays active and its listeners stay subscribed. Every panel starts
// hidden. Show() also gives the panel the focus; Hide() leaves the focus alone.
//
// The panels that follow UIStateEvent derive from ListeningPanel<T>, which keeps the isShow
// flag and calls OnShowRequested / OnHideRequested once per change.
//
// The behaviour lives in two plain classes, PanelCore and ListeningPanelCore (their code in
// PanelBase.cpp); ScenePanel<T, Core> adds the panel's own Instance() (engine::SceneSingleton)
// to one of them, or to a shared base of several panels such as RevivePanel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameTypes.h"
#include "game/ui/UIManager.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class PanelCore : public engine::Component {
public:
    UIPanelType m_UIPanelType = UIPanelType::None;

    virtual void Show();
    virtual void Hide();
    bool IsOnScreen() const;

    void Awake() override;

protected:
    // Shows the panel, then announces infoType on the profile's PlayerInfoUpDateEvent.
    void Show(PlayerInfoType infoType);
    // The closing of a card screen: the backdrop (the panel's own Image) fades out and the
    // card shrinks in `time` seconds with an InExpo ease, then the panel is parked. A pop
    // still running is taken over from where it is; without a card it is parked at once.
    void FadeOutCard(engine::GameObject* card, engine::Image* backdrop, float time);

    engine::Transform* _transform = nullptr;
    engine::RectTransform* _rectTransform = nullptr;  // null for a panel built without one
    engine::Vector3 _startPos{0, 0, 0};
    engine::Vector3 _endPos{99999, 99999, 99999};
};

class ListeningPanelCore : public PanelCore {
public:
    void Start() override;
    void OnDestroy() override;
    void UIStateEvent(UIPanelType panelType);
    bool IsShowing() const { return isShow; }

protected:
    // The show and hide sequences; by default at once. Panels with animations override them.
    virtual void OnShowRequested() { Show(); }
    virtual void OnHideRequested() { Hide(); }
    bool isShow = false;

private:
    engine::EventHandle handle = 0;
};

// A panel class of its own: Core's behaviour and T's Instance(), cleared as it is destroyed.
template <class T, class Core>
class ScenePanel : public Core, public engine::SceneSingleton<T> {
public:
    void OnDestroy() override {
        Core::OnDestroy();
        this->ClearInstance();
    }
};

template <class T>
class PanelBase : public ScenePanel<T, PanelCore> {};

template <class T>
class ListeningPanel : public ScenePanel<T, ListeningPanelCore> {};
