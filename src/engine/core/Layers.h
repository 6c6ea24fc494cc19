#pragma once
// Render and collision layers by name. Layers have fixed numbers so that collision matrices
// and culling masks can be written as bit masks.
//
// The engine names only layer 0, "Default". The game names the others for each scene it builds
// (SetName, before its objects wake); the names live in the scene's context and go with it.
// Without a scene, or for a layer nobody named, a lookup finds nothing.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int Count = 32;

    // Names `layer` in the current scene. Layer 0 stays "Default"; a name already given to
    // another layer, an empty name or a layer out of range is refused (asserts).
    static void SetName(int layer, std::string_view name);

    // -1 when the name is unknown.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string_view LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // For what a scene is built with (a camera's culling, a builder's query): the mask of the
    // named layers. A name no layer has adds no bit and is logged as an error naming it, since
    // a mask without its layer misses that layer's objects without a sign.
    static uint32_t MaskOf(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) { return layer >= 0 ? (1u << layer) : 0u; }
    static constexpr uint32_t Everything = 0xffffffffu;
};

} // namespace engine
