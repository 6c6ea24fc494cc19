#pragma once
// What the core loop (the game controller's round reset and debug overlay, the intro) asks of
// systems in folders that include core: the world, the creatures, the player and the effects.
// Each implementer registers under its interface in the scene's context; without one in the
// scene the call does nothing and a count reads 0.
//   ISpawnerRespawn  the world's spawner registry (Data in the scene, claimed by the first spawner)
//   ISpawnerCount    enabled enemy spawners (claimed by the first enemy spawner)
//   IEnemyCount      active enemies (claimed by the first enemy)
//   IKitRestart      KitManager
//   IPlayerMaterial  Player
//   IWhiteFlash      WhiteFlash
#include <string>

#include "engine/core/SceneContext.h"

namespace game {

class ISpawnerRespawn {
public:
    virtual ~ISpawnerRespawn() = default;
    static ISpawnerRespawn* instance() { return engine::SceneInstance<ISpawnerRespawn>(); }
    // Spawner::RespawnAllObjects: every spawner may spawn again.
    virtual void RespawnAllSpawners() = 0;
};

class ISpawnerCount {
public:
    virtual ~ISpawnerCount() = default;
    static ISpawnerCount* instance() { return engine::SceneInstance<ISpawnerCount>(); }
    virtual int ActiveSpawnerCount() const = 0;
};

class IEnemyCount {
public:
    virtual ~IEnemyCount() = default;
    static IEnemyCount* instance() { return engine::SceneInstance<IEnemyCount>(); }
    virtual int ActiveEnemyCount() const = 0;
};

class IKitRestart {
public:
    virtual ~IKitRestart() = default;
    static IKitRestart* instance() { return engine::SceneInstance<IKitRestart>(); }
    // KitManager::Restart: rebuild the world grid around the player.
    virtual void RestartKits() = 0;
};

class IPlayerMaterial {
public:
    virtual ~IPlayerMaterial() = default;
    static IPlayerMaterial* instance() { return engine::SceneInstance<IPlayerMaterial>(); }
    // Put the player fish's material colour back.
    virtual void ResetPlayerMaterialColour() = 0;
};

class IWhiteFlash {
public:
    virtual ~IWhiteFlash() = default;
    static IWhiteFlash* instance() { return engine::SceneInstance<IWhiteFlash>(); }
    // WhiteFlash::PlayFlashAnim.
    virtual void PlayWhiteFlash(const std::string& animName) = 0;
};

} // namespace game
