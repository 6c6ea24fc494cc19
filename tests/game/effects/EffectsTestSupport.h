#pragma once
// Shared fixture of the effects tests: a fresh scene stepped at 1/60 s, with helpers to make
// objects and count the seconds run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace effects_test {

class EffectsSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent);
    }
    void Frame(float dt = kDt) { scene.Step(dt); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
    // Frames of 0.02 s: exactly one physics step each.
    void FixedFrames(int n) { Frames(n, 0.02f); }

    engine::Scene scene;
};

} // namespace effects_test
