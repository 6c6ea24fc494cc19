// Masks built from layer names for a scene's cameras: a name no layer has must leave the mask
// without it and say which name it was, never shift a bit by the lookup's -1.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct MaskCase {
    const char* what;
    std::initializer_list<std::string_view> names;
    uint32_t mask;
    // Every name the error lines must give; none at all when empty.
    std::initializer_list<std::string_view> unknown;
};

const MaskCase kMaskCases[] = {
    {"named layers", {"Food", "UI"}, Layers::Bit(3) | Layers::Bit(9), {}},
    {"the engine's own layer", {"Default"}, Layers::Bit(0), {}},
    {"a misspelt name alone", {"Fod"}, 0u, {"Fod"}},
    {"a misspelt name among known ones",
     {"Food", "Fod", "UI"},
     Layers::Bit(3) | Layers::Bit(9),
     {"Fod"}},
    {"an empty name", {""}, 0u, {"\"\""}},
    {"the highest layer", {"Top"}, Layers::Bit(31), {}},
};

TEST(LayersMaskOf, KnownNamesGiveTheirBitsAndUnknownOnesAnErrorNamingThem) {
    Scene scene;
    Layers::SetName(3, "Food");
    Layers::SetName(9, "UI");
    Layers::SetName(31, "Top");
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(Layers::MaskOf(c.names), c.mask);
        size_t errors = 0;
        for (const LogCapture::Line& line : log.Lines())
            errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, c.unknown.size());
        for (std::string_view name : c.unknown)
            EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
    }
}

TEST(LayersMaskOf, WithoutASceneOnlyDefaultIsKnown) {
    LogCapture log;
    EXPECT_EQ(Layers::MaskOf({"UI"}), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI"));
    EXPECT_EQ(Layers::MaskOf({"Default"}), Layers::Bit(0));
}

} // namespace
} // namespace engine
