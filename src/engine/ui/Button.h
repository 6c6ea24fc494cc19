#pragma once
// A clickable element: onClick runs when a press and release land on it while it is
// interactable (see EventSystem for what counts as a click).
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Runs the click as if the player had tapped it (ignored while not interactable).
    void Press();
};

} // namespace engine
