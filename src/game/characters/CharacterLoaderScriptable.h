#pragma once
// One character of the roster as the designers made it: its name, rarity, how it is
// obtained, its voice lines and its art. The roster's order is the select screen's order, and
// a character's position in it is its ID everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/characters/Egg.h"

namespace game {

// How a character is obtained, a bit set; no bit set means free (unlocked at every start).
enum PurchaseTypes : int32_t {
    IAP = 1,       // from the shop (the starter package grants "Dragon")
    ADS = 2,       // AdCost rewarded videos on the select screen; never from an egg
    CHALLENGE = 4, // no behaviour
};

enum class CharacterLockState : int32_t { Locked = 0, Unlocked = 1 };

// Nothing reads it; kept as the designers' record has it.
struct CharStats {
    float moveSpeedBonus = 0;
};

struct CharacterLoaderScriptable {
    std::string name;
    std::string VOSpawn;
    std::string VODeath;
    Egg::Rarity characterRarity = Egg::Rarity::Common;
    int32_t purchaseCurrencies = 0;
    int32_t AdCost = 0;
    // Builds the character's art object (a CharacterArt with one visual per level).
    engine::TemplatePtr artObj;
    // The part of each level's visual copied into other screens (icons, menus, the intro).
    std::vector<engine::TemplatePtr> levelModels;
    CharacterLockState lockState = CharacterLockState::Locked; // filled at load

    bool Has(PurchaseTypes t) const { return (purchaseCurrencies & t) != 0; }
    bool IsFree() const { return purchaseCurrencies == 0; }
    int ArtLevelCount() const { return static_cast<int>(levelModels.size()); }
};

} // namespace game
