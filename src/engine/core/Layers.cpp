#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, 12> kNames = {
    "Default", "Water",           "Food", "Pickup", "BG",   "BG2",
    "UI",      "Obstacle", "IgnoreCollision", "Sand", "Lava", "Death",
};
} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer >= 0 && layer < static_cast<int>(kNames.size())) return kNames[layer];
    return {};
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

} // namespace engine
