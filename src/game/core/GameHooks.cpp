#include "game/core/GameHooks.h"

#include "engine/core/StaticReset.h"

namespace game {

std::function<void()> GameHooks::showDueTutorialChapter;
std::function<void()> GameHooks::respawnAllSpawners;
std::function<void()> GameHooks::restartKits;
std::function<void()> GameHooks::resetPlayerMaterialColour;
std::function<void(PanelID)> GameHooks::enableOnlyScreen;
std::function<void(PanelID)> GameHooks::enableScreen;
std::function<int()> GameHooks::activeEnemyCount;
std::function<int()> GameHooks::activeSpawnerCount;
std::function<engine::TemplatePtr(const std::string&, int)> GameHooks::characterModel;
std::function<std::string(const std::string&)> GameHooks::characterSpawnVoice;
std::function<void(const std::string&)> GameHooks::playWhiteFlash;
std::function<engine::Camera*()> GameHooks::tankCamera;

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
}

namespace {
const bool g_reset = engine::StaticReset::Register([] { GameHooks::Clear(); });
}

} // namespace game
