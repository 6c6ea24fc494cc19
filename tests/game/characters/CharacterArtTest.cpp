/*
 * Checks how an art object picks, shows and resolves its level models. The fixture builds a small
 * hierarchy inside one scene load, and the tests then read what the component resolved by the time
 * that load ended. The level list therefore has to be filled before EndLoad, while the component
 * itself already exists.
 */
#include "game/characters/CharacterArt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/TrailRenderer.h"

namespace {

using game::ArtObject;
using game::CharacterArt;

class CharacterArtTest : public ::testing::Test {
protected:
    // An art object with `levels` models; each model has a "BodyNode" child, and model 1 a
    // trail and an animator one level down.
    CharacterArt* Make(int levels) {
        // The load stays open until every model is in the list. The component is added first, with
        // an empty list, so resolving it at that moment would find nothing.
        scene.BeginLoad();
        engine::GameObject* root = scene.CreateGameObject("Art");
        art = root->AddComponent<CharacterArt>();
        for (int i = 0; i < levels; ++i) {
            engine::GameObject* model = scene.CreateGameObject("Model" + std::to_string(i), root);
            scene.CreateGameObject("BodyNode", model);
            if (i == 1) {
                engine::GameObject* inner = scene.CreateGameObject("Inner", model);
                inner->AddComponent<engine::Animator>();
                inner->AddComponent<engine::TrailRenderer>()->widthMultiplier = 2.5f;
                // Switched off so that the search for the animator and trail has to reach inactive
                // objects.
                inner->SetActive(false);
            }
            ArtObject a;
            a.artGO = model;
            art->characterArtLevels.push_back(a);
        }
        scene.EndLoad();
        return art;
    }
    engine::Scene scene;
    CharacterArt* art = nullptr;
};

TEST_F(CharacterArtTest, GetLevelClampsToTheLevelsThereAre) {
    Make(9);
    // Nine levels give indices 0 to 8, so 99 is pulled down to 8 and -1 up to 0. Comparing
    // addresses shows that the stored element itself comes back.
    EXPECT_EQ(art->GetLevel(99), &art->characterArtLevels[8]);
    EXPECT_EQ(art->GetLevel(8), &art->characterArtLevels[8]);
    EXPECT_EQ(art->GetLevel(3), &art->characterArtLevels[3]);
    EXPECT_EQ(art->GetLevel(-1), &art->characterArtLevels[0]);
    CharacterArt empty;
    EXPECT_EQ(empty.GetLevel(0), nullptr);
}

TEST_F(CharacterArtTest, EnableOnlyArtForLevelCountsFromOne) {
    Make(3);
    struct Case {
        int level;
        bool shown[3];
    };
    // Level n shows index n - 1, and 0 shows none. The cases share one art object, so each also
    // shows that the model left on by the case before is switched off.
    for (const Case c : {Case{1, {true, false, false}}, Case{3, {false, false, true}},
                         Case{0, {false, false, false}}}) {
        SCOPED_TRACE(c.level);
        art->EnableOnlyArtForLevel(c.level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(art->characterArtLevels[static_cast<size_t>(i)].artGO->activeSelf(),
                      c.shown[i]);
    }
}

TEST_F(CharacterArtTest, CreationFindsTheModelsParts) {
    Make(2);
    const ArtObject& plain = art->characterArtLevels[0];
    const ArtObject& full = art->characterArtLevels[1];
    EXPECT_FALSE(plain.characterAnimator.alive());
    EXPECT_FALSE(plain.characterTrail.alive());
    EXPECT_FLOAT_EQ(plain.trailWidth, 1);
    // Found on inactive descendants too; the designed trail width is remembered.
    ASSERT_TRUE(full.characterAnimator.alive());
    ASSERT_TRUE(full.characterTrail.alive());
    EXPECT_FLOAT_EQ(full.trailWidth, 2.5f);
    EXPECT_EQ(full.characterRotator(), &full.artGO->transform());
    EXPECT_EQ(plain.meshParent->name, "BodyNode");
    EXPECT_EQ(plain.meshParent->parent(), plain.artGO.get());
}

TEST_F(CharacterArtTest, ADesignedMeshParentIsKept) {
    scene.BeginLoad();
    engine::GameObject* root = scene.CreateGameObject("Art");
    auto* a = root->AddComponent<CharacterArt>();
    engine::GameObject* model = scene.CreateGameObject("Model", root);
    scene.CreateGameObject("BodyNode", model);
    engine::GameObject* own = scene.CreateGameObject("Head", model);
    ArtObject level;
    level.artGO = model;
    // Filled in before the load ends, so the model's "BodyNode" child must not replace it.
    level.meshParent = own;
    a->characterArtLevels.push_back(level);
    scene.EndLoad();
    EXPECT_EQ(a->characterArtLevels[0].meshParent.get(), own);
    ArtObject none;
    none.Resolve(); // no model: nothing to find, no crash
    EXPECT_EQ(none.characterRotator(), nullptr);
}

} // namespace
