#pragma once
// Render and collision layers by name. The game's layers have fixed numbers so that
// collision matrices and culling masks can be written as bit masks.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int Count = 32;

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 ? (1u << layer) : 0u; }
    static constexpr uint32_t Everything = 0xffffffffu;
};

} // namespace engine
