// Builds each event's bundle and makes the one static call. The log lines are the texts the
// game has always written for its events.
#include "game/ads/QeltAnalytics.h"

#include "engine/core/Log.h"
#include "game/ads/QeltConst.h"

namespace Qelt {
namespace java = engine::java;

namespace {
java::Object NewBundle() {
    // Looks the class up for each event and returns a new, empty bundle, so no parameters are left
    // over from an earlier event.
    return java::Class::ForName(AndroidConst::package_bundle).New();
}

java::Object BundleOf(const QeltAnalytics::Args& args) {
    java::Object bundle = NewBundle();
    // Each value goes in as text. A key given twice keeps its last value, because putString
    // overwrites; an empty list gives an empty bundle, which is still sent.
    for (const auto& [key, value] : args) bundle.Call("putString", key, value);
    return bundle;
}
}  // namespace

std::string AnalyticsTypeName(AnalyticsType type) {
    switch (type) {
        case AnalyticsType::logEvent:
            return "logEvent";
        case AnalyticsType::logEventThenFlush:
            return "logEventThenFlush";
        case AnalyticsType::logEventBeforeAgree:
            return "logEventBeforeAgree";
        case AnalyticsType::logEventThenFlushBeforeAgree:
            return "logEventThenFlushBeforeAgree";
    }
    // Reached only by a value outside the enum: a cast 7, for example, gives "7".
    return std::to_string(static_cast<int>(type));
}

java::Class QeltAnalytics::Instance() {
    if (!AnalyticsUtil) AnalyticsUtil = java::Class::ForName(QeltConst::package_QeltAnalyticsUtil);
    return AnalyticsUtil;
}

void QeltAnalytics::Click(std::string_view name, AnalyticsType type) {
    engine::Log::Info("----------Click(string name, AnalyticsType type)name:" + std::string(name) +
                      " type:" + AnalyticsTypeName(type));
    // Naming Args picks the overload that takes a list, which does the sending. The log line is
    // written before it, so it appears even when the Java call fails.
    Click(Args{{std::string(QeltConst::QeltEX_CLICK_NAME_STRING), std::string(name)}}, type);
}

void QeltAnalytics::Click(const Args& args, AnalyticsType type) {
    java::Object bundle = BundleOf(args);
    // The type chooses the Java method by name; the event kind is the first argument and the
    // bundle the second.
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_CLICK, bundle);
}

void QeltAnalytics::ClickRecordInt(std::string_view name, int value, AnalyticsType type) {
    engine::Log::Info("----------ClickRecordInt(string name, int value, AnalyticsType type)name:" +
                      std::string(name) + " value:" + std::to_string(value) +
                      " type:" + AnalyticsTypeName(type));
    java::Object bundle = NewBundle();
    bundle.Call("putString", QeltConst::QeltEX_CLICK_NAME_STRING, name);
    // The number is stored as an int and not as text, which is why this bundle is filled by hand:
    // BundleOf can only put strings.
    bundle.Call("putInt", QeltConst::QeltEX_CLICK_POSITION_X_INT, value);
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_CLICK, bundle);
}

void QeltAnalytics::ClickRecordString(std::string_view name, std::string_view value,
                                      AnalyticsType type) {
    java::Object bundle = NewBundle();
    bundle.Call("putString", QeltConst::QeltEX_CLICK_NAME_STRING, name);
    // The value travels under the flag key, beside the name, and both are text.
    bundle.Call("putString", QeltConst::QeltEX_CLICK_FLAG_STRING, value);
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_CLICK, bundle);
}

void QeltAnalytics::Click(AnalyticsType type) {
    engine::Log::Info("----------Click(AnalyticsType type)" + AnalyticsTypeName(type));
    // Only the event kind is passed, so this relies on a Java overload that takes no bundle; an
    // empty bundle would be a different call.
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_CLICK);
}

void QeltAnalytics::Show(AnalyticsType type) {
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_SHOW);
}

void QeltAnalytics::Show(const Args& args, AnalyticsType type) {
    java::Object bundle = BundleOf(args);
    // Takes the same path as Click with Args; only the event kind differs.
    Instance().CallStatic(AnalyticsTypeName(type), QeltConst::QeltEX_SHOW, bundle);
}

}  // namespace Qelt
