#pragma once
// Told when the pointer has moved past the drag threshold from where it went down.
namespace engine {

struct PointerEventData;

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
