#pragma once
// The chest's collect popup: its coin label, its doubled-offer label and its two buttons
// (collect, double by video).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class TreasureChestNotifier : public engine::Component {
public:
    // The menu phrase of the doubled offer; "#" becomes the coins a doubled collection pays.
    static constexpr std::string_view kDoubleOffer = "Watch an ad for # coins?";

    engine::Ref<engine::Text> coinCountText;   // "x" + ShownCoins()
    engine::Ref<engine::Text> doubleOfferText; // kDoubleOffer with DoubledCoins(), optional

    // The label's amount: what the chest shows plus the tutorial's coins it carries, capped.
    static int ShownCoins();
    // What the video would pay for the same coins: twice that, capped at twice the capacity.
    static int DoubledCoins();

    void Collect();
    void CollectDouble();
    // Labels are set as the popup opens, then each frame.
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

} // namespace game
