#pragma once
// The chest's collect popup: its coin label and its two buttons (collect, double by video).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class TreasureChestNotifier : public engine::Component {
public:
    engine::Ref<engine::Text> coinCountText;

    // The label's amount: what the chest shows plus the tutorial's coins it carries, capped.
    static int ShownCoins();

    void Collect();
    void CollectDouble();
    void Update() override;
};

} // namespace game
