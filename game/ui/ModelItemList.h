// ModelItemList: one group of balls in the collection, with its count of owned balls: the
// group's title shows it as owned "/" total ("3/9").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ModelItem.h"

namespace engine {
class Text;
}
class _9Patten;

class ModelItemList : public engine::Component {
public:
    BALLHOP_COMPONENT(ModelItemList)

    int id = 0;
    int getModelNum = 0;
    std::vector<ModelItem*> modelItemList;
    std::string unlockNumText;               // what the counter shows
    engine::Text* unlockNumLabel = nullptr;  // "Title (id)/UnlockNumText"
    _9Patten* patten = nullptr;              // the group's icon grid

    int ID() const { return id; }
    int GetModelNum() const { return getModelNum; }
    void UpdateGetNum();

    void Start() override;
};
