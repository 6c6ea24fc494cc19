#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasTreeWalker.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

namespace {
std::vector<EventSystem*> g_systems;
const bool g_registered = StaticReset::Register([] { EventSystem::ResetCurrent(); });

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* obj) {
    for (const GameObject* g = obj; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}
} // namespace

void EventSystem::ResetCurrent() {
    (void)g_registered;
    g_systems.clear();
}

EventSystem* EventSystem::current() {
    return g_systems.empty() ? nullptr : g_systems.back();
}

void EventSystem::OnEnable() {
    std::erase(g_systems, this);
    g_systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(g_systems, this);
    // Let go of every press so nothing stays held while the system is off.
    for (Slot& s : m_slots)
        if (s.inUse) {
            Release(s.data, true);
            Enter(s.data, nullptr);
            s = Slot{};
        }
}

void EventSystem::RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& results) {
    results.clear();
    static CanvasTreeWalker walker; // keeps its canvas buffer between calls
    int depth = 0;
    walker.Walk(
        [&](Graphic& g, const CanvasTreeWalker::State& s) {
            ++depth;
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            if (s.clipped && !(screenPos.x >= s.clip.xMin() && screenPos.x <= s.clip.xMax() &&
                               screenPos.y >= s.clip.yMin() && screenPos.y <= s.clip.yMax()))
                return;
            if (!g.Raycast(screenPos)) return;
            RaycastResult r;
            r.gameObject = &g.gameObject();
            r.graphic = &g;
            r.screenPosition = screenPos;
            r.sortingOrder = s.sortingOrder;
            r.depth = depth;
            results.push_back(std::move(r));
        },
        [](const CanvasTreeWalker::State&) {});
    std::reverse(results.begin(), results.end()); // drawn last = top-most
}

EventSystem::Slot* EventSystem::SlotFor(int fingerId, bool create) {
    for (Slot& s : m_slots)
        if (s.inUse && s.data.pointerId == fingerId) return &s;
    if (!create) return nullptr;
    for (Slot& s : m_slots)
        if (!s.inUse) {
            s = Slot{};
            s.inUse = true;
            s.data.pointerId = fingerId;
            return &s;
        }
    return nullptr;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    for (const Slot& s : m_slots)
        if (s.inUse && s.data.pointerId == pointerId) return &s.data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* e = GetPointerEventData(pointerId);
    return e && e->pointerCurrentRaycast.isValid();
}

void EventSystem::Update() {
    if (current() != this) return; // a second system must not deliver every event twice
    for (Slot& s : m_slots)
        s.seen = false;
    for (const Touch& t : Input::touches()) {
        Slot* slot = SlotFor(t.fingerId, true);
        if (!slot) continue;
        if (t.phase == TouchPhase::Began && (slot->data.pointerPress || slot->data.dragging)) {
            // A finger id reused before we saw its old touch end: finish the old press first.
            Release(slot->data, true);
        }
        slot->seen = true;
        ProcessTouch(t, *slot);
    }
    // Fingers that left the list (their end was reported last frame) are forgotten; one that
    // vanished without an end is released without a click.
    for (Slot& s : m_slots)
        if (s.inUse && !s.seen) {
            Release(s.data, true);
            Enter(s.data, nullptr);
            s = Slot{};
        }
}

void EventSystem::ProcessTouch(const Touch& t, Slot& slot) {
    PointerEventData& e = slot.data;
    e.delta = t.phase == TouchPhase::Began ? Vec2{} : t.position - e.position;
    e.position = t.position;

    // The UI is hit-tested on pointer events only: a finger held still keeps what it was over
    // (enter and exit calls for it wait until it moves or lifts), so a long press costs no
    // walk of every canvas each frame.
    if (t.phase != TouchPhase::Stationary) {
        RaycastAll(e.position, m_hits);
        e.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
    }
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();

    const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Enter(e, hit);
    if (t.phase == TouchPhase::Began) {
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        e.clickCount = t.tapCount;
        Press(e);
    }
    if (t.phase != TouchPhase::Canceled) Drag(e);
    if (ending) {
        Release(e, t.phase == TouchPhase::Canceled);
        Enter(e, nullptr); // a lifted finger is over nothing
    }
}

void EventSystem::Enter(PointerEventData& e, GameObject* target) {
    GameObject* old = e.pointerEnter.get();
    if (old == target) return;
    // The deepest object both hierarchies share keeps the pointer; the rest hear about it.
    GameObject* common = nullptr;
    for (GameObject* g = target; g && !common; g = g->parent())
        if (old && IsAncestorOrSelf(g, old)) common = g;
    for (GameObject* g = old; g && g != common; g = g->parent())
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    e.pointerEnter = target;
    for (GameObject* g = target; g && g != common; g = g->parent())
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Press(PointerEventData& e) {
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.rawPointerPress = hit;
    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    else
        press = GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = press;
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const Vec2 moved = e.position - e.pressPosition;
        const float need = e.useDragThreshold ? pixelDragThreshold : 0;
        if (Vec2::Dot(moved, moved) < need * need || (!e.useDragThreshold && !e.IsPointerMoving()))
            return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (GameObject* press = e.pointerPress.get(); press && press != drag) {
        // Someone else drags: the pressed element lets go and will not click.
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    if (e.IsPointerMoving() && e.pointerDrag.alive())
        Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, bool canceled) {
    if (GameObject* press = e.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickTarget =
            GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
        if (!canceled && e.eligibleForClick && clickTarget == press && e.pointerPress.alive()) {
            e.clickTime = Time::unscaledTime();
            Execute<IPointerClickHandler>(press,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (e.dragging && e.pointerDrag.alive())
        Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

} // namespace engine
