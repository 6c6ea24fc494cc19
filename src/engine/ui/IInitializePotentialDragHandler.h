#pragma once
// Told at the press when the element may be dragged next (e.g. to stop a scroll's motion).
namespace engine {

struct PointerEventData;

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
