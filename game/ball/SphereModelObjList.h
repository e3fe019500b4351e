// SphereModelObjList: a registry of ball model copies by their ids. AddModelItem makes a copy
// of the ball template at a resource path, parks it out of sight under the registry's object
// and keeps it in a record with the ids and the face of the template; GetModelItem finds a
// record by both ids.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/profile/PlayerModelInfo.h"

class SphereModelObjList : public engine::Component,
                           public engine::SceneSingleton<SphereModelObjList> {
public:
    BALLHOP_COMPONENT(SphereModelObjList)

    static constexpr float kParked = 99999;

    std::vector<PlayerModelInfo> playerModelList;
    int index = 0;  // next slot

    // Caches the own transform.
    void Init();
    // False (with a log line) when no template is registered at `path`.
    bool AddModelItem(int mainId, int subId, std::string_view path);
    // The first record with both ids, or null.
    PlayerModelInfo* GetModelItem(int mainId, int subId);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Transform* _transform = nullptr;
};
