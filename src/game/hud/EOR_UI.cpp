/*
 * Runs the end-of-round screen. Init pays the round's score into the stored currencies but shows
 * the experience from before the payment; ApplyScores then counts the display up to the new value
 * while the fish shrinks back through its levels. Init has to come before the count, because it
 * records expOnEnter, the count's starting point. The button handlers leave for a new round or the
 * menu; they do nothing while inputEnabled is false, and they stop a count that is still running.
 */
#include "game/hud/EOR_UI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArt.h"
#include "game/core/GameController.h"
#include "game/core/IAdService.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/ITutorial.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveKeys.h"
#include "game/player/Player.h"
#include "game/ui/ICharacterScreens.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScreenScroller.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"

namespace game {
namespace {

using CT = Inventory::CurrencyTypes;

// The fish tank camera's viewpoints (CameraPositions).
constexpr int kCamFishtank = 0;
constexpr int kCamEggs = 1;
constexpr int kCamFeed = 5;
constexpr int kCamMainMenu = 6;
// Characters of an evolution level this high earn the egg-experience bonus.
constexpr int kBonusEvoLevel = 9;
constexpr int kRarityCount = 4; // Common, Rare, Epic, Spooky

// The saved choice, or the roster's first character when none is saved. Empty when there is no
// roster to ask either, so callers must cope with finding no art or model.
std::string SelectedCharacter() {
    std::string name = engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter);
    if (name.empty())
        if (ICharacterRoster* roster = ICharacterRoster::instance())
            name = roster->FirstCharacterName();
    return name;
}

// Without a player the level is 0, which leaves the fish at its first art stage.
int PlayerLevel() {
    const Player* p = Player::instance();
    return p ? p->level : 0;
}

int PlayerLevelCap() {
    const Player* p = Player::instance();
    return p ? p->levelCap : 0;
}

// level / level cap; a cap of 0 counts as 1 rather than dividing by zero.
float LevelFraction(float level) {
    const int cap = PlayerLevelCap();
    return level / static_cast<float>(cap > 0 ? cap : 1);
}

void SetInt(engine::Text* text, int value) {
    if (!text) return;
    char buf[16];
    // The longest 32-bit int, -2147483648, takes 11 characters, so the buffer is large enough and
    // the error code can be ignored. No terminator is written; end marks the length.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    text->text.assign(buf, end);
}

// "current/max" into a reserved buffer (the count writes it every frame).
void WriteExp(std::string& buf, engine::Text* text, int current, int max) {
    if (!text) return;
    char tmp[32];
    char* p = std::to_chars(tmp, tmp + 12, current).ptr;
    *p++ = '/';
    // Two ints of up to 11 characters and the slash make at most 23, within the 32 of tmp.
    p = std::to_chars(p, tmp + sizeof tmp, max).ptr;
    buf.assign(tmp, p);
    text->text = buf;
}
} // namespace

EOR_UI::EOR_UI() {
    // Handlers are registered under string names, so these strings must stay in step with whatever
    // invokes them.
    RegisterInvokable("StartScoreTick", [this] { StartScoreTick(); });
    RegisterInvokable("RestartGame", [this] { RestartGame(); });
    RegisterInvokable("ReturnToMenu", [this] { ReturnToMenu(); });
    RegisterInvokable("ReturnToFishTank", [this] { ReturnToFishTank(); });
    RegisterInvokable("ReturnToHatch", [this] { ReturnToHatch(); });
    RegisterInvokable("ReturnToCharacterSelect", [this] { ReturnToCharacterSelect(); });
    RegisterInvokable("PopulateTankButtonCharacter", [this] { PopulateTankButtonCharacter(); });
}

