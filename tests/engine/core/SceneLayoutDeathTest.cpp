// Scene layouts that cannot be right stop at once with a message, in every build: a loop in
// the object tree, a second scene beside the first, or reaching through a handle to an
// object that is gone.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

TEST(SceneLayoutDeathTest, ImpossibleLayoutsStopWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void()> mistake;
        const char* message;
    };
    const Case cases[] = {
        {"an object under itself",
         [] {
             Scene scene;
             GameObject* a = scene.CreateGameObject("a");
             a->transform().SetParent(&a->transform());
         },
         "cannot parent an object under its own descendant"},
        {"an object under its grandchild",
         [] {
             Scene scene;
             GameObject* a = scene.CreateGameObject("a");
             GameObject* b = scene.CreateGameObject("b", a);
             GameObject* c = scene.CreateGameObject("c", b);
             a->transform().SetParent(&c->transform());
         },
         "cannot parent an object under its own descendant"},
        {"a second scene",
         [] {
             Scene first;
             Scene second;
         },
         "only one scene may exist at a time"},
        {"a handle to a destroyed object",
         [] {
             Scene scene;
             Ref<GameObject> ref = scene.CreateGameObject("gone");
             scene.Destroy(ref.get());
             scene.Step(0); // destruction lands at the end of the frame
             ref->SetActive(false);
         },
         "dereferencing a Ref to a destroyed object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.mistake(), c.message);
    }
    // Re-parenting within the tree the right way round is fine.
    Scene scene;
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b", a);
    b->transform().SetParent(nullptr);
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->parent(), b);
}

} // namespace
