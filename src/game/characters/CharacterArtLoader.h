#pragma once
// The roster at run time: loads the ordered character definitions once when the scene starts,
// answers lookups by index and name, keeps the egg pools (the locked characters eggs can still
// grant, by rarity) and draws from them. The round, the HUD and the menus reach it through
// ICharacterRoster.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "game/ads/IShopGrants.h"
#include "game/characters/CharacterLoadOrderScriptable.h"
#include "game/core/ICharacterRoster.h"

namespace game {

class CharacterArtLoader : public engine::Component,
                           public engine::SceneSingleton<CharacterArtLoader>,
                           public ICharacterRoster,
                           public IShopCharacters {
public:
    using engine::SceneSingleton<CharacterArtLoader>::instance;
    static constexpr std::string_view characterResourcesPath = "CharacterList";

    // ---- designer data: the resource "CharacterList", set by the scene builder ----
    std::shared_ptr<const CharacterLoadOrderScriptable> resource;

    // ---- filled at load ----
    std::vector<CharacterLoaderScriptable> characters;
    std::vector<engine::TemplatePtr> allArtObjs;
    // The egg pools in the order their rarities were first added; pools are never removed,
    // only names from them.
    std::vector<std::pair<Egg::Rarity, std::vector<std::string>>> lockedCharacters;

    int ExecutionOrder() const override { return -900; } // before any screen asks
    void Awake() override;
    // The load steps (Awake runs them once).
    void Load();

    int Count() const { return static_cast<int>(characters.size()); }
    CharacterLoaderScriptable* GetArtObj(int index);
    CharacterLoaderScriptable* GetArtObj(std::string_view name);
    std::vector<CharacterLoaderScriptable*> GetArtObj(const std::vector<std::string>& names);
    CharacterLoaderScriptable* GetSelectedCharacter();
    // The roster index of a name, -1 when none.
    int IndexOf(std::string_view name) const;

    void UnlockedCharacter(std::string_view name);
    std::optional<std::string> GetRandomCharacterToUnlock(Egg::Rarity rarity,
                                                          Egg::Rarity& realRarity);
    bool GetRarityHasRemainingCharacter(Egg::Rarity rarity) const;
    // The pool of a rarity, nullptr when it was never made.
    const std::vector<std::string>* Pool(Egg::Rarity rarity) const;

    // ---- ICharacterRoster ----
    engine::TemplatePtr CharacterModel(const std::string& name, int level) override;
    engine::TemplatePtr CharacterArtTemplate(const std::string& name) override;
    std::string SpawnVoice(const std::string& name) override;
    std::string DeathVoice(const std::string& name) override;
    std::string SpawnVoiceAt(int index) override;
    std::string FirstCharacterName() override;
    bool RarityHasRemainingCharacter(int rarity) override;

    // ---- IShopCharacters (the shop's egg and starter-package grants) ----
    std::string GetRandomCharacterToUnlock(int& rarity) override;
    void AddUnlockedCharacter(const std::string& name, int rarity) override;
    void PopulateUnlockedCharacter(const std::string& name) override;
    void CheckForInsufficientFood() override;
    // Characters the shop unlocked in this scene (eggs bought with a video, the starter package).
    static int ShopUnlockCount();

private:
    std::vector<std::string>& PoolFor(Egg::Rarity rarity);
    bool loaded = false;
};

} // namespace game
