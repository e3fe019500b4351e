// A bare scene with an event system and one canvas, for the UI toolkit's tests: boxes are
// made in canvas units, the finger is driven in screen pixels (origin bottom-left), and the
// screen size is set per test and put back afterwards.
#pragma once

#include <string>

#include "engine/app/Paint2D.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UI.h"
#include "tests/engine/EngineTestScene.h"

struct UiTestScene : EngineTestScene {
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    engine::DrawList2D list;
    int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;

    explicit UiTestScene(int width = 720, int height = 1280) {
        SetScreen(width, height);
        events = Make("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiTestScene() {
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
    }

    static void SetScreen(int width, int height) {
        engine::Screen::width = width;
        engine::Screen::height = height;
    }
    static engine::Vector2 ScreenSize() { return engine::Canvas::CurrentScreenSize(); }

    // A box pinned at `anchor` of its parent (the canvas when null), `size` canvas units,
    // `pos` from the anchor.
    engine::GameObject* Box(std::string name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 pos = {0, 0}) {
        engine::GameObject* o = Make(std::move(name), parent ? parent : canvasObject->transform());
        o->AddComponent<engine::RectTransform>()->Pin(anchor, size, pos);
        return o;
    }
    engine::GameObject* Stretched(std::string name, engine::Transform* parent = nullptr) {
        engine::GameObject* o = Make(std::move(name), parent ? parent : canvasObject->transform());
        o->AddComponent<engine::RectTransform>()->Stretch();
        return o;
    }
    // A button with an image, counting its clicks.
    engine::Button* MakeButton(std::string name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 size, int* clicks, engine::Vector2 pos = {0, 0}) {
        engine::GameObject* o = Box(std::move(name), parent, anchor, size, pos);
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    // The finger: each call is one frame.
    void Down(engine::Vector2 p, int id = 0) { Finger(engine::PointerEvent::Kind::Down, p, id); }
    void Move(engine::Vector2 p, int id = 0) { Finger(engine::PointerEvent::Kind::Move, p, id); }
    void Up(engine::Vector2 p, int id = 0) { Finger(engine::PointerEvent::Kind::Up, p, id); }
    void Finger(engine::PointerEvent::Kind kind, engine::Vector2 p, int id) {
        input.Pointer(kind, id, p);
        Frames(1);
    }
    // Down, then up a frame later, at one point; then a frame for the lift to arrive.
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
        Frames(1);
    }
    // Down at `from`, `steps` moves to `to` one frame each, up there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 10) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
        Frames(1);
    }
    const engine::DrawList2D& Paint() {
        engine::Paint2D(scene.get(), list, ScreenSize());
        return list;
    }
};
