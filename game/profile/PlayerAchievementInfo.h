// One achievement definition as the configuration documents hold it, and a document's list.
//
// The JSON keys are the field names. `isGet` (whether the player holds the achievement) is not
// read from the document: it starts false at every launch and is set from the game-services
// client after sign-in and by confirmed reports; the game never stores it.
#pragma once

#include <string>
#include <vector>

struct PlayerAchievementInfo {
    std::string id;             // the achievement's id in the game-services client
    bool isShow = false;        // carried by the documents, unused by the game
    std::string conditionName;  // display name, sent in the analytics event
    int condition = 0;          // the counter value that reaches the achievement
    std::string rewardName;     // carried by the documents, unused by the game
    int rewardNum = 0;          // gems paid when the client confirms the achievement
    bool isGet = false;

    bool IsGet() const { return isGet; }
    void IsGet(bool value) { isGet = value; }

    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("isShow", isShow);
        v("conditionName", conditionName);
        v("condition", condition);
        v("rewardName", rewardName);
        v("rewardNum", rewardNum);
    }
};

struct PlayerAchievementInfoList {
    std::vector<PlayerAchievementInfo> infoList;

    template <class V>
    void VisitFields(V& v) {
        v("infoList", infoList);
    }
};
