#include "game/ui/ScreenScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/UIMainNav.h"
#include "game/util/Utils.h"

namespace game {
namespace {

// A press and release closer together than this are one event in the recogniser's clock,
// not a finished swipe.
constexpr float kMinPressTime = 0.02f;
// A slide ends when the last screen is this close to its place (screen widths).
constexpr float kArrivedDistance = 0.001f;

using Gesture = TouchGestures::GestureTypes;

} // namespace

bool ScreenScroller::FastApproximately(float a, float b, float threshold) {
    return std::abs(a - b) <= threshold;
}

void ScreenScroller::Awake() {
    ClaimInstance();
    if (touchGestures.alive()) touchGestures->ResetGestures();
    gesture = Gesture::None;
    prevGesture = Gesture::None;
    targetMinPosX = 0;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    CollectRects();
}

void ScreenScroller::OnDestroy() {
    ReleaseInstance();
}

void ScreenScroller::CollectRects() {
    scrollRectTransList.clear();
    scrollRectTransList.reserve(scrollPanelList.size());
    for (const auto& p : scrollPanelList)
        scrollRectTransList.emplace_back(
            p.alive() ? p->gameObject().GetComponent<engine::RectTransform>() : nullptr);
}

void ScreenScroller::Start() {
    // Content may hand over the strip after the creation step.
    if (scrollRectTransList.size() != scrollPanelList.size()) CollectRects();
    StartCoroutine(StartUp());
}

engine::Coroutine ScreenScroller::StartUp() {
    // After the first frame, so every panel has been registered and initialised.
    co_await engine::WaitForEndOfFrame();
    for (int i = 0; i < static_cast<int>(scrollPanelList.size()); ++i)
        Enable(i);
    SetCurrentPanel(startPanel);
    co_await engine::WaitForEndOfFrame();
    SnapToCurrent();
}

void ScreenScroller::PlaceScreen(int i, float x) {
    if (i < 0 || i >= static_cast<int>(scrollRectTransList.size())) return;
    const auto& rt = scrollRectTransList[static_cast<size_t>(i)];
    if (!rt.alive()) return;
    rt->SetAnchors({x, anchorMin.y}, {x + 1, anchorMax.y});
}

void ScreenScroller::SnapToCurrent() {
    for (int i = 0; i < static_cast<int>(scrollRectTransList.size()); ++i)
        PlaceScreen(i, static_cast<float>(i - currentPanelIndex));
}

bool ScreenScroller::IsEnabled(int i) const {
    // A screen still fading out counts as off: a quick second jump that needs it again must
    // show it again, or it would finish hiding while current.
    const auto& p = scrollPanelList[static_cast<size_t>(i)];
    return p.alive() && p->gameObject().activeSelf() && !p->hiding;
}

void ScreenScroller::Enable(int i) {
    const auto& p = scrollPanelList[static_cast<size_t>(i)];
    if (!p.alive()) return;
    if (PanelManager* manager = PanelManager::Instance())
        manager->EnableScreen(p->id);
    else
        p->PerformDefaultOnTransition();
}

void ScreenScroller::Disable(int i) {
    const auto& p = scrollPanelList[static_cast<size_t>(i)];
    if (!p.alive()) return;
    if (PanelManager* manager = PanelManager::Instance())
        manager->DisableScreen(p->id);
    else
        p->PerformDefaultOffTransition();
}

void ScreenScroller::Highlight(int i) {
    UIMainNav* nav = UIMainNav::Instance();
    if (!nav || i < 0 || i >= static_cast<int>(scrollPanelList.size())) return;
    const auto& p = scrollPanelList[static_cast<size_t>(i)];
    if (p.alive()) nav->SetButtonHighlighted(p->id);
}

void ScreenScroller::SetCurrentPanel(PanelID _id) {
    const int count = static_cast<int>(scrollPanelList.size());
    for (int j = 0; j < count; ++j) {
        const auto& p = scrollPanelList[static_cast<size_t>(j)];
        if (p.alive() && p->id == _id) currentPanelIndex = j; // the last match wins
    }
    // Show every screen passed over on the way, hide the rest; the neighbourhood rule below
    // then hides again those that are not next to the new screen.
    const int lo = std::min(prevPanelIndex, currentPanelIndex);
    const int hi = std::max(prevPanelIndex, currentPanelIndex);
    for (int j = 0; j < count; ++j) {
        if (j >= lo && j <= hi) {
            if (!IsEnabled(j)) Enable(j);
        } else if (IsEnabled(j)) {
            Disable(j);
        }
    }
    Highlight(currentPanelIndex);
    EnableCurrentAndNeighbours();
    scrolling = true;
    prevPanelIndex = currentPanelIndex;
}

PanelID ScreenScroller::GetCurrentPanel() const {
    if (currentPanelIndex < 0 || currentPanelIndex >= static_cast<int>(scrollPanelList.size()))
        return startPanel;
    const auto& p = scrollPanelList[static_cast<size_t>(currentPanelIndex)];
    return p.alive() ? p->id : startPanel;
}

void ScreenScroller::RefreshCurrentPanel() {
    SetCurrentPanel(GetCurrentPanel());
}

void ScreenScroller::EnableCurrentAndNeighbours() {
    const int count = static_cast<int>(scrollPanelList.size());
    for (int j = 0; j < count; ++j) {
        const bool keep =
            forceDisableScroll ? j == currentPanelIndex : std::abs(j - currentPanelIndex) <= 1;
        if (keep) {
            if (!IsEnabled(j)) Enable(j);
        } else if (IsEnabled(j)) {
            Disable(j);
        }
    }
}

void ScreenScroller::DisableAllScreens() {
    // A slide still under way would show its screens again on arrival, under the round that
    // hid them (play tapped before the strip settled): the strip stops where it is.
    scrolling = false;
    offset = 0;
    for (int j = 0; j < static_cast<int>(scrollPanelList.size()); ++j)
        if (IsEnabled(j)) Disable(j);
}

void ScreenScroller::Update() {
    if (scrollRectTransList.size() != scrollPanelList.size()) CollectRects();
    const int count = static_cast<int>(scrollPanelList.size());
    const int last = count - 1;

    if (!forceDisableScroll && touchGestures.alive()) {
        gesture = touchGestures->UpdateGestures();
        if (gesture != Gesture::None && scrollEnabled) {
            if (touchGestures->touchDownTime + kMinPressTime < touchGestures->touchUpTime) {
                // The press has just ended in a swipe: go to the neighbour, already enabled.
                int next = currentPanelIndex;
                if (gesture == Gesture::SwipeLeft && currentPanelIndex < last) ++next;
                if (gesture == Gesture::SwipeRight && currentPanelIndex > 0) --next;
                if (next != currentPanelIndex) {
                    currentPanelIndex = next;
                    Highlight(currentPanelIndex);
                    scrolling = true;
                }
            } else if (gesture == Gesture::Dragging && offset != 0) {
                // The strip follows a rightward drag on the first screen (and springs back),
                // but never a leftward one past the last.
                if (offset < 0 && currentPanelIndex == last) offset = 0;
                scrolling = false;
                for (int i = 0; i < count; ++i) {
                    const float x = offset + static_cast<float>(i - currentPanelIndex);
                    PlaceScreen(i, x);
                    targetMinPosX = x;
                }
            }
        }
        if (gesture == Gesture::None && offset != 0) {
            // Lifted without a swipe: spring back to the current screen.
            offset = 0;
            Highlight(currentPanelIndex);
            scrolling = true;
        }
    }

    if (scrolling) {
        if (count == 0) {
            scrolling = false;
        } else {
            const float k = engine::Time::deltaTime() * scrollSpeed;
            float lastX = 0, lastTarget = 0;
            for (int i = 0; i < count; ++i) {
                offset = 0;
                targetMinPosX = static_cast<float>(i - currentPanelIndex);
                const auto& rt = scrollRectTransList[static_cast<size_t>(i)];
                const float from = rt.alive() ? rt->anchorMin().x : targetMinPosX;
                lastX = Utils::SmoothStep(from, targetMinPosX, k);
                lastTarget = targetMinPosX;
                PlaceScreen(i, lastX);
            }
            if (FastApproximately(lastX, lastTarget, kArrivedDistance)) {
                scrolling = false;
                EnableCurrentAndNeighbours();
            }
        }
    }

    prevGesture = gesture;
    previousPanelIndex = currentPanelIndex;
}

} // namespace game