void EOR_UI::Awake() {
    // Room for the longest text WriteExp can produce, so the count does not reallocate this
    // buffer.
    m_expBuffer.reserve(32);
    // The screen's show sequence: the count starts as the screen comes in.
    if (Panel* panel = GetComponentInParentPanel())
        panel->OnPanelEnabled.Subscribe(this, &EOR_UI::StartScoreTick);
    // The subscription above comes first, so a screen that fails to get the claim still counts
    // when its panel opens; it is just not registered as the scene's IEndOfRoundScreen.
    if (!ClaimInstance()) return;
    engine::ClaimSceneInstance<IEndOfRoundScreen>(this, *this);
}

void EOR_UI::OnEnable() {
    engine::Log::Info("Enabling EOR");
}

void EOR_UI::OnDestroy() {
    if (IsInstance()) {
        ReleaseInstance();
        if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IEndOfRoundScreen>(this);
    }
}

// Extra experience for a highly evolved character, as a share of the round's score cut to a whole
// number: a score of 155 at an eggXPBonus of 0.5 gives 77. Without a player the level is read from
// the save. Init pays this amount and ApplyScores works it out again, so both must go on using the
// same rule.
int EOR_UI::Bonus() const {
    const Player* p = Player::instance();
    const int evo =
        p ? p->GetEvoLevel()
          : engine::PlayerPrefs::GetInt(SaveKeys::CharacterLevel(SelectedCharacter()), 0);
    if (evo < kBonusEvoLevel) return 0;
    const GlobalSettings* gs = SettingsContainer::Get();
    const float bonus = gs ? gs->eggXPBonus : 0.0f;
    return static_cast<int>(bonus *
                            static_cast<float>(Inventory::Currencies.Get(CT::CurrentScore)));
}

void EOR_UI::Init(bool FTUELaunch) {
    auto& cur = Inventory::Currencies;
    const int b = Bonus();
    const int m = cur.Get(CT::EggEXP_Max);
    // Read before the payment below, because the count has to start from the old value.
    expOnEnter = cur.Get(CT::EggEXP);
    score = cur.Get(CT::CurrentScore) + b;
    // Keeps the previous best for the texts below, even when this round beats it.
    hiscore = cur.Get(CT::HiScore);

    // A tutorial launch leaves the high score alone, but its experience is still paid.
    if (!FTUELaunch && hiscore < score) cur.Set(CT::HiScore, score, true);
    cur.Add(CT::EggEXP, score, true);
    // The payment is added first and capped afterwards: 80 + 50 with a maximum of 100 is stored as
    // 130, then as 100.
    if (cur.Get(CT::EggEXP) > m) cur.Set(CT::EggEXP, m, true);

    if (!FTUELaunch)
        if (ITutorial* t = ITutorial::instance()) t->ShowScreenIfNecessary(kEggReadyTutorialScreen);

    SetInt(scoreBannerText.get(), score);
    SetInt(hiScoreText.get(), hiscore);
    SetInt(hiScoreBannerText.get(), hiscore);
    // An empty threshold counts as a full bar.
    const float fraction =
        m > 0 ? engine::Mathf::Clamp01(static_cast<float>(expOnEnter) / m) : 1.0f;
    // The curve turns the fraction into a bar position; ApplyScores must use the same curve or the
    // bar would jump when the count starts.
    if (engine::Slider* s = expSlider.get()) s->SetValue(eggExpFillBiasCurve.Evaluate(fraction));
    WriteExp(m_expBuffer, expText.get(), std::clamp(expOnEnter, 0, std::max(m, 0)), m);

    if (engine::GameObject* g = hiscoreBanner.get()) g->SetActive(false);
    if (engine::GameObject* g = scoreBanner.get()) g->SetActive(true);

    ShowFish();
    PopulateTankButtonCharacter();
    if (RateUsPanel* rate = RateUsPanel::instance()) rate->PlaythroughComplete();
}

