/*
 * Runs the countdown of one egg and hatches it. Init stores the egg's ID and starts the refresh;
 * Update then calls RefreshTimer until the egg is ready, which swaps the video button for the
 * hatch button. A watched video moves the egg's unlockTime back, and UnlockCharacter grants the
 * character, removes the egg and opens the unlock screen. The egg itself stays in the tank and is
 * looked up by ID each time it is needed.
 */
#include "game/characters/HatchingUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/CharacterTutorial.h"
#include "game/characters/CharacterUnlock.h"
#include "game/characters/IFishTank.h"
#include "game/characters/UIEggScreen.h"
#include "game/core/SettingsContainer.h"
#include "game/core/VideoAd.h"
#include "game/economy/TimeValidator.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/ui/PanelManager.h"

namespace game {

namespace {
struct HatchCounters {
    int hatched = 0;
};
// The count lives in the scene's data, so it starts again with each scene; the static one serves
// calls made without a scene context.
HatchCounters& Counters() {
    static HatchCounters detached;
    engine::SceneContext* c = engine::CurrentContext();
    return c ? c->Data<HatchCounters>() : detached;
}

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
float EggMinutes(Egg::Rarity r) {
    const GlobalSettings* g = SettingsContainer::Get();
    return g ? g->unlockTimers[r] : 0.0f;
}
} // namespace

int HatchingUI::HatchedCount() {
    return Counters().hatched;
}

HatchingUI::HatchingUI() {
    RegisterInvokable("SkipButtonAction", [this] { SkipButtonAction(); });
    RegisterInvokable("HatchButtonAction", [this] { HatchButtonAction(); });
}

void HatchingUI::Awake() {
    ClaimInstance();
    // Registered under the interface as well, so code that knows just ICharacterScreens can reach
    // this screen.
    engine::ClaimSceneInstance<ICharacterScreens>(this, *this);
}

void HatchingUI::OnEnable() {
    // The back button stays hidden until the tutorial screen is marked as shown, which
    // UnlockCharacter does at the first hatch.
    SetActive(backButton, HasTutorialScreenBeenShown(kHatchTutorialScreen));
}

std::string HatchingUI::TimerText(int64_t s) {
    if (s < 0) s = 0;
    // 3725 seconds give "01 : 02 : 05"; 90000 seconds are 25 hours and give "01 : 00 : 00".
    const int64_t hours = (s / 3600) % 24;
    const int64_t minutes = (s / 60) % 60;
    const int64_t seconds = s % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld : %02lld : %02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buf;
}

// Holds no Egg pointer between calls, because the tank's pointers are good for the current call
// only.
Egg* HatchingUI::CurrentEgg() const {
    if (currentEggID < 0) return nullptr;
    IFishTank* tank = IFishTank::instance();
    return tank ? tank->GetEggByID(currentEggID) : nullptr;
}

bool HatchingUI::Init(Egg* egg) {
    if (!egg) {
        // With no egg, CurrentEgg returns nullptr from here on and Update does nothing; the texts
        // and buttons keep their last state.
        currentEggID = -1;
        timeUntilUnlock = 0;
        refreshing = false;
        return false;
    }
    currentEggID = egg->ID;
    RefreshTimer();
    // The next frame's refresh corrects both for an egg that is already ready.
    isEggReady = false;
    SetActive(watchAdButton, true);
    SetActive(hatchButton, false);
    ShowPhrase(eggNameText.get(), std::string(RarityName(egg->eggRarity)) + " Egg");
    refreshing = true;
    return true;
}

void HatchingUI::Update() {
    // Once the egg is ready the polling stops; Init clears isEggReady and so starts it again.
    if (refreshing && !isEggReady) RefreshTimer();
}

void HatchingUI::RefreshTimer() {
    Egg* egg = CurrentEgg();
    if (!egg) return;
    const int64_t remaining = egg->SecondsRemaining(TimeValidator::Instance().GetRealTime());
    timeUntilUnlock = remaining;
    engine::Slider* slider = sliderHatchProgress.get();
    if (remaining > 0) {
        if (engine::Text* t = timerText.get()) t->text = TimerText(remaining);
        ShowPhrase(buttonText.get(), timeLeftText);
        const float total = EggMinutes(egg->eggRarity) * 60.0f;
        // With 900 of 3600 seconds left this gives 0.75. A total of 0, as without settings, counts
        // as full instead of dividing by zero.
        float progress = total > 0 ? 1.0f - static_cast<float>(remaining) / total : 1.0f;
        progress = std::clamp(progress, 0.05f, 1.0f);
        if (slider) {
            // A rising bar gains at most 0.01 a call, so going from 0.20 to 0.75 takes about 55
            // frames; a falling one jumps straight to its value.
            if (progress > slider->value())
                slider->SetValueWithoutNotify(std::min(progress, slider->value() + 0.01f));
            else
                slider->SetValueWithoutNotify(progress);
        }
    } else {
        isEggReady = true;
        SetActive(watchAdButton, false);
        SetActive(hatchButton, true);
        if (engine::Text* t = timerText.get()) t->text = "00 : 00 : 00";
        ShowPhrase(buttonText.get(), unlockingText);
        if (slider) slider->SetValueWithoutNotify(1);
    }
}

void HatchingUI::SkipButtonAction() {
    Egg* egg = CurrentEgg();
    if (egg && egg->SecondsRemaining(TimeValidator::Instance().GetRealTime()) > 0) {
        // The video may outlast this screen, so the callback holds a Ref and looks the egg up
        // again instead of keeping `this` or `egg`.
        engine::Ref<HatchingUI> self(this);
        ShowVideoAd(*this, [self] {
            HatchingUI* me = self.get();
            Egg* shown = me ? me->CurrentEgg() : nullptr;
            if (!shown) return; // the screen shows no egg any more
            const GlobalSettings* g = SettingsContainer::Get();
            // Subtracts by adding a negative number: with 30 minutes removed, 12:00 becomes 11:30.
            shown->unlockTime =
                shown->unlockTime.AddMinutes(-(g ? g->minutesRemovedForWatchingAd : 0));
            me->RefreshTimer();
        });
    }
    if (IFishTank* tank = IFishTank::instance()) tank->SaveTank();
}

void HatchingUI::HatchButtonAction() {
    TimeValidator::Instance().TimeBasedAction([this] { UnlockCharacter(); });
}

void HatchingUI::UnlockCharacter() {
    Egg* egg = CurrentEgg();
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    if (!egg || !roster) return;
    // The roster may pick from another rarity than the egg's and reports it in unlockedRarity,
    // which is the one to store with the character.
    charToUnlock = roster->GetRandomCharacterToUnlock(egg->eggRarity, unlockedRarity);
    if (!charToUnlock) return; // nothing left to grant: the egg stays
    if (!HasTutorialScreenBeenShown(kHatchTutorialScreen))
        MarkTutorialScreenShown(kHatchTutorialScreen);
    CharacterSelect::AddUnlockedCharacter(*charToUnlock, unlockedRarity);
    // The egg must not be used after this call, so its rarity is read before it, and the ID is
    // dropped right after.
    if (IFishTank* tank = IFishTank::instance()) tank->RemoveEgg(*egg);
    currentEggID = -1;
    refreshing = false;
    ++Counters().hatched;
    if (CharacterUnlock* unlock = CharacterUnlock::instance())
        unlock->PopulateUnlockedCharacter(*charToUnlock);
    if (PanelManager* panels = PanelManager::Instance()) {
        panels->DisableScreen(PanelID::MainNav);
        panels->SwitchToScreen(PanelID::HatchScreen, PanelID::UnlockFish);
    }
    // The hatch frees a podium, which may let the egg screen offer its claim button.
    if (UIEggScreen* eggs = UIEggScreen::instance()) eggs->Init();
    engine::Audio::Play("UI_EggHatch");
}

void HatchingUI::OpenCharacterSelect() {
    if (CharacterSelect* s = CharacterSelect::instance()) s->Open();
}

bool HatchingUI::IsEggReadyToHatch() {
    IFishTank* tank = IFishTank::instance();
    if (!tank) return false;
    const engine::DateTime now = TimeValidator::Instance().GetRealTime();
    for (int i = 0, n = tank->GetEggCount(); i < n; ++i)
        if (const Egg* e = tank->GetEgg(i); e && e->SecondsRemaining(now) <= 0) return true;
    return false;
}

} // namespace game
