#pragma once
// A scene with one screen-space canvas, an event system and scripted input, plus helpers to
// place rectangles. The screen is 540 x 960 pixels, so the 1080 x 1920 reference canvas is
// drawn at scale 0.5: one canvas unit is half a pixel.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    Scene scene;
    ScriptedInput input;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        Screen::SetSize(540, 960);
        canvasObj = scene.CreateGameObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    // A rectangle under `parent` (the canvas when null): anchors, pivot, anchored position
    // and size delta in canvas units.
    GameObject* Place(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* g = scene.CreateGameObject(name, parent ? parent : canvasObj);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return g;
    }
    // A fixed-size rectangle centred on a canvas point given in canvas units from the
    // bottom-left corner.
    GameObject* Box(const char* name, GameObject* parent, Vec2 centre, Vec2 size) {
        return Place(name, parent, {0, 0}, {0, 0}, centre, size);
    }

    // Canvas units (from the bottom-left) to screen pixels at this fixture's scale.
    static Vec2 Px(Vec2 canvasPoint) { return canvasPoint * 0.5f; }

    void Frame() {
        input.Step(kDt);
        scene.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Runs frames until every scheduled input event has been fed, then one more so the last
    // release is processed.
    void RunScript() {
        for (int guard = 0; guard < 600 && !input.finished(); ++guard)
            Frame();
        Frame();
    }
};

} // namespace engine::testing
