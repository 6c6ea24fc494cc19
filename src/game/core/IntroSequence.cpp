/*
 * Swaps the round's view for a copy of the selected character, then swaps it back when the
 * animation asks. Init spawns the model under playerArtLocator, hides the fish, turns on the intro
 * camera and starts the clip. EnterGame, reached by name from the clip, reverses this and switches
 * the panel and the game state. The two share spawnedObj, which holds the copy until the next Init
 * or EnterGame destroys it.
 */
#include "game/core/IntroSequence.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/IRoundSystems.h"
#include "game/ui/PanelManager.h"

namespace game {
IntroSequence::IntroSequence() {
    // The clip calls these by string, so a name changed here must change in the clip too.
    RegisterInvokable("EnterGame", [this] { EnterGame(); });
    RegisterInvokable("PlayWhiteFlash", [this](std::string_view name) { PlayWhiteFlash(name); });
}

void IntroSequence::Awake() {
    ClaimInstance();
    if (!animator) animator = GetComponent<engine::Animator>();
}

void IntroSequence::OnDestroy() {
    ReleaseInstance();
}

void IntroSequence::DestroySpawned() {
    // Both Init and EnterGame come through here, so an empty reference is normal and does nothing.
    if (engine::GameObject* obj = spawnedObj.get()) scene().Destroy(obj);
    spawnedObj.reset();
}

void IntroSequence::Init() {
    // A second Init without an EnterGame in between would otherwise leave the earlier model under
    // the locator.
    DestroySpawned();

    std::string selected = engine::PlayerPrefs::GetString(kSelectedCharacterKey);
    ICharacterRoster* roster = ICharacterRoster::instance();
    engine::TemplatePtr model = roster ? roster->CharacterModel(selected, 0) : nullptr;
    if (model) {
        engine::GameObject* obj = scene().Instantiate(*model, playerArtLocator.get());
        obj->transform().SetLocalPosition({0, 0, 0});
        obj->transform().SetLocalScale({1, 1, 1});
        spawnedObj = obj;
    } else {
        // The intro still runs without a model, because the clip's end is what starts the game.
        engine::Log::Warning("Intro has no model for character '" + selected + "'");
    }

    gameObject().SetActive(true);
    // The round's cameras ride on the fish and go with it: the intro has its own.
    if (engine::GameObject* cam = introCamera.get()) cam->SetActive(true);
    if (engine::GameObject* fish = playerFish.get()) fish->SetActive(false);

    engine::Audio::Play(kSpawnSound);
    if (engine::Animator* anim = animator.get()) {
        // The new model is not yet known to the animator's tracks.
        anim->Rebind();
        anim->Play(kIntroState);
    }
}

void IntroSequence::EnterGame() {
    engine::Log::Info("Intro sequence enter game!");
    DestroySpawned();
    if (PanelManager* pm = PanelManager::Instance()) pm->EnableScreen(PanelID::Game);
    GameController::SetCurrentState(GameStates::Game);
    if (engine::GameObject* fish = playerFish.get()) fish->SetActive(true);
    if (engine::GameObject* cam = introCamera.get()) cam->SetActive(false);

    std::string voice;
    // The voice stays empty without a roster or a voice line, and then nothing plays.
    if (ICharacterRoster* roster = ICharacterRoster::instance())
        voice = roster->SpawnVoice(engine::PlayerPrefs::GetString(kSelectedCharacterKey));
    if (!voice.empty()) engine::Audio::Play(voice);
}

void IntroSequence::PlayWhiteFlash(std::string_view animName) {
    if (IWhiteFlash* flash = IWhiteFlash::instance()) flash->PlayWhiteFlash(std::string(animName));
}

} // namespace game
