#include "game/tutorial/UI_FTUEHighlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/StickToOtherTransformsPosition.h"

namespace game {

void UI_FTUEHighlight::Awake() {
    if (!rectTransform.alive()) rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!followScript.alive())
        followScript = gameObject().GetComponent<StickToOtherTransformsPosition>();
}

void UI_FTUEHighlight::Init(engine::RectTransform* locator) {
    Awake();
    StickToOtherTransformsPosition* follow = followScript.get();
    if (!follow) {
        engine::Log::Error("Could not find StickToOtherTransformsPosition component on '" +
                           gameObject().name + "'");
        return;
    }
    follow->matchSize = true;
    follow->SetTarget(locator, {0, 0, 0});
    PlaceFrame();
}

void UI_FTUEHighlight::LateUpdate() {
    // The follower has placed the hole this frame (it comes first on the object).
    if (StickToOtherTransformsPosition* follow = followScript.get()) follow->Place();
    PlaceFrame();
}

void UI_FTUEHighlight::PlaceFrame() {
    engine::RectTransform* hole = rectTransform.get();
    if (!hole) return;
    const float scale = hole->ScreenScale();
    if (scale <= 0) return;
    const engine::Rect b = hole->ScreenBounds();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Room between each edge of the hole and the screen's edge, in local units.
    std::array<float, 4> room{};
    room[Top] = (h - (b.y + b.height)) / scale;
    room[Bottom] = b.y / scale;
    room[Left] = b.x / scale;
    room[Right] = (w - (b.x + b.width)) / scale;
    // How far each bar's outer edge lies from the hole: pad and thickness where there is
    // room, up to the screen's edge where there is not (inside the hole at worst).
    const float t = frameThickness, full = framePad + frameThickness;
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = std::clamp(room[i], 0.0f, full);
    if (engine::RectTransform* r = frameBars[Top].get()) {
        r->SetSizeDelta({out[Left] + out[Right], t});
        r->SetAnchoredPosition({(out[Right] - out[Left]) / 2, out[Top] - t});
    }
    if (engine::RectTransform* r = frameBars[Bottom].get()) {
        r->SetSizeDelta({out[Left] + out[Right], t});
        r->SetAnchoredPosition({(out[Right] - out[Left]) / 2, t - out[Bottom]});
    }
    const float sideLength = out[Top] + out[Bottom] - 2 * t;
    const float sideShift = (out[Top] - out[Bottom]) / 2;
    if (engine::RectTransform* r = frameBars[Left].get()) {
        r->SetSizeDelta({t, sideLength});
        r->SetAnchoredPosition({t - out[Left], sideShift});
    }
    if (engine::RectTransform* r = frameBars[Right].get()) {
        r->SetSizeDelta({t, sideLength});
        r->SetAnchoredPosition({out[Right] - t, sideShift});
    }
}

} // namespace game
