#pragma once
// The short animation before a round that shows the selected character while the player
// fish is hidden; its end shows the game screen and lets the player fish in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class IntroSequence : public engine::Component {
public:
    IntroSequence();

    static IntroSequence* instance();

    engine::Ref<engine::GameObject> playerArtLocator; // where the intro shows the fish
    engine::Ref<engine::GameObject> playerFish;       // hidden during the intro
    engine::Ref<engine::GameObject> spawnedObj;       // the model made for this intro

    void Init();
    void EnterGame();
    void PlayWhiteFlash(const std::string& animName);

    void Awake() override;

private:
    void DestroySpawned();
};

} // namespace game
