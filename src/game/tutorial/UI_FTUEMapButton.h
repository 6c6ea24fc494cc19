#pragma once
// Tags a control of some screen as a tutorial target. Both locators are the control's own
// rectangle. When the screen that points at it is still on show after the control's own
// action has run, a tap on it completes that screen (unless the screen waits for the game to
// complete it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/tutorial/FTUETypes.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace game {

class UI_FTUEScreen;

class UI_FTUEMapButton : public engine::Component {
public:
    FTUEButtons buttonToMap = FTUEButtons::None;
    engine::Ref<engine::RectTransform> highlightLocator;
    engine::Ref<engine::RectTransform> arrowLocator;
    // The screen whose highlight sits on this control now (set by the manager).
    engine::Ref<UI_FTUEScreen> pointedBy;

    // The locators, taken from the control's own rectangle if its creation step has not run
    // yet (a chapter shown at start-up may ask before the control's screen first wakes).
    engine::RectTransform* HighlightLocator();
    engine::RectTransform* ArrowLocator();

    // The control's button, if it has one (what a tap on it presses).
    engine::Button* button() const;
    // Whether a tap on it can do anything now: active, interactable, its panel on show.
    bool IsUsable() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Tapped();
    bool m_located = false;
    engine::Event<>::Handle m_sub = 0;
    engine::Ref<engine::Button> m_button;
};

} // namespace game
