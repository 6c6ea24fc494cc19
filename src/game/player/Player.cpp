/*
 * Runs the player's fish through a round: steering, eating, growing, hunger, death and the
 * hand-off to the end-of-round screen. Health is the hub: food, hunger and deadly hits go through
 * SetHealth, where a full meter raises the level and an empty one reaches Die through the
 * OnHealthChanged handler that Start subscribes. SetLevel changes the level at once, but model,
 * collider and target size follow later in UpgradeArt; level, artObj, previousArtObj and
 * currentTrailLevel carry the change between the two. EntityUpdate keeps a fixed order each frame:
 * velocity, sweep for hits, move, turn, hunger. Restart brings the fish back to level 0 for the
 * next round.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterArt.h"
#include "game/core/GameController.h"
#include "game/core/GameProgressionSettings.h"
#include "game/core/IAdService.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/IRoundSystems.h"
#include "game/core/ITutorial.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveKeys.h"
#include "game/input/InputHandler.h"
#include "game/input/JoyStick.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/LevelBasedObject.h"
#include "game/creatures/Pickup.h"
#include "game/creatures/SeaMine.h"
#include "game/player/IPlayerScreens.h"
#include "game/world/KitManager.h"
#include "game/pools/PFXPool.h"
#include "game/world/BackgroundParallax.h"
#include "game/util/Utils.h"
#include "game/economy/MetaSystem.h"

namespace game {

using engine::Audio;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using C = Inventory::CurrencyTypes;

namespace {

// The charge is full once the timer is within the smallest float step of the full time.
constexpr float kFloatStep = std::numeric_limits<float>::denorm_min();
// Volume of the movement loop at full speed; EntityUpdate scales it down with the fish's speed.
constexpr float kMaxSwimVolume = 0.15f;
// Time between SetLevel and the model swap in UpgradeArt. The old model stays on show, at its old
// size, for this long.
constexpr float kArtChangeDelay = 0.3f;
constexpr float kDeadTapGrace = 0.1f;
constexpr int kTutorialRoundScore = 500;

// Read from the preferences on each call, so a newly chosen character is seen without a refresh.
// Callers must cope with an empty result, as Start does.
std::string SelectedCharacter() {
    return engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter);
}

// Like the helpers below, looks its system up at call time and does nothing when the scene has
// none, so the fish also runs in a scene without a camera or menus.
void ShakeCamera(float time, float strength) {
    if (CameraController* cam = CameraController::instance()) cam->StartScreenShake(time, strength);
}

void SetTargetOrtho(float size) {
    if (CameraController* cam = CameraController::instance()) cam->SetTargetOrtho(size);
}

// Sets the zoom itself, where SetTargetOrtho only sets the zoom to blend towards.
void SetCurrentOrtho(float size) {
    if (CameraController* cam = CameraController::instance()) cam->SetCurrentOrtho(size);
}

void UpgradeBackgrounds() {
    if (BackgroundParallax* bg = BackgroundParallax::instance()) bg->UpgradeBackgroundkits();
}

// Init goes first, so the screen knows whether this was the tutorial round before the switch
// brings it up.
void ShowEndOfRound(bool tutorialRound) {
    if (IEndOfRoundScreen* eor = IEndOfRoundScreen::instance()) eor->Init(tutorialRound);
    if (IRoundEndScreens* screens = IRoundEndScreens::instance()) screens->ShowEndOfRoundScreens();
}

} // namespace

// The strings are the keys by which Invoke, IsInvoking and CancelInvoke find these methods, so a
// renamed key must change at those calls too.
Player::Player() {
    RegisterInvokable("UpgradeArt", [this] { UpgradeArt(); });
    RegisterInvokable("EndOfGame", [this] { EndOfGame(); });
    RegisterInvokable("ResetGame", [this] { ResetGame(); });
    // Kept as a member because SetLevel hands it to FadeOut as a callback. The KitManager is
    // looked up when the callback runs, not here.
    m_spawnLeveledUpKits = [] {
        if (KitManager* kits = KitManager::instance()) kits->SpawnLeveledUpKits();
    };
}

// Levels beyond the table use its last entry: with five entries, level 7 reads index 4, and a
// negative level reads index 0. The result is null when there are no settings, so callers check
// it. It points into the container's own list and must not be kept past a change to that list.
const GameProgressionSettings* Player::Settings(int n) const {
    const GlobalSettings* gs = SettingsContainer::Get();
    if (!gs || gs->progressionSettings.empty()) return nullptr;
    const int last = static_cast<int>(gs->progressionSettings.size()) - 1;
    return &gs->progressionSettings[static_cast<size_t>(std::clamp(n, 0, last))];
}

// ---- set-up ----

void Player::Awake() {
    ClaimInstance();
    engine::ClaimSceneInstance<IPlayerFish>(this, *this);
    if (!col.alive()) col = GetComponent<engine::BoxCollider2D>();
    // A lifetime total, not a count for the round: it goes on from the saved value, and Die writes
    // it back.
    fishEaten = engine::PlayerPrefs::GetInt(SaveKeys::TotalFishEaten, 0);
    totalBoostTime = boost.LastTime();

    // The frenzy effect lives on the fish; without a designed one an empty effect stands in.
    engine::GameObject* frenzy = nullptr;
    if (frenzyPFXTemplate) {
        frenzy = scene().Instantiate(*frenzyPFXTemplate, &gameObject());
    } else {
        frenzy = scene().CreateGameObject("FrenzyPFX", &gameObject());
    }
    auto* ps = frenzy->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!ps) {
        ps = frenzy->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->emission.enabled = false;
    }
    // A designed effect may be set to play by itself; stopping and clearing it keeps it hidden
    // until ApplyStateAttributes starts it.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    frenzyPFX = ps;

    // The fish is steered with one finger.
    engine::Input::SetMultiTouchEnabled(false);
    Entity::Awake();

    // The camera holds this function beyond the call, so it captures a checked reference and
    // reports level 0 once the fish is gone.
    CameraController::playerLevel = [self = engine::Ref<Player>(this)] {
        const Player* p = self.get();
        return p ? p->level : 0;
    };
    // Claimed at once, not at the creation step: the round reset puts the colour back even
    // while the fish's object has not been switched on yet.
    engine::ClaimSceneInstance<IPlayerMaterial>(this, *this);
}

void Player::Start() {
    // The flag keeps a second Start from subscribing twice, which would run each handler twice per
    // event. The health handler must be in place before the SetHealth calls below.
    if (!m_subscribed) {
        m_axisSub = JoyStick::OnAxisChange.Subscribe(this, &Player::ModifyWantedVelocity);
        OnHealthChanged.Subscribe(this, &Player::OnHealthChangedHandler);
        m_upSub = InputHandler::onTouchUp.Subscribe(this, &Player::StartBoost);
        m_heldSub = InputHandler::onTouchPersist.Subscribe(this, &Player::UpdateBoost);
        m_downSub = InputHandler::onTouchDown.Subscribe(this, &Player::StopBoost);
        m_subscribed = true;
    }
    // In the menu, so filling the meter does not grow the fish.
    SetHealth(maxHealth);
    // Half full is also where the meter lands after each growth and in Restart.
    SetHealth(maxHealth * 0.5f);
    // The experience curve's last key sets the highest level: a last key at 12.0 or at 12.7 gives
    // a cap of 12, and SetLevel refuses 13.
    levelCap = static_cast<int>(std::floor(experienceCurve.LastTime()));
    currentMoveSpeed = moveSpeed.Evaluate(0);

    const std::string selected = SelectedCharacter();
    if (ICharacterRoster* roster = ICharacterRoster::instance(); roster && !selected.empty())
        if (engine::TemplatePtr art = roster->CharacterArtTemplate(selected)) SetNewArt(art);
    // SetNewArt has already run Init when there was art to load. This call covers the fish that
    // has no roster or no selected character.
    Init();
    // The handle is kept because EntityUpdate sets this loop's volume each frame.
    movementLoop = Audio::Play(kMoveLoop);
}

void Player::OnDestroy() {
    if (m_subscribed) {
        JoyStick::OnAxisChange.UnsubscribeOwner(this);
        OnHealthChanged.UnsubscribeOwner(this);
        InputHandler::onTouchUp.UnsubscribeOwner(this);
        InputHandler::onTouchPersist.UnsubscribeOwner(this);
        InputHandler::onTouchDown.UnsubscribeOwner(this);
        m_subscribed = false;
    }
    // A Player that is not the registered instance must not clear these, or its end would cut off
    // the listeners of the one still in play.
    if (IsInstance()) {
        ReleaseInstance();
        CameraController::playerLevel = nullptr;
        // The scene's player raises these; their subscriptions end with it.
        OnHealthChanged.Clear();
        OnLevelUp.Clear();
        OnLevelChanged.Clear();
        onEXPAdded.Clear();
    }
    Entity::OnDestroy();
}

void Player::SetNewArt(const engine::TemplatePtr& newArtObj) {
    if (!newArtObj) return;
    if (CharacterArt* old = artContainer.get()) scene().Destroy(&old->gameObject());
    // Both point into the container being destroyed. Left as they were, UpgradeArt would reach
    // into the old art when it switches the previous model off.
    artObj = previousArtObj = nullptr;
    engine::GameObject* copy = scene().Instantiate(*newArtObj, &gameObject(), false);
    artContainer = copy->GetComponentInChildren<CharacterArt>(true);
    if (!artContainer.alive())
        engine::Log::Error("Character art '" + newArtObj->Name() + "' has no CharacterArt");
    Init();
}

// Sets the fish up at once, without the delay or blending of a level change. InitArt must run
// before UpgradeArt, since it stores the first level's zoom that UpgradeArt divides by.
// previousArtObj is set to the same model as artObj, which UpgradeArt copes with by switching the
// previous one off before the new one on.
void Player::Init() {
    CharacterArt* art = artContainer.get();
    artObj = art ? art->GetLevel(0) : nullptr;
    InitArt();
    previousArtObj = artObj;
    const GameProgressionSettings* s0 = Settings(0);
    scale = Vec3::One() * (s0 ? s0->scale : 1.0f);
    UpgradeArt();
    ShowFirstLevelView();
    ApplyEvoBuffs();
    Audio::UnpauseCategory(kMoveCategory);
}

void Player::ShowFirstLevelView() {
    const GameProgressionSettings* s0 = Settings(0);
    if (!s0) return;
    // At once, not blended: a round starts at the first level's zoom and sky.
    SetCurrentOrtho(s0->cameraOrthoSize);
    if (s0->skyboxOverride)
        if (GameController* gc = GameController::instance())
            gc->ForceUpdateSkybox(s0->skyboxOverride);
}

// The rest of the class reaches the model through these members, so they must be taken again
// whenever artObj changes; otherwise the mouth, turning and trail would still drive the model just
// hidden.
void Player::TakeArtParts(ArtObject& art) {
    if (engine::GameObject* go = art.artGO.get()) go->SetActive(true);
    m_anim = art.characterAnimator;
    rotator = art.characterRotator();
    trailRend = art.characterTrail;
}

void Player::InitArt() {
    const GameProgressionSettings* s0 = Settings(0);
    if (CharacterArt* art = artContainer.get())
        if (ArtObject* first = art->GetLevel(0)) TakeArtParts(*first);
    targetScale = Vec3::One() * (s0 ? s0->scale : 1.0f);
    if (CharacterArt* art = artContainer.get())
        if (IFishIcons* icons = IFishIcons::instance()) icons->UpdateFishIcons(*art);
    if (IFishIcons* icons = IFishIcons::instance()) icons->UpdateFishIcon(0, 1);
    // The base for cameraShakeMod: shakes grow with the zoom measured against this first-level
    // value.
    if (s0) defaultCamOrtho = s0->cameraOrthoSize;
}

// Swaps the model from previousArtObj to artObj and fits trail, zoom, shake and collider to the
// current level. Callers set those two pointers and the level first. OnLevelUp is raised here,
// once the model is in place, and so also during Init and Restart; OnLevelChanged comes earlier,
// from SetLevel.
void Player::UpgradeArt() {
    float carriedWidth = 1;
    if (previousArtObj) {
        if (engine::GameObject* go = previousArtObj->artGO.get()) go->SetActive(false);
        if (engine::TrailRenderer* t = previousArtObj->characterTrail.get()) {
            // The new trail takes over the old one's present width, so the trail does not jump at
            // the swap; EntityUpdate then eases it to its target. The old trail goes back to its
            // own default, which is why this comes before defaultTrailRendererWidth is overwritten
            // below.
            carriedWidth = t->widthMultiplier;
            t->widthMultiplier = defaultTrailRendererWidth;
        }
    }
    const GameProgressionSettings* s = Settings(level);
    const float levelScale = s ? s->scale : 1.0f;
    if (artObj) TakeArtParts(*artObj);
    targetScale = Vec3::One() * levelScale;
    if (artObj) {
        defaultTrailRendererWidth = artObj->trailWidth;
        // A trail width of 0.5 on a level scaled by 2 gives a target of 1.0.
        targetTrailRendScale = defaultTrailRendererWidth * targetScale.x;
        if (engine::TrailRenderer* t = trailRend.get()) t->widthMultiplier = carriedWidth;
    }
    if (s) {
        SetTargetOrtho(s->cameraOrthoSize);
        // With a first-level zoom of 5 and a zoom of 10 here, the factor is 2, so a shake of 0.25
        // is passed on as 0.5. A zero base would divide by zero, hence the fallback to 1.
        cameraShakeMod = defaultCamOrtho != 0 ? s->cameraOrthoSize / defaultCamOrtho : 1.0f;
    }
    if (artObj)
        if (engine::BoxCollider2D* box = col.get()) {
            box->SetSize(artObj->colliderRect.size() * levelScale);
            box->SetOffset(artObj->colliderRect.position());
        }
    // Tells EntityUpdate that the model matches the level again. Until then it holds scale and
    // trail width still, so the old model does not start growing before the swap.
    currentTrailLevel = level;
    OnLevelUp.Raise();
}

int Player::GetEvoLevel() const {
    return engine::PlayerPrefs::GetInt(SaveKeys::CharacterLevel(SelectedCharacter()), 0);
}

// The speed buff starts at evolution level 3 and the hunger buff at 6; level 4 gives the first but
// not the second. Only Init calls this here, so a new evolution level counts from the next Init
// and not from a Restart.
void Player::ApplyEvoBuffs() {
    const int e = GetEvoLevel();
    const GlobalSettings* gs = SettingsContainer::Get();
    speedMultiplier = e > 2 && gs ? gs->swimSpeedMultiplier : 1.0f;
    hungerMultiplier = e > 5 && gs ? gs->hungerDepletionMultiplier : 1.0f;
    engine::Log::Info("Evo buff applying to " + SelectedCharacter() +
                      ": Current level is: " + std::to_string(e));
}

void Player::ResetPlayerMat() {
    if (playerMat) playerMat->color = Color::white;
}

// ---- states ----

void Player::SetCurrentState(PlayerStates s) {
    // Undoes the old state's effects before starting the new one's. Code that returns to InWater
    // sets m_currentState itself after RemoveStateAttributes, because InWater has no effects to
    // start.
    RemoveStateAttributes(m_currentState);
    ApplyStateAttributes(s);
    m_currentState = s;
}

// Starts a state's effects without changing m_currentState; the caller sets that itself. States
// under default have no effects.
void Player::ApplyStateAttributes(PlayerStates s) {
    switch (s) {
    case PlayerStates::Frenzy:
        if (engine::ParticleSystem* ps = frenzyPFX.get(); ps && !ps->isPlaying()) ps->Play();
        if (IFishIcons* icons = IFishIcons::instance()) icons->ToggleFrenzy(true);
        break;
    case PlayerStates::InAir:
        if (engine::ParticleSystem* ps = bubbleTrail.get(); ps && ps->isPlaying()) ps->Stop();
        break;
    default:
        break;
    }
}

void Player::RemoveStateAttributes(PlayerStates s) {
    switch (s) {
    case PlayerStates::Frenzy:
        if (engine::ParticleSystem* ps = frenzyPFX.get(); ps && ps->isPlaying()) ps->Stop();
        if (IFishIcons* icons = IFishIcons::instance()) icons->ToggleFrenzy(false);
        break;
    case PlayerStates::InAir:
        if (engine::ParticleSystem* ps = bubbleTrail.get(); ps && ps->isStopped()) ps->Play();
        break;
    default:
        break;
    }
}

// Shrinks the fish to nothing for the menu, ending any effects of the state it was in. Init and
// Restart give it a size again.
void Player::OnEnableMenu() {
    RemoveStateAttributes(m_currentState);
    m_currentState = PlayerStates::GameStart;
    scale = Vec3{};
    if (rotator) rotator->SetLocalScale(scale);
}

// ---- health and levels ----

void Player::SetHealth(float v) {
    float h = std::clamp(v, 0.0f, maxHealth);
    // The exact comparison works because clamp returns maxHealth itself for anything at or above
    // it. With a maximum of 100, 95 plus 10 is clamped to 100, raises the level and leaves 50; the
    // surplus is lost. Outside the Game state a full meter simply stays full.
    if (h == maxHealth && GameController::currentState() == GameStates::Game) {
        SetLevel(level + 1);
        // Also at the cap: the meter halves without growth.
        h *= 0.5f;
    }
    // Raised before the new value is stored, so a listener that reads currentHealth still sees the
    // old one and should use its arguments. At zero, Die runs inside this call. The level has
    // already changed by now if the meter was full.
    OnHealthChanged.Raise(currentHealth, h);
    currentHealth = h;
}

// Changes the level at once and books the model swap for later. Asking for the present level or
// one above the cap does nothing, so no effects play there.
void Player::SetLevel(int n) {
    if (n == level || n > levelCap) return;
    lastLevelUpTime = GameController::GetGameTime();

    // The effect comes from the level being left, not the one being reached.
    const GameProgressionSettings* old = Settings(level);
    const Vec3 pos = transform().position();
    if (old && old->evolutionPFX) {
        PFXPool::PlayPFX(old->evolutionPFX, pos, gameObject().layer, &gameObject());
        Audio::Play(kLevelUpSound);
    } else if (evolvePFX) {
        PFXPool::PlayPFX(evolvePFX, pos, gameObject().layer, &gameObject());
    }

    // At most one model change waits: an earlier one is done now.
    if (IsInvoking("UpgradeArt")) {
        CancelInvoke("UpgradeArt");
        // Runs while level still holds the earlier value, so it fits the waiting model. Without
        // it, previousArtObj would be overwritten below while its model is still switched on, and
        // nothing would switch that model off.
        UpgradeArt();
    }
    previousArtObj = artObj;
    if (CharacterArt* art = artContainer.get()) artObj = art->GetLevel(n);
    Invoke("UpgradeArt", kArtChangeDelay);
    level = n;
    OnLevelChanged.Raise(n);

    const GameProgressionSettings* s = Settings(n);
    ShakeCamera(0.5f, cameraShakeMod * 0.25f);
    if (s) SetTargetOrtho(s->cameraOrthoSize);
    if (IEvolveEffect* bar = IEvolveEffect::instance()) bar->PlayEvolvePFX();

    // With an interval of 5, levels 5, 10 and 15 start a new stage. An interval of zero turns
    // stages off and must not reach the remainder, which would divide by zero.
    if (majorTransformationIntervals > 0 && n % majorTransformationIntervals == 0) {
        // A new evolution stage: the outgrown world fades and harder kits replace it.
        LevelBasedObject::FadeOut(1, m_spawnLeveledUpKits);
        // Holds off hunger in EntityUpdate until it runs out.
        currentInvincibilityTimer = invincibleTransitionTimer;
        ShakeCamera(1.0f, cameraShakeMod * 0.75f);
        UpgradeBackgrounds();
    }
    if (s && s->skyboxOverride)
        if (GameController* gc = GameController::instance()) gc->UpdateSkybox(s->skyboxOverride);
    if (IFishIcons* icons = IFishIcons::instance()) icons->UpdateFishIcon(n, n + 1);
}

// The curve holds running totals, so one level's need is the difference between two points,
// rounded up: 120 at level 3 and 200.5 at level 4 give 81.
int Player::GetTotalExpRequiredForNext() const {
    return static_cast<int>(std::ceil(experienceCurve.Evaluate(static_cast<float>(level + 1)) -
                                      experienceCurve.Evaluate(static_cast<float>(level))));
}

// Flashes the fish red and sounds the warning while the meter is below the threshold. With a
// threshold of 0.25 and a maximum of 100, 24.9 flashes and 25 does not. MovementStep calls this
// each frame in the water and in frenzy, so the sounds start only if they are not yet playing;
// otherwise they would begin again each frame.
void Player::UpdatePlayerMat(float dt) {
    if (maxHealth > 0 && currentHealth / maxHealth < flashThreshold) {
        lowHealthFlashTimer += dt;
        if (playerMat)
            playerMat->color =
                Color::Lerp(Color::white, Color::red, lowHealthFlash.Evaluate(lowHealthFlashTimer));
        if (!Audio::IsPlaying(kTimeWarning)) {
            Audio::Play(kTimeWarning);
            Audio::Play(kTimeWarningBell);
        }
    } else {
        ResetPlayerMat();
        if (Audio::IsPlaying(kTimeWarning)) {
            Audio::Stop(kTimeWarning);
            Audio::Stop(kTimeWarningBell);
        }
    }
}

// ---- touch-hold charge ----

void Player::StopBoost() {
    // Runs on touch down, so each hold charges from zero. Only the Boosting state is left here; a
    // frenzy or a death is not disturbed.
    if (m_currentState == PlayerStates::Boosting) {
        RemoveStateAttributes(PlayerStates::Boosting);
        m_currentState = PlayerStates::InWater;
    }
    currentBoostTime = 0;
}

void Player::UpdateBoost() {
    // The cap makes the last step land exactly on the full time, which the tiny tolerance below
    // relies on. With a full time of 0.5 and frames of 0.2, the charge goes 0.2, 0.4, 0.5.
    currentBoostTime = std::min(currentBoostTime + engine::Time::deltaTime(), totalBoostTime);
    if (totalBoostTime - currentBoostTime <= kFloatStep)
        if (engine::ParticleSystem* ps = boostPFX.get(); ps && !ps->isPlaying()) ps->Play();
}

void Player::StartBoost() {}

// ---- restart ----

void Player::Restart() {
    // Finishes a model change that Die may have cancelled halfway. Without it the older model
    // would stay switched on, because previousArtObj is replaced below.
    UpgradeArt();
    transform().SetPosition(startPos);
    SetHealth(maxHealth * 0.5f);

    RemoveStateAttributes(m_currentState);
    m_currentState = PlayerStates::InWater;
    velocity = {};
    lastLevelUpTime = 0;
    experience = 0;
    scale = Vec3::One();
    previousArtObj = artObj;

    // Must come before level is reset, as it passes the icon on show: from level 4 it reports 5 to
    // 1.
    if (IFishIcons* icons = IFishIcons::instance()) icons->UpdateFishIcon(level + 1, 1);

    if (CharacterArt* art = artContainer.get()) artObj = art->GetLevel(0);
    level = 0;
    OnLevelChanged.Raise(0);
    ResetPlayerMat();
    // The second call makes the real swap, from the model the round ended with to the first one,
    // now that level and artObj are both reset.
    UpgradeArt();

    // After UpgradeArt, which only sets a zoom to blend towards; this puts the first level's zoom
    // in place at once.
    ShowFirstLevelView();
    if (rotator) {
        rotator->gameObject().SetActive(true);
        rotator->SetLocalEulerAngles(Vec3{});
    }

    currentMoveSpeed = moveSpeed.Evaluate(0);
    StopBoost();
    currentFrenzyTimer = 0;
    frenzyEaten = 0;

    Entity::Restart();
    // Undoes the pause that Die put on the movement sounds.
    Audio::UnpauseCategory(kMoveCategory);
}

// ---- per frame ----

void Player::Update() {
#ifdef FINFEAST_DEBUG_BUILD
    DebugCheats(engine::Time::deltaTime());
#endif
}

void Player::DebugCheats(float dt) {
    using engine::Input;
    using engine::KeyCode;
    const bool fourthTouch =
        Input::touchCount() >= 4 && Input::GetTouch(3).phase == engine::TouchPhase::Began;
    if (Input::GetKeyDown(KeyCode::G) || fourthTouch) godMode = !godMode;
    // Five times the speed while the key is held. God mode stays on after it is released, until it
    // is toggled off.
    if (Input::GetKey(KeyCode::F)) {
        moveSpeedMod = 5;
        godMode = true;
    } else if (Input::GetKeyUp(KeyCode::F)) {
        moveSpeedMod = 1;
    }
    if (Input::GetKey(KeyCode::E))
        SetHealth(currentHealth +
                  healthDepletionRate.Evaluate(static_cast<float>(level)) * 2.5f * dt);
    if (Input::GetKeyDown(KeyCode::Alpha1)) Inventory::Currencies.Add(C::Coins, 100, true);
    if (Input::GetKeyDown(KeyCode::Alpha2)) Inventory::Currencies.Add(C::FishFood, 100, true);
    if (Input::GetKeyDown(KeyCode::Alpha3)) Inventory::Currencies.Add(C::EggEXP, 100000, true);
    if (Input::GetKeyDown(KeyCode::S) || Input::touchCount() > 1)
        if (ITutorial* t = ITutorial::instance()) t->CompleteAllChapters();
}

// Runs when the stick moves and uses the speeds of that moment: an axis of (0.6, 0.8) at speed 10
// gives (6, 8).
void Player::ModifyWantedVelocity(Vec2 axis) {
    joyStickAxis = axis;
    wantedVelocity = axis * currentMoveSpeed * moveSpeedMod * currentBoostSpeed;
}

// Pushes add up until the next MovementStep in water or frenzy, which adds the sum to the velocity
// it steers towards and then clears it. A steady current must therefore be added every frame.
void Player::AddExternalForces(Vec2 force) {
    externalForces += force;
}

// Sweep needs the velocity MovementStep has just set, and must look along the path before
// Translate covers it. A hit in Sweep can kill the fish midway, so growth checks the state again,
// and a second emptying by hunger in the same frame is ignored by Die.
void Player::EntityUpdate(float dt) {
    if (m_currentState == PlayerStates::Dead) {
        if (engine::Input::GetMouseButtonDown(0) && GameController::GetGameTime() > kDeadTapGrace &&
            GameController::currentState() == GameStates::Game) {
            CancelInvoke("ResetGame");
            ResetGame();
        }
        return;
    }

    MovementStep(dt);
    UpdateMouth();

    // Zero speed would divide by zero, and a velocity above the normal speed is held at 1.
    // Swimming at 5 of 10 gives half the maximum volume, 0.075.
    const float speedFraction =
        currentMoveSpeed > 0 ? std::clamp(velocity.Length() / currentMoveSpeed, 0.0f, 1.0f) : 0.0f;
    Audio::SetVolume(movementLoop, engine::Mathf::Lerp(0.0f, kMaxSwimVolume, speedFraction));

    Sweep(dt);

    // The sweep does not include the evolution speed buff; the move does.
    transform().Translate(Vec3(velocity * (dt * speedMultiplier)));

    // Waits for the model: after a level change the two levels differ until UpgradeArt has run.
    if (m_currentState != PlayerStates::Dead && currentTrailLevel == level) {
        scale = Vec3::MoveTowards(scale, targetScale, scaleSpeed * dt);
        if (engine::TrailRenderer* t = trailRend.get())
            t->widthMultiplier = engine::Mathf::MoveTowards(t->widthMultiplier,
                                                            targetTrailRendScale, scaleSpeed * dt);
    }

    // A fish at rest has no direction, so it keeps its last angle. atan2 gives -180 to 180; for a
    // velocity of (-1, -1) it gives -135, which becomes 225 and falls in the mirrored range.
    if (velocity.x != 0 || velocity.y != 0) {
        float a = std::atan2(velocity.y, velocity.x) * engine::Mathf::Rad2Deg;
        if (a < 0) a += 360;
        // Adding 360 to a tiny negative angle can round to exactly 360, which is brought back to
        // 0.
        if (a >= 360) a -= 360;
        // Swimming left turns the fish about 180 degrees; mirroring keeps it upright.
        scale.y = (a > 90 && a < 270) ? -std::abs(scale.y) : std::abs(scale.y);
        if (rotator) rotator->SetLocalEulerAngles(Vec3{0, 0, a});
    }

    // Hunger.
    currentInvincibilityTimer -= dt;
    // Hunger waits for both the stage timer and the delay after the last growth. Restart sets
    // lastLevelUpTime to 0, so the same delay also counts from game time 0.
    if (currentInvincibilityTimer <= 0 &&
        GameController::GetGameTime() > lastLevelUpTime + healthDepletionLevelUpDelay) {
        // A rate of 4 per second in a frame of 0.02 with a multiplier of 0.5 drains 0.04.
        const float drain = godMode ? 0.0f
                                    : healthDepletionRate.Evaluate(static_cast<float>(level)) * dt *
                                          hungerMultiplier;
        SetHealth(currentHealth - drain);
    }

    if (rotator) rotator->SetLocalScale(scale);
    // The mirroring is meant for the rotator only. If the minus sign stayed, the next frame's
    // MoveTowards would pull the height up through zero and flatten the fish on the way.
    scale.y = std::abs(scale.y);
}

// Works out the frame's velocity without moving the fish. Boosting, Dead and the menu state leave
// the velocity as it is.
void Player::MovementStep(float dt) {
    switch (m_currentState) {
    case PlayerStates::InWater:
    case PlayerStates::Frenzy: {
        const bool frenzy = m_currentState == PlayerStates::Frenzy;
        UpdatePlayerMat(dt);
        currentBoostSpeed = 1;
        currentMoveSpeed = engine::Mathf::MoveTowards(currentMoveSpeed,
                                                      moveSpeed.Evaluate(static_cast<float>(level)),
                                                      MoveSpeedTransitionRate * dt);
        const Vec2 wanted = frenzy ? wantedVelocity * frenzyMoveSpeedPercentage : wantedVelocity;
        // A sharp turn takes the new velocity at once instead of curving into it. The threshold is
        // not the angle itself: 45 gives a limit of 0.5, which directions more than 60 degrees
        // apart fall below. A released stick never snaps, so the fish glides to a stop.
        const bool snap = (wantedVelocity.x != 0 || wantedVelocity.y != 0) &&
                          Vec2::Dot(velocity.Normalized(), wantedVelocity.Normalized()) <
                              1 - snapRotationThreshold / 90;
        const Vec2 target = externalForces + wanted;
        if (snap) {
            velocity = target;
        } else {
            // A fish faster than the stick asks slows at the stopping rate; otherwise it speeds up
            // at the acceleration rate. An acceleration of 4 at speed 10 in a frame of 0.02
            // changes the velocity by at most 0.8.
            const float r =
                velocity.SqrLength() > wantedVelocity.SqrLength() ? stoppingSpeed : acceleration;
            velocity = Vec2::MoveTowards(velocity, target, r * currentMoveSpeed * dt);
        }
        externalForces = {};
        if (frenzy && currentFrenzyTimer <= 0) {
            RemoveStateAttributes(PlayerStates::Frenzy);
            m_currentState = PlayerStates::InWater;
        }
        break;
    }
    case PlayerStates::InAir:
        // One step of gravity out of the water, then the fish is back in it.
        RemoveStateAttributes(PlayerStates::InAir);
        m_currentState = PlayerStates::InWater;
        velocity.y -= gravity * dt;
        break;
    default:
        break;
    }
}

// ---- collisions ----

void Player::UpdateMouth() {
    engine::Animator* anim = m_anim.get();
    // In frenzy the mouth stays open without a search. In states other than frenzy and InWater the
    // mouth is left as it was.
    if (m_currentState == PlayerStates::Frenzy) {
        if (anim) anim->SetFloat(kMouthOpen, 1);
        return;
    }
    if (m_currentState != PlayerStates::InWater) return;
    static const uint32_t foodMask = engine::LayerMask::GetMask("Food");
    // The radius follows the target size, so bigger fish open up from further away: a scale of 1.5
    // looks 7.5 units around.
    const int n =
        engine::Physics2D::OverlapCircle(transform().position().xy(), targetScale.x * 5,
                                         circleCastBuffer.data(), kCircleCapacity, foodMask);
    bool open = false;
    for (int i = 0; i < n && !open; ++i) {
        const Enemy* enemy =
            circleCastBuffer[static_cast<size_t>(i)]->gameObject().GetComponentInParent<Enemy>();
        // Only food the fish can eat at its present level opens the mouth, and one such fish is
        // enough to end the search.
        open = enemy && enemy->EdibleAt(level);
    }
    if (anim) anim->SetFloat(kMouthOpen, open ? 1.0f : 0.0f);
}

// Casts the collider along this frame's whole path, so a fast fish does not jump over small things
// between two frames: a speed of 20 in a frame of 0.02 checks 0.4 units ahead. Without a collider
// nothing is hit.
void Player::Sweep(float dt) {
    engine::BoxCollider2D* box = col.get();
    if (!box) return;
    const int n =
        box->Cast(velocity.Normalized(), hits.data(), kHitCapacity, velocity.Length() * dt);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
        // A collider switched off by an earlier hit of this sweep (a fish with two colliders
        // that was just eaten) is gone already.
        if (!hit.collider || !hit.collider->isActiveAndEnabled()) continue;
        HandleHit(hit);
    }
}

// Sorts one hit by tag or layer; the first match decides, so an object tagged as food is treated
// as food whatever its layer. Eating can raise the level through SetHealth, and later hits of the
// same sweep are then judged at the new level.
void Player::HandleHit(const engine::RaycastHit2D& hit) {
    static const int waterLayer = engine::LayerMask::NameToLayer("Water");
    static const int pickupLayer = engine::LayerMask::NameToLayer("Pickup");
    engine::GameObject& other = hit.collider->gameObject();

    if (other.CompareTag("Food")) {
        // The entity is looked for on the rigidbody's object, since the collider may sit on a
        // child of it.
        engine::Rigidbody2D* body = hit.collider->attachedRigidbody();
        Entity* entity = body ? body->gameObject().GetComponent<Entity>() : nullptr;
        if (entity) {
            if (auto* enemy = dynamic_cast<Enemy*>(entity)) {
                const int req = enemy->playerLevelRequirement;
                if (enemy->EdibleAt(level) || godMode) {
                    enemy->OnKilled(engine::Random::value() <= doublePointsChance);
                    (void)enemy->ExperienceForEating(); // nothing in the round uses experience
                    // Smaller fish are worth less in proportion to their level.
                    SetHealth(currentHealth + fishValue.Evaluate(static_cast<float>(level)) *
                                                  static_cast<float>(req + 1) /
                                                  static_cast<float>(level + 1));
                    fishEaten = Utils::SaturatingIncrement(fishEaten);
                } else {
                    if (!enemy->killsPlayer) return; // passed through, no bite
                    Kill(dynamic_cast<SeaMine*>(enemy) ? DeathCause::Mine : DeathCause::Bite);
                    enemy->OnKillPlayer();
                }
            } else {
                // Food that is not a fish is eaten without feeding the player.
                entity->gameObject().SetActive(false);
            }
        }
        // Reached for eaten food and for a deadly bite alike; a fish that can neither be eaten nor
        // kill has returned above. Playing from time 0 restarts the bite for each catch.
        if (engine::Animator* anim = m_anim.get()) anim->Play(kBiteState, 0, 0);
        ShakeCamera(0.1f, cameraShakeMod * 0.3f);
    } else if (other.layer == waterLayer) {
        // The direction decides: rising takes the fish out of the water and falling brings it
        // back. A fish in frenzy matches neither case, so it crosses the surface without a splash
        // or a change of state.
        if (m_currentState == PlayerStates::InWater && velocity.y >= 0) {
            RemoveStateAttributes(PlayerStates::InWater);
            ApplyStateAttributes(PlayerStates::InAir);
            m_currentState = PlayerStates::InAir;
            Splash(hit.point);
        } else if (m_currentState == PlayerStates::InAir && velocity.y <= 0) {
            RemoveStateAttributes(PlayerStates::InAir);
            m_currentState = PlayerStates::InWater;
            Splash(hit.point);
        }
    } else if (other.CompareTag("Obstacle")) {
        Kill(DeathCause::Obstacle);
    } else if (other.layer == pickupLayer) {
        if (Pickup* pickup = other.GetComponentInParent<Pickup>()) pickup->Collect();
    }
}

// The hit point has no depth, so the effect takes the fish's own z.
void Player::Splash(Vec2 point) {
    if (aboveWaterSplashPFX)
        PFXPool::PlayPFX(aboveWaterSplashPFX, Vec3(point, transform().position().z));
}

// ---- death ----

void Player::Kill(DeathCause cause) {
    // Lets deadly hits share one path with hunger. SetHealth raises OnHealthChanged, whose handler
    // calls Die with m_emptiedBy before SetHealth returns, so the cause must be set first. It goes
    // back to Hunger afterwards, so a meter drained later is put down to hunger.
    m_emptiedBy = cause;
    SetHealth(0);
    m_emptiedBy = DeathCause::Hunger;
}

void Player::Die(DeathCause cause) {
    // More than one hit in a sweep, or hunger in the same frame, can empty the meter again; the
    // state check makes the score, saving and screens run once per death.
    if (godMode || m_currentState == PlayerStates::Dead) return;
    deathCause = cause;
    RemoveStateAttributes(m_currentState);
    m_currentState = PlayerStates::Dead;

    const GameProgressionSettings* s = Settings(level);
    const engine::TemplatePtr& effect = s && s->deathPFX ? s->deathPFX : deathPFX;
    const Vec3 pos = transform().position();
    CharacterArt* art = artContainer.get();
    if (effect) {
        if (art && !art->deathCols.empty())
            PFXPool::PlayColouredPFX(effect, pos, art->deathCols);
        else
            PFXPool::PlayPFX(effect, pos);
    }

    if (rotator) rotator->gameObject().SetActive(false);
    // A waiting swap must not bring a model up on a dead fish. Restart completes it instead.
    CancelInvoke("UpgradeArt");

    Audio::Play(kDeathImpact);
    Audio::Play(kDeathGeneric);
    Audio::PauseCategory(kMoveCategory);

    // From here a full meter no longer raises the level, as SetHealth grows the fish only in the
    // Game state.
    GameController::SetCurrentState(GameStates::EOR);
    engine::PlayerPrefs::SetInt(SaveKeys::TotalFishEaten, fishEaten);
    // Settled before the save below, so the new best score is part of what is written.
    if (Inventory::Currencies.Get(C::HiScore) < Inventory::Currencies.Get(C::CurrentScore))
        Inventory::Currencies.Set(C::HiScore, Inventory::Currencies.Get(C::CurrentScore));
    // The round is over: its coins, best score and counts are committed before the
    // end-of-round screen opens, so quitting there (or a kill) keeps them.
    Inventory::Save();
    if (engine::PlayerPrefs::Save() && engine::PlayerPrefs::IsOpen()) {
        engine::Log::Info("Round over and saved: fish eaten " + std::to_string(fishEaten) +
                          ", best score " + std::to_string(Inventory::Currencies.Get(C::HiScore)));
    }
    ResetPlayerMat();

    if (ICharacterRoster* roster = ICharacterRoster::instance()) {
        const std::string voice = roster->DeathVoice(SelectedCharacter());
        if (!voice.empty()) Audio::Play(voice);
    }

    if (art) {
        for (int i = 0; i < kTrailResetLevels; ++i)
            if (ArtObject* a = art->GetLevel(i))
                if (engine::TrailRenderer* t = a->characterTrail.get())
                    t->widthMultiplier = defaultTrailRendererWidth;
    }
    // The loop above covers only the first kTrailResetLevels models; the current one may lie
    // beyond them.
    if (artObj)
        if (engine::TrailRenderer* t = artObj->characterTrail.get())
            t->widthMultiplier = defaultTrailRendererWidth;

    // The end-of-round hand-off runs on the next frame, after this frame's pass is over.
    StartCoroutine(EndOfGameNextFrame());
}

engine::Coroutine Player::EndOfGameNextFrame() {
    co_await engine::NextFrame();
    EndOfGame();
}

// Goes straight to the end-of-round screen unless the tutorial puts its own screen up first. In
// that case nothing opens here, and the popup's confirm action does it instead.
void Player::EndOfGame() {
    if (IAdService* ads = IAdService::instance()) ads->ShowCustom(false);
    ITutorial* tutorial = ITutorial::instance();
    const bool tutorialShown =
        tutorial && tutorial->ShowScreenIfNecessary(std::string(kEggsTutorialScreen));
    if (!tutorialShown) {
        ShowEndOfRound(false);
        return;
    }
    // The first tutorial round always pays out the same score, once the popup is confirmed.
    if (IPopupConfirm* window = IPopupConfirm::instance())
        window->SetConfirmCallback([] {
            // The score is set before the end-of-round screen is started. The callback captures
            // nothing of the fish, so it can still run after the fish is gone.
            Inventory::Currencies.Set(C::CurrentScore, kTutorialRoundScore);
            ShowEndOfRound(true);
            // This callback took the tutorial popup's own answer: the screen moves on here.
            if (ITutorial* t = ITutorial::instance()) t->CompleteFTUEScreenIfNecessary();
        });
}

void Player::OnHealthChangedHandler(float, float newHealth) {
    if (newHealth <= 0) {
        // The warning sounds are stopped here because UpdatePlayerMat, which otherwise stops them,
        // does not run for a dead fish.
        Die(m_emptiedBy);
        Audio::Stop(kTimeWarning);
        Audio::Stop(kTimeWarningBell);
    }
}

void Player::OnApplicationFocus(bool focused) {
    // In the background the app may be killed without a word; keep what is held in memory.
    if (!focused) MetaSystem::Save();
}

void Player::OnApplicationQuit() {
    // The material is shared with the art assets; leave it as designed.
    ResetPlayerMat();
}

void Player::ResetGame() {
    // Only raises the event; the reset itself is done by whoever listens.
    GameController::ResetGame().Raise();
}

} // namespace game
