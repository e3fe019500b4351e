// Intent and Uri stand-ins: what the game puts in, noted and kept for the activity.
#include "platform/android/Intent.h"

#include <cctype>
#include <utility>

#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "platform/android/AndroidStandIns.h"
#include "platform/android/BridgeRecord.h"

namespace platform::android {

namespace {

namespace java = engine::java;
using detail::Note;
using Kind = BridgeCall::Kind;

// Makes Java-style Intent and Uri objects whose methods note a call and then read or write plain
// fields. RegisterIntentClasses publishes both classes; the constructors and createChooser build
// intents through MakeIntent, which creates the shared_ptr first and defines the methods second,
// because the setters return shared_from_this(). Native code reads the same fields directly, or
// through Of, StringExtra and ObjectExtra, which note nothing.
std::shared_ptr<IntentObject> MakeIntent(std::string action) {
    auto intent = std::make_shared<IntentObject>();
    intent->action = std::move(action);
    intent->DefineMethods();
    return intent;
}

}  // namespace

// The methods can be defined right here, unlike an intent's, since neither of them has to return
// the object itself.
UriObject::UriObject(std::string text_) : StandInObject(kUriClass), text(std::move(text_)) {
    Def("toString", [this] {
        Note(Kind::Method, kUriClass, "toString");
        return text;
    });
    Def("getScheme", [this]() -> std::optional<std::string> {
        Note(Kind::Method, kUriClass, "getScheme");
        const std::string scheme = Scheme();
        // Java callers get null for a missing scheme, while Scheme() itself reports it as an empty
        // string.
        if (scheme.empty()) return std::nullopt;
        return scheme;
    });
}

std::string UriObject::Scheme() const {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme) {
        // isalnum and tolower are undefined for negative values, which a plain char may hold for
        // non-ASCII bytes.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

IntentObject::IntentObject() : StandInObject(kIntentClass) {}

// The lambdas hold a bare `this`; a shared_ptr to the intent kept inside its own methods would
// stop it from ever being freed. shared_from_this() runs when a setter is called, so an intent
// without a shared owner would throw only then.
void IntentObject::DefineMethods() {
    // Each setter hands the intent back, so calls chain as on Android.
    auto self = [this] { return java::Object(shared_from_this()); };
    Def("setAction", [this, self](std::string a) {
        // Noted before the move below, which may leave the string empty.
        Note(Kind::Method, kIntentClass, "setAction", {a});
        action = std::move(a);
        return self();
    });
    Def("getAction", [this]() -> std::optional<std::string> {
        Note(Kind::Method, kIntentClass, "getAction");
        // An intent made without an action and one set to "" both read as null.
        if (action.empty()) return std::nullopt;
        return action;
    });
    Def("setData", [this, self](java::Object uri) {
        Note(Kind::Method, kIntentClass, "setData", {uri});
        data = std::move(uri);
        return self();
    });
    Def("getData", [this] {
        Note(Kind::Method, kIntentClass, "getData");
        return data;
    });
    Def("addCategory", [this, self](std::string category) {
        Note(Kind::Method, kIntentClass, "addCategory", {category});
        // Duplicates are kept; hasCategory only asks whether one matches.
        categories.push_back(std::move(category));
        return self();
    });
    Def("hasCategory", [this](std::string category) {
        Note(Kind::Method, kIntentClass, "hasCategory", {category});
        for (const std::string& c : categories) {
            if (c == category) return true;
        }
        return false;
    });
    Def("setType", [this, self](std::optional<std::string> t) {
        Note(Kind::Method, kIntentClass, "setType", {t});
        // A null type clears the one set before.
        type = std::move(t);
        return self();
    });
    Def("getType", [this] {
        Note(Kind::Method, kIntentClass, "getType");
        return type;
    });
    // One putExtra for every kind of value, as Android's overloads are.
    Def("putExtra", [this, self](std::string name, java::Value value) {
        Note(Kind::Method, kIntentClass, "putExtra", {name, value});
        // A second value under the same name replaces the first, whatever kind either one is.
        extras[std::move(name)] = std::move(value);
        return self();
    });
    Def("getStringExtra", [this](std::string name) {
        Note(Kind::Method, kIntentClass, "getStringExtra", {name});
        return StringExtra(name);
    });
    Def("getParcelableExtra", [this](std::string name) {
        Note(Kind::Method, kIntentClass, "getParcelableExtra", {name});
        return ObjectExtra(name);
    });
    Def("hasExtra", [this](std::string name) {
        Note(Kind::Method, kIntentClass, "hasExtra", {name});
        return extras.count(name) > 0;
    });
    Def("toString", [this] { return Describe(); });
}

// The map's std::less<> lets find take the string_view without building a string. The kind is
// checked before as<> is used, so an extra holding a number reads as null here although hasExtra
// says true.
std::optional<std::string> IntentObject::StringExtra(std::string_view name) const {
    const auto it = extras.find(name);
    if (it == extras.end() || it->second.GetKind() != java::Value::Kind::String)
        return std::nullopt;
    return it->second.as<std::string>();
}

java::Object IntentObject::ObjectExtra(std::string_view name) const {
    const auto it = extras.find(name);
    // A default Object is the null result, for a missing name and for a value of another kind
    // alike.
    if (it == extras.end() || it->second.GetKind() != java::Value::Kind::Object) return {};
    return it->second.as<java::Object>();
}

// dynamic_cast passes null through, so a null Java object and an object of another class both give
// null. The pointer owns nothing and is good only while the object lives.
const IntentObject* IntentObject::Of(const java::Object& object) {
    return dynamic_cast<const IntentObject*>(object.Impl().get());
}

std::string IntentObject::Describe() const {
    std::string text = "Intent { act=" + (action.empty() ? std::string("null") : action);
    if (const auto* uri = dynamic_cast<const UriObject*>(data.Impl().get()))
        text += " dat=" + uri->Scheme() + ":...";
    if (type) text += " typ=" + *type;
    return text + " }";
}

// Constructors and static methods note themselves by hand; static field reads are noted by
// NotedClass.
void RegisterIntentClasses() {
    auto intent = std::make_shared<detail::NotedClass>(kIntentClass);
    intent->Constructor([] {
        Note(Kind::New, kIntentClass, "<init>");
        return java::Object(MakeIntent({}));
    });
    intent->Constructor([](std::string action) {
        Note(Kind::New, kIntentClass, "<init>", {action});
        return java::Object(MakeIntent(std::move(action)));
    });
    intent->Static("createChooser", [](java::Object target, std::optional<std::string> title) {
        Note(Kind::Static, kIntentClass, "createChooser", {target, title});
        auto chooser = MakeIntent(kActionChooser);
        // The wrapped intent travels as an object extra, so ObjectExtra(kExtraIntent) on the
        // chooser finds it again.
        chooser->extras[kExtraIntent] = target;
        // Without a title the extra stays absent, so hasExtra answers false for it.
        if (title) chooser->extras[kExtraTitle] = *title;
        return java::Object(chooser);
    });
    const std::pair<const char*, const char*> names[] = {
        {"ACTION_VIEW", kActionView},       {"ACTION_SEND", kActionSend},
        {"ACTION_CHOOSER", kActionChooser}, {"CATEGORY_BROWSABLE", kCategoryBrowsable},
        {"EXTRA_STREAM", kExtraStream},     {"EXTRA_TEXT", kExtraText},
        {"EXTRA_TITLE", kExtraTitle},       {"EXTRA_INTENT", kExtraIntent},
    };
    for (const auto& [field, value] : names) intent->Field(field, java::Value::Kind::String, value);
    java::ClassRegistry::Register(kIntentClass, intent);

    auto uri = std::make_shared<detail::NotedClass>(kUriClass);
    uri->Static("parse", [](std::string text) {
        Note(Kind::Static, kUriClass, "parse", {text});
        return java::Object(std::make_shared<UriObject>(std::move(text)));
    });
    java::ClassRegistry::Register(kUriClass, uri);
}

void UnregisterIntentClasses() {
    java::ClassRegistry::Unregister(kIntentClass);
    java::ClassRegistry::Unregister(kUriClass);
}

}  // namespace platform::android
