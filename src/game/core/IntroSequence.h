#pragma once
// The short animation before a round that shows the selected character while the player
// fish is hidden; its end shows the game screen and lets the player fish in.
//
// The component sits on the intro object together with its Animator, whose clip
// "ANM_IntroSequence" calls "EnterGame" at its end (and "PlayWhiteFlash" with a flash name
// where it wants one). The object must be active when the scene loads: its creation step
// publishes the instance.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Ref.h"
#include "game/economy/SaveKeys.h"

namespace engine {
class Animator;
}

namespace game {

class IntroSequence : public engine::Component, public engine::SceneSingleton<IntroSequence> {
public:
    static constexpr std::string_view kIntroState = "ANM_IntroSequence";
    static constexpr std::string_view kSpawnSound = "Spawn_Generic";
    static constexpr std::string_view kSelectedCharacterKey = SaveKeys::SelectedCharacter;

    IntroSequence();

    // Set at the creation step; null before and after.
    using engine::SceneSingleton<IntroSequence>::instance;

    engine::Ref<engine::GameObject> playerArtLocator; // where the intro shows the fish
    engine::Ref<engine::GameObject> playerFish;       // hidden during the intro
    engine::Ref<engine::GameObject> introCamera;      // shows the intro while the fish is hidden
    engine::Ref<engine::Animator> animator;           // found on this object when not set
    engine::Ref<engine::GameObject> spawnedObj;       // the model made for this intro, or none

    // Starts the intro for the selected character. Called right after the round reset.
    void Init();
    // End of the intro: the game screen, the Game mode and the player fish.
    void EnterGame();
    void PlayWhiteFlash(std::string_view animName);

    void Awake() override;
    void OnDestroy() override;

private:
    void DestroySpawned();
};

} // namespace game
