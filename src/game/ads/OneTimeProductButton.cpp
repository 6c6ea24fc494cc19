/*
 * Checks the stored flag every frame while the button is pressable, and stops reading it once the
 * button is off.
 */
#include "game/ads/OneTimeProductButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/IAPManager.h"

namespace game {

void OneTimeProductButton::Update() {
    engine::Button* b = button.get();
    if (!b) b = gameObject().GetComponent<engine::Button>();
    if (!b || !b->interactable) return;
    if (IAPManager::OwnsOneTimeFlag(m_flag)) b->interactable = false;
}

} // namespace game
