#pragma once
// A screen-space overlay canvas. Its object's RectTransform fills the screen in canvas
// units: the reference resolution scaled to the screen by width, by height, or by a
// logarithmic blend of the two. Root canvases draw in sorting order (higher on top); a
// canvas nested under another canvas is laid out and drawn as part of its root.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0; // 0 = match width, 1 = match height
    // Never larger than the screen: on a screen wider than the reference's shape (a landscape
    // window, a tablet) scale by the height instead, so the layout keeps its size and its
    // edges spread to the screen's sides.
    bool fitInside = false;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match, bool fitInside = false);
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;

    // Enabled root canvases in drawing order (sorting order, then enabling order).
    static void GetRootCanvases(std::vector<Canvas*>& out);
    static void ResetRegistry();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_enableSeq = 0;
};

} // namespace engine
