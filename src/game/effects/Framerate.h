#pragma once
// Frame-rate readout for testers: the recent and the overall frames per second, one decimal
// each on two lines, yellow on a black shadow near the top-left corner. Off until toggled; in
// debug builds the key R toggles it. Only one may exist: a second one removes its object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"

namespace game {

class Framerate : public engine::Component, public engine::SceneSingleton<Framerate> {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::R;
    static constexpr float kFontSize = 20;

    static Framerate* Instance() { return instance(); }

    float fpsUpdateInterval = 0.5f; // seconds of real time
    bool showing = false;

    void Toggle() { showing = !showing; }
    const std::string& label() const { return m_labelStr; }
    // Pixels, origin top-left; set at start.
    const engine::Rect& labelRect() const { return m_rect; }
    const engine::Rect& shadowRect() const { return m_shadowRect; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int m_recentFrames = 0;
    int m_totalFrames = 0;
    float m_recentStart = 0;
    float m_totalStart = 0;
    std::string m_labelStr;
    engine::Rect m_rect{};
    engine::Rect m_shadowRect{};
};

} // namespace game
