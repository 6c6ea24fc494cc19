#pragma once
// Test stand-ins for the systems behind the game's cross-folder interfaces (the roster, the
// tutorial, the ad service, the fish tank, the character screens, and the world, player and
// HUD systems the core loop and the player fish call). Each link is set like a function:
//     Links::characterModel = [](const std::string& name, int level) { ... };
// Setting one registers its interface in the current scene (Install() does it for links set
// before the scene existed). An interface none of whose links is set stays absent, as in a
// scene without that system; within a registered interface an unset link behaves as if the
// system were absent. Every link is cleared when a scene is torn down.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/core/IAdService.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/IRoundSystems.h"
#include "game/core/ITutorial.h"
#include "game/input/ITankCamera.h"
#include "game/player/IPlayerScreens.h"
#include "game/ui/ICharacterScreens.h"
#include "game/ui/IFishTankScreens.h"

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace game {
class CharacterArt;
enum class PanelID;
} // namespace game

namespace game_test {

// Registers the fake under interface I for the current scene (no-op without a scene).
template <class I> void ClaimFake();

template <class I, class Sig> class Link;
template <class I, class R, class... A> class Link<I, R(A...)> {
public:
    template <class F> Link& operator=(F&& f) {
        fn = std::forward<F>(f);
        if (fn) ClaimFake<I>();
        return *this;
    }
    Link& operator=(std::nullptr_t) {
        fn = nullptr;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn); }
    R operator()(A... a) const { return fn(a...); }

    std::function<R(A...)> fn;
};

struct Links {
    using S = std::string;
    using TP = engine::TemplatePtr;
    // roster
    static inline Link<game::ICharacterRoster, TP(const S&, int)> characterModel;
    static inline Link<game::ICharacterRoster, TP(const S&)> characterArt;
    static inline Link<game::ICharacterRoster, S(const S&)> characterSpawnVoice;
    static inline Link<game::ICharacterRoster, S(const S&)> characterDeathVoice;
    static inline Link<game::ICharacterRoster, S(int)> characterSpawnVoiceAt;
    static inline Link<game::ICharacterRoster, S()> firstCharacterName;
    static inline Link<game::ICharacterRoster, bool(int)> rarityHasRemainingCharacter;
    // tutorial
    static inline Link<game::ITutorial, void()> showDueTutorialChapter;
    static inline Link<game::ITutorial, bool(const S&)> showTutorialScreenIfNecessary;
    static inline Link<game::ITutorial, bool(const S&)> hasTutorialScreenBeenShown;
    static inline Link<game::ITutorial, bool()> completeFTUEScreenIfNecessary;
    static inline Link<game::ITutorial, void()> completeAllTutorials;
    // ads
    static inline Link<game::IAdService, void(bool)> showCustomAd;
    static inline Link<game::IAdService, void(std::function<void()>)> roundInterstitials;
    static inline Link<game::IAdService, void()> showPrivacy;
    static inline Link<game::IAdService, void()> exitGame;
    // tank and character screens
    static inline Link<game::ITankCamera, engine::Camera*()> tankCamera;
    static inline Link<game::IFishTankScreens, void(bool)> toggleFishTank;
    static inline Link<game::IFishTankScreens, bool()> isAdCrabBlockingInput;
    static inline Link<game::IFishTankScreens, bool(engine::Vec2)> isScreenPointOnAdCrab;
    static inline Link<game::IFishTankScreens, void(int)> setFishtankCamera;
    static inline Link<game::IFishTankScreens, bool()> isChestFull;
    static inline Link<game::IFishTankScreens, void()> cancelTankSkinPreview;
    static inline Link<game::ICharacterScreens, void()> openCharacterSelect;
    static inline Link<game::ICharacterScreens, bool()> isEggReadyToHatch;
    // systems that exist in the game: a fake stands in for a test without them
    static inline Link<game::ISpawnerRespawn, void()> respawnAllSpawners;
    static inline Link<game::ISpawnerCount, int()> activeSpawnerCount;
    static inline Link<game::IEnemyCount, int()> activeEnemyCount;
    static inline Link<game::IKitRestart, void()> restartKits;
    static inline Link<game::IPlayerMaterial, void()> resetPlayerMaterialColour;
    static inline Link<game::IWhiteFlash, void(const S&)> playWhiteFlash;
    static inline Link<game::IFishIcons, void(int, int)> updateFishIcon;
    static inline Link<game::IFishIcons, void(game::CharacterArt&)> updateFishIcons;
    static inline Link<game::IFishIcons, void(bool)> toggleFrenzy;
    static inline Link<game::IEvolveEffect, void()> playEvolvePFX;
    static inline Link<game::IEndOfRoundScreen, void(bool)> eorInit;

    // Registers, in the current scene, every interface that has a link set.
    static void Install();
    static void Clear();
};

// A panel manager with a bare panel for every screen id, built as the scene's PanelManager;
// each panel's on and off transitions are reported to the callbacks.
void BuildTracePanels(engine::Scene& scene, std::function<void(game::PanelID)> onShow,
                      std::function<void(game::PanelID)> onHide = {});

} // namespace game_test
