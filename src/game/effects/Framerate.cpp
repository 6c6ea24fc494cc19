/*
 * Counts frames in Update and draws the latest text in LateUpdate. Two counts run side by side:
 * the recent one restarts at each refresh, the total one runs from Start. The label stays empty
 * until the first interval has passed.
 */
#include "game/effects/Framerate.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"

namespace game {

void Framerate::Awake() {
    // Returning before ClaimInstance leaves the first readout registered.
    if (instance() && instance() != this) {
        scene().Destroy(&gameObject());
        SetEnabled(false);
        return;
    }
    ClaimInstance();
    m_labelStr.reserve(32); // rewritten twice a second; never grows
}

void Framerate::OnDestroy() {
    ReleaseInstance();
}

void Framerate::Start() {
    const float x = 0.08f * static_cast<float>(engine::Screen::width());
    // The screen width is read once: 1000 pixels put the text at x 80 and its shadow at 78, two
    // pixels lower.
    m_rect = {x, 0, 64, 64};
    m_shadowRect = {x - 2, 2, 64, 64}; // label space grows downwards
    m_recentStart = m_totalStart = engine::Time::realtimeSinceStartup();
    m_recentFrames = m_totalFrames = 0;
}

void Framerate::Update() {
#ifdef FINFEAST_DEBUG_BUILD
    if (engine::Input::GetKeyDown(kToggleKey)) Toggle();
#endif
    // The counters hold the frames finished since their start time, this one not yet.
    const float now = engine::Time::realtimeSinceStartup();
    const float recent = now - m_recentStart;
    // The second test prevents a division by zero when the interval is set to 0. With 30 frames in
    // 0.5 seconds the first line reads 60.0.
    if (recent >= fpsUpdateInterval && recent > 0) {
        const float total = now - m_totalStart;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.1f\n%.1f", static_cast<double>(m_recentFrames / recent),
                      static_cast<double>(total > 0 ? m_totalFrames / total : 0.0f));
        m_labelStr.assign(buf);
        m_recentFrames = 0;
        m_recentStart = now;
    }
    // Counted after the refresh, so this frame opens the new interval instead of being lost in the
    // reset.
    ++m_recentFrames;
    ++m_totalFrames;
}

void Framerate::LateUpdate() {
    if (!showing) return;
    // Other overlays share the label style; leave it as found.
    const engine::Color oldColor = engine::GUI::color;
    const float oldSize = engine::GUI::fontSize;
    engine::GUI::fontSize = kFontSize;
    // The shadow is drawn first so that the yellow text lies over it.
    engine::GUI::color = engine::Color::black;
    engine::GUI::Label(m_shadowRect, m_labelStr);
    engine::GUI::color = engine::Color::yellow;
    engine::GUI::Label(m_rect, m_labelStr);
    engine::GUI::color = oldColor;
    engine::GUI::fontSize = oldSize;
}

} // namespace game
