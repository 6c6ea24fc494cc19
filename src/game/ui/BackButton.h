#pragma once
// Maps the device's back key (Escape) onto the button on the same object: a release of the
// key clicks the button as a tap would, unless the button has only just appeared, is not
// interactable, or the tutorial overlay is showing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Panel;

class BackButton : public engine::Component {
public:
    // ---- designer fields ----
    float cooldownDuration = 0.25f; // seconds after appearing during which the key is ignored
    bool willWorkDuringFTUE = false;
    // The tutorial overlay; looked up through the panel manager (PanelID::FTUE) on enable
    // when not set.
    engine::Ref<Panel> ftuePanel;

    // ---- working state ----
    engine::Ref<engine::Button> button; // the button on this object, taken at creation
    float onEnableTime = 0;             // scaled game time when it last became active

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace game
