#pragma once
// The tank screen's components, put on their panels by the screens builder and wired to the
// objects the screens file hands out by role:
//   tank.level (text), tank.levelNode0.. (markers), tank.desc0.. (per-level descriptions),
//   tank.label0.. (per-level upgrade labels), tank.upgrade (button), tank.cost, tank.rate,
//   tank.fishCount, tank.chestCount (texts), tank.levelUpOverlay, tank.upgradePanel and
//   tank.previewPanel (areas that fade "On" and "Off"; their buttons sit in a child
//   "Content"), tank.skinName, tank.skinPrice (texts), tank.skin0.. (a skin's area with
//   children "Buy", "Owned", "Equip", "Unequip" and "Name");
//   shop.food0.. (a button each, with children "Amount" and "Cost"), one per fish-food pack.
#include <map>
#include <string>
#include <string_view>

#include "game/tank/FishFoodPurchase.h"
#include "game/tank/FishTankUI.h"
#include "game/ui/PanelID.h"

namespace engine {
class GameObject;
}

namespace content {

struct TankData;

using TankRoles = std::map<std::string, engine::GameObject*, std::less<>>;

// The shop's fish-food buttons ("shop.food0", ...) carry a FishFoodPurchase of their own.
inline constexpr std::string_view kFoodPackRole = "shop.food";

// A role of the tank screen: "tank." followed by a name, or a fish-food pack.
inline bool IsTankRole(std::string_view role) {
    return (role.rfind("tank.", 0) == 0 && role.size() > 5) || role.rfind(kFoodPackRole, 0) == 0;
}

// The components the tank puts on a panel (the builder adds them, the action check asks them).
template <class F> void TankPanelComponents(game::PanelID id, F&& add) {
    if (id == game::PanelID::FishTank) add.template operator()<game::FishTankUI>();
}
// The components the tank puts on a button of the given role.
template <class F> void TankButtonComponents(std::string_view role, F&& add) {
    if (role.rfind(kFoodPackRole, 0) == 0) add.template operator()<game::FishFoodPurchase>();
}

// After the nodes: hands the role objects to the components. `characterCount` is the
// roster's size for the fish count (0: the count alone is shown).
void WireTankScreens(game::PanelID id, engine::GameObject& panel, const TankRoles& roles,
                     const TankData& tank, int characterCount);

} // namespace content
