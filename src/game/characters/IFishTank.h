#pragma once
// What the characters folder (the select screen, the egg screens) needs of the fish tank.
// FishTank (tank/) implements it and registers under it in Awake:
//   engine::ClaimSceneInstance<IFishTank>(this, *this);
// and each FishTankSwimmingFish implements ITankFish. Without a tank in the scene the
// characters code gets nullptr: no eggs are granted, no fish are fed.
// Pointers returned here are for the current call only (look them up again next frame).
#include <functional>
#include <string>

#include "engine/core/SceneContext.h"

namespace game {

class Egg;

// One tank fish, as the select screen feeds and evolves it.
class ITankFish {
public:
    virtual ~ITankFish() = default;
    virtual int GetLevel() const = 0; // 1-based
    virtual int GetFishFoodUsed() const = 0;
    virtual void SetFishFoodUsed(int amount) = 0; // no save; SaveFishState writes it
    virtual int TankLevel() const = 0;            // level / 3
    virtual int ArtLevelCount() const = 0;        // the character's number of art levels
    virtual void Evolve() = 0;                    // next multiple of 3, food 0, saves, player buffs
    virtual void SaveFishState() = 0; // writes "<name>_ZenStats", "<name lower>_Level", commits
};

class IFishTank {
public:
    virtual ~IFishTank() = default;
    static IFishTank* instance() { return engine::SceneInstance<IFishTank>(); }

    // FishTank::AddNewEgg: grants an egg when a podium is free, then runs `callback`
    // (not run when the tank is full).
    virtual void AddNewEgg(std::function<void()> callback) = 0;
    virtual bool HasEmptyPodium() = 0;
    // GetEggCount runs Init first, as the tank's own does.
    virtual int GetEggCount() = 0;
    // The egg at a list index, nullptr past the end.
    virtual Egg* GetEgg(int index) = 0;
    virtual Egg* GetEggByID(int id) = 0;
    // Removes the egg (list and podium) and saves the tank.
    virtual void RemoveEgg(Egg& egg) = 0;
    // Writes "fishTankSave" and commits.
    virtual void SaveTank() = 0;
    virtual int GetTankLevel() = 0;
    // Spawns a tank fish for each unlocked character that has none yet.
    virtual void SpawnAllUnlockedFish() = 0;
    // The tank fish of a character by its name, nullptr when it has none.
    virtual ITankFish* GetTankFish(const std::string& characterName) = 0;
    // FishTankUI::RefreshUI when the tank screen exists (after a character is unlocked).
    virtual void RefreshTankUI() = 0;
    // (The camera moves go through ui/IFishTankScreens.h's SetFishtankCamera.)
};

} // namespace game
