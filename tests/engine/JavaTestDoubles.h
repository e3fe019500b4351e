// Test doubles for the Java bridge tests: a recording "android.os.Bundle", a recording
// "com.tovarin.AnalyticsUtil", an object that records every call made on it and answers from a
// table, and a fixture that empties the class registry and captures the log around each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/java/Java.h"

namespace javatest {

namespace java = engine::java;

// A Bundle that keeps its puts in order, as (method, key, value).
struct BundleEntry {
    std::string method;
    std::string key;
    java::Value value;
    bool operator==(const BundleEntry&) const = default;
};

class FakeBundle : public java::StandInObject {
public:
    FakeBundle() : StandInObject("android.os.Bundle") {
        Def("putString", [this](std::string key, std::optional<std::string> value) {
            entries.push_back({"putString", std::move(key), java::Value(std::move(value))});
        });
        Def("putInt", [this](std::string key, std::int32_t value) {
            entries.push_back({"putInt", std::move(key), java::Value(value)});
        });
    }
    std::vector<BundleEntry> entries;
};

// Registers "android.os.Bundle" with a no-argument constructor making FakeBundles.
inline void RegisterBundle() {
    auto bundle = std::make_shared<java::StandInClass>("android.os.Bundle");
    bundle->Constructor([] { return java::Object(std::make_shared<FakeBundle>()); });
    java::ClassRegistry::Register(bundle->Name(), bundle);
}

// The entries of a bundle made by RegisterBundle.
inline std::vector<BundleEntry> EntriesOf(const java::Object& bundle) {
    auto* fake = dynamic_cast<FakeBundle*>(bundle.Impl().get());
    if (fake == nullptr) {
        ADD_FAILURE() << "not a FakeBundle: " << bundle.ClassName();
        return {};
    }
    return fake->entries;
}

// One static call on the analytics class.
struct AnalyticsCall {
    std::string method;
    int kind = 0;
    std::optional<java::Object> bundle;  // absent for the one-argument form
};

// Registers "com.tovarin.AnalyticsUtil" with the four logging methods, both forms each.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() {
        auto util = std::make_shared<java::StandInClass>("com.tovarin.AnalyticsUtil");
        for (const char* method : {"logEvent", "logEventThenFlush", "logEventBeforeAgree",
                                   "logEventThenFlushBeforeAgree"}) {
            util->Static(method, [this, method](std::int32_t kind) {
                calls.push_back({method, kind, std::nullopt});
            });
            util->Static(method, [this, method](std::int32_t kind, java::Object bundle) {
                calls.push_back({method, kind, bundle});
            });
        }
        java::ClassRegistry::Register(util->Name(), util);
    }
    std::vector<AnalyticsCall> calls;
};

// One call made on a RecordingObject.
struct RecordedCall {
    std::string method;
    std::vector<java::Value> args;
};

// An object that takes any call, records it and answers from `answers` (null when absent).
// Safe to call from several threads.
class RecordingObject : public java::ObjectImpl {
public:
    explicit RecordingObject(std::string className) : className(std::move(className)) {}

    std::string ClassName() const override { return className; }
    bool HasMethod(std::string_view) const override { return true; }
    java::Value Invoke(std::string_view method, std::span<const java::Value> args) override {
        std::lock_guard lock(mutex);
        calls.push_back({std::string(method), {args.begin(), args.end()}});
        auto it = answers.find(std::string(method));
        return it == answers.end() ? java::Value() : it->second;
    }

    void Answer(std::string method, java::Value value) {
        std::lock_guard lock(mutex);
        answers[std::move(method)] = std::move(value);
    }
    std::vector<RecordedCall> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }

private:
    const std::string className;
    mutable std::mutex mutex;
    std::map<std::string, java::Value> answers;
    std::vector<RecordedCall> calls;
};

// Empties the registry before and after each test and keeps the log lines.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        java::ClassRegistry::Clear();
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    void TearDown() override {
        engine::Log::SetSink(std::move(oldSink));
        java::ClassRegistry::Clear();
    }

    bool Logged(engine::LogLevel level, std::string_view text) const {
        for (const auto& [lineLevel, line] : lines) {
            if (lineLevel == level && line == text) return true;
        }
        return false;
    }
    bool LoggedContaining(engine::LogLevel level, std::string_view part) const {
        for (const auto& [lineLevel, line] : lines) {
            if (lineLevel == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::Log::Sink oldSink;
};

// Expects `body` to throw a JavaException of `javaClass` whose text contains each of `parts`.
template <class F>
void ExpectJavaException(F&& body, std::string_view javaClass,
                         std::initializer_list<std::string_view> parts) {
    try {
        body();
        ADD_FAILURE() << "no JavaException (wanted " << javaClass << ")";
    } catch (const java::JavaException& e) {
        EXPECT_EQ(e.JavaClass(), javaClass) << e.what();
        for (std::string_view part : parts) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                << "'" << part << "' missing from: " << e.what();
        }
    }
}

}  // namespace javatest
