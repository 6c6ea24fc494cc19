/*
 * Builds the scene's working roster from the designer resource and serves lookups and egg draws
 * from it. Load copies the definitions, marks each one locked or unlocked from the list
 * CharacterSelect keeps, and sorts the locked ones into pools by rarity. Control also runs the
 * other way: CharacterSelect calls UnlockedCharacter here on a new unlock, so that no egg grants
 * that character again. Lookups return null or an empty string for an unknown name or index, and
 * the interface methods are thin wrappers over them.
 */
#include "game/characters/CharacterArtLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/CharacterUnlock.h"
#include "game/economy/SaveKeys.h"

namespace game {

// The instance is claimed before Load because Load unlocks the free characters through
// CharacterSelect, which comes back through instance() to take their names out of the pools.
void CharacterArtLoader::Awake() {
    ClaimInstance();
    engine::ClaimSceneInstance<ICharacterRoster>(this, *this);
    engine::ClaimSceneInstance<IShopCharacters>(this, *this);
    Load();
}

void CharacterArtLoader::Load() {
    if (loaded) return;
    loaded = true;
    // The unlocked list must be filled first: the loop below asks it for each character's lock
    // state.
    CharacterSelect::LoadUnlockedCharacters();

    // The definitions are copied because the resource is const and shared, while lockState is
    // written per scene. Dropping null entries closes the gaps, so an index here can differ from
    // the one in the resource.
    characters.clear();
    if (resource)
        for (const auto& def : resource->charList)
            if (def) characters.push_back(*def);
    allArtObjs.assign(characters.size(), nullptr);

    // A stored selection naming no character would leave every screen without a fish:
    // treat it as no selection, so the first free character takes its place below.
    std::string selected = engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter);
    if (!selected.empty() && IndexOf(selected) < 0) {
        engine::Log::Warning("Stored selected character \"" + selected +
                             "\" is not in the roster; choosing the first free one");
        engine::PlayerPrefs::SetString(SaveKeys::SelectedCharacter, "");
    }

    for (size_t i = 0; i < characters.size(); ++i) {
        CharacterLoaderScriptable& c = characters[i];
        c.lockState = CharacterSelect::IsCharacterUnlocked(c.name);
        // Ad characters and "Dragon" stay out of the egg pools. A free character not yet in the
        // list does enter its pool here, and AddUnlockedCharacter below takes it out again.
        if (c.lockState == CharacterLockState::Locked && !c.Has(ADS)) {
            std::vector<std::string>& pool = PoolFor(c.characterRarity);
            if (c.name != "Dragon")
                pool.push_back(c.name);
            else
                engine::Log::Info("Skipping dragon");
        }
        allArtObjs[i] = c.artObj;
        if (c.IsFree()) {
            // Only the first free character in roster order can fill an empty selection; after
            // that the key is no longer empty.
            if (engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter).empty())
                engine::PlayerPrefs::SetString(SaveKeys::SelectedCharacter, c.name);
            CharacterSelect::AddUnlockedCharacter(c.name, c.characterRarity);
            c.lockState = CharacterLockState::Unlocked;
        }
    }

    for (const std::string& name : CharacterSelect::UnlockedNames())
        if (IndexOf(name) < 0)
            engine::Log::Warning("Unlocked character \"" + name + "\" is not in the roster");
}

// Making a pool can move the others in memory, so a reference from an earlier call must not be
// kept across one that may add a rarity.
std::vector<std::string>& CharacterArtLoader::PoolFor(Egg::Rarity rarity) {
    for (auto& [r, names] : lockedCharacters)
        if (r == rarity) return names;
    lockedCharacters.emplace_back(rarity, std::vector<std::string>{});
    return lockedCharacters.back().second;
}

const std::vector<std::string>* CharacterArtLoader::Pool(Egg::Rarity rarity) const {
    for (const auto& [r, names] : lockedCharacters)
        if (r == rarity) return &names;
    return nullptr;
}

// The pointer leads into the characters vector and holds only as long as that vector is not
// resized; Load fills it once.
CharacterLoaderScriptable* CharacterArtLoader::GetArtObj(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &characters[static_cast<size_t>(index)];
}

CharacterLoaderScriptable* CharacterArtLoader::GetArtObj(std::string_view name) {
    return GetArtObj(IndexOf(name));
}

// The result follows roster order, not the order of the names; names without a character are left
// out.
std::vector<CharacterLoaderScriptable*>
CharacterArtLoader::GetArtObj(const std::vector<std::string>& names) {
    std::vector<CharacterLoaderScriptable*> out;
    for (CharacterLoaderScriptable& c : characters)
        if (std::find(names.begin(), names.end(), c.name) != names.end()) out.push_back(&c);
    return out;
}

CharacterLoaderScriptable* CharacterArtLoader::GetSelectedCharacter() {
    return GetArtObj(engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter));
}

int CharacterArtLoader::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i].name == name) return static_cast<int>(i);
    return -1;
}

void CharacterArtLoader::UnlockedCharacter(std::string_view name) {
    for (auto& [r, names] : lockedCharacters)
        std::erase(names, name);
}

