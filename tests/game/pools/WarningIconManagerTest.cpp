// Warning icons: the designer's icon registers and is handed out first; more are copied under
// the same parent; a returned icon is hidden until handed out again.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/pools/WarningIconManager.h"
#include "game/pools/WarningIconNotifier.h"

using namespace engine;
using game::WarningIconManager;
using game::WarningIconNotifier;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class WarningIconManagerTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject* iconLayer = nullptr;
    RectTransform* designerIcon = nullptr;
    TemplatePtr iconTpl = MakeTemplate("WarningIcon", [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetSizeDelta({120, 120});
        rt->SetAnchoredPosition({-30, 12});
        root.AddComponent<Image>();
        root.AddComponent<WarningIconNotifier>();
    });

    void SetUp() override {
        GameObject* canvas = scene.CreateGameObject("HUD");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        iconLayer = scene.CreateGameObject("Warnings", canvas);
        iconLayer->AddComponent<RectTransform>();
        scene.CreateGameObject("Managers")->AddComponent<WarningIconManager>();
        GameObject* icon = scene.Instantiate(*iconTpl, iconLayer);
        icon->GetComponent<WarningIconNotifier>()->myTemplate = iconTpl;
        designerIcon = icon->GetComponent<RectTransform>();
        scene.Step(kDt); // the icon's first frame registers it
    }
};

TEST_F(WarningIconManagerTest, DesignerIconIsHiddenAndHandedOutFirst) {
    WarningIconManager* m = WarningIconManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->defaultIcon.get(), designerIcon);
    EXPECT_EQ(m->iconParent.get(), iconLayer);
    EXPECT_FALSE(designerIcon->gameObject().activeSelf());
    EXPECT_EQ(m->warningIcons.Count(), 1);

    RectTransform* icon = WarningIconManager::GetIcon();
    EXPECT_EQ(icon, designerIcon);
    EXPECT_TRUE(icon->gameObject().activeInHierarchy());
    EXPECT_EQ(m->warningIcons.Count(), 0);
}

TEST_F(WarningIconManagerTest, WithNoneIdleACopyIsMadeUnderTheSameParent) {
    RectTransform* first = WarningIconManager::GetIcon();
    RectTransform* second = WarningIconManager::GetIcon();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject().parent(), iconLayer);
    EXPECT_EQ(second->anchoredPosition(), (Vec2{-30, 12})); // the template's local placement
    EXPECT_TRUE(second->gameObject().activeInHierarchy());

    // The holder places it at the screen edge; the copy's own first frame must not take it
    // back as a fresh template.
    second->SetAnchors({0.9f, 0.5f}, {0.9f, 0.5f});
    scene.Step(kDt);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->anchorMin(), (Vec2{0.9f, 0.5f}));
    EXPECT_EQ(WarningIconManager::instance()->defaultIcon.get(), designerIcon);
    EXPECT_EQ(WarningIconManager::instance()->warningIcons.Count(), 0);
}

TEST_F(WarningIconManagerTest, ReturnedIconsAreHiddenAndReusedBeforeAnyNewCopy) {
    std::set<RectTransform*> held;
    for (int i = 0; i < 3; ++i)
        held.insert(WarningIconManager::GetIcon());
    scene.Step(kDt);
    for (RectTransform* icon : held)
        WarningIconManager::RecycleIcon(icon);
    for (RectTransform* icon : held)
        EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_EQ(WarningIconManager::instance()->warningIcons.Count(), 3);

    const size_t objects = scene.ObjectCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(held.count(WarningIconManager::GetIcon()), 1u);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

// An icon that registers without a recipe: only the icons already made go round, a destroyed
// one is skipped, and once all are out there is none to hand.
TEST_F(WarningIconManagerTest, WithoutATemplateOnlyIdleIconsGoRound) {
    WarningIconManager* m = WarningIconManager::instance();
    m->defaultIconTemplate.reset();
    GameObject* spare = scene.Instantiate(*iconTpl, iconLayer);
    GameObject* gone = scene.Instantiate(*iconTpl, iconLayer);
    WarningIconManager::RecycleIcon(spare);
    WarningIconManager::RecycleIcon(gone); // on top, but destroyed before it is asked for
    scene.Destroy(gone);
    scene.Step(kDt);
    ASSERT_EQ(m->warningIcons.Count(), 3);

    const size_t objects = scene.ObjectCount();
    RectTransform* first = WarningIconManager::GetIcon();
    EXPECT_EQ(first, spare->GetComponent<RectTransform>());
    EXPECT_TRUE(spare->activeSelf());
    EXPECT_EQ(WarningIconManager::GetIcon(), designerIcon);
    EXPECT_TRUE(designerIcon->gameObject().activeSelf());
    EXPECT_EQ(WarningIconManager::GetIcon(), nullptr);
    EXPECT_EQ(m->warningIcons.Count(), 0);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST(WarningIconManagerWithoutInstance, HandsOutNothing) {
    Scene scene;
    EXPECT_EQ(WarningIconManager::GetIcon(), nullptr);
    WarningIconManager::RecycleIcon(static_cast<RectTransform*>(nullptr));
    scene.CreateGameObject("Managers")->AddComponent<WarningIconManager>();
    EXPECT_EQ(WarningIconManager::GetIcon(), nullptr); // no icon has registered yet
}

} // namespace