// Keeps the current art while the selected character stays the same and replaces it when the
// selection has changed. If no art can be made it returns with artObj empty, which SetFishScale
// and the count both tolerate.
void EOR_UI::ShowFish() {
    const std::string selected = SelectedCharacter();
    CharacterArt* art = artObj.get();
    if (art && m_artFor != selected) {
        Utils::DetachAndDestroy(art->gameObject());
        art = nullptr;
        artObj.reset();
    }
    if (!art) {
        engine::GameObject* holder = fishContainer.get();
        ICharacterRoster* roster = ICharacterRoster::instance();
        engine::TemplatePtr tpl = roster ? roster->CharacterArtTemplate(selected) : nullptr;
        if (!holder || !tpl) {
            if (holder)
                engine::Log::Warning("End of round has no art for character '" + selected + "'");
            return;
        }
        engine::GameObject* copy = scene().Instantiate(*tpl, holder);
        Utils::ParentAndResetTransform(*copy, *holder);
        // The copy takes this screen's layer throughout its hierarchy, so it is drawn along with
        // the screen.
        TideUtils::ChangeLayersRecursively(*copy, gameObject().layer);
        art = copy->GetComponentInChildren<CharacterArt>(true);
        artObj = art;
        m_artFor = selected;
        if (!art) return;
    }
    const int level = PlayerLevel();
    // Art stages run one ahead of the level: level 0 shows stage 1. The count uses the same
    // offset.
    art->EnableOnlyArtForLevel(level + 1);
    // The same formula as the count at its start, so the fish does not change size when the count
    // begins.
    SetFishScale(depleteScaleCurve.Evaluate(LevelFraction(static_cast<float>(level))));
}

void EOR_UI::SetFishScale(float s) {
    scaleVal = s;
    if (CharacterArt* art = artObj.get()) art->transform().SetLocalScale({s, s, s});
}

void EOR_UI::PopulateTankButtonCharacter() {
    engine::GameObject* holder = tankButtonCharacterContainer.get();
    if (!holder) return;
    engine::Transform& t = holder->transform();
    // Walks backwards because detaching a child shortens the list; going forwards would skip the
    // one after it.
    for (int i = t.childCount(); i-- > 0;)
        Utils::DetachAndDestroy(t.GetChild(i)->gameObject());
    const std::string name = SelectedCharacter();
    ICharacterRoster* roster = ICharacterRoster::instance();
    engine::TemplatePtr model = roster ? roster->CharacterModel(name, 0) : nullptr;
    if (!model) return;
    engine::GameObject* fish = scene().Instantiate(*model, holder);
    Utils::ParentAndResetTransform(*fish, *holder);
    fish->transform().SetLocalScale(
        {kTankButtonFishScale, kTankButtonFishScale, kTankButtonFishScale});
    TideUtils::ChangeLayersRecursively(*fish, engine::Layers::NameToLayer("UI"));
}

// Ends an earlier count first, so two coroutines do not drive the same bar and fish.
void EOR_UI::StartScoreTick() {
    StopCount();
    m_count = StartCoroutine(ApplyScores());
}

// May be called with nothing running: an m_count of 0 means there is no coroutine to stop.
void EOR_UI::StopCount() {
    if (m_count) StopCoroutine(m_count);
    m_count = 0;
    m_counting = false;
}