// Draws a name and removes it from its pool, so the same name cannot be drawn twice. If the asked
// pool is empty, the fullest one is used: with Common empty and three names in Spooky, asking for
// Common draws from Spooky and sets realRarity to Spooky.
std::optional<std::string> CharacterArtLoader::GetRandomCharacterToUnlock(Egg::Rarity rarity,
                                                                          Egg::Rarity& realRarity) {
    realRarity = rarity;
    if (const std::vector<std::string>* p = Pool(rarity); p && !p->empty()) {
        std::vector<std::string>& pool = PoolFor(rarity);
        const int i = engine::Random::Range(0, static_cast<int>(pool.size()));
        std::string name = std::move(pool[static_cast<size_t>(i)]);
        pool.erase(pool.begin() + i);
        return name;
    }
    if (lockedCharacters.empty()) return std::nullopt;
    // Strictly larger replaces: ties go to the earliest made pool.
    const std::pair<Egg::Rarity, std::vector<std::string>>* best = &lockedCharacters.front();
    for (const auto& entry : lockedCharacters)
        if (entry.second.size() > best->second.size()) best = &entry;
    // This recurses at most once: if the fullest pool is empty too, the second call finds no pool
    // larger than its own and returns nothing.
    if (best->first != rarity) return GetRandomCharacterToUnlock(best->first, realRarity);
    return std::nullopt;
}

bool CharacterArtLoader::GetRarityHasRemainingCharacter(Egg::Rarity rarity) const {
    const std::vector<std::string>* p = Pool(rarity);
    return p && !p->empty();
}

// The caller's rarity is overwritten only when a name was drawn; a rarity out of range or empty
// pools give an empty string and leave it as it was.
std::string CharacterArtLoader::GetRandomCharacterToUnlock(int& rarity) {
    if (rarity < 0 || rarity > static_cast<int>(Egg::Rarity::Spooky)) return {};
    Egg::Rarity drawn = static_cast<Egg::Rarity>(rarity);
    std::optional<std::string> name = GetRandomCharacterToUnlock(drawn, drawn);
    if (!name) return {};
    rarity = static_cast<int>(drawn);
    return *name;
}

namespace {
struct ShopUnlocks {
    int count = 0;
};
ShopUnlocks& ShopUnlockState() {
    static ShopUnlocks detached;
    engine::SceneContext* c = engine::CurrentContext();
    return c ? c->Data<ShopUnlocks>() : detached;
}
} // namespace

int CharacterArtLoader::ShopUnlockCount() {
    return ShopUnlockState().count;
}

void CharacterArtLoader::AddUnlockedCharacter(const std::string& name, int rarity) {
    // A name the roster does not have (the starter package's character left out of the
    // designer data) unlocks nothing: it would be a list entry with no fish.
    if (!GetArtObj(name)) {
        engine::Log::Warning("Shop grant: no character named '" + name + "' in the roster");
        return;
    }
    // The state is read before the unlock, since afterwards it would always read as unlocked. A
    // repeated grant is therefore not counted.
    const bool had = CharacterSelect::IsCharacterUnlocked(name) == CharacterLockState::Unlocked;
    CharacterSelect::AddUnlockedCharacter(
        name,
        static_cast<Egg::Rarity>(std::clamp(rarity, 0, static_cast<int>(Egg::Rarity::Spooky))));
    if (!had) ++ShopUnlockState().count;
}

void CharacterArtLoader::PopulateUnlockedCharacter(const std::string& name) {
    if (CharacterUnlock* unlock = CharacterUnlock::instance())
        unlock->PopulateUnlockedCharacter(name);
}

void CharacterArtLoader::CheckForInsufficientFood() {
    if (CharacterSelect* select = CharacterSelect::instance()) select->CheckForInsufficientFood();
}

// The level is an index from 0 and is clamped: with three models, level 5 gives the one at index
// 2.
engine::TemplatePtr CharacterArtLoader::CharacterModel(const std::string& name, int level) {
    const CharacterLoaderScriptable* c = GetArtObj(name);
    if (!c || c->levelModels.empty()) return nullptr;
    const int last = c->ArtLevelCount() - 1;
    return c->levelModels[static_cast<size_t>(std::clamp(level, 0, last))];
}

engine::TemplatePtr CharacterArtLoader::CharacterArtTemplate(const std::string& name) {
    const CharacterLoaderScriptable* c = GetArtObj(name);
    return c ? c->artObj : nullptr;
}

std::string CharacterArtLoader::SpawnVoice(const std::string& name) {
    const CharacterLoaderScriptable* c = GetArtObj(name);
    return c ? c->VOSpawn : std::string();
}

std::string CharacterArtLoader::DeathVoice(const std::string& name) {
    const CharacterLoaderScriptable* c = GetArtObj(name);
    return c ? c->VODeath : std::string();
}

std::string CharacterArtLoader::SpawnVoiceAt(int index) {
    const CharacterLoaderScriptable* c = GetArtObj(index);
    return c ? c->VOSpawn : std::string();
}

std::string CharacterArtLoader::FirstCharacterName() {
    return characters.empty() ? std::string() : characters.front().name;
}

bool CharacterArtLoader::RarityHasRemainingCharacter(int rarity) {
    if (rarity < 0 || rarity >= static_cast<int>(Egg::Rarity::Count)) return false;
    return GetRarityHasRemainingCharacter(static_cast<Egg::Rarity>(rarity));
}

} // namespace game
