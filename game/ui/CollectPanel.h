// CollectPanel: the collection screen. It follows UIStateEvent; its open and close animations come
// with the screens, and IsPlaying reads true while one runs (the Back key waits for it).
#pragma once

#include "game/ui/PanelBase.h"

class CollectPanel : public ListeningPanel<CollectPanel> {
public:
    BALLHOP_COMPONENT(CollectPanel)

    bool isPlaying = false;
    bool IsPlaying() const { return isPlaying; }

    void Awake() override {
        ListeningPanel::Awake();
        m_UIPanelType = UIPanelType::CollectPanel;
    }
};
