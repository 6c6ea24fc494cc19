// The enemy pool refuses data it cannot serve, loudly: an empty template in its list, or a
// spawner asking for (or handing back) a level no template has.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/pools/EnemyPool.h"

namespace {

using Pool = game::EnemyPool;

// A scene whose pool holds one fish template of level 2; `use` then asks it for something.
void WithPool(std::vector<Pool::EnemyTemplate> data, const std::function<void(Pool&)>& use) {
    engine::Scene scene;
    scene.BeginLoad();
    auto* pool = scene.CreateGameObject("EnemyPool")->AddComponent<Pool>();
    pool->data = std::move(data);
    scene.EndLoad();
    use(*pool);
}

TEST(EnemyPoolDeathTest, DataItCannotServeStopsWithItsMessage) {
    const engine::TemplatePtr fish = engine::MakeTemplate("Fish", [](engine::GameObject&) {});
    const std::vector<Pool::EnemyTemplate> good = {{fish, 2, 1}};
    struct Case {
        const char* name;
        std::vector<Pool::EnemyTemplate> data;
        std::function<void(Pool&)> use;
        const char* message;
    };
    const Case cases[] = {
        {"an empty template",
         {{fish, 2, 1}, {nullptr, 3, 1}},
         [](Pool&) {},
         "EnemyPool data holds an empty template"},
        {"asking for a level nobody has", good, [](Pool& p) { p.GetEnemy(3, {}); },
         "EnemyPool has no enemies of the requested level requirement"},
        {"handing back to a level nobody has", good,
         [](Pool& p) { p.Recycle(3, p.GetEnemy(2, {})); },
         "EnemyPool has no pool for the requested level requirement"},
    };
    // The pool that works hands out its fish.
    WithPool(good, [](Pool& p) { EXPECT_NE(p.GetEnemy(2, {}), nullptr); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(WithPool(c.data, c.use), c.message);
    }
}

} // namespace
