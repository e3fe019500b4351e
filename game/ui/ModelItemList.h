// ModelItemList: one group of balls in the collection, with its count of owned balls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ModelItem.h"

class ModelItemList : public engine::Component {
public:
    BALLHOP_COMPONENT(ModelItemList)

    int id = 0;
    int getModelNum = 0;
    std::vector<ModelItem*> modelItemList;
    std::string unlockNumText;

    int ID() const { return id; }
    int GetModelNum() const { return getModelNum; }
    void UpdateGetNum() {
        unlockNumText = std::to_string(getModelNum) + "/" + std::to_string(modelItemList.size());
    }
};
