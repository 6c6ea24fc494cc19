#pragma once
// Turns the frame's touches into interface events. It runs early in the frame (before
// ordinary behaviours), so game code in the same frame already sees which element each
// finger is over. The mouse reaches Input as finger 0, so the default pointer is finger 0.
//
// Per finger and frame:
//   - Ray cast at its position: the top-most element is the current hit; enter/exit go to
//     the objects that gained or lost the pointer (up to the common ancestor).
//   - Began: pointer down goes to the nearest object, from the hit upwards, with a down
//     handler; failing one, the nearest with a click handler takes the press. The nearest
//     drag handler is told it may be dragged.
//   - While held: once the finger has moved pixelDragThreshold pixels from where it went
//     down, begin drag, then drag every frame it moves. If the drag target is not the
//     pressed element, the press gets its up at once and can no longer click.
//   - Ended: pointer up to the pressed element; a click when the element under the finger
//     (its nearest click handler) is the one that took the press; end drag; exit.
//     Canceled does the same without the click.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

struct Touch;

class EventSystem : public Component {
public:
    static constexpr int kDefaultPointer = 0;

    float pixelDragThreshold = 10;

    // The enabled event system, if any (the most recently enabled one).
    static EventSystem* current();

    // Every ray-cast target under the point, top-most first: later root canvases (sorting
    // order) before earlier ones, and within a canvas later in drawing order first. Elements
    // under a canvas group that does not block ray casts, or outside an enclosing mask, are
    // passed through.
    static void RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& results);

    // True when the finger (or the mouse, finger 0) is over an interface element this frame.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kDefaultPointer); }
    bool IsPointerOverGameObject(int pointerId) const;
    // The tracked state of a finger this frame, or null.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // Nearest object from `start` upwards with an enabled component implementing Handler.
    template <class Handler> static GameObject* GetEventHandler(GameObject* start);
    // Calls fn(Handler&) on each enabled component of `target` implementing Handler.
    template <class Handler, class Fn> static bool Execute(GameObject* target, Fn&& fn);

    int ExecutionOrder() const override { return -1000; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void ResetCurrent();

private:
    struct Slot {
        bool inUse = false;
        bool seen = false;
        PointerEventData data;
    };
    Slot* SlotFor(int fingerId, bool create);
    void ProcessTouch(const Touch& t, Slot& slot);
    void Press(PointerEventData& e);
    void Drag(PointerEventData& e);
    void Release(PointerEventData& e, bool canceled);
    void Enter(PointerEventData& e, GameObject* target);

    std::array<Slot, 16> m_slots{};
    std::vector<RaycastResult> m_hits;
};

template <class Handler> GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
        for (const auto& c : g->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
}

template <class Handler, class Fn> bool EventSystem::Execute(GameObject* target, Fn&& fn) {
    if (!target) return false;
    bool any = false;
    // Index loop: a handler may add components to the object.
    for (size_t i = 0; i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

} // namespace engine
