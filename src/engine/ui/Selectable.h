#pragma once
// An element the player can operate: the interactable switch (also cut by enclosing canvas
// groups) and the colour tint of its target graphic for the normal, highlighted (pointer
// over it), pressed (held while over it) and disabled states. Tints switch at once.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted graphic; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;

    // Own switch, the enclosing groups' interactable flags, and active and enabled.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return m_inside; }
    bool isPointerDown() const { return m_down; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    // Re-applies the tint when the state changed (or always with force).
    void RefreshState(bool force = false);

private:
    Graphic* Target();
    bool m_inside = false;
    bool m_down = false;
    State m_applied = State::Normal;
    bool m_hasApplied = false;
};

} // namespace engine
