#pragma once
// Told when a pointer leaves the element (moving off it, or a finger lifting).
namespace engine {

struct PointerEventData;

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace engine
