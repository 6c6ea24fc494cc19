#pragma once
// A jelly: besides the fish rules, a weaker player who stays inside its detection radius for
// longer than inRangeKillDelay dies.
#include "game/creatures/Enemy.h"

namespace game {

class EnemyJelly : public Enemy {
public:
    float inRangeKillDelay = 0;
    float inRangeTimer = 0;

    void ToggleWarningObjects(bool status) override;
};

} // namespace game
