// The stand-ins of android.content.Intent and android.net.Uri: plain records of what the game
// puts in (action, data, categories, type, extras), which the activity reads when it is asked
// to start one. Setters return the intent itself, as Android's do.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/Object.h"
#include "engine/java/StandIn.h"
#include "engine/java/Value.h"

namespace platform::android {

inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kUriClass = "android.net.Uri";

class UriObject : public engine::java::StandInObject {
public:
    explicit UriObject(std::string text);
    const std::string& Text() const { return text; }
    // The part before the first ':' (lower case), or empty when there is none.
    std::string Scheme() const;

private:
    std::string text;
};

class IntentObject : public engine::java::StandInObject,
                     public std::enable_shared_from_this<IntentObject> {
public:
    IntentObject();
    // Call once the object is owned by a shared_ptr: the setters return it.
    void DefineMethods();

    std::string action;
    engine::java::Object data;  // a Uri, or null
    std::vector<std::string> categories;
    std::optional<std::string> type;
    std::map<std::string, engine::java::Value, std::less<>> extras;

    // The extra as a string (null when absent or not a string); as an object (null likewise).
    std::optional<std::string> StringExtra(std::string_view name) const;
    engine::java::Object ObjectExtra(std::string_view name) const;
    // The intent behind a Java object, or null when it is not one of ours.
    static const IntentObject* Of(const engine::java::Object& object);
    // "Intent { act=... dat=... }", as Android prints one.
    std::string Describe() const;
};

// Registers the Intent and Uri classes.
void RegisterIntentClasses();
void UnregisterIntentClasses();

}  // namespace platform::android
