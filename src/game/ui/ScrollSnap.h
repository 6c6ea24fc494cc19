#pragma once
// A horizontal scroll view that settles on whole items (the fish roster): after a release it
// lets the content coast until it is slower than stoppingSpeed, then glides the centred item
// into place in lerpTime seconds and plays that character's spawn voice line.
//
// Item i rests at content x = totalSize / 2 - intervals / 2 - intervals * i.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

class ScrollSnap : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    // ---- designer fields ----
    float lerpTime = 0.2f;     // seconds of the final glide
    float stoppingSpeed = 300; // UI units per second below which the glide starts

    // ---- set by Init ----
    engine::Ref<engine::ScrollRect> rect;       // the scroll view on this object
    engine::Ref<engine::RectTransform> content; // its content
    float totalSize = 0;                        // width of the content
    float intervals = 0;                        // width of one item
    int numItems = 0;                           // the last item index
    std::function<void(int)> OnValueChange;     // told whenever currentPos changes

    // ---- working state ----
    int currentPos = 0; // the item in the centre
    float currentLerpTime = 0;

    // Callers pass the item count - 1 as _numItems.
    void Init(float size, float a_intervals, int _numItems,
              std::function<void(int)> _OnValueChange);
    void SetScrollPos(int id);

    // Index of the item centred at a content x (halves round to even), clamped.
    int IndexOf(float x) const;
    // Content x at which an item is centred.
    float PositionOf(int index) const;
    // The settle or glide is running.
    bool IsSnapping() const { return m_routine != 0; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void UpdatePos();
    void StopSnap();
    engine::Coroutine Settle();
    uint64_t m_routine = 0;
};

} // namespace game
