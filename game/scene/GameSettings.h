// GameSettings: values of the game that are configuration rather than gameplay data, read
// from "Configure/GameSettings": where the sign-in clock asks for the time, and whether the
// developer key (A adds 10000 gems) is on. A missing or broken document keeps the defaults.
#pragma once

#include <string>

struct GameSettings {
    std::string timeServiceHost = "https://time.ballhop.app";
    bool developerKey = true;

    template <class V>
    void VisitFields(V& v) {
        v("timeServiceHost", timeServiceHost);
        v("developerKey", developerKey);
    }

    static GameSettings Load();
};
