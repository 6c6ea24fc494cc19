/*
 * Shows egg experience against the current threshold and offers a new egg when it is reached.
 * Init, run each time the screen is enabled, reads both numbers from the inventory and picks
 * between claim button and progress bar. UnlockNewEgg asks the tank for an egg; the tank's
 * callback leads to UnlockEggLogic, which empties the bar and sets the next threshold. OpenHatchUI
 * hands the tank's first egg to HatchingUI.
 */
#include "game/characters/UIEggScreen.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterTutorial.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/IFishTank.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/ui/PanelManager.h"

namespace game {

namespace {
using C = Inventory::CurrencyTypes;

struct EggCounters {
    int granted = 0;
};
EggCounters& Counters() {
    static EggCounters detached;
    engine::SceneContext* c = engine::CurrentContext();
    return c ? c->Data<EggCounters>() : detached;
}

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void SetFill(const engine::Ref<engine::Slider>& s, float v) {
    if (engine::Slider* o = s.get()) o->SetValueWithoutNotify(v);
}
} // namespace

int UIEggScreen::GrantedCount() {
    return Counters().granted;
}

UIEggScreen::UIEggScreen() {
    RegisterInvokable("UnlockNewEgg", [this] { UnlockNewEgg(); });
    RegisterInvokable("OpenHatchUI", [this] { OpenHatchUI(); });
    RegisterInvokable("TurnOffFishTank", [this] { TurnOffFishTank(); });
}

void UIEggScreen::Awake() {
    ClaimInstance();
}
void UIEggScreen::OnEnable() {
    Init();
}

int UIEggScreen::NextThreshold(const engine::Curve& curve, int increment, int current,
                               bool hatchTutorialShown) {
    const int k = curve.length();
    // Tested before the tutorial flag, so a used-up curve grows by the increment in either case.
    if (curve.Evaluate(static_cast<float>(k + 1)) <= static_cast<float>(current)) {
        const long long next = static_cast<long long>(current) + increment;
        return next > INT32_MAX ? INT32_MAX : static_cast<int>(next); // saturate
    }
    int next = static_cast<int>(curve.Evaluate(0));
    if (hatchTutorialShown)
        for (int t = 0; t < k; ++t)
            if (curve.Evaluate(static_cast<float>(t)) <= static_cast<float>(current))
                next = static_cast<int>(curve.Evaluate(static_cast<float>(t + 1)));
    return next;
}

void UIEggScreen::Init() {
    const int exp = Inventory::Currencies.Get(C::EggEXP);
    const int max = Inventory::Currencies.Get(C::EggEXP_Max);
    // 150 of 200 fills 0.75 of the bar. The remainder is 0 at exactly 200, which is why a reached
    // threshold is set to full further down. A threshold of 0 must not get to the modulo.
    SetFill(eggBarFill, max > 0 ? static_cast<float>(exp % max) / static_cast<float>(max) : 0.0f);
    if (engine::Text* t = eggBarText.get())
        t->text = std::to_string(exp) + " / " + std::to_string(max);
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    // Spooky is not asked about, so when only Spooky characters are left the screen hides its info
    // panel and offers no egg.
    const bool available = roster && (roster->GetRarityHasRemainingCharacter(Egg::Rarity::Common) ||
                                      roster->GetRarityHasRemainingCharacter(Egg::Rarity::Rare) ||
                                      roster->GetRarityHasRemainingCharacter(Egg::Rarity::Epic));
    SetActive(infoPanel, available);
    if (available) {
        IFishTank* tank = IFishTank::instance();
        if (tank && tank->HasEmptyPodium() && exp >= max) {
            SetNewEggStatus(true);
            return;
        }
        // Experience is enough but no podium is free: the bar stays full and the claim button
        // hidden.
        if (exp >= max) SetFill(eggBarFill, 1);
    } else {
        SetFill(eggBarFill, 1);
    }
    SetNewEggStatus(false);
}

void UIEggScreen::UnlockNewEgg() {
    IFishTank* tank = IFishTank::instance();
    if (!tank) return;
    engine::Ref<UIEggScreen> self(this);
    // The tank skips the callback when it is full, so experience is spent only for an egg that was
    // granted. The Ref covers a screen that is gone by then.
    tank->AddNewEgg([self] {
        if (UIEggScreen* s = self.get()) s->UnlockEggLogic();
    });
}

void UIEggScreen::UnlockEggLogic() {
    ++Counters().granted;
    // Experience above the threshold is not carried over: 230 of 200 also restarts at 0.
    Inventory::Currencies.Set(C::EggEXP, 0);
    SetActive(unlockButton, false);
    SetFill(eggBarFill, 0);
    const GlobalSettings* g = SettingsContainer::Get();
    // The old threshold has to be read before it is replaced, since the next one is worked out
    // from it.
    const int current = Inventory::Currencies.Get(C::EggEXP_Max);
    if (g) {
        const int next = NextThreshold(g->eggExpCostCurve, g->eggExpCostIncrement, current,
                                       HasTutorialScreenBeenShown(kHatchTutorialScreen));
        Inventory::Currencies.Set(C::EggEXP_Max, next, true);
    }
    // Read from the inventory again, so the text shows the new threshold, or the old one when
    // there are no settings.
    if (engine::Text* t = eggBarText.get())
        t->text = "0000 / " + std::to_string(Inventory::Currencies.Get(C::EggEXP_Max));
    SetNewEggStatus(false);
    engine::Audio::Play("UI_EggSpawn");
}

// Exactly one of the two is switched on, so the claim button takes the bar's place.
void UIEggScreen::SetNewEggStatus(bool ready) {
    SetActive(claimButton, ready);
    SetActive(progressBar, !ready);
}

bool UIEggScreen::IsClaimOffered() const {
    const engine::GameObject* b = claimButton.get();
    return b && b->activeInHierarchy();
}

void UIEggScreen::OpenHatchUI() {
    HatchingUI* hatch = HatchingUI::instance();
    IFishTank* tank = IFishTank::instance();
    // An empty or missing tank passes nullptr, which clears the hatching screen's egg; the panels
    // switch all the same.
    if (hatch) hatch->Init(tank ? tank->GetEgg(0) : nullptr);
    if (PanelManager* panels = PanelManager::Instance())
        panels->SwitchToScreen(PanelID::FishTank, PanelID::HatchScreen);
}

void UIEggScreen::TurnOffFishTank() {
    if (PanelManager* panels = PanelManager::Instance()) panels->NavigateBack();
}

} // namespace game
