#pragma once
// Shared fixture of the character and egg tests: a fresh scene with the tuning record, a
// roster built from a small table of characters (no art), a stand-in tank whose fish and eggs
// the test sets up, and an ad service that answers as the test says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/Egg.h"
#include "game/characters/IFishTank.h"
#include "game/core/IAdService.h"
#include "game/core/VideoAd.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveHandler.h"

namespace characters_test {

// A bare name is enough for a row: it gives a Common character with nine levels and no purchase
// flags, which the tests count on being unlocked from the start.
struct Def {
    std::string name;
    game::Egg::Rarity rarity = game::Egg::Rarity::Common;
    int purchase = 0; // PurchaseTypes bits
    int adCost = 0;
    int levels = 9;
};

// A fish that does nothing by itself. Food is only stored, and evolving happens when the caller
// asks for it. Three levels make one tank level by integer division: 1 and 2 give 0, 3 to 5 give
// 1, 6 to 8 give 2 and 9 gives 3.
class FakeFish : public game::ITankFish {
public:
    int level = 1, food = 0, artLevels = 9, saves = 0;
    int GetLevel() const override { return level; }
    int GetFishFoodUsed() const override { return food; }
    void SetFishFoodUsed(int amount) override { food = amount; }
    int TankLevel() const override { return level / 3; }
    int ArtLevelCount() const override { return artLevels; }
    void Evolve() override {
        // At the last level nothing changes at all: the food stays and no save is counted.
        if (level >= artLevels) return;
        // Goes to the first level of the next stage, not to the next number: 1 and 2 become 3, 4
        // becomes 6 and 8 becomes 9.
        level = (level / 3 + 1) * 3;
        food = 0;
        ++saves;
    }
    void SaveFishState() override { ++saves; }
};

class FakeTank : public engine::Component, public game::IFishTank {
public:
    int podiums = 3;
    int tankLevel = 0;
    // Held by value, so adding or removing an egg can invalidate pointers and references that
    // GetEgg or GetEggByID gave out.
    std::vector<game::Egg> eggs;
    // Each fish sits behind its own pointer, so one obtained from Fish stays valid while the
    // vector grows.
    std::vector<std::pair<std::string, std::unique_ptr<FakeFish>>> fish;
    int saves = 0;

