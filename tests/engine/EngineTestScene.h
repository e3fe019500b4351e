// A bare scene for engine tests: fresh clock and input, frames driven one by one with the
// scene's own frame order (input, Update, routines, tweens, animators, LateUpdate).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

struct EngineTestScene {
    std::unique_ptr<engine::Scene> scene;
    engine::InputFrame input;  // applied to the next frame, then cleared

    EngineTestScene() {
        engine::Time::Reset();
        engine::Input::Reset();
        scene = std::make_unique<engine::Scene>("EngineTest");
    }
    ~EngineTestScene() {
        scene.reset();
        engine::Input::Reset();
    }

    engine::GameObject* Make(std::string name, engine::Transform* parent = nullptr) {
        return scene->CreateObject(std::move(name), parent);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Time::BeginFrame();
            engine::Input::BeginFrame(input);
            input.Clear();
            scene->Frame();
        }
    }
};

// Collects log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    LogCapture() {
        previous = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};
