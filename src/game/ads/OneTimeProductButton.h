#pragma once
// RemoveAdsButton and MegaChestButton: each frame, their button stops taking presses once its
// one-time product is owned. Neither makes it pressable again.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/SaveKeys.h"

namespace engine {
class Button;
}

namespace game {

class OneTimeProductButton : public engine::Component {
public:
    engine::Ref<engine::Button> button; // the button it disables; its own when not set

    explicit OneTimeProductButton(std::string_view flagKey) : m_flag(flagKey) {}
    void Update() override;

private:
    std::string_view m_flag;
};

class RemoveAdsButton : public OneTimeProductButton {
public:
    RemoveAdsButton() : OneTimeProductButton(SaveKeys::NoAds) {}
};

class MegaChestButton : public OneTimeProductButton {
public:
    MegaChestButton() : OneTimeProductButton(SaveKeys::MegaChestPurchased) {}
};

} // namespace game
