// The SDK's consent and remote-file calls: whether the player is in the European Union,
// consent given, personalised ads on or off, and the cross-promotion file "plimby.prop".
// Every call looks the Java class up afresh. Callers check QeltADHelper::IsEnvReady() first; a
// missing class or failing call is an engine::java::JavaException for the caller.
#pragma once

#include <string>
#include <string_view>

#include "engine/java/Class.h"

namespace Qelt {

class QeltConfig {
public:
    // The remote file holding the cross-promotion list.
    static constexpr std::string_view gameCenterFileName = "plimby.prop";

    // "com.tovarin.LibConfig" and "com.tovarin.Utils".
    static engine::java::Class getClassDefine();
    static engine::java::Class getUtilClassDefine();

    static bool isEurope();
    // Tells the SDK that consent is given.
    static void onConsentAgree();
    static void setPersonalizedAdAgree(bool agree);
    // The cross-promotion document; empty when the SDK has no such file.
    static std::string readGameCenterList();
};

}  // namespace Qelt
