#include "game/core/GameController.h"

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/core/EntityManager.h"
#include "game/core/IRoundSystems.h"
#include "game/core/ITutorial.h"
#include "game/economy/Inventory.h"
#include "game/economy/MetaSystem.h"
#include "game/economy/TimeValidator.h"
#include "game/ui/PanelManager.h"
#include "game/util/Utils.h"

namespace game {
namespace {

struct ControllerState {
    GameStates currentState = GameStates::Menu;
    std::vector<GameStates> stateStack;
    engine::Event<> resetGame;
    float currentGameTime = 0;
};
// The scene's mode, stack, reset event and clock: a new scene starts in Menu with an empty
// stack and no subscribers, as a new process does.
ControllerState& G() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<ControllerState>();
    static ControllerState none; // between scenes
    return none;
}

// Looping beds are started once: starting a second copy of a loop that is already running
// would play it twice over, louder, until the next mode stops it.
void PlayOnce(std::string_view item) {
    if (!engine::Audio::IsPlaying(item)) engine::Audio::Play(item);
}

void SoundFor(GameStates v) {
    using engine::Audio;
    switch (v) {
    case GameStates::Pause:
        Audio::Stop("Ambience");
        Audio::PauseCategory("Move");
        break;
    case GameStates::Game:
        Audio::SetCategoryVolume("Music", 0);
        PlayOnce("Ambience");
        Audio::Stop("Ambience_Breach");
        break;
    case GameStates::Menu:
        if (Audio::IsPlaying("Music_Menu"))
            Audio::SetCategoryVolume("Music", 1);
        else
            Audio::Play("Music_Menu");
        Audio::Stop("Ambience");
        PlayOnce("Ambience_Breach");
        break;
    case GameStates::EOR:
    case GameStates::FTUEPanel:
        break;
    }
}

void LogState(std::string_view prefix, GameStates s) {
    // Built in a fixed buffer: mode changes happen during rounds (pause, death).
    char line[48];
    std::string_view name = ToString(s);
    int n = std::snprintf(line, sizeof line, "%.*s%.*s", static_cast<int>(prefix.size()),
                          prefix.data(), static_cast<int>(name.size()), name.data());
    engine::Log::Info(std::string_view(line, n > 0 ? static_cast<size_t>(n) : 0));
}

} // namespace

GameStates GameController::currentState() {
    return G().currentState;
}
float GameController::GetGameTime() {
    return G().currentGameTime;
}
const std::vector<GameStates>& GameController::stateStack() {
    return G().stateStack;
}
engine::Event<>& GameController::ResetGame() {
    return G().resetGame;
}

void GameController::SetCurrentState(GameStates v) {
    SoundFor(v);

    GameStates current = G().currentState;
    if (G().stateStack.empty() || (G().stateStack.back() != current && v != current))
        G().stateStack.push_back(current);

    LogState("Old state: ", current);
    G().currentState = v;
    LogState("New state: ", v);
}

void GameController::PopState() {
    engine::Log::Info("Popping state!");
    if (G().stateStack.empty()) return;
    GameStates top = G().stateStack.back();
    G().stateStack.pop_back();
    SetCurrentState(top);
}

void GameController::Awake() {
    ClaimInstance();

    // A private copy, so the blend never changes the shared sky asset. Without a scene sky
    // the copy starts blank; the blend fills its five inputs.
    m_skyboxMat = engine::RenderSettings::skybox
                      ? std::make_shared<engine::Material>(*engine::RenderSettings::skybox)
                      : std::make_shared<engine::Material>("Skybox");
    engine::RenderSettings::skybox = m_skyboxMat;

    TimeValidator::Instance().CheckTime(this);
}

void GameController::Start() {
    // The order of these four is the order the round reset runs them in. The world's systems
    // are looked up at each raise, so systems that arrive later keep this place.
    G().resetGame.Subscribe([] { EntityManager::ResetAllEntities(); }, this);
    G().resetGame.Subscribe(
        [] {
            if (ISpawnerRespawn* s = ISpawnerRespawn::instance()) s->RespawnAllSpawners();
        },
        this);
    G().resetGame.Subscribe(this, &GameController::Reset);
    G().resetGame.Subscribe(
        [] {
            if (IKitRestart* k = IKitRestart::instance()) k->RestartKits();
        },
        this);

    SetCurrentState(GameStates::Menu);
    if (ITutorial* t = ITutorial::instance()) t->ShowAppropriateChapter();
    MetaSystem::Load();
}

void GameController::Reset() {
    engine::Log::Info("Resetting game");
    G().currentGameTime = 0;

    using C = Inventory::CurrencyTypes;
    Inventory::Currencies.Set(C::CurrentScore, 0);
    Inventory::Currencies.Set(C::RoundScore, 0);
    Inventory::Currencies.Set(C::FishEaten, 0);

    SetCurrentState(GameStates::Game);

    engine::PlayerPrefs::SetInt(
        kRoundsPlayedKey,
        Utils::SaturatingIncrement(engine::PlayerPrefs::GetInt(kRoundsPlayedKey, 0)));
    Inventory::Save();
    if (IPlayerMaterial* p = IPlayerMaterial::instance()) p->ResetPlayerMaterialColour();
}

