// Analytics events, sent through the SDK's analytics class "com.tovarin.AnalyticsUtil".
//
// An event is one static call on that class, named after the AnalyticsType ("logEventThenFlush"
// and so on), with the event kind and usually an "android.os.Bundle" of text or number
// parameters filled in the order given. Nothing is queued or retried here: flushing is the
// SDK's business. Callers check QeltADHelper::IsEnvReady() first; a failing Java call
// surfaces as engine::java::JavaException in the caller.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/java/Class.h"

namespace Qelt {

// The value's name is the name of the Java static method that is called.
enum class AnalyticsType {
    logEvent = 0,
    logEventThenFlush = 1,
    logEventBeforeAgree = 2,
    logEventThenFlushBeforeAgree = 3,
};

// "logEvent", "logEventThenFlush", ...; a value outside the enum gives its number, which no
// Java method is named after, so the call fails loudly instead of logging under another type.
std::string AnalyticsTypeName(AnalyticsType type);

class QeltAnalytics {
public:
    using AnalyticsType = Qelt::AnalyticsType;
    // Text parameters, sent in this order.
    using Args = std::vector<std::pair<std::string, std::string>>;

    // The handle of "com.tovarin.AnalyticsUtil", made on first use and kept.
    static inline engine::java::Class AnalyticsUtil;

    // The class handle, made on first use and kept. Throws JavaException while the class is
    // not registered (and tries again on the next call).
    static engine::java::Class Instance();

    static void Click(std::string_view name, AnalyticsType type);
    static void Click(const Args& args, AnalyticsType type);
    static void ClickRecordInt(std::string_view name, int value, AnalyticsType type);
    static void ClickRecordString(std::string_view name, std::string_view value,
                                  AnalyticsType type);
    static void Click(AnalyticsType type);
    static void Show(AnalyticsType type);
    static void Show(const Args& args, AnalyticsType type);
};

}  // namespace Qelt
