#pragma once
// The unlock screen: the character an egg or a purchase just gave, with its rarity's
// background, egg and label; claim it, or use it at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneContext.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class CharacterUnlock : public engine::Component, public engine::SceneSingleton<CharacterUnlock> {
public:
    engine::Ref<engine::GameObject> characterContainer;
    float charScale = 1;
    engine::Ref<engine::Text> nameField;
    std::vector<engine::Ref<engine::GameObject>> rarityBackgrounds, rarityEggs, rarityLabels;

    std::string currentCharacterID; // the character's name
    engine::Ref<engine::GameObject> shownCopy;

    CharacterUnlock();
    void Awake() override;

    void PopulateUnlockedCharacter(const std::string& name);
    void ClaimCharacter();
    void UseCharacterNow();
    void RateUsCheck();
    // The autoplay reads which character is on show.
    const std::string& ShownCharacter() const { return currentCharacterID; }

private:
    void DestroyCopy();
};

} // namespace game
