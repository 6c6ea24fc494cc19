#pragma once
// A world object that belongs to a difficulty level (enemy fish, obstacles). When the player
// reaches a new evolution stage, the objects that qualify are faded out of the world in one
// sweep (FadeOut): their meshes go to the kit fader, and each object either leaves at once
// (fish) or recedes into the background and shrinks (obstacles of the outgrown kits).
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/Entity.h"

namespace engine {
class MeshFilter;
}

namespace game {

class LevelBasedObject : public Entity {
public:
    engine::Vec3 defaultScale{1, 1, 1};
    int defaultLayer = 0;
    int bgLayer = 0;
    bool faded = false;
    engine::Vec3 localFadeStart{};
    engine::Vec3 localFadeLastPos{};
    float fadeSpeed = 25;
    // Every mesh of the object and its descendants, inactive ones included, gathered once.
    std::vector<engine::Ref<engine::MeshFilter>> meshFilters;

    // Creation step: remember scale, layer and meshes, then register as an entity.
    void Awake() override;
    void Restart() override;
    // Recession of a faded object toward the background.
    void EntityUpdate(float dt) override;
    // The object has been faded out of the world.
    virtual void OnFadeEnd();
    // Whether this object leaves at a stage change. Obstacles always do.
    virtual bool CheckFadeCondition();

    // Fades every qualifying level-based object out of the world, stops the kits' spawners
    // and then runs fadeoutcall. fadeTime is unused: the fader sets the length.
    static void FadeOut(float fadeTime, const std::function<void()>& fadeoutcall = {});
};

} // namespace game
