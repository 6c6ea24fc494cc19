#pragma once
// The character and egg screens' components (the select screen, the egg screen, the hatching
// screen, the unlock screen, put on their panels by the screens builder, and the shop's egg
// buttons), wired to the objects the screens file hands out by role:
//   select.scroll (the list's view; the entries go in a content made under it), select.name,
//   select.rarity, select.tick, select.select, select.selected, select.locked, select.ad,
//   select.adText, select.feed, select.feedAmount, select.level, select.max, select.foodBar,
//   select.ability0..2 (each with a child "Filled"), select.levelUp, select.levelUpFish,
//   select.levelUpIcon, select.levelUpTitle;
//   egg.bar, egg.barText, egg.claim, egg.progress, egg.info, egg.unlock;
//   hatch.name, hatch.buttonText, hatch.timer, hatch.slider, hatch.watchAd, hatch.hatch,
//   hatch.back;
//   unlock.fish, unlock.name, unlock.label0..3, unlock.background0..3, unlock.egg0..3;
//   shop.egg0.. (a button each, with a child "Cost"), one per entry of characters.json's
//   eggPurchases.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/ArtData.h"
#include "content/CharacterData.h"
#include "game/ui/PanelID.h"

namespace engine {
class GameObject;
}

namespace content {

using CharacterRoles = std::map<std::string, engine::GameObject*, std::less<>>;

// The shop's egg buttons ("shop.egg0", ...) carry an EggPurchase of their own.
inline constexpr std::string_view kEggPurchaseRole = "shop.egg";

// After the nodes: hands the role objects to the components.
void WireCharacterScreens(game::PanelID id, engine::GameObject& panel, const CharacterRoles& roles,
                          const CharacterScreensData& data, const ArtLibrary& art);

} // namespace content
