// GameSettings: values of the game that are configuration rather than gameplay data, read
// from "Configure/GameSettings": where the sign-in clock asks for the time, and whether the
// developer key (A adds 10000 gems) is on, and where the privacy-policy pages live (scheme,
// host, the game's package name). A missing or broken document keeps the defaults.
#pragma once

#include <string>

#include "game/device/PrivacyUrl.h"

struct GameSettings {
    std::string timeServiceHost = "https://time.ballhop.app";
    bool developerKey = true;
    PrivacyAddress privacy;  // the privacy-policy pages of the settings and consent screens

    template <class V>
    void VisitFields(V& v) {
        v("timeServiceHost", timeServiceHost);
        v("developerKey", developerKey);
        v("privacyScheme", privacy.scheme);
        v("privacyHost", privacy.host);
        v("packageName", privacy.packageName);
    }

    static GameSettings Load();
};
