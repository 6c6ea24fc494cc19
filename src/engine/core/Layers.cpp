/*
 * Maps layer names to numbers and bit masks through a table kept in the current scene's context.
 * SetName fills the table, NameToLayer and LayerToName read it, and both mask builders go through
 * NameToLayer. Layer 0 is answered from a constant before the table is touched, so it resolves
 * even without a scene.
 */
#include "engine/core/Layers.h"

#include <array>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneContext.h"

namespace engine {
namespace {

constexpr std::string_view kDefault = "Default";

// The current scene's names for layers 1 and up.
struct LayerNames {
    std::array<std::string, Layers::Count> names;
};

const LayerNames* Names() {
    SceneContext* c = CurrentContext();
    return c ? &c->Data<LayerNames>() : nullptr;
}

} // namespace

void Layers::SetName(int layer, std::string_view name) {
    FF_ASSERT(layer > Default && layer < Count, "layer number out of range (0 is Default)");
    FF_ASSERT(!name.empty(), "a layer needs a name");
    SceneContext* c = CurrentContext();
    FF_ASSERT(c != nullptr, "layer names belong to a scene");
    LayerNames& n = c->Data<LayerNames>();
    // The layer itself is skipped, so giving it the same name again passes.
    for (int i = Default + 1; i < Count; ++i)
        FF_ASSERT(i == layer || n.names[static_cast<size_t>(i)] != name,
                  "layer name given to two layers");
    n.names[static_cast<size_t>(layer)] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
    if (name == kDefault) return Default;
    // Unnamed layers hold empty strings, so an empty name would match the first of them.
    if (name.empty()) return -1;
    if (const LayerNames* n = Names())
        for (int i = Default + 1; i < Count; ++i)
            if (n->names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer == Default) return kDefault;
    if (layer <= Default || layer >= Count) return {};
    const LayerNames* n = Names();
    // The view points into the table and goes stale when the layer is renamed.
    return n ? std::string_view(n->names[static_cast<size_t>(layer)]) : std::string_view{};
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0; layers 3 and 5 give 8 | 32 = 40.
    for (auto n : names)
        mask |= Bit(NameToLayer(n));
    return mask;
}

uint32_t Layers::MaskOf(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            Log::Error("no layer named \"" + std::string(n) +
                       "\" in this scene; the mask leaves it out");
        else
            mask |= Bit(layer);
    }
    return mask;
}

} // namespace engine
