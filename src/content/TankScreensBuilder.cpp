/*
 * Connects the tank screen's component and the shop's fish-food buttons to the objects of the
 * screens file, found through the role map, and copies names, costs and amounts from the parsed
 * tank data. WireTankScreens is the entry: the tank screen is wired for the FishTank panel alone,
 * the food packs whatever the panel. The components keep bare pointers to the scene objects, and a
 * role that is not in the map ends as a null or skipped entry, not as an error. The tank screen's
 * lists are appended to, so wiring the same component twice would double them.
 */
#include "content/TankScreensBuilder.h"

#include "content/TankData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::GameObject;

// Looks up without inserting; the map's transparent comparator takes the string_view directly.
// Null means the role is absent, which the numbered loops below use as their end mark.
GameObject* Obj(const TankRoles& roles, std::string_view role) {
    auto it = roles.find(role);
    return it == roles.end() ? nullptr : it->second;
}

// A text on the object itself wins over one found among its children, so a role may name either
// the label or a box around it.
engine::Text* TextOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* t = go->GetComponent<engine::Text>()) return t;
    return go->GetComponentInChildren<engine::Text>(true);
}

// Null passes through, so a missing skin area turns into null buttons without a check at each
// call.
GameObject* Child(GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// An area that fades in ("On") or out ("Off"); its child "Content" is switched off while
// hidden so that its buttons take no touches.
std::shared_ptr<const engine::AnimatorController> FadeController(bool startShown) {
    using engine::AnimationClip;
    using engine::Curve;
    // "Content" is on from time 0, so it is already there while the alpha climbs.
    auto on = AnimationClip::Builder("On")
                  .Length(0.2f)
                  .Track("", "CanvasGroup.alpha", Curve{{0, 0}, {0.2f, 1}})
                  .Track("Content", "active", Curve{{0, 1}, {0.2f, 1}})
                  .Build();
    // "Content" holds 1 up to 0.14 s and drops to 0 only at 0.15 s, together with the end of the
    // fade. An earlier drop would make the children vanish before the area has faded.
    auto off = AnimationClip::Builder("Off")
                   .Length(0.15f)
                   .Track("", "CanvasGroup.alpha", Curve{{0, 1}, {0.15f, 0}})
                   .Track("Content", "active", Curve{{0, 1}, {0.14f, 1}, {0.15f, 0}})
                   .Build();
    return engine::AnimatorController::Builder()
        .State("On", on)
        .State("Off", off)
        .DefaultState(startShown ? "On" : "Off")
        .Build();
}

// The clips animate "CanvasGroup.alpha" on the object itself (path ""), so the group has to exist.
// An animator already on the object is kept, but its controller is replaced.
engine::Animator* FadingArea(GameObject* go, bool startShown) {
    if (!go) return nullptr;
    if (!go->GetComponent<engine::CanvasGroup>()) go->AddComponent<engine::CanvasGroup>();
    auto* a = go->GetComponent<engine::Animator>();
    if (!a) a = go->AddComponent<engine::Animator>();
    a->controller = FadeController(startShown);
    return a;
}

void WireTankScreen(GameObject& panel, const TankRoles& roles, const TankData& tank,
                    int characterCount) {
    auto* ui = panel.GetComponent<game::FishTankUI>();
    if (!ui) return;
    // Numbering starts at 0 and stops at the first gap: with nodes 0, 1 and 3 only 0 and 1 are
    // taken. The two loops below work the same way.
    for (int i = 0;; ++i) {
        GameObject* g = Obj(roles, "tank.levelNode" + std::to_string(i));
        if (!g) break;
        ui->fishtankLevelNodes.push_back(g);
    }
    for (int i = 0;; ++i) {
        GameObject* g = Obj(roles, "tank.desc" + std::to_string(i));
        if (!g) break;
        ui->descriptionLevels.push_back(g);
    }
    for (int i = 0;; ++i) {
        GameObject* g = Obj(roles, "tank.label" + std::to_string(i));
        if (!g) break;
        ui->buttonLabelLevels.push_back(g);
    }
    if (GameObject* b = Obj(roles, "tank.upgrade"))
        ui->unlockButton = b->GetComponent<engine::Button>();
    ui->costLabel = TextOf(Obj(roles, "tank.cost"));
    ui->tankLevelText = TextOf(Obj(roles, "tank.level"));
    ui->coinPerMinText = TextOf(Obj(roles, "tank.rate"));
    ui->fishCountText = TextOf(Obj(roles, "tank.fishCount"));
    ui->treasureChestCoinCount = TextOf(Obj(roles, "tank.chestCount"));
    ui->skinNameText = TextOf(Obj(roles, "tank.skinName"));
    ui->skinPriceText = TextOf(Obj(roles, "tank.skinPrice"));
    ui->fishtankLevelUpOverlay = Obj(roles, "tank.levelUpOverlay");
    // The two areas start in opposite states: upgrade shown, preview hidden.
    ui->upgradePanel = FadingArea(Obj(roles, "tank.upgradePanel"), true);
    ui->previewPanel = FadingArea(Obj(roles, "tank.previewPanel"), false);
    ui->characterCount = characterCount;
    // One entry is added per skin even when its area is missing, so an index into tankSkinButtons
    // is also an index into tank.skins.
    for (size_t i = 0; i < tank.skins.size(); ++i) {
        game::FishTankUI::TankSkinButton b;
        b.name = tank.skins[i].name;
        b.cost = tank.skins[i].cost;
        GameObject* area = Obj(roles, "tank.skin" + std::to_string(i));
        b.purchaseButton = Child(area, "Buy");
        b.ownedButton = Child(area, "Owned");
        b.equipButton = Child(area, "Equip");
        b.unequipButton = Child(area, "Unequip");
        // Only a label that was found is added, so the list holds no null.
        if (engine::Text* t = TextOf(Child(area, "Name"))) b.nameReferences.push_back(t);
        ui->tankSkinButtons.push_back(b);
    }
}

// Pairs pack i with the role "shop.food" + i. A missing button skips that pack alone; unlike the
// numbered loops above, the later ones are still wired.
void WireFoodPacks(const TankRoles& roles, const TankData& tank) {
    for (size_t i = 0; i < tank.foodPacks.size(); ++i) {
        GameObject* button = Obj(roles, std::string(kFoodPackRole) + std::to_string(i));
        if (!button) continue;
        auto* shop = button->GetComponent<game::FishFoodPurchase>();
        // A component already on the button is reused, so a repeated call overwrites its values
        // instead of adding a second one.
        if (!shop) shop = button->AddComponent<game::FishFoodPurchase>();
        shop->fishFoodToBuy = tank.foodPacks[i].amount;
        shop->costInCoins = tank.foodPacks[i].cost;
        shop->descriptionText = TextOf(Child(button, "Amount"));
        shop->coinsText = TextOf(Child(button, "Cost"));
    }
}

} // namespace

void WireTankScreens(game::PanelID id, GameObject& panel, const TankRoles& roles,
                     const TankData& tank, int characterCount) {
    if (id == game::PanelID::FishTank) WireTankScreen(panel, roles, tank, characterCount);
    WireFoodPacks(roles, tank);
}

} // namespace content
