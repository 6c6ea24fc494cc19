#pragma once
// One button of the main navigation bar. A tap moves the strip to its screen; a tap on the
// button of the screen already shown (the home button) starts a round.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/PanelID.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

namespace game {

class UIMainNavButton : public engine::Component {
public:
    // ---- designer fields ----
    engine::Ref<engine::Button> button; // the button on this object when left empty
    PanelID targetPanelID = PanelID::MainMenu;
    // Has a bool "Selected"; the animator on this object when left empty (optional).
    engine::Ref<engine::Animator> anim;

    UIMainNavButton();

    // The click action.
    void SetCurrentPanel();
    void SetSelected(bool selected);

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_subscribed = false;
    uint64_t m_clickHandle = 0;
};

} // namespace game
