/*
 * Turns experience and level events into what the player sees during a round. Start subscribes:
 * experience gains only add to a total, and Update converts that total each frame into the bar's
 * fill and the HUD's own level. Level-ups of the player take a separate path, through
 * OnPlayerLevelUp and ShowLevelUp, to a banner that Update times out. The icons are children of
 * fishTransform whose child index is the level, so UpdateFishIcons must fill the holder before
 * UpdateFishIcon can switch between them.
 */
#include "game/hud/HUD.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArt.h"
#include "game/core/GameController.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/ITutorial.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/localisation/LocManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "game/core/IRoundSystems.h"
#include "game/player/Player.h"
#include "game/ui/PanelManager.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"

namespace game {
namespace {

// The tutorial's own record of a finished screen, for scenes without the tutorial.
bool TutorialScreenShown(const std::string& key) {
    if (ITutorial* t = ITutorial::instance()) return t->HasScreenBeenShown(key);
    // A missing record reads as 0, which counts as not shown.
    return SaveHandler::GetInt(SaveKeys::FTUEFinished(key), 0) == 1;
}
} // namespace

HUD::HUD() {
    RegisterInvokable("Pause", [this] { Pause(); });
}

void HUD::Awake() {
    // Only the HUD that wins the scene's entry also offers itself for the icons.
    if (ClaimInstance()) engine::ClaimSceneInstance<IFishIcons>(this, *this);
}

void HUD::Start() {
    m_xpSub = Player::onEXPAdded.Subscribe(this, &HUD::addXP);
    m_resetSub = GameController::ResetGame().Subscribe(this, &HUD::ResetXPBar);
    m_levelSub = Player::OnLevelUp.Subscribe(this, &HUD::OnPlayerLevelUp);
}

void HUD::OnEnable() {
    // Checked at each enabling, so the button appears the next time the HUD is shown after the
    // tutorial screen is done.
    if (engine::GameObject* button = pauseButton.get())
        button->SetActive(TutorialScreenShown(kPauseButtonTutorialScreen));
}

void HUD::OnDestroy() {
    Player::onEXPAdded.Unsubscribe(m_xpSub);
    Player::OnLevelUp.Unsubscribe(m_levelSub);
    GameController::ResetGame().Unsubscribe(m_resetSub);
    // A HUD that never held the entry must not release it for the one that does.
    if (IsInstance()) {
        ReleaseInstance();
        if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IFishIcons>(this);
    }
}

void HUD::Update() {
    const float dt = engine::Time::deltaTime();
    // Runs on unscaled time and ahead of the early returns, so the banner expires even with game
    // time stopped or no player.
    UpdateBanner(engine::Time::unscaledDeltaTime());
    const float target = static_cast<float>(experience);
    currentSliderExp = engine::Mathf::MoveTowards(currentSliderExp, target,
                                                  dt * std::abs(target - currentSliderExp));
    const Player* player = Player::instance();
    if (!player) return;
    const float lo = player->experienceCurve.Evaluate(static_cast<float>(level));
    const float hi = player->experienceCurve.Evaluate(static_cast<float>(level + 1));
    // Past the curve's last key both ends are equal: the bar stays where it was.
    if (hi <= lo) return;
    // With curve values 100 and 200 for this level and the next, 150 experience gives 0.5.
    expProgression = (target - lo) / (hi - lo);
    // Rises by one level a frame at most; a gain spanning three levels is worked off over
    // successive frames, each measured against the next pair of curve values.
    if (expProgression >= 1) ++level;
    if (engine::Image* bar = expSlider.get()) bar->fillAmount = expProgression;
}

void HUD::OnPlayerLevelUp() {
    const Player* player = Player::instance();
    // The model is also set at a round's start (level 0): only growth is announced.
    if (!player || player->level <= m_bannerLevel) {
        if (player) m_bannerLevel = player->level;
        return;
    }
    const int every = player->majorTransformationIntervals;
    // With an interval of 3, levels 3 and 6 are new stages; an interval of 0 gives none and avoids
    // a division by zero.
    ShowLevelUp(player->level, every > 0 && player->level % every == 0);
}

void HUD::ShowLevelUp(int newLevel, bool newStage) {
    // Recorded even without a banner, so the comparison in OnPlayerLevelUp stays current.
    m_bannerLevel = newLevel;
    engine::GameObject* banner = levelUpBanner.get();
    if (!banner) return;
    LocManager* loc = LocManager::Instance();
    const auto menu = LocManager::Categories::Menu;
    // The English title doubles as the lookup key and as the text shown when there is no
    // LocManager.
    const std::string title = newStage ? "Evolved!" : "Level Up!";
    // The table counts levels from 1, the fish from 0.
    const std::string levelKey = "LEVEL " + std::to_string(newLevel + 1);
    if (engine::Text* t = levelUpTitle.get()) t->text = loc ? loc->Get(menu, title) : title;
    if (engine::Text* t = levelUpLevel.get()) t->text = loc ? loc->Get(menu, levelKey) : levelKey;
    banner->SetActive(true);
    m_bannerLeft = bannerTime;
    if (newStage) {
        if (IWhiteFlash* flash = IWhiteFlash::instance()) flash->PlayWhiteFlash(stageFlash);
        if (!stageFanfare.empty()) engine::Audio::Play(stageFanfare);
    }
}

void HUD::UpdateBanner(float dt) {
    engine::GameObject* banner = levelUpBanner.get();
    if (!banner || m_bannerLeft <= 0) return;
    m_bannerLeft -= dt;
    // Pops in a little large, settles, and is gone after its time.
    const float shown = bannerTime - m_bannerLeft;
    // The scale falls from 1.35 to 1 over the first quarter second; halfway, at 0.125, it is
    // 1.175.
    const float pop = shown < 0.25f ? 1.35f - 0.35f * (shown / 0.25f) : 1.0f;
    banner->transform().SetLocalScale(engine::Vec3::One() * pop);
    if (m_bannerLeft <= 0) banner->SetActive(false);
}

void HUD::addXP(int xpToAdd) {
    experience += xpToAdd;
}

void HUD::ResetXPBar() {
    // Back to 0, or the next round's growth would stay unannounced until it passed the old level.
    m_bannerLevel = 0;
    m_bannerLeft = 0;
    if (engine::GameObject* banner = levelUpBanner.get()) banner->SetActive(false);
    if (engine::Image* bar = expSlider.get()) bar->fillAmount = 0;
    fishEaten = 0;
    level = 0;
    experience = 0;
    currentSliderExp = 0;
    expProgression = 0;
    if (engine::Text* text = fishEatenText.get()) text->text = "0";
}

void HUD::UpdateFishIcons(CharacterArt& artObj) {
    engine::GameObject* holder = fishTransform.get();
    if (!holder) return;
    engine::Transform& t = holder->transform();
    // Counts down because removing a child shifts the indices of those after it.
    for (int i = t.childCount(); i-- > 0;)
        Utils::DetachAndDestroy(t.GetChild(i)->gameObject());

    const int uiLayer = engine::Layers::NameToLayer("UI");
    ICharacterRoster* roster = ICharacterRoster::instance();
    for (int i = 0; i < artObj.LevelCount(); ++i) {
        engine::TemplatePtr model = roster ? roster->CharacterModel(artObj.name, i) : nullptr;
        engine::GameObject* icon = nullptr;
        if (model) {
            icon = scene().Instantiate(*model, holder);
        } else {
            // Keep the icon numbering aligned with the levels.
            engine::Log::Warning("HUD has no model for '" + artObj.name + "' level " +
                                 std::to_string(i));
            icon = scene().CreateGameObject("", holder);
        }
        Utils::ParentAndResetTransform(*icon, *holder);
        TideUtils::ChangeLayersRecursively(*icon, uiLayer);
        icon->SetActive(false);
        // Keeps child index equal to level, which UpdateFishIcon relies on.
        icon->transform().SetAsLastSibling();
        icon->name = "Art Level - " + std::to_string(i);
    }
}

void HUD::UpdateFishIcon(int oldLevel, int newLevel) {
    engine::GameObject* holder = fishTransform.get();
    if (!holder) return;
    engine::Transform& t = holder->transform();
    // Hiding comes first, so equal old and new levels leave the icon visible.
    if (oldLevel >= 0 && oldLevel < t.childCount())
        t.GetChild(oldLevel)->gameObject().SetActive(false);
    if (newLevel >= 0 && newLevel < t.childCount())
        t.GetChild(newLevel)->gameObject().SetActive(true);
}

void HUD::Pause() {
    GameController::SetCurrentState(GameStates::Pause);
    if (PanelManager* panels = PanelManager::Instance())
        panels->SwitchToScreen(PanelID::Game, PanelID::Pause);
}

void HUD::ToggleFrenzy(bool status) {
    if (engine::GameObject* v = vignette.get()) v->SetActive(status);
}

} // namespace game
