// AllModelList: every group of balls of the collection. The first time the game reaches the
// Start state it registers the catalogue with the profile, loads the stored ownership into
// the entries and counts the owned balls; it keeps which ball is chosen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "game/flow/GameTypes.h"
#include "game/ui/ModelItemList.h"

class AllModelList : public engine::Component, public engine::SceneSingleton<AllModelList> {
public:
    BALLHOP_COMPONENT(AllModelList)

    std::vector<ModelItemList*> allModelList;
    ModelItem* selectModelItem = nullptr;
    bool isInit = false;

    ModelItem* SelectModelItem() const { return selectModelItem; }
    void SetSelectModelItem(ModelItem* item) { selectModelItem = item; }
    bool IsInit() const { return isInit; }

    void Init(bool isDelet);
    void SetModelUIInfo(int mainId, int subId, int isGet);
    ModelItem* GetItem(int mainId, int subId) const;
    void GameStateEvent(GameState state);
    // Chooses the first ball when the stored choice names none of the catalogue.
    void EnsureChosen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle handle = 0;
};
