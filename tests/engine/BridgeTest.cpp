// ctest-label: thread
// The Java bridge: boxing, class lookup, dispatch and its errors, static fields, constructors,
// proxies called from another thread, and the registry under concurrent use.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "tests/engine/JavaTestDoubles.h"

namespace {
using namespace javatest;
using java::Class;
using java::ClassRegistry;
using java::JavaException;
using java::Object;
using java::StandInClass;
using java::StandInObject;
using java::Value;

// Drives the Java bridge with in-memory doubles in place of real Java classes. A test builds
// StandInClass or StandInObject doubles, registers the classes by name in ClassRegistry, then
// works through Class, Object or Proxy handles and checks the value or the JavaException that
// comes back. Arguments are boxed into Value on the way in and the result is converted to the type
// named in the call, so one call exercises both directions. ClassRegistry is reached through
// static functions and keyed by name, so a class has to be registered before a handle to it can be
// used.
class JavaBridgeTest : public BridgeFixture {
protected:
    // "test.Echo": static echo(x) gives back its argument, whatever it is.
    void RegisterEcho() {
        // StaticRaw hands the lambda the boxed arguments as they are, so a conversion seen by a
        // test comes from the boxing before the call or the reading after it. The lambda reads
        // args[0] without looking at the size, so echo must be called with at least one argument.
        auto echo = std::make_shared<StandInClass>("test.Echo");
        echo->StaticRaw("echo", [](std::span<const Value> args) { return args[0]; });
        ClassRegistry::Register(echo->Name(), echo);
    }
};

// Types Java has no kind for do not box, rather than change on the way.
static_assert(!std::is_constructible_v<Value, unsigned>);
// The upper half of the unsigned range has no Java long: 2^63 would come out negative.
static_assert(!std::is_constructible_v<Value, std::uint64_t>);
// A char would otherwise promote to int, and 'a' would arrive as the number 97.
static_assert(!std::is_constructible_v<Value, char>);
// In C++ a pointer converts to bool by itself, so without this guard the address of a string would
// box as true. A const char* is the one pointer here that is meant as text.
static_assert(!std::is_constructible_v<Value, const std::string*>);
static_assert(std::is_constructible_v<Value, const char*>);

// Checks the kind chosen by the C++ type first, with no call involved, then sends values through
// echo so that boxing, passing and reading back are checked together.
TEST_F(JavaBridgeTest, ValuesBoxByTypeAndComeBackThroughACall) {
    RegisterEcho();
    const Class echo = Class::ForName("test.Echo");
    auto object = std::make_shared<StandInObject>("test.Thing");

    EXPECT_EQ(Value(true).GetKind(), Value::Kind::Bool);
    // A 16-bit integer shares the Int kind with a plain int.
    EXPECT_EQ(Value(std::int16_t{7}).GetKind(), Value::Kind::Int);
    EXPECT_EQ(Value(7).GetKind(), Value::Kind::Int);
    EXPECT_EQ(Value(std::int64_t{7}).GetKind(), Value::Kind::Long);
    EXPECT_EQ(Value(1.5f).GetKind(), Value::Kind::Float);
    EXPECT_EQ(Value(1.5).GetKind(), Value::Kind::Double);
    EXPECT_EQ(Value("text").GetKind(), Value::Kind::String);
    // A null char pointer, a null Object and an empty optional end up as the same Null kind, so
    // the value no longer tells which type it came from.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).GetKind(), Value::Kind::Null);
    EXPECT_EQ(Value(Object()).GetKind(), Value::Kind::Null);
    EXPECT_EQ(Value(std::optional<std::string>()).GetKind(), Value::Kind::Null);

    EXPECT_TRUE(echo.CallStatic<bool>("echo", true));
    EXPECT_FALSE(echo.CallStatic<bool>("echo", false));
    // The smallest int has no positive counterpart, so a path that negates or takes a magnitude
    // would break it.
    EXPECT_EQ(echo.CallStatic<int>("echo", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    // 1 << 40 needs more than 32 bits, so a detour through int would lose it.
    EXPECT_EQ(echo.CallStatic<std::int64_t>("echo", std::int64_t{1} << 40), std::int64_t{1} << 40);
    // 0.25 is exact in binary, which makes the plain equality sound. 1e300 on the next line is
    // beyond the range of float, so it shows that a double is not passed through one.
    EXPECT_EQ(echo.CallStatic<float>("echo", 0.25f), 0.25f);
    EXPECT_EQ(echo.CallStatic<double>("echo", 1e300), 1e300);
    // The explicit length of 3 keeps the zero byte inside the string; a path that went through a C
    // string would stop after "a".
    EXPECT_EQ(echo.CallStatic<std::string>("echo", std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(echo.CallStatic<std::string>("echo", std::string_view("view")), "view");
    // Compares the pointers: the same object has to come back, not an equal one.
    EXPECT_EQ(echo.CallStatic<Object>("echo", Object(object)).Impl(), object);
    EXPECT_TRUE(echo.CallStatic<Object>("echo", Object()).IsNull());
    // An optional is the way to accept a Java null for a String; a plain std::string makes the
    // same null throw.
    EXPECT_EQ(echo.CallStatic<std::optional<std::string>>("echo", nullptr), std::nullopt);
    EXPECT_EQ(echo.CallStatic<Value>("echo", 3), Value(3));
}

// The rule for reading a result: a number may go to a wider kind, and a read that could change the
// value throws instead.
TEST_F(JavaBridgeTest, ReadingWidensLikeJavaButNeverNarrows) {
    RegisterEcho();
    const Class echo = Class::ForName("test.Echo");
    EXPECT_EQ(echo.CallStatic<std::int64_t>("echo", 5), 5);
    EXPECT_EQ(echo.CallStatic<double>("echo", 5), 5.0);
    EXPECT_EQ(echo.CallStatic<double>("echo", 0.5f), 0.5);
    // long to float counts as widening, as in Java, even though a large long can lose digits that
    // way. 3 is small enough to stay exact.
    EXPECT_EQ(echo.CallStatic<float>("echo", std::int64_t{3}), 3.0f);

    // The read is wrapped in a void function so that one table can hold calls with different
    // result types; only the exception matters, not the value.
    struct Case {
        const char* what;
        std::function<void()> read;
        std::string_view javaClass;
        std::string_view part;
    };
    // The kind decides, not the value: int 1 is no boolean and the text "12" is no int. A null
    // gives NullPointerException where a wrong kind gives ClassCastException. The first row
    // expects 1 << 40 written out in the message as 1099511627776. The lambdas hold echo by
    // reference, so the table must not outlive it.
    const std::vector<Case> cases = {
        {"long as int", [&] { echo.CallStatic<int>("echo", std::int64_t{1} << 40); },
         "java.lang.ClassCastException", "long 1099511627776"},
        {"double as float", [&] { echo.CallStatic<float>("echo", 0.1); },
         "java.lang.ClassCastException", "expected float"},
        {"int as boolean", [&] { echo.CallStatic<bool>("echo", 1); },
         "java.lang.ClassCastException", "expected boolean"},
        {"String as int", [&] { echo.CallStatic<int>("echo", "12"); },
         "java.lang.ClassCastException", "String \"12\""},
        {"int as String", [&] { echo.CallStatic<std::string>("echo", 12); },
         "java.lang.ClassCastException", "expected String"},
        {"int as Object", [&] { echo.CallStatic<Object>("echo", 12); },
         "java.lang.ClassCastException", "expected Object"},
        {"null as String", [&] { echo.CallStatic<std::string>("echo", nullptr); },
         "java.lang.NullPointerException", "null"},
        {"null as int", [&] { echo.CallStatic<int>("echo", nullptr); },
         "java.lang.NullPointerException", "expected int"},
    };
    for (const Case& c : cases) {
        // The rows share one assertion, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.what);
        // The message names the class and the method that gave the value.
        ExpectJavaException(c.read, c.javaClass, {"test.Echo.echo", c.part});
    }
    // Reads a Value directly, with no class or method behind it, so the check asks just for the
    // type that was wanted.
    ExpectJavaException([] { Value(std::int64_t{1} << 40).as<int>(); },
                        "java.lang.ClassCastException", {"cannot be read as int"});
}

// Find and ForName differ only in how they report an unknown name: Find returns a handle that
// tests false, ForName throws at once.
TEST_F(JavaBridgeTest, MissingClassIsAnEmptyHandleAndForNameThrows) {
    const Class missing = Class::Find("com.nowhere.Missing");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(Class());
    ExpectJavaException([] { Class::ForName("com.nowhere.Missing"); },
                        "java.lang.ClassNotFoundException", {"com.nowhere.Missing"});
    // The empty handle can be held and passed around; the failure comes when it is used, and as
    // NoClassDefFoundError rather than the ClassNotFoundException of ForName. The empty list
    // leaves the message unchecked.
    ExpectJavaException([&] { missing.CallStatic("anything"); }, "java.lang.NoClassDefFoundError",
                        {});
    ExpectJavaException([&] { missing.New(); }, "java.lang.NoClassDefFoundError", {});
}

// A Class handle follows its name, not the class object it first found. The one handle kept here
// goes from working to empty and back to working without being looked up again.
TEST_F(JavaBridgeTest, KeptHandlesFollowRegistrationOfTheirName) {
    auto first = std::make_shared<StandInClass>("test.Versioned");
    first->Static("version", [] { return 1; });
    ClassRegistry::Register("test.Versioned", first);
    const Class kept = Class::ForName("test.Versioned");
    EXPECT_EQ(kept.CallStatic<int>("version"), 1);
    EXPECT_EQ(kept.Name(), "test.Versioned");

    EXPECT_TRUE(ClassRegistry::Unregister("test.Versioned"));
    // The second removal finds nothing and says so by returning false instead of throwing.
    EXPECT_FALSE(ClassRegistry::Unregister("test.Versioned"));
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Class::Find("test.Versioned"));
    ExpectJavaException([&] { kept.CallStatic<int>("version"); }, "java.lang.NoClassDefFoundError",
                        {"test.Versioned"});

    // A different object under the same name. Since kept is not assigned again, the answer 2 can
    // only come from a fresh look at the registry.
    auto second = std::make_shared<StandInClass>("test.Versioned");
    second->Static("version", [] { return 2; });
    ClassRegistry::Register("test.Versioned", second);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept.CallStatic<int>("version"), 2);

    ClassRegistry::Clear();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(ClassRegistry::IsRegistered("test.Versioned"));
    // A null class is refused with a C++ exception, not a JavaException, so code that catches only
    // Java errors lets it through.
    EXPECT_THROW(ClassRegistry::Register("test.Null", nullptr), std::invalid_argument);
}

// The order of the rules matters: the argument count narrows the candidates, an exact match of
// kinds beats a widening one, and widening is the last resort.
TEST_F(JavaBridgeTest, OverloadsResolveByArityThenExactKindThenWidening) {
    auto util = std::make_shared<StandInClass>("test.Overloads");
    util->Static("log", [](int kind) { return "log(int " + std::to_string(kind) + ")"; });
    // Shares its name with the one-argument log, so the number of arguments alone has to tell them
    // apart.
    util->Static("log",
                 [](int kind, Object bundle) { return "log(int, " + bundle.ClassName() + ")"; });
    util->Static("size", [](std::int64_t) { return std::string("long"); });
    util->Static("size", [](int) { return std::string("int"); });
    util->Static("ratio", [](double value) { return value * 2; });
    ClassRegistry::Register(util->Name(), util);
    const Class overloads = Class::ForName("test.Overloads");
    auto bundle = std::make_shared<StandInObject>("android.os.Bundle");

    EXPECT_EQ(overloads.CallStatic<std::string>("log", 5), "log(int 5)");
    EXPECT_EQ(overloads.CallStatic<std::string>("log", 5, Object(bundle)),
              "log(int, android.os.Bundle)");
    // The null Object is boxed as Null, yet it still fits an Object parameter. The lambda receives
    // a null handle, whose ClassName() is "null".
    EXPECT_EQ(overloads.CallStatic<std::string>("log", 5, Object()), "log(int, null)");
    // An int picks (int) although (long) is declared first; a long can only go to (long).
    EXPECT_EQ(overloads.CallStatic<std::string>("size", 1), "int");
    EXPECT_EQ(overloads.CallStatic<std::string>("size", std::int64_t{1}), "long");
    // There is no ratio(int), so 2 widens to 2.0 and the method returns 4.0.
    EXPECT_EQ(overloads.CallStatic<double>("ratio", 2), 4.0);
}

// When no overload fits, the error has to be enough to find the mistake: it carries the class, the
// method and the kinds of the arguments that were passed.
TEST_F(JavaBridgeTest, WrongMethodArityOrTypesNameTheClassAndTheMethod) {
    auto util = std::make_shared<StandInClass>("com.tovarin.AnalyticsUtil");
    util->Static("logEvent", [](int) {});
    util->Static("logEvent", [](int, Object) {});
    ClassRegistry::Register(util->Name(), util);
    const Class analytics = Class::ForName("com.tovarin.AnalyticsUtil");

    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string_view> parts;
    };
    // The rows cover a wrong name, too few and too many arguments, and wrong kinds. A null Object
    // is listed as null, since its type is gone once it is boxed. A long does not go into an int,
    // and a String does not go into an Object parameter, although in Java itself a String is an
    // Object.
    const std::vector<Case> cases = {
        {"missing method",
         [&] { analytics.CallStatic("logEventNow", 1); },
         {"com.tovarin.AnalyticsUtil.logEventNow(int)"}},
        {"no arguments",
         [&] { analytics.CallStatic("logEvent"); },
         {"com.tovarin.AnalyticsUtil.logEvent()", "declared: logEvent(int) logEvent(int, Object)"}},
        {"too many",
         [&] { analytics.CallStatic("logEvent", 1, Object(), 3); },
         {"logEvent(int, null, int)"}},
        {"String for int",
         [&] { analytics.CallStatic("logEvent", "click"); },
         {"com.tovarin.AnalyticsUtil.logEvent(String)"}},
        {"long for int",
         [&] { analytics.CallStatic("logEvent", std::int64_t{1}); },
         {"logEvent(long)"}},
        {"String for Object",
         [&] { analytics.CallStatic("logEvent", 1, "bundle"); },
         {"logEvent(int, String)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // Records the failure and goes on, so one row that does not throw does not hide the
            // rows after it.
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClass(), "java.lang.NoSuchMethodError");
            // Looks for fragments rather than the whole message, so its wording can change as long
            // as these facts stay in it.
            for (std::string_view part : c.parts) {
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            }
        }
    }
}

// Calling a method on a null handle throws, but asking the handle about itself does not.
TEST_F(JavaBridgeTest, NullObjectsThrowNullPointerExceptionAndPrintAsNull) {
    const Object nothing;
    EXPECT_TRUE(nothing.IsNull());
    // With no object there is no class to name, so the message is checked for the method in
    // quotes.
    ExpectJavaException([&] { nothing.Call("show"); }, "java.lang.NullPointerException",
                        {"'show'"});
    ExpectJavaException([&] { nothing.Call<bool>("isReady"); }, "java.lang.NullPointerException",
                        {"'isReady'"});
    EXPECT_EQ(nothing.ToString(), "null");
    EXPECT_EQ(nothing.ClassName(), "null");
    // False even for java.lang.Object, as instanceof is for null in Java.
    EXPECT_FALSE(nothing.IsInstanceOf("java.lang.Object"));
}

// ToString() has three outcomes: the text of the object's own toString, the class name if it
// defines none, and "null" if its toString returns null.
TEST_F(JavaBridgeTest, ToStringUsesTheObjectsOwnElseItsClassName) {
    auto plain = std::make_shared<StandInObject>("org.nimbo.quell.RewardTerm");
    auto named = std::make_shared<StandInObject>("org.nimbo.quell.EventType");
    named->Def("toString", [] { return std::string("ADMOB"); });
    auto nullNamed = std::make_shared<StandInObject>("test.NullName");
    nullNamed->Def("toString", [] { return std::optional<std::string>(); });

    EXPECT_EQ(Object(plain).ToString(), "org.nimbo.quell.RewardTerm");
    EXPECT_EQ(Object(named).ToString(), "ADMOB");
    EXPECT_EQ(Object(nullNamed).ToString(), "null");
    // The fallback belongs to ToString() alone. Calling toString by name needs a real definition,
    // and plain has none.
    ExpectJavaException([&] { Object(plain).Call("toString"); }, "java.lang.NoSuchMethodError",
                        {"org.nimbo.quell.RewardTerm.toString()"});
}

// A field has a fixed kind, given when it is declared. Initial values and later writes are
// converted to that kind or refused.
TEST_F(JavaBridgeTest, StaticFieldsAreTypedAndUnknownFieldsThrow) {
    auto activity = std::make_shared<StandInObject>("android.app.Activity");
    auto game = std::make_shared<StandInClass>("test.Fields");
    // Fields declared without a value start with Java's defaults: 0 for count, null for title,
    // false for ready. The int 5 given for total is turned into a long.
    game->Field("currentActivity", Value::Kind::Object, Object(activity))
        .Field("count", Value::Kind::Int)
        .Field("total", Value::Kind::Long, 5)
        .Field("title", Value::Kind::String)
        .Field("ready", Value::Kind::Bool);
    ClassRegistry::Register(game->Name(), game);
    const Class fields = Class::ForName("test.Fields");

    EXPECT_EQ(fields.GetStatic<Object>("currentActivity").Impl(), activity);
    EXPECT_EQ(fields.GetStatic<int>("count"), 0);
    EXPECT_FALSE(fields.GetStatic<bool>("ready"));
    EXPECT_EQ(fields.GetStaticValue("total"), Value(std::int64_t{5}));  // stored as its kind
    EXPECT_EQ(fields.GetStatic<std::optional<std::string>>("title"), std::nullopt);

    fields.SetStatic("count", 41);
    fields.SetStatic("total", 7);  // an int widens into a long field
    fields.SetStatic("title", "Ballhop");
    fields.SetStatic("currentActivity", Object());
    EXPECT_EQ(fields.GetStatic<int>("count"), 41);
    EXPECT_EQ(fields.GetStaticValue("total"), Value(std::int64_t{7}));
    EXPECT_EQ(fields.GetStatic<std::string>("title"), "Ballhop");
    EXPECT_TRUE(fields.GetStatic<Object>("currentActivity").IsNull());

    // A refused write must leave the field alone. After this one and the next, the last check of
    // the test still finds int 41.
    ExpectJavaException([&] { fields.SetStatic("count", "many"); }, "java.lang.ClassCastException",
                        {"test.Fields.count"});
    ExpectJavaException([&] { fields.SetStatic("count", std::int64_t{1} << 40); },
                        "java.lang.ClassCastException", {"test.Fields.count"});
    // An unknown name throws for reading and for writing; a write does not create the field.
    ExpectJavaException([&] { fields.GetStatic<Object>("activity"); }, "java.lang.NoSuchFieldError",
                        {"test.Fields.activity"});
    ExpectJavaException([&] { fields.SetStatic("activity", Object()); },
                        "java.lang.NoSuchFieldError", {"test.Fields.activity"});
    // The write of 41 succeeded, so this failure is about reading an int as a String, and the
    // message shows both the field and the value it holds.
    ExpectJavaException([&] { fields.GetStatic<std::string>("count"); },
                        "java.lang.ClassCastException", {"test.Fields.count", "int 41"});
}

TEST_F(JavaBridgeTest, NewRunsTheMatchingConstructor) {
    auto intent = std::make_shared<StandInClass>("android.content.Intent");
    intent->Constructor(
        [] { return Object(std::make_shared<StandInObject>("android.content.Intent")); });
    intent->Constructor([](std::string action) {
        auto made = std::make_shared<StandInObject>("android.content.Intent");
        // action is captured by value because the parameter is gone once the constructor returns,
        // while getAction is called later.
        made->Def("getAction", [action] { return action; });
        return Object(made);
    });
    ClassRegistry::Register(intent->Name(), intent);
    const Class intentClass = Class::ForName("android.content.Intent");

    EXPECT_EQ(intentClass.New().ClassName(), "android.content.Intent");
    EXPECT_EQ(intentClass.New("android.intent.action.SEND").Call<std::string>("getAction"),
              "android.intent.action.SEND");
    // Constructor errors use the JVM's own name for constructors, so they read like those for a
    // missing method.
    ExpectJavaException([&] { intentClass.New(1); }, "java.lang.NoSuchMethodError",
                        {"android.content.Intent.<init>(int)"});

    auto noConstructor = std::make_shared<StandInClass>("test.Utility");
    ClassRegistry::Register(noConstructor->Name(), noConstructor);
    ExpectJavaException([] { Class::ForName("test.Utility").New(); }, "java.lang.NoSuchMethodError",
                        {"test.Utility.<init>"});

    // A constructor that returns a null Object makes New() throw, so the caller does not receive
    // that null as if it were an instance.
    auto broken = std::make_shared<StandInClass>("test.Broken");
    broken->Constructor([] { return Object(); });
    ClassRegistry::Register(broken->Name(), broken);
    ExpectJavaException([] { Class::ForName("test.Broken").New(); },
                        "java.lang.InstantiationException", {"test.Broken"});
}

TEST_F(JavaBridgeTest, OtherExceptionsFromStandInsCrossAsRuntimeException) {
    auto failing = std::make_shared<StandInClass>("test.Failing");
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // and the int read below would have nothing to match.
    failing->Static("boom", []() -> int { throw std::logic_error("disk on fire"); });
    failing->Static("java", []() -> int {
        throw JavaException("java.lang.IllegalStateException", "not loaded");
    });
    ClassRegistry::Register(failing->Name(), failing);
    const Class cls = Class::ForName("test.Failing");
    ExpectJavaException([&] { cls.CallStatic<int>("boom"); }, "java.lang.RuntimeException",
                        {"test.Failing.boom", "disk on fire"});
    ExpectJavaException([&] { cls.CallStatic<int>("java"); }, "java.lang.IllegalStateException",
                        {"not loaded"});

    auto object = std::make_shared<StandInObject>("test.Ad");
    object->Def("show", [] { throw std::runtime_error("no view"); });
    // The same translation holds for methods of an object, not just for static ones.
    ExpectJavaException([&] { Object(object).Call("show"); }, "java.lang.RuntimeException",
                        {"test.Ad.show", "no view"});
}

// A Proxy lets C++ code stand behind a Java interface: calls on its object arrive at the handler
// as a method name and boxed arguments, and the Value it returns goes back to the caller.
TEST_F(JavaBridgeTest, ProxyIsAJavaObjectOfItsInterface) {
    std::vector<std::string> seen;
    java::Proxy listener("test.Listener",
                         [&](std::string_view method, std::span<const Value> args) -> Value {
                             if (method == "onEvent" && args.size() == 1) {
                                 seen.push_back("onEvent " + args[0].as<std::string>());
                                 // The int is boxed by the return type: "abc" gives 3, which the
                                 // check of fire below reads back.
                                 return static_cast<int>(args[0].as<std::string>().size());
                             }
                             // Throws, which is why no return follows although the handler has to
                             // give back a Value.
                             java::Proxy::NoSuchMethod("test.Listener", method, args.size());
                         });
    // A stand-in keeps the listener it is handed and calls it back, as the SDK does.
    Object kept;
    auto sdk = std::make_shared<StandInObject>("test.Sdk");
    // Both methods share kept by reference, so setListener has to run before fire; until then kept
    // is a null handle and the call on it would throw.
    sdk->Def("setListener", [&](Object given) { kept = given; });
    sdk->Def("fire", [&](std::string text) { return kept.Call<int>("onEvent", text); });
    const Object sdkObject(sdk);

    sdkObject.Call("setListener", listener);
    EXPECT_TRUE(kept.IsInstanceOf("test.Listener"));
    EXPECT_FALSE(kept.IsInstanceOf("test.OtherListener"));
    // The object that travelled through the call equals the one the proxy gives out, so a listener
    // can be recognised again later.
    EXPECT_EQ(kept, listener.AsObject());
    EXPECT_EQ(sdkObject.Call<int>("fire", "abc"), 3);
    EXPECT_EQ(seen, std::vector<std::string>{"onEvent abc"});

    // toString, equals and hashCode are answered by the proxy itself. The handler knows just
    // onEvent and would throw for these.
    EXPECT_EQ(kept.ToString(), "Proxy(test.Listener)");
    EXPECT_TRUE(kept.Call<bool>("equals", listener));
    EXPECT_FALSE(kept.Call<bool>("equals", Object()));
    // The number itself is not fixed; it only has to stay the same for the same object.
    EXPECT_EQ(kept.Call<int>("hashCode"), kept.Call<int>("hashCode"));
    // This name does reach the handler, which passes it on to NoSuchMethod.
    ExpectJavaException([&] { kept.Call("onOther"); }, "java.lang.NoSuchMethodError",
                        {"test.Listener.onOther"});

    java::Proxy throwing("test.Listener", [](std::string_view, std::span<const Value>) -> Value {
        throw std::runtime_error("handler failed");
    });
    ExpectJavaException([&] { throwing.AsObject().Call("onEvent", "x"); },
                        "java.lang.RuntimeException", {"test.Listener.onEvent", "handler failed"});
    // A proxy without a handler can be created, and a call on it fails as a missing method instead
    // of as an empty std::function.
    java::Proxy empty("test.Listener", nullptr);
    ExpectJavaException([&] { empty.AsObject().Call("onEvent", "x"); },
                        "java.lang.NoSuchMethodError", {"test.Listener.onEvent"});
}

// Four threads and the test's own thread call one proxy at the same time. The totals come out
// right only if no call is lost or run twice.
TEST_F(JavaBridgeTest, ProxyCanBeCalledFromOtherThreadsAtOnce) {
    // The handler runs on several threads at once, so what it counts must be atomic.
    std::atomic<int> calls{0};
    std::atomic<std::int64_t> sum{0};
    java::Proxy listener("test.Listener",
                         [&](std::string_view method, std::span<const Value> args) -> Value {
                             calls.fetch_add(1);
                             // The callers pass an int, and the read widens it to 64 bits.
                             sum.fetch_add(args[0].as<std::int64_t>());
                             return {};
                         });
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread holds its own copy of the handle, as an SDK thread would.
        threads.emplace_back([object = listener.AsObject()] {
            for (int i = 1; i <= kCallsEach; ++i) object.Call("onEvent", i);
        });
    }
    // Runs while the other threads are still busy, which makes this thread the fifth caller.
    for (int i = 1; i <= kCallsEach; ++i) listener.AsObject().Call("onEvent", i);
    // The threads use the handler's captured locals, so they have to end before the totals are
    // read and before those locals go away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(calls.load(), (kThreads + 1) * kCallsEach);
    // 1 to 500 adds up to 125250, and five callers make 626250. The call count above is 5 * 500 =
    // 2500.
    EXPECT_EQ(sum.load(), std::int64_t{kThreads + 1} * kCallsEach * (kCallsEach + 1) / 2);
}

// Readers look up, call and write while the main thread replaces and removes the class. What
// counts is that they see a whole class or a Java exception, and that the last registration wins.
TEST_F(JavaBridgeTest, RegistryLookupsFromOtherThreadsWhileClassesChange) {
    // Builds a new class each time, with its version captured by value, so a class already in use
    // by a reader is not altered by the next registration.
    auto makeClass = [](int version) {
        auto cls = std::make_shared<StandInClass>("test.Shared");
        cls->Static("version", [version] { return version; });
        cls->Field("counter", Value::Kind::Int);
        return cls;
    };
    ClassRegistry::Register("test.Shared", makeClass(0));
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const Class found = Class::Find("test.Shared");
                try {
                    // Testing found first is not enough: the class can be removed between the test
                    // and the call, which is what the catch is for. An exception of another type
                    // would leave the thread and end the whole program.
                    if (found && found.CallStatic<int>("version") >= 0) answered.fetch_add(1);
                    // Runs even if found is empty, and has several threads writing one field at
                    // once.
                    found.SetStatic("counter", 1);
                } catch (const JavaException&) {
                    // Unregistered between the lookup and the call: the expected failure.
                }
            }
        });
    }
    for (int i = 1; i <= 200; ++i) {
        ClassRegistry::Register("test.Shared", makeClass(i));
        // Removes the class 20 times in 200 rounds, the last time at i = 200, so the loop ends
        // with the name unregistered.
        if (i % 10 == 0) ClassRegistry::Unregister("test.Shared");
    }
    // Has to come before the wait below. With the name left unregistered, the readers might never
    // reach 100 answers and the wait would not end.
    ClassRegistry::Register("test.Shared", makeClass(1000));
    while (answered.load() < 100) std::this_thread::yield();
    // The readers use these locals by reference, so they are stopped and joined before the test
    // returns.
    stop.store(true);
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(Class::ForName("test.Shared").CallStatic<int>("version"), 1000);
}

TEST_F(JavaBridgeTest, CurrentActivityIsNullWithoutTheActivityClass) {
    // With the class not registered the answer is a null handle, not an exception.
    EXPECT_TRUE(java::CurrentActivity().IsNull());

    auto activity = std::make_shared<StandInObject>("android.app.Activity");
    auto game = std::make_shared<StandInClass>(std::string(java::kActivityClassName));
    game->Field("currentActivity", Value::Kind::Object, Object(activity));
    ClassRegistry::Register(game->Name(), game);
    EXPECT_EQ(java::CurrentActivity().Impl(), activity);

    // The field is read on every call, so a new activity is seen at once.
    auto next = std::make_shared<StandInObject>("android.app.Activity");
    Class::ForName(java::kActivityClassName).SetStatic("currentActivity", Object(next));
    EXPECT_EQ(java::CurrentActivity().Impl(), next);
}

}  // namespace
