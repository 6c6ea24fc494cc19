#pragma once
// What the round, the HUD, the menus and the intro ask of the character roster. The roster
// (CharacterArtLoader, in characters/) implements it and registers under it in the scene's
// context, so these folders never include the characters folder (which includes theirs).
// Without a roster in the scene every caller gets nullptr and shows nothing.
#include <string>

#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"

namespace game {

class ICharacterRoster {
public:
    virtual ~ICharacterRoster() = default;
    static ICharacterRoster* instance() { return engine::SceneInstance<ICharacterRoster>(); }

    // The model of a character at an art level (0-based), or nullptr.
    virtual engine::TemplatePtr CharacterModel(const std::string& name, int level) = 0;
    // The character's art template (its CharacterArt), or nullptr.
    virtual engine::TemplatePtr CharacterArtTemplate(const std::string& name) = 0;
    // Audio item names of the character's voice lines ("" for none).
    virtual std::string SpawnVoice(const std::string& name) = 0;
    virtual std::string DeathVoice(const std::string& name) = 0;
    // The spawn voice of the roster character at an index (the snapping roster list).
    virtual std::string SpawnVoiceAt(int index) = 0;
    // The roster's first character, used when none is selected.
    virtual std::string FirstCharacterName() = 0;
    // CharacterArtLoader::GetRarityHasRemainingCharacter (an Egg::Rarity value).
    virtual bool RarityHasRemainingCharacter(int rarity) = 0;
};

} // namespace game
