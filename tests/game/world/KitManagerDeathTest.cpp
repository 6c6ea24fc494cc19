// A kit set-up that cannot work stops the game at once with a message naming the mistake,
// instead of laying out a world with holes in it: an empty kit template, a stage without its
// default kit, or a kit template (ordinary or default) whose root carries no Kit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "game/world/PlatformDifficultyContainer.h"

using namespace world_test;
using engine::TemplatePtr;

namespace {

TemplatePtr GoodKit(const std::string& name) {
    KitPlan plan;
    plan.name = name;
    return MakeKitTemplate(plan);
}

TemplatePtr NotAKit(const std::string& name) {
    return engine::MakeTemplate(name, [](engine::GameObject&) {});
}

// A scene with one stage of the given kits; the grid is laid out on the first frame.
// Returns whether the manager laid out its grid.
bool LayOutKits(std::vector<TemplatePtr> levelKits, TemplatePtr defaultKit) {
    engine::Scene scene;
    scene.BeginLoad();
    auto* km = scene.CreateGameObject("KitManager")->AddComponent<game::KitManager>();
    game::PlatformDifficultyContainer c;
    c.levelKits = std::move(levelKits);
    c.defaultKit = std::move(defaultKit);
    km->kits.push_back(c);
    scene.EndLoad();
    scene.Step(kDt);
    return km->KitAt({0, 0}) != nullptr;
}

TEST(KitManagerDeathTest, ABrokenKitSetUpStopsWithItsMessage) {
    struct Case {
        const char* name;
        std::vector<TemplatePtr> levelKits;
        TemplatePtr defaultKit;
        const char* message;
    };
    const Case cases[] = {
        {"an empty kit template",
         {GoodKit("a"), nullptr},
         GoodKit("d"),
         "a kit container lists an empty kit template"},
        {"no default kit",
         {GoodKit("a"), GoodKit("b")},
         nullptr,
         "the kit container has no default kit"},
        {"a default kit without a Kit",
         {GoodKit("a"), GoodKit("b")},
         NotAKit("d"),
         "a default kit template carries no Kit"},
        {"an ordinary kit without a Kit",
         {NotAKit("a")},
         GoodKit("d"),
         "a kit template carries no Kit"},
    };
    // The set-up that works, so each case below dies of its one mistake only.
    ASSERT_TRUE(LayOutKits({GoodKit("a"), GoodKit("b")}, GoodKit("d")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(LayOutKits(c.levelKits, c.defaultKit), c.message);
    }
}

} // namespace
