/*
 * Sets a pickup's layer at creation and gives collection its sound; Collect itself neither hides
 * nor removes the object.
 */
#include "game/creatures/Pickup.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/util/TideUtils.h"

namespace game {

void Pickup::Awake() {
    TideUtils::ChangeLayersRecursively(gameObject(), engine::Layers::NameToLayer("Pickup"));
}

void Pickup::Collect() {
    if (!audioName.empty()) engine::Audio::Play(audioName);
}

} // namespace game
