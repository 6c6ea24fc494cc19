#pragma once
// The designer's tuning record, published by SettingsContainer at its creation step.
#include <array>
#include <vector>

#include "engine/math/Curve.h"
#include "game/core/GameProgressionSettings.h"

namespace game {

// Egg rarities, also the rarities of characters (reached as Egg::Rarity by the egg code).
enum class EggRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Spooky = 3, Count = 4 };

// Hatch minutes per rarity, indexed by the rarity's value.
struct EggTimers {
    std::array<float, 4> eggMinutes{0, 0, 0, 0};
    float operator[](EggRarity r) const {
        int i = static_cast<int>(r);
        return i >= 0 && i < 4 ? eggMinutes[static_cast<size_t>(i)] : 0.0f;
    }
};

struct GlobalSettings {
    std::vector<GameProgressionSettings> progressionSettings;
    std::vector<EggRarity> presetUnlockRarities;
    engine::Curve eggExpCostCurve;
    int eggExpCostIncrement = 0;
    EggTimers unlockTimers;
    int minutesRemovedForWatchingAd = 0;
    engine::Curve foodPerLevelBeforeUpgrade;
    float upgradedFishCostPercentage = 1;
    int maxFishFoodFromTankOne = 0;
    int maxFishFoodFromTankTwo = 0;
    float swimSpeedMultiplier = 1;
    float hungerDepletionMultiplier = 1;
    float eggXPBonus = 0;
    std::vector<int> tankUpgradeCosts{0, 0, 0, 0, 0};
    int maxFishFoodFromIAP = 0;
    int maxCoinsBeforeUpgrade = 0;
    int maxCoinsAfterUpgrade = 0;
    int maxCoinsBonusFromIAP = 0;
    int fishCoinsPerMinuteLevel1 = 0;
    int fishCoinsPerMinuteLevel2 = 0;
    int fishCoinsPerMinuteLevel3 = 0;
    int fishCoinsPerMinuteLevel4 = 0;
    // Sky blend length when the player's level changes the sky, seconds.
    float skyboxTransitionTime = 1;
};

} // namespace game
