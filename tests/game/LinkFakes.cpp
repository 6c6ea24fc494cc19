/*
 * Lets tests replace game systems with plain functions. One Fake object implements the interfaces,
 * and each of its methods forwards to the matching static Link or falls back when that link is
 * unset. Assigning a link calls ClaimFake, which registers the object as a service of the current
 * scene; Install does the same later for links assigned too early. Clear empties the links on a
 * static reset, so the functions of one test do not reach the next. BuildTracePanels is
 * independent of the links and builds a set of panels that report being turned on and off.
 */
#include "game/LinkFakes.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"
#include "engine/core/StaticReset.h"
#include "engine/host/Host.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace game_test {
namespace {

using L = Links;

// Each method runs its link, or does what the caller does without the system.
struct Fake final : game::ICharacterRoster,
                    game::ITutorial,
                    game::IAdService,
                    game::ITankCamera,
                    game::IFishTankScreens,
                    game::ICharacterScreens,
                    game::ISpawnerRespawn,
                    game::ISpawnerCount,
                    game::IEnemyCount,
                    game::IKitRestart,
                    game::IPlayerMaterial,
                    game::IWhiteFlash,
                    game::IFishIcons,
                    game::IEvolveEffect,
                    game::IEndOfRoundScreen {
    // An unset link gives a null template, so the caller takes its path for a character without a
    // model.
    engine::TemplatePtr CharacterModel(const std::string& n, int l) override {
        return L::characterModel ? L::characterModel(n, l) : nullptr;
    }
    engine::TemplatePtr CharacterArtTemplate(const std::string& n) override {
        return L::characterArt ? L::characterArt(n) : nullptr;
    }
    // The voice and name lookups fall back to an empty string.
    std::string SpawnVoice(const std::string& n) override {
        return L::characterSpawnVoice ? L::characterSpawnVoice(n) : std::string();
    }
    std::string DeathVoice(const std::string& n) override {
        return L::characterDeathVoice ? L::characterDeathVoice(n) : std::string();
    }
    std::string SpawnVoiceAt(int i) override {
        return L::characterSpawnVoiceAt ? L::characterSpawnVoiceAt(i) : std::string();
    }
    std::string FirstCharacterName() override {
        return L::firstCharacterName ? L::firstCharacterName() : std::string();
    }
    // The link is tested before it is called, because calling an empty std::function throws. An
    // unset link answers false.
    bool RarityHasRemainingCharacter(int r) override {
        return L::rarityHasRemainingCharacter && L::rarityHasRemainingCharacter(r);
    }

    void ShowAppropriateChapter() override {
        if (L::showDueTutorialChapter) L::showDueTutorialChapter();
    }
    bool ShowScreenIfNecessary(const std::string& k) override {
        return L::showTutorialScreenIfNecessary && L::showTutorialScreenIfNecessary(k);
    }
    // Without a link the answer comes from the save data, so a test can mark a screen as shown by
    // storing 1 under its key. A missing key reads as 0, and any value other than 1 also counts as
    // not shown.
    bool HasScreenBeenShown(const std::string& k) override {
        if (L::hasTutorialScreenBeenShown) return L::hasTutorialScreenBeenShown(k);
        return game::SaveHandler::GetInt(game::SaveKeys::FTUEFinished(k), 0) == 1;
    }
    bool CompleteFTUEScreenIfNecessary() override {
        return L::completeFTUEScreenIfNecessary && L::completeFTUEScreenIfNecessary();
    }
    // With no link set this writes no save flags, so HasScreenBeenShown keeps its earlier answers.
    void CompleteAllChapters() override {
        if (L::completeAllTutorials) L::completeAllTutorials();
    }

    void ShowCustom(bool on) override {
        if (L::showCustomAd) L::showCustomAd(on);
    }
    // The caller continues its work in done, so it has to run even without ads. A link that is set
    // takes over the callback and must call it itself, or the caller waits for ever. An empty done
    // is skipped.
    void RoundInterstitials(std::function<void()> done) override {
        if (L::roundInterstitials)
            L::roundInterstitials(std::move(done));
        else if (done)
            done();
    }
    // The fallback goes to the current host, so a test with a scripted host can still observe the
    // request.
    void ShowPrivacy() override {
        if (L::showPrivacy)
            L::showPrivacy();
        else
            engine::Host::Current().OpenPolicy();
    }
    // No rewarded videos in these tests: every video fails.
    void ShowVideoAd(std::function<void()>, std::function<void()> onFail,
                     std::function<void()>) override {
        // Runs inside the call, before ShowVideoAd returns. The other two callbacks are unnamed
        // because they are never run.
        if (onFail) onFail();
    }
    void ExitGame() override {
        if (L::exitGame)
            L::exitGame();
        else
            engine::Host::Current().ExitGame();
    }

    // Callers get null when no camera link is set.
    engine::Camera* TankCamera() override { return L::tankCamera ? L::tankCamera() : nullptr; }
    void Toggle(bool on) override {
        if (L::toggleFishTank) L::toggleFishTank(on);
    }
    bool IsAdCrabBlockingInput() override {
        return L::isAdCrabBlockingInput && L::isAdCrabBlockingInput();
    }
    // An unset link means no point is on the crab, so input is not held back here.
    bool IsScreenPointOnAdCrab(engine::Vec2 p) override {
        return L::isScreenPointOnAdCrab && L::isScreenPointOnAdCrab(p);
    }
    void SetFishtankCamera(int p) override {
        if (L::setFishtankCamera) L::setFishtankCamera(p);
    }
    bool IsChestFull() override { return L::isChestFull && L::isChestFull(); }
    void CancelTankSkinPreview() override {
        if (L::cancelTankSkinPreview) L::cancelTankSkinPreview();
    }
    void OpenCharacterSelect() override {
        if (L::openCharacterSelect) L::openCharacterSelect();
    }
    bool IsEggReadyToHatch() override { return L::isEggReadyToHatch && L::isEggReadyToHatch(); }

    void RespawnAllSpawners() override {
        if (L::respawnAllSpawners) L::respawnAllSpawners();
    }
    // Zero when unset, the same answer as a scene with no spawners. The enemy count below works
    // the same way.
    int ActiveSpawnerCount() const override {
        return L::activeSpawnerCount ? L::activeSpawnerCount() : 0;
    }
    int ActiveEnemyCount() const override {
        return L::activeEnemyCount ? L::activeEnemyCount() : 0;
    }
    void RestartKits() override {
        if (L::restartKits) L::restartKits();
    }
    void ResetPlayerMaterialColour() override {
        if (L::resetPlayerMaterialColour) L::resetPlayerMaterialColour();
    }
    void PlayWhiteFlash(const std::string& a) override {
        if (L::playWhiteFlash) L::playWhiteFlash(a);
    }
    void UpdateFishIcon(int a, int b) override {
        if (L::updateFishIcon) L::updateFishIcon(a, b);
    }
    // The art is passed by reference, so the link works on the caller's own object.
    void UpdateFishIcons(game::CharacterArt& art) override {
        if (L::updateFishIcons) L::updateFishIcons(art);
    }
    void ToggleFrenzy(bool on) override {
        if (L::toggleFrenzy) L::toggleFrenzy(on);
    }
    void PlayEvolvePFX() override {
        if (L::playEvolvePFX) L::playEvolvePFX();
    }
    // Init is the method of IEndOfRoundScreen; its link is eorInit.
    void Init(bool ftue) override {
        if (L::eorInit) L::eorInit(ftue);
    }
};

// Shared by every interface and every scene. Fake has no fields of its own, since what varies
// lives in Links, and static storage keeps the registered pointers valid after a scene is gone.
Fake g_fake;

// The variable exists for its initialiser, which hooks Clear into the static reset. Without it, a
// lambda that captured a test's locals would stay set after they were destroyed.
const bool g_clear = engine::StaticReset::Register([] { Links::Clear(); });

template <class I, class... Ls> void ClaimIfAny(const Ls&... links) {
    if ((static_cast<bool>(links) || ...)) ClaimFake<I>();
}

} // namespace

