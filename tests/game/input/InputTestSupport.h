#pragma once
// Shared fixture of the game input tests: a fresh scene with the input handler, a scripted
// finger and a trace that event subscribers write to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputHandler.h"

namespace input_test {

class InputSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::GameObject* go = scene.CreateGameObject("InputHandler");
        handler = go->AddComponent<game::InputHandler>();
        handler->doubleTapTime = 0.3f;
        // A second of idle frames first: the very first touch-down is measured against
        // time zero, so one this early would also count as a double tap.
        Idle(60);
    }

    // One frame: the script feeds this frame's input, then the scene steps.
    void Frame() {
        script.Step(dt);
        scene.Step(dt);
    }
    // Frames without the script (its frame numbers count only the frames it feeds).
    void Idle(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame(dt);
            scene.Step(dt);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until every scripted event has been fed and its frame has run.
    void RunScript() {
        while (!script.finished())
            Frame();
    }

    // A screen canvas (1080 x 1920 units on the 540 x 960 screen: two units a pixel) with
    // the interface event system.
    void MakeInterface() {
        canvasObj = scene.CreateGameObject("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // An image element covering the screen pixels [min, max] (origin bottom-left).
    engine::GameObject* MakeElement(const char* name, engine::Vec2 minPx, engine::Vec2 maxPx) {
        engine::GameObject* go = scene.CreateGameObject(name, canvasObj);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition((minPx + maxPx)); // the centre, in canvas units
        rt->SetSizeDelta((maxPx - minPx) * 2);
        go->AddComponent<engine::Image>();
        return go;
    }

    // Records every input event as text, in raising order.
    void TraceEvents() {
        using game::InputHandler;
        InputHandler::onTouchDown.Subscribe([this] { trace.push_back("down"); });
        InputHandler::onTouchUp.Subscribe([this] { trace.push_back("up"); });
        InputHandler::onTouchPersist.Subscribe([this] { trace.push_back("persist"); });
        InputHandler::onDoubleTap.Subscribe([this] { trace.push_back("double"); });
        InputHandler::onTouchMove.Subscribe([this](engine::Vec2 start, engine::Vec2 cur) {
            trace.push_back("move " + Str(start) + " " + Str(cur));
        });
        InputHandler::onTouchMoveDelta.Subscribe(
            [this](engine::Vec2 d) { trace.push_back("delta " + Str(d)); });
    }
    static std::string Str(engine::Vec2 v) {
        return "(" + std::to_string(static_cast<int>(v.x)) + "," +
               std::to_string(static_cast<int>(v.y)) + ")";
    }
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out;
        out.swap(trace);
        return out;
    }

    float dt = kDt;
    std::vector<std::string> trace;
    engine::Scene scene;
    engine::ScriptedInput script;
    game::InputHandler* handler = nullptr;
    engine::GameObject* canvasObj = nullptr;
};

} // namespace input_test