    void Awake() override { engine::ClaimSceneInstance<game::IFishTank>(this, *this); }
    // A full tank returns without adding an egg and without calling back, so the callback is the
    // sign of success. It runs last, when the new egg already has its ID.
    void AddNewEgg(std::function<void()> callback) override {
        if (static_cast<int>(eggs.size()) >= podiums) return;
        eggs.push_back({});
        eggs.back().ID = static_cast<int>(eggs.size()) - 1;
        if (callback) callback();
    }
    bool HasEmptyPodium() override { return static_cast<int>(eggs.size()) < podiums; }
    int GetEggCount() override { return static_cast<int>(eggs.size()); }
    game::Egg* GetEgg(int i) override {
        return i >= 0 && i < GetEggCount() ? &eggs[static_cast<size_t>(i)] : nullptr;
    }
    game::Egg* GetEggByID(int id) override {
        for (game::Egg& e : eggs)
            if (e.ID == id) return &e;
        return nullptr;
    }
    void RemoveEgg(game::Egg& egg) override {
        std::erase_if(eggs, [&](const game::Egg& e) { return e.ID == egg.ID; });
        ++saves;
    }
    void SaveTank() override { ++saves; }
    int GetTankLevel() override { return tankLevel; }
    // Adds only the fish that are missing. It can be called again after an unlock without
    // resetting the level or food of those already there.
    void SpawnAllUnlockedFish() override {
        for (const game::CharacterLoaderScriptable* c :
             game::CharacterSelect::GetUnlockedCharacters())
            if (!Fish(c->name)) fish.emplace_back(c->name, std::make_unique<FakeFish>());
    }
    game::ITankFish* GetTankFish(const std::string& name) override { return Fish(name); }
    void RefreshTankUI() override {}
    FakeFish* Fish(const std::string& name) {
        for (auto& [n, f] : fish)
            if (n == name) return f.get();
        return nullptr;
    }
};

// Answers every video at once with the reply the test sets.
class FakeAds : public engine::Component, public game::IAdService {
public:
    bool complete = true;
    int shown = 0;
    void Awake() override { engine::ClaimSceneInstance<game::IAdService>(this, *this); }
    void ShowCustom(bool) override {}
    void RoundInterstitials(std::function<void()> done) override {
        if (done) done();
    }
    void ShowPrivacy() override {}
    void ExitGame() override {}
    // Exactly one outcome is reported, and it is reported before the call returns, so tests need
    // no frames in between. The third callback is ignored. The shown counter rises for failed
    // videos too.
    void ShowVideoAd(std::function<void()> ok, std::function<void()> fail,
                     std::function<void()>) override {
        ++shown;
        if (complete && ok) ok();
        if (!complete && fail) fail();
    }
};

class CharactersTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        // Preferences, saves and currencies are static and outlive a test, so they are emptied
        // before anything in the new test can read them.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        game::SaveHandler::DeleteAll();
        game::Inventory::Currencies.Reset();
        settings = std::make_shared<game::GlobalSettings>();
        // Indexed by rarity: Epic is 2, so an Epic egg waits 240 minutes.
        settings->unlockTimers.eggMinutes = {60, 120, 240, 480};
        settings->foodPerLevelBeforeUpgrade = engine::Curve({{0, 10}, {1, 25}, {2, 40}, {3, 80}});
        settings->upgradedFishCostPercentage = 2;
        settings->minutesRemovedForWatchingAd = 30;
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    // With `withModels` each level has a model of one mesh renderer.
    static std::shared_ptr<const game::CharacterLoadOrderScriptable>
    Resource(const std::vector<Def>& defs, bool withModels = false) {
        auto r = std::make_shared<game::CharacterLoadOrderScriptable>();
        for (const Def& d : defs) {
            auto c = std::make_shared<game::CharacterLoaderScriptable>();
            c->name = d.name;
            c->characterRarity = d.rarity;
            c->purchaseCurrencies = d.purchase;
            c->AdCost = d.adCost;
            // Null models still give the list its length, so the number of levels is right without
            // any art.
            c->levelModels.assign(static_cast<size_t>(d.levels), nullptr);
            if (withModels)
                for (auto& m : c->levelModels)
                    m = engine::MakeTemplate("Model", [](engine::GameObject& root) {
                        root.AddComponent<engine::MeshRenderer>();
                    });
            r->charList.push_back(c);
        }
        return r;
    }

    // Managers, the roster and (when asked) the stand-in tank and ad service, in one load.
    void Build(const std::vector<Def>& defs, bool withTank = true, bool withAds = true) {
        scene().BeginLoad();
        engine::GameObject* managers = scene().CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings = settings;
        roster = scene().CreateGameObject("Roster")->AddComponent<game::CharacterArtLoader>();
        roster->resource = Resource(defs, withModels);
        if (withTank) tank = scene().CreateGameObject("Tank")->AddComponent<FakeTank>();
        if (withAds) ads = scene().CreateGameObject("Ads")->AddComponent<FakeAds>();
        if (extraBuild) extraBuild();
        scene().EndLoad();
        // One step is run here, so tests begin after the first frame.
        Frame();
    }

    void Frame() { scene().Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    std::vector<std::string> PoolNames(game::Egg::Rarity r) const {
        // A rarity without a pool reads as an empty list, so a test can compare names without a
        // null check.
        const std::vector<std::string>* p = roster->Pool(r);
        return p ? *p : std::vector<std::string>{};
    }

    std::shared_ptr<game::GlobalSettings> settings;
    // A fresh scene and store (a table of cases builds one per case).
    void Fresh() {
        roster = nullptr;
        tank = nullptr;
        ads = nullptr;
        // The old scene goes before the stores are cleared, so anything its components write while
        // being destroyed cannot reach the next case. The settings, the hook and withModels are
        // kept.
        scenePtr.reset();
        engine::PlayerPrefs::DeleteAll();
        game::Inventory::Currencies.Reset();
        scenePtr = std::make_unique<engine::Scene>();
    }
    engine::Scene& scene() { return *scenePtr; }

    std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>();
    game::CharacterArtLoader* roster = nullptr;
    FakeTank* tank = nullptr;
    FakeAds* ads = nullptr;
    std::function<void()> extraBuild;
    bool withModels = false;
};

} // namespace characters_test
