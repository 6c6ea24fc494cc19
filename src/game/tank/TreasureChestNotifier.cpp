#include "game/tank/TreasureChestNotifier.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/tank/FishTank.h"
#include "game/tank/TankStage.h"
#include "game/tank/TreasureChest.h"

namespace game {

namespace {

TreasureChest* CurrentChest() {
    FishTank* tank = FishTank::instance();
    TankStage* stage = tank ? tank->GetCurrentTankStage() : nullptr;
    return stage ? stage->treasureChest.get() : nullptr;
}

} // namespace

int TreasureChestNotifier::ShownCoins() {
    FishTank* tank = FishTank::instance();
    if (!tank) return 0;
    int64_t c = tank->GetAvailableCoins(false);
    const TreasureChest* last = TreasureChest::instance();
    if (last && last->getFTUEExtraCoins) c += tank->preFTUECoins;
    return static_cast<int>(std::clamp<int64_t>(c, 0, TreasureChest::CurrentCapacity()));
}

void TreasureChestNotifier::Update() {
    if (engine::Text* t = coinCountText.get()) {
        const int shown = ShownCoins();
        // Only when it changes: the label is rebuilt from text.
        std::string s = "x" + std::to_string(shown);
        if (t->text != s) t->text = std::move(s);
    }
}

void TreasureChestNotifier::Collect() {
    if (TreasureChest* chest = CurrentChest()) chest->Collect(false);
}

void TreasureChestNotifier::CollectDouble() {
    if (TreasureChest* chest = CurrentChest()) chest->CollectDouble();
}

} // namespace game
