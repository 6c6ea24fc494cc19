/*
 * Presents one character by name, with a model copy and the matching rarity art, and then handles
 * the player's choice to claim it or use it at once. PopulateUnlockedCharacter has to run first,
 * because it stores the name that UseCharacterNow selects. Both choices destroy the model copy and
 * schedule RateUsCheck, which may queue a rating popup.
 */
#include "game/characters/CharacterUnlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterNames.h"
#include "game/characters/CharacterSelect.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScreenScroller.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"

namespace game {

namespace {
constexpr float kRateUsDelay = 2;      // seconds after the screen closes
constexpr int kEggsCameraPosition = 1; // CameraPositions::Eggs
} // namespace

CharacterUnlock::CharacterUnlock() {
    // The name given to Invoke must match one registered here, as "RateUsCheck" does.
    RegisterInvokable("ClaimCharacter", [this] { ClaimCharacter(); });
    RegisterInvokable("UseCharacterNow", [this] { UseCharacterNow(); });
    RegisterInvokable("RateUsCheck", [this] { RateUsCheck(); });
}

void CharacterUnlock::Awake() {
    ClaimInstance();
    // Counts down because each child is detached as it goes, which would shift the indices of the
    // children after it.
    if (engine::GameObject* c = characterContainer.get())
        for (int i = c->transform().childCount(); i-- > 0;)
            Utils::DetachAndDestroy(c->transform().GetChild(i)->gameObject());
}

void CharacterUnlock::DestroyCopy() {
    if (engine::GameObject* g = shownCopy.get()) Utils::DetachAndDestroy(*g);
    shownCopy.reset();
}

void CharacterUnlock::PopulateUnlockedCharacter(const std::string& name) {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    const CharacterLoaderScriptable* c = roster ? roster->GetArtObj(name) : nullptr;
    // A missing roster or unknown name leaves the previous character, its copy and its labels in
    // place.
    if (!c) return;
    if (engine::Text* t = nameField.get()) t->text = CharacterDisplayName(name);
    currentCharacterID = name;
    // Removes the earlier copy first, so repeated calls don't stack models in the container.
    DestroyCopy();
    if (engine::GameObject* holder = characterContainer.get())
        if (!c->levelModels.empty() && c->levelModels.front()) {
            engine::GameObject* v = scene().Instantiate(*c->levelModels.front(), holder);
            Utils::ParentAndResetTransform(*v, *holder);
            v->transform().SetLocalScale(v->transform().localScale() * charScale);
            TideUtils::ChangeLayersRecursively(*v, engine::Layers::NameToLayer("UI"));
            shownCopy = v;
        }
    // The rarity's numeric value is the index into all three lists: value 2 turns on entry 2 and
    // turns the others off. The label count bounds the loop, and the shorter lists are checked
    // separately.
    const size_t rarity = static_cast<size_t>(c->characterRarity);
    for (size_t i = 0; i < rarityLabels.size(); ++i) {
        const bool on = i == rarity;
        if (engine::GameObject* g = rarityLabels[i].get()) g->SetActive(on);
        if (i < rarityBackgrounds.size())
            if (engine::GameObject* g = rarityBackgrounds[i].get()) g->SetActive(on);
        if (i < rarityEggs.size())
            if (engine::GameObject* g = rarityEggs[i].get()) g->SetActive(on);
    }
}

void CharacterUnlock::ClaimCharacter() {
    DestroyCopy();
    if (PanelManager* panels = PanelManager::Instance()) {
        const PanelID back = panels->NavigateBack();
        panels->EnableScreen(PanelID::MainNav);
        // When going back leads to the main menu or shop, the player stays there; any other result
        // is replaced by the egg screen, with camera and scroller moved to match.
        if (back != PanelID::MainMenu && back != PanelID::Shop) {
            panels->EnableOnlyScreens({PanelID::Egg, PanelID::MainNav});
            if (IFishTankScreens* tank = IFishTankScreens::instance())
                tank->SetFishtankCamera(kEggsCameraPosition);
            if (ScreenScroller* s = ScreenScroller::Instance()) s->SetCurrentPanel(PanelID::Egg);
        }
    }
    Invoke("RateUsCheck", kRateUsDelay);
}

void CharacterUnlock::UseCharacterNow() {
    DestroyCopy();
    if (CharacterSelect* select = CharacterSelect::instance())
        select->SelectCharacter(currentCharacterID);
    else
        CharacterSelect::StoreSelection(currentCharacterID);
    Invoke("RateUsCheck", kRateUsDelay);
}

void CharacterUnlock::RateUsCheck() {
    RateUsPanel* rate = RateUsPanel::instance();
    if (rate && rate->ShouldShow())
        if (PopupMessageBase* w = PopupMessageBase::Window())
            w->PopupOrQueue(PopupIDs::RateUsEnjoy);
}

} // namespace game
