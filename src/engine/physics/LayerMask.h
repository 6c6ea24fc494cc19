#pragma once
// Layer masks by layer name, the way game code writes them: LayerMask::GetMask("A", "B").
#include <cstdint>
#include <string_view>

#include "engine/core/Layers.h"

namespace engine {

class LayerMask {
public:
    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
    static std::string_view LayerToName(int layer) { return Layers::LayerToName(layer); }
    // Unknown names add nothing to the mask.
    template <class... Names> static uint32_t GetMask(const Names&... names) {
        return Layers::GetMask({std::string_view(names)...});
    }
};

} // namespace engine