// Defined here because Fake is visible only in this file. The cast selects the base object for I,
// which can lie at a different address from the Fake itself.
template <class I> void ClaimFake() {
    engine::ClaimSceneService<I>(static_cast<I*>(&g_fake));
}
// The header only declares the template, so test files that assign a link depend on these
// instantiations. A new interface needs a line here, or those files fail to link.
template void ClaimFake<game::ICharacterRoster>();
template void ClaimFake<game::ITutorial>();
template void ClaimFake<game::IAdService>();
template void ClaimFake<game::ITankCamera>();
template void ClaimFake<game::IFishTankScreens>();
template void ClaimFake<game::ICharacterScreens>();
template void ClaimFake<game::ISpawnerRespawn>();
template void ClaimFake<game::ISpawnerCount>();
template void ClaimFake<game::IEnemyCount>();
template void ClaimFake<game::IKitRestart>();
template void ClaimFake<game::IPlayerMaterial>();
template void ClaimFake<game::IWhiteFlash>();
template void ClaimFake<game::IFishIcons>();
template void ClaimFake<game::IEvolveEffect>();
template void ClaimFake<game::IEndOfRoundScreen>();

// Repeats the claims for links set while there was no scene, when ClaimFake had no effect. A new
// link has to be added to its interface's list; otherwise, set alone and early, it would not
// register the interface.
void Links::Install() {
    ClaimIfAny<game::ICharacterRoster>(characterModel, characterArt, characterSpawnVoice,
                                       characterDeathVoice, characterSpawnVoiceAt,
                                       firstCharacterName, rarityHasRemainingCharacter);
    ClaimIfAny<game::ITutorial>(showDueTutorialChapter, showTutorialScreenIfNecessary,
                                hasTutorialScreenBeenShown, completeFTUEScreenIfNecessary,
                                completeAllTutorials);
    // ShowVideoAd has no link, so a test that needs only its failure path must set one of these or
    // call ClaimFake directly.
    ClaimIfAny<game::IAdService>(showCustomAd, roundInterstitials, showPrivacy, exitGame);
    ClaimIfAny<game::ITankCamera>(tankCamera);
    ClaimIfAny<game::IFishTankScreens>(toggleFishTank, isAdCrabBlockingInput, isScreenPointOnAdCrab,
                                       setFishtankCamera, isChestFull, cancelTankSkinPreview);
    ClaimIfAny<game::ICharacterScreens>(openCharacterSelect, isEggReadyToHatch);
    ClaimIfAny<game::ISpawnerRespawn>(respawnAllSpawners);
    ClaimIfAny<game::ISpawnerCount>(activeSpawnerCount);
    ClaimIfAny<game::IEnemyCount>(activeEnemyCount);
    ClaimIfAny<game::IKitRestart>(restartKits);
    ClaimIfAny<game::IPlayerMaterial>(resetPlayerMaterialColour);
    ClaimIfAny<game::IWhiteFlash>(playWhiteFlash);
    ClaimIfAny<game::IFishIcons>(updateFishIcon, updateFishIcons, toggleFrenzy);
    ClaimIfAny<game::IEvolveEffect>(playEvolvePFX);
    ClaimIfAny<game::IEndOfRoundScreen>(eorInit);
}

