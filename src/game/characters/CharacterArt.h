#pragma once
// The art of one character: one visual per level, the colours of its death effect. It sits on
// the root of the character's art object; the player fish keeps its own copy under itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/characters/ArtObject.h"

namespace game {

// A pair of start colours for one particle system of an effect (the effect pools own it).
struct PFXColours;

class CharacterArt : public engine::Component {
public:
    // ---- designer fields ----
    std::vector<ArtObject> characterArtLevels; // index 0 is the first level
    std::vector<PFXColours> deathCols;         // recolouring of the player's death effect
    std::string name;

    CharacterArt();
    ~CharacterArt() override;

    // The art of `level`, the last one past the end (and the first one below 0). Null only
    // when the character has no levels at all.
    ArtObject* GetLevel(int level);
    const ArtObject* GetLevel(int level) const;
    int LevelCount() const { return static_cast<int>(characterArtLevels.size()); }
    // Shows the visual of the 1-based `level` only and hides all others.
    void EnableOnlyArtForLevel(int level);

    // Creation step: each level finds its animator, trail and mesh parent on its model.
    void Awake() override;
};

} // namespace game
