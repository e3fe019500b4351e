// android.os.Bundle, as far as the SDK's analytics calls need it: putString and putInt, the
// entries kept in the order they were put (a key put again keeps its first place and takes the
// new value, as a map would).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/java/StandIn.h"
#include "engine/java/Value.h"

namespace platform::sdk {

inline constexpr const char* kBundleClass = "android.os.Bundle";

class BundleObject : public engine::java::StandInObject {
public:
    BundleObject();
    // The entries in the order they were first put. Read by the thread that filled it.
    const std::vector<std::pair<std::string, engine::java::Value>>& Entries() const {
        return entries;
    }
    // The bundle behind an Object, or null when it is none (or null).
    static const BundleObject* Of(const engine::java::Object& object);

private:
    void Put(std::string key, engine::java::Value value);
    std::vector<std::pair<std::string, engine::java::Value>> entries;
};

// Registers the class android.os.Bundle (its no-argument constructor), unless a class of that
// name is there already; returns whether it registered it.
bool RegisterBundleClass();

}  // namespace platform::sdk
