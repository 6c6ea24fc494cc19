/*
 * Start caches the button and image and hides the image; Update then raises onClick in the frame
 * of a press whose ray cast finds nothing.
 */
#include "game/input/InvisibleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace game {

void InvisibleButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    image = gameObject().GetComponent<engine::Image>();
    if (!button || !image) {
        engine::Log::Warning("InvisibleButton on " + gameObject().name +
                             " needs a Button and an Image; switched off");
        SetEnabled(false);
        return;
    }
    image->SetEnabled(false);
    m_hits.reserve(16);
}

void InvisibleButton::Update() {
    engine::Button* b = button.get();
    // These tests come first, so the ray cast runs only in the frame a press begins on an
    // interactable button.
    if (!b || !b->IsInteractable() || !engine::Input::GetMouseButtonDown(0)) return;
    engine::EventSystem::RaycastAll(engine::Input::mousePosition().xy(), m_hits);
    if (m_hits.empty()) b->onClick.Raise();
}

} // namespace game
