// Consent and remote-file calls, each one static call on a freshly found class.
#include "game/ads/QeltConfig.h"

#include <optional>

#include "game/ads/QeltConst.h"

namespace Qelt {
namespace java = engine::java;

java::Class QeltConfig::getClassDefine() {
    return java::Class::ForName(QeltConst::package_QeltConfig);
}

java::Class QeltConfig::getUtilClassDefine() {
    return java::Class::ForName(QeltConst::package_Qelt_JUtil);
}

bool QeltConfig::isEurope() {
    return getClassDefine().CallStatic<bool>("isEurope");
}

void QeltConfig::onConsentAgree() {
    getClassDefine().CallStatic("onConsentAgree");
}

void QeltConfig::setPersonalizedAdAgree(bool agree) {
    getClassDefine().CallStatic("setPersonalizedAdAgree", agree);
}

std::string QeltConfig::readGameCenterList() {
    // The SDK answers null when it has no such file; the list then keeps its empty rows.
    return getUtilClassDefine()
        .CallStatic<std::optional<std::string>>("getCloudFileContent", gameCenterFileName)
        .value_or(std::string());
}

}  // namespace Qelt
