#pragma once
// The horizontally scrolled strip of main screens (menu, roster, tank, shop, eggs...): one
// screen wide each, side by side; swipes and the navigation bar move between them. Only the
// current screen and its two neighbours stay enabled.
//
// Screen i spans horizontal anchors [x, x + 1] of the strip's parent (in parent widths), with
// x = offset + (i - currentPanelIndex) at rest. Slides glide the anchors with SmoothStep at
// scrollSpeed; a slide ends when the last screen is within 0.001 of its place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/input/TouchGestures.h"
#include "game/ui/PanelID.h"

namespace engine {
class RectTransform;
}

namespace game {

class Panel;

class ScreenScroller : public engine::Component, public engine::SceneSingleton<ScreenScroller> {
public:
    // The first scroller created; null when there is none.
    static ScreenScroller* Instance() { return instance(); }
    // |a - b| <= threshold.
    static bool FastApproximately(float a, float b, float threshold);

    // ---- designer fields ----
    std::vector<engine::Ref<Panel>> scrollPanelList; // the strip, left to right
    PanelID startPanel = PanelID::MainMenu;
    engine::Ref<TouchGestures> touchGestures; // without one the strip ignores the finger
    float scrollSpeed = 10;
    // Freezes the strip: no gestures, and only the current screen stays enabled.
    bool forceDisableScroll = false;

    // ---- working state ----
    // The screens' rectangles, in strip order; filled at creation.
    std::vector<engine::Ref<engine::RectTransform>> scrollRectTransList;
    int currentPanelIndex = 0;
    int previousPanelIndex = 0; // the index of the previous frame
    int prevPanelIndex = 0;     // the index at the last SetCurrentPanel
    bool scrolling = false;
    // Swipes and drags move the strip; rounds and tutorial steps switch it off.
    bool scrollEnabled = true;
    // The left anchor most recently aimed at, in screen widths.
    float targetMinPosX = 0;
    // The finger's horizontal drag in screen widths; 0 when not dragging.
    float offset = 0;
    engine::Vec2 anchorMin{0, 0};
    engine::Vec2 anchorMax{1, 1};
    TouchGestures::GestureTypes gesture = TouchGestures::GestureTypes::None;
    TouchGestures::GestureTypes prevGesture = TouchGestures::GestureTypes::None;

    // Makes that screen current and slides to it. The screens passed over are shown and, if
    // they are not neighbours of the new screen, hidden again at once.
    void SetCurrentPanel(PanelID _id);
    PanelID GetCurrentPanel() const;
    void RefreshCurrentPanel();
    void EnableCurrentAndNeighbours();
    // Hides every enabled strip screen, in strip order.
    void DisableAllScreens();
    // Places every screen at rest around the current one at once (no slide).
    void SnapToCurrent();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CollectRects();
    void PlaceScreen(int i, float x);
    bool IsEnabled(int i) const;
    void Enable(int i);
    void Disable(int i);
    void Highlight(int i);
    engine::Coroutine StartUp();
};

} // namespace game