// Display only: it writes no currency. It sets the two notification badges, then advances the bar,
// number and fish once a frame for T seconds, and finally locks input until the ad step reports
// back.
engine::Coroutine EOR_UI::ApplyScores() {
    auto& cur = Inventory::Currencies;
    float elapsed = 0;
    // Init has already paid the round, so x is the capped total after payment, not the value the
    // bar starts from.
    const int x = cur.Get(CT::EggEXP);
    const int m = cur.Get(CT::EggEXP_Max);
    const int s = cur.Get(CT::CurrentScore);
    // Seconds the count lasts: half a second for scores under 50, otherwise in proportion to the
    // score, up to one second. At 0.01 per tick, 80 takes 0.8 s and 200 takes 1 s.
    const float T =
        s < 50 ? 0.5f : std::clamp(timeBetweenScoreTicks * static_cast<float>(s), 0.0f, 1.0f);
    const int level = PlayerLevel();
    int artLevel = level;
    const int bonus = Bonus();
    // The number the count ends on: 80 + 0 + 50 with a maximum of 100 stops at 100. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const int n = std::clamp(expOnEnter + bonus + s, 0, std::max(m, 0));

    bool remaining = false;
    if (ICharacterRoster* roster = ICharacterRoster::instance())
        for (int r = 0; r < kRarityCount && !remaining; ++r)
            remaining = roster->RarityHasRemainingCharacter(r);
    ICharacterScreens* characterScreens = ICharacterScreens::instance();
    const bool eggReady = characterScreens && characterScreens->IsEggReadyToHatch();
    // The badge needs a character still left to hatch as well as enough experience; n >= m covers
    // an egg that this round has just filled.
    if (engine::GameObject* g = hatchNotification.get())
        g->SetActive(remaining && (eggReady || n >= m));
    if (engine::GameObject* g = fishTankNotification.get()) {
        IFishTankScreens* tank = IFishTankScreens::instance();
        g->SetActive(tank && tank->IsChestFull());
    }

    // With no score there is nothing to count, so the effects, the sounds and the ad step are
    // skipped.
    if (s <= 0) {
        expOnEnter = currentEXP;
        m_count = 0;
        co_return;
    }

    m_counting = true;
    if (engine::ParticleSystem* pfx = evoPFX.get()) pfx->Play();
    engine::Audio::Play("UI_EOR_Burst");
    if (engine::Animator* a = eggProgressAnimator.get()) a->SetBool(kFillingParam, x < m);

    // Integer maths would overflow for huge payments; the bar needs only the fraction.
    const float mf = m > 0 ? static_cast<float>(m) : 1.0f;
    // The last pass has elapsed at or beyond T, so f is clamped to 1 and the number lands exactly
    // on n. If T is 0 the loop is not entered, so the division by T stays valid.
    while (elapsed < T) {
        elapsed += engine::Time::deltaTime();
        const float f = engine::Mathf::Clamp01(elapsed / T);
        // Done in double because a float cannot hold every large int exactly. From 20 to 100, f =
        // 0.5 gives 60.
        currentEXP =
            static_cast<int>(std::floor(expOnEnter + (static_cast<double>(n) - expOnEnter) * f));
        // Looked up again every frame, since the slider may go away while the coroutine waits.
        engine::Slider* slider = expSlider.get();
        const float oldPos = slider ? slider->value() : 0.0f;
        const float newPos = eggExpFillBiasCurve.Evaluate(static_cast<float>(currentEXP) / mf);
        if (slider) slider->SetValue(newPos);
        WriteExp(m_expBuffer, expText.get(), currentEXP, m);
        engine::Audio::Play("UI_ScoreTick");

        const float r = 1 - f;
        // Runs from the full level down to 0 as f goes from 0 to 1: level 4 at f = 0.5 gives 2,
        // shown as stage 3.
        const float shrunk = r * static_cast<float>(level);
        const float scale = depleteScaleCurve.Evaluate(LevelFraction(shrunk));
        const int k = static_cast<int>(std::floor(shrunk));
        // The art is switched only when the whole level changes. Floor makes the first drop come
        // at once: 3.9 already counts as level 3.
        if (k != artLevel) {
            if (CharacterArt* art = artObj.get()) art->EnableOnlyArtForLevel(k + 1);
            if (k == 1)
                if (engine::ParticleSystem* pfx = finalEvoPFX.get()) pfx->Play();
            artLevel = k;
        }
        SetFishScale(scale);

        // A bar that moves backwards while the stored experience is below its maximum restarts the
        // burst from its beginning.
        if (slider && oldPos > newPos && x < m)
            if (engine::Animator* burst = burstAnimator.get()) burst->Play(kBurstState, 0, 0);
        co_await engine::NextFrame();
    }

    if (engine::Animator* a = eggProgressAnimator.get()) a->SetBool(kFillingParam, false);
    if (engine::ParticleSystem* pfx = evoPFX.get()) pfx->Stop();
    // Locked before the ad step is asked for: a callback that came at once would otherwise be
    // overwritten by this line and leave the exits locked.
    inputEnabled = false;
    // The callback holds a Ref, not this, because the screen may be destroyed before the ad step
    // finishes.
    engine::Ref<EOR_UI> self(this);
    auto unlock = [self] {
        if (EOR_UI* eor = self.get()) eor->inputEnabled = true;
    };
    if (IAdService* ads = IAdService::instance())
        ads->RoundInterstitials(unlock);
    else
        unlock(); // no ad step in this scene: nothing to wait for
    expOnEnter = currentEXP;
    m_counting = false;
    m_count = 0;
}

