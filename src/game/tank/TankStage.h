#pragma once
// What the tank shows at one tank level or for one skin: egg podiums and a treasure chest.
// Exactly one stage is on show; egg ids index its active podiums.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Egg;
class FishPodium;
class TreasureChest;

class TankStage : public engine::Component {
public:
    bool isTankSkin = false;
    std::vector<engine::Ref<FishPodium>> podiums;
    engine::Ref<TreasureChest> treasureChest;
    std::vector<engine::Ref<FishPodium>> activePodiums;

    // Chooses the active podiums for the tank level and shows the eggs on them. An egg whose
    // id has no active podium stays in the tank's list and is simply not shown here.
    void Init(const std::vector<Egg>& activeHatchingEggs);
    void SpawnEgg(const Egg& newEgg);
    void RemoveEgg(const Egg& eggToRemove);
    int GetPodiumCount() const { return static_cast<int>(activePodiums.size()); }

    // The active podiums a stage uses at a tank level (indexes into `podiums`).
    static std::vector<int> ActivePodiumIndexes(bool isSkin, int podiumCount, int tankLevel);

private:
    FishPodium* PodiumFor(int eggID) const;
};

} // namespace game
