/*
 * Gives the Java bridge a Bundle that can be created by class name. Its putString and putInt both
 * end in Put, which keeps the ordered list of entries, and Of leads from a Java object back to
 * that list.
 */
#include "platform/sdk/Bundle.h"

#include <memory>
#include <optional>

#include "engine/java/ClassRegistry.h"

namespace platform::sdk {

namespace java = engine::java;

BundleObject::BundleObject() : StandInObject(kBundleClass) {
    Def("putString", [this](std::string key, std::optional<std::string> value) {
        Put(std::move(key), java::Value(std::move(value)));
    });
    Def("putInt",
        [this](std::string key, std::int32_t value) { Put(std::move(key), java::Value(value)); });
}

void BundleObject::Put(std::string key, java::Value value) {
    // Putting a=1, b=2 and then a=3 leaves a=3, b=2.
    for (auto& [k, v] : entries) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

const BundleObject* BundleObject::Of(const java::Object& object) {
    // The pointer cast gives null for another type instead of throwing. The result is borrowed and
    // does not keep the object alive.
    return dynamic_cast<const BundleObject*>(object.Impl().get());
}

bool RegisterBundleClass() {
    if (java::ClassRegistry::IsRegistered(kBundleClass)) return false;
    auto bundle = std::make_shared<java::StandInClass>(kBundleClass);
    bundle->Constructor([] { return java::Object(std::make_shared<BundleObject>()); });
    java::ClassRegistry::Register(kBundleClass, bundle);
    return true;
}

}  // namespace platform::sdk
