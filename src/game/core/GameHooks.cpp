/*
 * Holds the one slot per link through which the core loop reaches systems it does not include. A
 * system assigns a callable to its slot, callers invoke whatever is there at that moment, and
 * Clear empties the slots together. The slots are static, so they outlast a scene; Clear is
 * registered with the engine's static reset so that old targets can be dropped.
 */
#include "game/core/GameHooks.h"

#include "engine/core/StaticReset.h"

namespace game {

// Each slot starts empty and holds one target, so a second assignment replaces the first instead
// of adding a listener.
std::function<void()> GameHooks::showDueTutorialChapter;
std::function<void()> GameHooks::respawnAllSpawners;
std::function<void()> GameHooks::restartKits;
std::function<void()> GameHooks::resetPlayerMaterialColour;
std::function<void(PanelID)> GameHooks::enableOnlyScreen;
std::function<void(PanelID)> GameHooks::enableScreen;
// GameHooks::Call accepts only links with no argument and no result. For the others the caller
// must test the slot first and choose its own fallback, such as a count of 0, because invoking an
// empty std::function throws std::bad_function_call.
std::function<int()> GameHooks::activeEnemyCount;
std::function<int()> GameHooks::activeSpawnerCount;
std::function<engine::TemplatePtr(const std::string&, int)> GameHooks::characterModel;
std::function<std::string(const std::string&)> GameHooks::characterSpawnVoice;
std::function<void(const std::string&)> GameHooks::playWhiteFlash;
std::function<engine::Camera*()> GameHooks::tankCamera;
std::function<void(int, int)> GameHooks::updateFishIcon;
std::function<void(CharacterArt&)> GameHooks::updateFishIcons;
std::function<void(bool)> GameHooks::toggleFrenzy;
std::function<void()> GameHooks::playEvolvePFX;
std::function<void(bool)> GameHooks::eorInit;
std::function<void(PanelID)> GameHooks::disableScreen;
std::function<void(bool)> GameHooks::showCustomAd;
std::function<bool(const std::string&)> GameHooks::showTutorialScreenIfNecessary;
std::function<void(std::function<void()>)> GameHooks::setPopupConfirmCallback;
std::function<void()> GameHooks::completeAllTutorials;
std::function<engine::TemplatePtr(const std::string&)> GameHooks::characterArt;
std::function<std::string(const std::string&)> GameHooks::characterDeathVoice;
std::function<void(bool)> GameHooks::toggleFishTank;
std::function<bool()> GameHooks::isAdCrabBlockingInput;
std::function<bool(engine::Vec2)> GameHooks::isScreenPointOnAdCrab;
std::function<void(int)> GameHooks::setFishtankCamera;
std::function<bool()> GameHooks::completeFTUEScreenIfNecessary;
std::function<void()> GameHooks::openCharacterSelect;
std::function<void()> GameHooks::showPrivacy;
std::function<void()> GameHooks::exitGame;
std::function<std::string()> GameHooks::firstCharacterName;
std::function<void()> GameHooks::cancelTankSkinPreview;
std::function<bool()> GameHooks::isEggReadyToHatch;
std::function<bool()> GameHooks::isChestFull;
std::function<std::string(int)> GameHooks::characterSpawnVoiceAt;
std::function<bool(const std::string&)> GameHooks::hasTutorialScreenBeenShown;
std::function<bool(int)> GameHooks::rarityHasRemainingCharacter;
// The argument is itself the continuation: when this slot is empty nothing here runs it, so the
// caller has to.
std::function<void(std::function<void()>)> GameHooks::roundInterstitials;

// Assigning nullptr destroys the stored callable along with its captures. A new link needs a line
// here too, or its target would survive the reset with possibly dangling captures. Don't call this
// from inside a hook, as that would destroy the callable while it is still running.
void GameHooks::Clear() {
    showDueTutorialChapter = nullptr;
    respawnAllSpawners = nullptr;
    restartKits = nullptr;
    resetPlayerMaterialColour = nullptr;
    enableOnlyScreen = nullptr;
    enableScreen = nullptr;
    activeEnemyCount = nullptr;
    activeSpawnerCount = nullptr;
    characterModel = nullptr;
    characterSpawnVoice = nullptr;
    playWhiteFlash = nullptr;
    tankCamera = nullptr;
    updateFishIcon = nullptr;
    updateFishIcons = nullptr;
    toggleFrenzy = nullptr;
    playEvolvePFX = nullptr;
    eorInit = nullptr;
    disableScreen = nullptr;
    showCustomAd = nullptr;
    showTutorialScreenIfNecessary = nullptr;
    setPopupConfirmCallback = nullptr;
    completeAllTutorials = nullptr;
    characterArt = nullptr;
    characterDeathVoice = nullptr;
    toggleFishTank = nullptr;
    isAdCrabBlockingInput = nullptr;
    isScreenPointOnAdCrab = nullptr;
    setFishtankCamera = nullptr;
    completeFTUEScreenIfNecessary = nullptr;
    openCharacterSelect = nullptr;
    showPrivacy = nullptr;
    exitGame = nullptr;
    firstCharacterName = nullptr;
    cancelTankSkinPreview = nullptr;
    isEggReadyToHatch = nullptr;
    isChestFull = nullptr;
    characterSpawnVoiceAt = nullptr;
    hasTutorialScreenBeenShown = nullptr;
    rarityHasRemainingCharacter = nullptr;
    roundInterstitials = nullptr;
}

namespace {
// The bool exists only so that its initialiser registers Clear during static initialisation. It
// stands below the slots because objects in one source file are initialised in order.
const bool g_reset = engine::StaticReset::Register([] { GameHooks::Clear(); });
}

} // namespace game
