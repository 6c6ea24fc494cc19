#pragma once
// Shared fixture of the screen tests: a fresh scene with a canvas, a panel manager and
// hand-built panels (canvas group, animator with the standard transition states), a
// scripted finger and a trace that the panels' events write to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelTransitions.h"

namespace ui_test {

class PanelSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        style.onDuration = 0.25f;
        style.offDuration = 0.2f;
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Everything made between Begin and End runs its creation step at End, in scene order,
    // so fields set in between count as designer data.
    void Begin() {
        scene.BeginLoad();
        canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        managerObj = scene.CreateGameObject("PanelManager", canvas);
        managerObj->AddComponent<engine::RectTransform>();
        manager = managerObj->AddComponent<game::PanelManager>();
    }
    void End() { scene.EndLoad(); }

    // A full-screen panel under the manager (or another parent), hidden unless `active`.
    game::Panel* MakePanel(game::PanelID id, const std::string& name, bool active = false,
                           engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene.CreateGameObject(name, parent ? parent : managerObj);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        go->AddComponent<engine::CanvasGroup>();
        auto* anim = go->AddComponent<engine::Animator>();
        anim->controller = game::PanelTransitions::Controller(style);
        auto* p = go->AddComponent<game::Panel>();
        p->id = id;
        p->OnPanelEnabled.Subscribe([this, name] { trace.push_back(name + ".on"); });
        p->OnPanelDisabled.Subscribe([this, name] { trace.push_back(name + ".off"); });
        go->SetActive(active);
        return p;
    }

    void Frame() {
        script.Step(dt);
        scene.Step(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the condition holds; false after `limit` frames.
    template <class F> bool FramesUntil(F&& cond, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }

    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out;
        out.swap(trace);
        return out;
    }
    static bool Enabled(const game::Panel* p) { return p->gameObject().activeSelf(); }
    static float Alpha(const game::Panel* p) {
        return p->gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    }
    static std::string StateOf(const game::Panel* p) {
        return std::string(
            p->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name);
    }

    float dt = kDt;
    game::PanelTransitions::Style style;
    std::vector<std::string> trace;
    engine::Scene scene;
    engine::ScriptedInput script;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* managerObj = nullptr;
    game::PanelManager* manager = nullptr;
};

} // namespace ui_test
