/*
 * Snaps a horizontal list to whole items. Dragging updates currentPos through UpdatePos, and a
 * release starts the Settle coroutine, which lets the list coast, glides it into place and then
 * plays a voice. IndexOf and PositionOf convert both ways over the same layout, so Init has to
 * supply the sizes first. m_routine holds the id of the running coroutine, with 0 for none.
 */
#include "game/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ICharacterRoster.h"

namespace game {

void ScrollSnap::Init(float size, float a_intervals, int _numItems,
                      std::function<void(int)> _OnValueChange) {
    rect = gameObject().GetComponent<engine::ScrollRect>();
    content = rect.alive() ? rect->content : engine::Ref<engine::RectTransform>();
    totalSize = size;
    intervals = a_intervals;
    numItems = _numItems;
    OnValueChange = std::move(_OnValueChange);
}

// With totalSize 1000 and intervals 200, x = -20 gives (500 + 20 - 100) / 200 = 2.1, so item 2,
// whose resting x is 0.
int ScrollSnap::IndexOf(float x) const {
    if (!(intervals > 0)) return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float v = std::nearbyint((totalSize / 2 - x - intervals / 2) / intervals);
    if (!std::isfinite(v)) return 0;
    // The clamp comes before the cast because converting a float outside int's range is undefined.
    // numItems itself is a valid result, being the last index.
    const float clamped = std::clamp(v, 0.0f, static_cast<float>(std::max(numItems, 0)));
    return static_cast<int>(clamped);
}

float ScrollSnap::PositionOf(int index) const {
    return totalSize / 2 - intervals / 2 - intervals * static_cast<float>(index);
}

void ScrollSnap::UpdatePos() {
    if (!content.alive()) return;
    const int index = IndexOf(content->anchoredPosition().x);
    if (index == currentPos) return;
    currentPos = index;
    if (OnValueChange) OnValueChange(index);
}

// Unlike UpdatePos, this reports even an unchanged id, and it uses the id without clamping it.
void ScrollSnap::SetScrollPos(int id) {
    currentPos = id;
    if (content.alive())
        content->SetAnchoredPosition({PositionOf(id), content->anchoredPosition().y});
    if (OnValueChange) OnValueChange(id);
}

void ScrollSnap::StopSnap() {
    if (m_routine != 0) StopCoroutine(m_routine);
    m_routine = 0;
}

void ScrollSnap::OnBeginDrag(engine::PointerEventData&) {
    StopSnap();
}

void ScrollSnap::OnDrag(engine::PointerEventData&) {
    UpdatePos();
}

void ScrollSnap::OnEndDrag(engine::PointerEventData&) {
    // Ends an earlier settle first, so that two never move the content at once.
    StopSnap();
    if (!rect.alive() || !content.alive()) return;
    m_routine = StartCoroutine(Settle());
}

void ScrollSnap::OnDisable() {
    // Deactivation stops the step; forget its id.
    m_routine = 0;
}

engine::Coroutine ScrollSnap::Settle() {
    // Let the list coast until it is slow, following the centred item.
    while (rect.alive() && std::abs(rect->velocity.x) > stoppingSpeed) {
        UpdatePos();
        co_await engine::NextFrame();
    }
    if (!rect.alive() || !content.alive()) {
        m_routine = 0;
        co_return;
    }
    currentLerpTime = 0;
    rect->velocity = {0, 0};
    while (currentLerpTime < lerpTime && content.alive()) {
        currentLerpTime += engine::Time::unscaledDeltaTime();
        const float t = std::min(1.0f, currentLerpTime / lerpTime);
        // The start is read again each frame, so the glide eases out: with lerpTime 0.2 and frames
        // of 0.05 s, t is 0.25, 0.5, 0.75, 1 and the gap left is 75%, 37.5%, 9.4%, 0.
        const engine::Vec2 from = content->anchoredPosition();
        const engine::Vec2 target{PositionOf(currentPos), from.y};
        content->SetAnchoredPosition(from + (target - from) * t);
        co_await engine::NextFrame();
    }
    m_routine = 0;
    if (ICharacterRoster* roster = ICharacterRoster::instance()) {
        const std::string voice = roster->SpawnVoiceAt(currentPos);
        if (!voice.empty()) engine::Audio::Play(voice);
    }
}

} // namespace game
