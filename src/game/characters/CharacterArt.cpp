/*
 * Picks and shows the visuals of one character by level, after Awake has resolved each of them
 * against its model. GetLevel counts from 0, EnableOnlyArtForLevel from 1.
 */
#include "game/characters/CharacterArt.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/pools/PFXColours.h"

namespace game {

// Out of line: the header only declares the effect colour record.
CharacterArt::CharacterArt() = default;
CharacterArt::~CharacterArt() = default;

ArtObject* CharacterArt::GetLevel(int level) {
    // std::clamp needs its low bound at or below the high one; an empty list would give 0 and -1.
    if (characterArtLevels.empty()) return nullptr;
    const int last = LevelCount() - 1;
    return &characterArtLevels[static_cast<size_t>(std::clamp(level, 0, last))];
}

const ArtObject* CharacterArt::GetLevel(int level) const {
    return const_cast<CharacterArt*>(this)->GetLevel(level);
}

void CharacterArt::EnableOnlyArtForLevel(int level) {
    // Level 1 shows index 0. Level 0 or one past the end hides them all, where GetLevel would
    // clamp.
    for (int i = 0; i < LevelCount(); ++i)
        if (engine::GameObject* go = characterArtLevels[static_cast<size_t>(i)].artGO.get())
            go->SetActive(i == level - 1);
}

void CharacterArt::Awake() {
    for (ArtObject& art : characterArtLevels)
        art.Resolve();
}

} // namespace game
