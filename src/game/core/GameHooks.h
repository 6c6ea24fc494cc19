#pragma once
// Links from the core loop to game systems that live in other folders and start later
// (tutorial, panels, player, world, characters, effects). Each system fills its link when it
// is created; an empty link means the system is not in this scene, and the call does nothing.
// The call sites stay where the game flow needs them; only the target is late-bound.
#include <functional>
#include <string>

#include "engine/core/Template.h"
#include "game/ui/PanelID.h"

namespace engine {
class Camera;
}

namespace game {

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

    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static void Clear();
};

} // namespace game
