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

// What a ray cast needs of one root canvas's tree, in drawing order: every graphic, and for
// each the canvas groups and rectangle masks around it, outermost first. The list follows
// the structure only (kept while the tree's version stands); whether things are active,
// enabled, ray-cast targets or blocking is read at each cast, so turning a flag needs no
// rebuild. A cast then visits graphics instead of walking every object and every component.
class RayTargets {
public:
    struct Item {
        Graphic* graphic;
        uint32_t from, to; // its enclosing modifiers: mods[from, to)
    };
    struct Mod {
        CanvasGroup* group; // or
        RectMask2D* mask;
        RectTransform* maskRect;
    };

    bool Of(const Canvas& c) const { return canvas == &c; }
    bool Fresh(const Canvas& c) const { return version == c.transform().treeVersion(); }
    void Build(Canvas& c) {
        canvas = &c;
        version = c.transform().treeVersion();
        items.clear();
        mods.clear();
        chain.clear();
        Visit(c.gameObject());
    }
    const std::vector<Item>& Items() const { return items; }
    const Mod& ModAt(uint32_t i) const { return mods[i]; }

private:
    void Visit(GameObject& obj) {
        const size_t outer = chain.size();
        for (const auto& comp : obj.Components()) {
            if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()))
                chain.push_back({g, nullptr, nullptr});
            else if (auto* m = dynamic_cast<RectMask2D*>(comp.get()))
                if (RectTransform* rt = obj.GetComponent<RectTransform>())
                    chain.push_back({nullptr, m, rt});
        }
        bool copied = false;
        uint32_t from = 0, to = 0;
        for (const auto& comp : obj.Components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g) continue;
            if (!copied) { // the graphics of one object share one copy of the chain
                from = static_cast<uint32_t>(mods.size());
                mods.insert(mods.end(), chain.begin(), chain.end());
                to = static_cast<uint32_t>(mods.size());
                copied = true;
            }
            items.push_back({g, from, to});
        }
        for (Transform* kid : obj.transform().children())
            Visit(kid->gameObject());
        chain.resize(outer);
    }

    const Canvas* canvas = nullptr;
    uint64_t version = 0;
    std::vector<Item> items;
    std::vector<Mod> mods;
    std::vector<Mod> chain;
};

std::vector<RayTargets>& RayTargetCaches() {
    static std::vector<RayTargets> caches;
    return caches;
}

RayTargets& RayTargetsFor(Canvas& c) {
    std::vector<RayTargets>& caches = RayTargetCaches();
    for (RayTargets& t : caches) {
        if (!t.Of(c)) continue;
        if (!t.Fresh(c)) t.Build(c);
        return t;
    }
    caches.emplace_back().Build(c);
    return caches.back();
}

const bool g_registered = StaticReset::Register([] {
    EventSystem::ResetCurrent();
    RayTargetCaches().clear();
});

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
    static std::vector<Canvas*> canvases; // kept between calls
    Canvas::GetRootCanvases(canvases);
    // As the interface is drawn: canvases in order, graphics in hierarchy order, each later
    // one on top; `depth` counts the graphics drawn so far.
    int depth = 0;
    for (Canvas* canvas : canvases) {
        if (!canvas->gameObject().activeInHierarchy()) continue;
        const RayTargets& targets = RayTargetsFor(*canvas);
        for (const RayTargets::Item& item : targets.Items()) {
            Graphic& g = *item.graphic;
            if (!g.enabled() || !g.gameObject().activeInHierarchy()) continue;
            ++depth;
            if (!g.raycastTarget) continue;
            bool blocks = true;
            bool clipped = false;
            Rect clip;
            for (uint32_t i = item.from; i < item.to; ++i) {
                const RayTargets::Mod& m = targets.ModAt(i);
                if (m.group) {
                    if (!m.group->enabled()) continue;
                    if (m.group->ignoreParentGroups) blocks = true;
                    blocks = blocks && m.group->blocksRaycasts;
                } else if (m.mask->enabled()) {
                    const Rect r = m.maskRect->ScreenBounds();
                    if (clipped) {
                        const float x0 = std::max(clip.xMin(), r.xMin());
                        const float y0 = std::max(clip.yMin(), r.yMin());
                        const float x1 = std::max(x0, std::min(clip.xMax(), r.xMax()));
                        const float y1 = std::max(y0, std::min(clip.yMax(), r.yMax()));
                        clip = Rect::MinMaxRect(x0, y0, x1, y1);
                    } else {
                        clip = r;
                    }
                    clipped = true;
                }
            }
            if (!blocks) continue;
            if (clipped && !(screenPos.x >= clip.xMin() && screenPos.x <= clip.xMax() &&
                             screenPos.y >= clip.yMin() && screenPos.y <= clip.yMax()))
                continue;
            if (!g.Raycast(screenPos)) continue;
            RaycastResult r;
            r.gameObject = &g.gameObject();
            r.graphic = &g;
            r.screenPosition = screenPos;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = depth;
            results.push_back(std::move(r));
        }
    }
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