// Empties the functions but withdraws no registration: an interface already claimed stays in its
// scene and answers with the fallbacks.
void Links::Clear() {
    auto clear = [](auto&... links) { ((links = nullptr), ...); };
    // A new link must be listed here too, or it survives into later tests.
    clear(characterModel, characterArt, characterSpawnVoice, characterDeathVoice,
          characterSpawnVoiceAt, firstCharacterName, rarityHasRemainingCharacter,
          showDueTutorialChapter, showTutorialScreenIfNecessary, hasTutorialScreenBeenShown,
          completeFTUEScreenIfNecessary, completeAllTutorials, showCustomAd, roundInterstitials,
          showPrivacy, exitGame, tankCamera, toggleFishTank, isAdCrabBlockingInput,
          isScreenPointOnAdCrab, setFishtankCamera, isChestFull, cancelTankSkinPreview,
          openCharacterSelect, isEggReadyToHatch, respawnAllSpawners, activeSpawnerCount,
          activeEnemyCount, restartKits, resetPlayerMaterialColour, playWhiteFlash, updateFishIcon,
          updateFishIcons, toggleFrenzy, playEvolvePFX, eorInit);
}

// Callbacks may be empty. They are copied into each panel's subscription, so the caller's own
// function objects need not outlive this call, though whatever they capture by reference must.
void BuildTracePanels(engine::Scene& scene, std::function<void(game::PanelID)> onShow,
                      std::function<void(game::PanelID)> onHide) {
    engine::GameObject* root = scene.CreateGameObject("TraceScreens");
    // Kept off while building, so that nothing below becomes active before its id and
    // subscriptions are set.
    root->SetActive(false);
    root->AddComponent<game::PanelManager>();
    // Needs the ids to run from 0 to kPanelIDCount - 1 without gaps.
    for (int i = 0; i < game::kPanelIDCount; ++i) {
        const auto id = static_cast<game::PanelID>(i);
        engine::GameObject* go =
            scene.CreateGameObject(std::string(game::PanelManager::PanelName(id)), root);
        // These go on before the Panel, so they are already present when it is added.
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasGroup>();
        go->AddComponent<engine::Animator>();
        auto* panel = go->AddComponent<game::Panel>();
        panel->id = id;
        // An empty callback is not subscribed, since calling it later would throw.
        if (onShow) panel->OnPanelEnabled.Subscribe([onShow, id] { onShow(id); });
        if (onHide) panel->OnPanelDisabled.Subscribe([onHide, id] { onHide(id); });
        // Each panel is off in its own right, so turning the root on below activates the manager
        // without showing a panel.
        go->SetActive(false);
    }
    root->SetActive(true);
}

} // namespace game_test
