/*
 * Picks the podiums a stage uses and puts the hatching eggs on them. Init rebuilds activePodiums,
 * and an egg's ID is a position in that list, not in podiums, so Init has to run before SpawnEgg
 * or RemoveEgg can find a podium. Animations play only on podiums active in the hierarchy, while
 * eggID is updated either way.
 */
#include "game/tank/TankStage.h"

#include "engine/core/GameObject.h"
#include "game/characters/Egg.h"
#include "game/tank/FishPodium.h"
#include "game/tank/FishTank.h"

namespace game {

std::vector<int> TankStage::ActivePodiumIndexes(bool isSkin, int podiumCount, int tankLevel) {
    std::vector<int> out;
    // A three-podium skin grows with the tank: one podium at first, two from level 2 on.
    if (isSkin && podiumCount == 3) {
        // Egg ids still start at 0 here: egg 0 sits on podiums[1], egg 1 on podiums[2], and egg 2
        // has no podium.
        if (tankLevel > 1) return {1, 2};
        return {0};
    }
    for (int i = 0; i < podiumCount; ++i)
        out.push_back(i);
    return out;
}

void TankStage::Init(const std::vector<Egg>& activeHatchingEggs) {
    const FishTank* tank = FishTank::instance();
    const int level = tank ? tank->tankLevel : 0;
    const std::vector<int> use =
        ActivePodiumIndexes(isTankSkin, static_cast<int>(podiums.size()), level);
    activePodiums.clear();
    // All podiums go off first, so one used at an earlier level doesn't stay visible.
    for (auto& p : podiums)
        if (FishPodium* podium = p.get()) podium->gameObject().SetActive(false);
    for (int i : use) {
        FishPodium* podium = podiums[static_cast<size_t>(i)].get();
        // An empty slot is left out of activePodiums, so the podiums after it move down one egg
        // id.
        if (!podium) continue;
        podium->gameObject().SetActive(true);
        activePodiums.push_back(podium);
    }
    for (auto& p : activePodiums) {
        FishPodium* podium = p.get();
        if (!podium) continue;
        podium->Init(this);
        // Old eggs are cleared before the current ones are placed, or a podium would keep an egg
        // that has left the list.
        podium->eggID = -1;
        if (podium->gameObject().activeInHierarchy()) podium->PlayAll(FishPodium::kEggOff);
    }
    for (const Egg& egg : activeHatchingEggs) {
        FishPodium* podium = PodiumFor(egg.ID);
        if (!podium) continue; // no podium for this id on this stage: kept, shown elsewhere
        if (podium->gameObject().activeInHierarchy())
            podium->PlayEgg(static_cast<int>(egg.eggRarity), FishPodium::kEggIdle);
        podium->eggID = egg.ID;
    }
}

FishPodium* TankStage::PodiumFor(int eggID) const {
    if (eggID < 0 || eggID >= static_cast<int>(activePodiums.size())) return nullptr;
    return activePodiums[static_cast<size_t>(eggID)].get();
}

void TankStage::SpawnEgg(const Egg& newEgg) {
    FishPodium* podium = PodiumFor(newEgg.ID);
    if (!podium) return;
    if (podium->gameObject().activeInHierarchy())
        podium->PlayEgg(static_cast<int>(newEgg.eggRarity), FishPodium::kEggUnlock);
    podium->eggID = newEgg.ID;
}

void TankStage::RemoveEgg(const Egg& eggToRemove) {
    FishPodium* podium = PodiumFor(eggToRemove.ID);
    if (!podium) return;
    if (podium->gameObject().activeInHierarchy())
        podium->PlayEgg(static_cast<int>(eggToRemove.eggRarity), FishPodium::kEggOff);
    podium->eggID = -1;
}

} // namespace game