void GameController::Update() {
    if (G().currentState == GameStates::Game) G().currentGameTime += engine::Time::deltaTime();
    DebugOverlaySwitch();
    BlendSky();
    DebugSpawnKey();
}

void GameController::DebugOverlaySwitch() {
    bool toggle = false;
#ifdef FINFEAST_DEBUG_BUILD
    toggle = engine::Input::GetKeyDown(engine::KeyCode::P);
#endif
    // Three fingers: two held still and a third just put down.
    if (engine::Input::touchCount() == 3) {
        const engine::Touch& a = engine::Input::GetTouch(0);
        const engine::Touch& b = engine::Input::GetTouch(1);
        const engine::Touch& c = engine::Input::GetTouch(2);
        if (a.phase == engine::TouchPhase::Stationary &&
            b.phase == engine::TouchPhase::Stationary && c.phase == engine::TouchPhase::Began)
            toggle = true;
    }
    if (toggle) showDebugInfo = !showDebugInfo;
}

void GameController::DebugSpawnKey() {
#ifdef FINFEAST_DEBUG_BUILD
    if (engine::Input::GetKeyDown(engine::KeyCode::C) && debugCreatureTemplate)
        scene().Instantiate(*debugCreatureTemplate);
#endif
}

void GameController::UpdateSkybox(SkyboxPtr skybox) {
    previousSkybox = targetSkybox;
    targetSkybox = std::move(skybox);
    lastSkyBoxUpdate = engine::Time::time();
}

void GameController::ForceUpdateSkybox(SkyboxPtr skybox) {
    previousSkybox = skybox;
    targetSkybox = std::move(skybox);
    lastSkyBoxUpdate = engine::Time::time();
}

void GameController::BlendSky() {
    // A zero or negative length gives no t below 1 (or NaN), so nothing is written.
    float t = (engine::Time::time() - lastSkyBoxUpdate) / skyboxTransitionTime;
    if (!(t < 1) || !previousSkybox || !targetSkybox || !m_skyboxMat) return;
    const SkyboxScriptable& a = *previousSkybox;
    const SkyboxScriptable& b = *targetSkybox;
    using engine::Mathf::Lerp;
    m_skyboxMat->SetColor(kTopColour, engine::Color::Lerp(a.topCol, b.topCol, t));
    m_skyboxMat->SetColor(kBottomColour, engine::Color::Lerp(a.bottomCol, b.bottomCol, t));
    m_skyboxMat->SetFloat(kTopExponent, Lerp(a.topExponent, b.topExponent, t));
    m_skyboxMat->SetFloat(kBottomExponent, Lerp(a.bottomExponent, b.bottomExponent, t));
    m_skyboxMat->SetFloat(kIntensity, Lerp(a.intensityAmplifier, b.intensityAmplifier, t));
}

const std::array<GameController::DebugLabel, 3>& GameController::DebugOverlay() {
    float smooth = engine::Time::smoothDeltaTime();
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %g", smooth > 0 ? 1.0 / smooth : 0.0);
    m_debugLabels[0].text.assign(buf);
    std::snprintf(buf, sizeof buf, "Active enemies: %d",
                  IEnemyCount::instance() ? IEnemyCount::instance()->ActiveEnemyCount() : 0);
    m_debugLabels[1].text.assign(buf);
    std::snprintf(buf, sizeof buf, "Active Spanwers: %d",
                  ISpawnerCount::instance() ? ISpawnerCount::instance()->ActiveSpawnerCount() : 0);
    m_debugLabels[2].text.assign(buf);
    for (size_t i = 0; i < m_debugLabels.size(); ++i)
        m_debugLabels[i].rect = engine::Rect(50, 200 + 50 * static_cast<float>(i), 200, 50);
    return m_debugLabels;
}

void GameController::LateUpdate() {
    DrawDebugOverlay();
}

void GameController::DrawDebugOverlay() {
    if (!showDebugInfo) return;
    for (const DebugLabel& label : DebugOverlay())
        engine::GUI::Label(label.rect, label.text);
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) {
        // On the way to the background: the system may end the app there without a word.
        MetaSystem::Save();
        return;
    }
    if (G().currentState == GameStates::Game) {
        SetCurrentState(GameStates::Pause);
        if (PanelManager* pm = PanelManager::Instance()) pm->EnableOnlyScreen(PanelID::Pause);
    }
    TimeValidator::Instance().CheckTime(this);
}

void GameController::OnApplicationQuit() {
    // Every way out of the game (the back key, a window close, SIGINT/SIGTERM/SIGHUP) ends
    // here: what the player earned in memory reaches the store, committed.
    MetaSystem::Save();
}

void GameController::OnDestroy() {
    G().resetGame.UnsubscribeOwner(this);
    ReleaseInstance();
}

} // namespace game