// Raises the reset, closes the tank and stops the count before it looks for its own panel. If none
// is found, the round has been reset all the same and just the switch to the game screen is left
// out.
void EOR_UI::RestartGame() {
    if (!inputEnabled) return;
    GameController::ResetGame().Raise();
    if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->Toggle(false);
    PanelManager* panels = PanelManager::Instance();
    if (panels) panels->NavigateBack();
    StopCount();
    engine::Audio::Play("UI_Select");
    Panel* panel = GetComponentInParentPanel();
    if (!panel) {
        engine::Log::Error("Can't find Panel component anywhere above '" + gameObject().name +
                           "' in the hierarchy");
        return;
    }
    if (panels) panels->SwitchToScreen(panel->id, PanelID::Game);
}

Panel* EOR_UI::GetComponentInParentPanel() const {
    // The screen's own object counts; panels usually sit on it or an ancestor.
    return gameObject().GetComponentInParent<Panel>();
}

// The shared way out to the menu side; the callers differ in camera viewpoint, scroller panel and
// sound. Each manager that is absent is skipped, but the state still changes to Menu.
void EOR_UI::ReturnTo(int cameraPosition, PanelID scrollerPanel, const char* sound) {
    if (!inputEnabled) return;
    PanelManager* panels = PanelManager::Instance();
    if (panels) panels->DisableScreen(PanelID::EOR);
    if (IFishTankScreens* tank = IFishTankScreens::instance()) {
        tank->Toggle(true);
        tank->SetFishtankCamera(cameraPosition);
    }
    if (panels) panels->EnableScreen(PanelID::MainNav);
    if (ScreenScroller* scroller = ScreenScroller::Instance()) {
        scroller->SetCurrentPanel(scrollerPanel);
        scroller->scrollEnabled = true;
    }
    GameController::SetCurrentState(GameStates::Menu);
    // Ends the count here, so it does not go on ticking and playing sounds behind the menu.
    StopCount();
    engine::Audio::Play(sound);
}

void EOR_UI::ReturnToMenu() {
    ReturnTo(kCamMainMenu, PanelID::MainMenu, "UI_Select_T");
}
void EOR_UI::ReturnToFishTank() {
    ReturnTo(kCamFishtank, PanelID::FishTank, "UI_Select");
}
void EOR_UI::ReturnToHatch() {
    ReturnTo(kCamEggs, PanelID::Egg, "UI_Select");
}
void EOR_UI::ReturnToCharacterSelect() {
    ReturnTo(kCamFeed, PanelID::CharacterSelect, "UI_Select");
}

// Independent of inputEnabled: this greys out the two buttons themselves, while inputEnabled makes
// the exit handlers return early.
void EOR_UI::SetButtonsEnabledForFTUE(bool Enabled) {
    if (engine::Button* b = backButton.get()) b->interactable = Enabled;
    if (engine::Button* b = hatchButton.get()) b->interactable = Enabled;
}

} // namespace game
