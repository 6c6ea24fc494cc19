#pragma once
// One unlocked character living in the fish tank. It swims back and forth inside the tank's
// swim rectangle, earns coins for every whole minute of real time since its coins were last
// taken, and carries the character's level and fish food between rounds (the select screen
// feeds and evolves it through ITankFish).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/storage/DateTime.h"
#include "game/characters/IFishTank.h"

namespace engine {
class BoxCollider2D;
class GameObject;
} // namespace engine

namespace game {

class FishTank;

// What the tank fish needs of a character definition: its name (the key of its stored state)
// and the model of each art level, level L drawn with entry L - 1.
struct TankFishCharacter {
    std::string name;
    std::vector<engine::TemplatePtr> artLevels;
};

class FishTankSwimmingFish : public engine::Component, public ITankFish {
public:
    enum class tankFishStates : int { Swimming = 0, Selected = 1 };

    TankFishCharacter charArt;
    engine::Ref<FishTank> tank;
    int level = 1;
    int fishFoodUsed = 0;
    engine::DateTime lastCollectionTime;
    engine::Rect swimRect;
    engine::Vec3 dir{1, 0, 0};
    float swimSpeed = 2;
    engine::Vec3 scale{1, 1, 1};
    float minScale = 1;
    float maxScale = 10;
    tankFishStates currentState = tankFishStates::Swimming;
    engine::Ref<engine::BoxCollider2D> m_col;

    // Warm-up steps run at Init so the fish start spread over the tank.
    static constexpr int kWarmUpSteps = 1000;

    void Init(FishTank* owner, engine::Rect rect, TankFishCharacter character, float minimumScale,
              float maximumScale);

    // The start direction from a random point in the unit circle: normalised, and turned by
    // 45 degrees when it points nearly straight up or down.
    static engine::Vec3 StartDirection(engine::Vec2 randomPoint);
    // Coins per whole minute at a fish level (1 for a level outside 0..9).
    static int CoinRate(int fishLevel);
    // Coins earned since lastCollectionTime at `now`, never below 0 (a clock set back earns
    // nothing until it passes the old start again) and saturating at the int range.
    int CoinsAt(const engine::DateTime& now) const;
    int RetrieveCoins() const;
    int CollectCoins();
    bool HasCoinsAvailable() const;

    void LoadFishState();
    void ForceLastCollectionTime(const engine::DateTime& time);
    const TankFishCharacter& CharArt() const { return charArt; }

    // One swim step of `dt` seconds (the per-frame movement).
    void SwimStep(float dt);
    // The drawn size at a level: minScale below the last art level, maxScale on it.
    float SizeForLevel(int fishLevel) const;

    // ITankFish.
    int GetLevel() const override { return level; }
    int GetFishFoodUsed() const override { return fishFoodUsed; }
    void SetFishFoodUsed(int amount) override { fishFoodUsed = amount; }
    int TankLevel() const override { return level / 3; }
    int ArtLevelCount() const override { return static_cast<int>(charArt.artLevels.size()); }
    void Evolve() override;
    void SaveFishState() override;

    void Update() override;

private:
    void CreateArt();
    void ApplySize();
    void StopParticles();
    engine::Ref<engine::GameObject> art;
};

} // namespace game
