#pragma once
// Idle enemy copies per level requirement, made before the first round: three per template
// unless its record asks for another number, under "EnemyContainer". A level's pool mixes the
// copies of all its templates, so GetEnemy hands out a random idle copy of that level; the
// template it draws matters only when no live idle copy is left. Asking for a level no
// template has is a programming error.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/pools/RecycleList.h"

namespace game {

class EnemyPool : public engine::Component, public engine::SceneSingleton<EnemyPool> {
public:
    // An enemy kind that spawners may place, with its player level requirement (the enemy's
    // playerLevelRequirement, filled in by the content layer from the same designer record).
    struct EnemyTemplate {
        engine::TemplatePtr tpl;
        int levelRequirement = 0;
        int copies = 3; // made in advance
    };
    using engine::SceneSingleton<EnemyPool>::instance;

    std::vector<EnemyTemplate> data;
    bool randomiseSwimDirections = false;
    float randomisedSwimDirectionUpOffset = 20;

    std::map<int, RecycleList> enemyPools;
    std::map<int, std::vector<engine::TemplatePtr>> enemyTemplates;
    engine::Ref<engine::GameObject> enemyContainer;

    engine::GameObject* GetEnemy(int levelRequirement, engine::Vec3 position);
    void Recycle(int levelRequirement, engine::GameObject* obj);

    int ExecutionOrder() const override { return -400; }
    void Awake() override;
};

} // namespace game
