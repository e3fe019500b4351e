// ModelItem: one ball of the collection. For now it carries the ball's record and chooses it
// as the playing ball; the entry's look (highlight, price, face) and buying come with the
// collection screen.
#pragma once

#include "engine/core/Component.h"
#include "game/profile/PlayerModelInfo.h"

class ModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(ModelItem)

    bool isSignSphere = false;  // won by the daily sign-in only
    int modelCoin = 0;          // price in gems
    PlayerModelInfo modelInfo;
    bool chosen = false;

    // Makes this ball the playing ball.
    void SelectModel();
};
