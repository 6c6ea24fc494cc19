#pragma once
// Links from the core loop to game systems that live in other folders and start later
// (tutorial, panels, player, world, characters, effects). Each system fills its link when it
// is created; an empty link means the system is not in this scene, and the call does nothing.
// The call sites stay where the game flow needs them; only the target is late-bound.
#include <functional>
#include <string>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/ui/PanelID.h"

namespace engine {
class Camera;
}

namespace game {

class CharacterArt;

struct GameHooks {
    // FTUEManager: show the first bookmarked chapter not yet finished whose trigger is automatic.
    static std::function<void()> showDueTutorialChapter;
    // Spawner::RespawnAllObjects: every spawner may spawn again.
    static std::function<void()> respawnAllSpawners;
    // KitManager::Restart: rebuild the world grid around the player.
    static std::function<void()> restartKits;
    // Player: put the player fish's material colour back.
    static std::function<void()> resetPlayerMaterialColour;
    // PanelManager::EnableOnlyScreen / EnableScreen.
    static std::function<void(PanelID)> enableOnlyScreen;
    static std::function<void(PanelID)> enableScreen;
    // Debug overlay counts: active enemies, enabled enemy spawners.
    static std::function<int()> activeEnemyCount;
    static std::function<int()> activeSpawnerCount;
    // Character roster: the model of a character at an art level, and its spawn voice line.
    static std::function<engine::TemplatePtr(const std::string& name, int level)> characterModel;
    static std::function<std::string(const std::string& name)> characterSpawnVoice;
    // WhiteFlash::PlayFlashAnim.
    static std::function<void(const std::string& animName)> playWhiteFlash;
    // FishTank: its camera while the tank is in the scene (buttons on tank objects hit-test
    // through it).
    static std::function<engine::Camera*()> tankCamera;

    // Player fish: HUD fish icons (old level, new level) and the icons of a character's art,
    // the HUD frenzy display, the health bar's evolution effect.
    static std::function<void(int from, int to)> updateFishIcon;
    static std::function<void(CharacterArt& art)> updateFishIcons;
    static std::function<void(bool on)> toggleFrenzy;
    static std::function<void()> playEvolvePFX;
    // Player fish, end of round: EOR_UI::Init(firstTutorialRound), PanelManager::DisableScreen,
    // AdManager::ShowCustom, FTUEManager::ShowScreenIfNecessary(key) -> shown, the popup
    // window's confirm callback.
    static std::function<void(bool)> eorInit;
    static std::function<void(PanelID)> disableScreen;
    static std::function<void(bool)> showCustomAd;
    static std::function<bool(const std::string& screenKey)> showTutorialScreenIfNecessary;
    static std::function<void(std::function<void()> onConfirm)> setPopupConfirmCallback;
    // Debug key: switch the tutorial panel off and mark every chapter complete.
    static std::function<void()> completeAllTutorials;
    // Character roster: a character's art template, and its death voice line.
    static std::function<engine::TemplatePtr(const std::string& name)> characterArt;
    static std::function<std::string(const std::string& name)> characterDeathVoice;

    // Menus and popups: FishTank::Toggle(on), FishTank::IsAdCrabBlockingInput, whether a
    // screen point (pixels, origin bottom left) lies on the ad crab, FishTank::SetFishtankCamera
    // (a CameraPositions value), FTUEManager::CompleteFTUEScreenIfNecessary -> a screen was
    // completed, CharacterSelect::Open, AdManager::showPrivacy and AdManager::ExitGame, and
    // the roster's first character (when none is selected).
    static std::function<void(bool on)> toggleFishTank;
    static std::function<bool()> isAdCrabBlockingInput;
    static std::function<bool(engine::Vec2 screenPoint)> isScreenPointOnAdCrab;
    static std::function<void(int cameraPosition)> setFishtankCamera;
    static std::function<bool()> completeFTUEScreenIfNecessary;
    static std::function<void()> openCharacterSelect;
    static std::function<void()> showPrivacy;
    static std::function<void()> exitGame;
    static std::function<std::string()> firstCharacterName;

    // Screen strip and navigation bar: FishTankUI::CancelPreview (end a tank-skin preview),
    // HatchingUI::IsEggReadyToHatch and FishTank::IsChestFull (the bar's badges), and the
    // spawn voice line of the roster's character at an index (the snapping roster list).
    static std::function<void()> cancelTankSkinPreview;
    static std::function<bool()> isEggReadyToHatch;
    static std::function<bool()> isChestFull;
    static std::function<std::string(int index)> characterSpawnVoiceAt;

    // End-of-round screen and HUD: FTUEManager's "has this screen been shown" test,
    // CharacterArtLoader::GetRarityHasRemainingCharacter (an Egg::Rarity value), and
    // AdManager::RoundInterstitials (runs the completion action when done).
    static std::function<bool(const std::string& screenKey)> hasTutorialScreenBeenShown;
    static std::function<bool(int rarity)> rarityHasRemainingCharacter;
    static std::function<void(std::function<void()> onComplete)> roundInterstitials;

    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static void Clear();
};

} // namespace game
