#pragma once
// What the shop's grants need of the characters and of the fish tank. The shop (ads/) owns
// these; the systems that do the work implement them and register under them in their
// creation step, e.g. engine::ClaimSceneInstance<IShopCharacters>(this, *this). A grant whose
// system is not in the scene does what it can without it (the one-time flag and the coins).
#include <string>

#include "engine/core/SceneContext.h"

namespace game {

// Rarities as Egg::Rarity numbers them: Common 0, Rare 1, Epic 2, Spooky 3.
class IShopCharacters {
public:
    virtual ~IShopCharacters() = default;
    static IShopCharacters* instance() { return engine::SceneInstance<IShopCharacters>(); }

    // CharacterArtLoader::GetRandomCharacterToUnlock: a random locked character of the
    // rarity, or "" when none is left; `rarity` becomes the one actually drawn from.
    virtual std::string GetRandomCharacterToUnlock(int& rarity) = 0;
    // CharacterSelect::AddUnlockedCharacter.
    virtual void AddUnlockedCharacter(const std::string& name, int rarity) = 0;
    // CharacterUnlock::PopulateUnlockedCharacter (the unlock screen shows the character).
    virtual void PopulateUnlockedCharacter(const std::string& name) = 0;
    // CharacterSelect::CheckForInsufficientFood (the select screen's feeding offer).
    virtual void CheckForInsufficientFood() = 0;
};

class IShopTank {
public:
    virtual ~IShopTank() = default;
    static IShopTank* instance() { return engine::SceneInstance<IShopTank>(); }

    // FishTank::UpdateMaxFishFood and FishTank::UpdateActiveChest.
    virtual void UpdateMaxFishFood() = 0;
    virtual void UpdateActiveChest() = 0;
};

} // namespace game
