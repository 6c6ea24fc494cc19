#pragma once
// What the select and unlock screens need of the player fish: to wear a newly selected
// character at once. Player (player/) implements it and registers under it in Awake:
//   engine::ClaimSceneInstance<IPlayerFish>(this, *this);
// Without a player in the scene the selection is only stored; the next round's fish reads it.
#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"

namespace game {

class IPlayerFish {
public:
    virtual ~IPlayerFish() = default;
    static IPlayerFish* instance() { return engine::SceneInstance<IPlayerFish>(); }

    // Player::SetNewArt: the character's art object replaces the fish's own.
    virtual void SetNewArt(const engine::TemplatePtr& newArtObj) = 0;
};

} // namespace game
