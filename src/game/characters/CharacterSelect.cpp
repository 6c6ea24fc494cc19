/*
 * Keeps the list of unlocked characters and runs the screen where players choose, feed and buy
 * them. The static half holds the list in scene data, stores it as one text, and passes a new
 * unlock on to the roster, the screen and the tank. The screen half builds one entry per roster
 * character in Awake and lays them out in Start. Scrolling, feeding and evolving then all go
 * through UpdateCurrentCharacter, which refreshes the buttons and ends in
 * CheckForInsufficientFood. That sets the bar target which Update moves towards and which triggers
 * the evolution.
 */
#include "game/characters/CharacterSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterNames.h"
#include "game/characters/IFishTank.h"
#include "game/characters/IPlayerFish.h"
#include "game/core/SettingsContainer.h"
#include "game/core/VideoAd.h"
#include "game/economy/SaveKeys.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/ScrollSnap.h"
#include "game/ui/ShrinkScrollEdgeItems.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"

namespace game {

namespace {

// The list and the run's counters live with the scene: a fresh scene starts empty.
struct UnlockedState {
    std::vector<std::string> names;
    int feeds = 0;
    int evolutions = 0;
};

// The reference belongs to the current scene's data, so fetch it anew for each use and do not keep
// it beyond the scene.
UnlockedState& State() {
    static UnlockedState detached; // no scene: tests of the pure parts
    engine::SceneContext* c = engine::CurrentContext();
    return c ? c->Data<UnlockedState>() : detached;
}

// A stored list longer than this is not one the game wrote (61 names of < 20 letters).
constexpr size_t kMaxStoredListLength = 64 * 1024;
constexpr std::string_view kSelectSound = "UI_Select_T";
constexpr std::string_view kTickSound = "UI_Tick";

// The character the list first centres on: the selected one, the roster's first before any.
std::string OpeningCharacter(CharacterArtLoader& roster) {
    if (!engine::PlayerPrefs::HasKey(SaveKeys::SelectedCharacter))
        return roster.FirstCharacterName();
    return engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter);
}

// Without a localisation manager the English text, which is also the lookup key, is shown as it
// is.
std::string Loc(const std::string& english) {
    LocManager* loc = LocManager::Instance();
    return loc ? loc->Get(LocManager::Categories::Menu, english) : english;
}

// Both overloads ignore an unset or destroyed reference, so optional parts of the screen need no
// checks at the call sites.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
template <class T> void SetActive(const engine::Ref<T>& c, bool on) {
    if (T* o = c.get()) o->gameObject().SetActive(on);
}

// Inactive children are included because a model may hold both a world mesh and a canvas graphic
// with just one of them shown. A null material leaves the visual as it was.
void ApplyMaterial(engine::GameObject& visual, const std::shared_ptr<engine::Material>& mat) {
    if (!mat) return;
    std::vector<engine::MeshRenderer*> renderers;
    visual.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (engine::MeshRenderer* r : renderers)
        r->sharedMaterial = mat;
    // Inside the canvas the model draws as a mesh graphic: it takes the material's colour.
    std::vector<engine::MeshGraphic*> graphics;
    visual.GetComponentsInChildren<engine::MeshGraphic>(graphics, true);
    for (engine::MeshGraphic* g : graphics)
        g->color = mat->color;
}

struct Ability {
    const char* icon;
    const char* title;
    const char* message;
};
// Indexed by the fish's tank level before it evolves: going from 0 to 1 announces the first entry.
// The same index, 0 to 2, selects the text of the info popup.
constexpr Ability kAbilities[] = {
    {"Icn_Ability_Speed", "Speed Boost", "Increases your speed by 5%"},
    {"Icn_Ability_Health", "Health Boost", "Reduces your health depletion rate by 5%"},
    {"Icn_Ability_DoubleXP", "EggXP Boost", "Increases your Eggsperience gain by 5%"},
};

} // namespace

// ---- the unlocked list ----

std::string CharacterSelect::StoredForm(const std::vector<std::string>& names) {
    // Each name is followed by a semicolon, so Red and Blue become "Red;Blue;". A name must not
    // contain a semicolon itself, or it would be read back as two.
    std::string out;
    for (const std::string& n : names)
        out += n + ";";
    return out;
}

// Reads the stored text back, dropping empty pieces and repeats: "Red;;Blue;Red;" gives Red and
// Blue. Text that is too long or holds control characters is refused as a whole, which yields an
// empty list.
std::vector<std::string> CharacterSelect::ParseStoredForm(std::string_view text) {
    std::vector<std::string> out;
    const bool control = std::any_of(text.begin(), text.end(), [](char ch) {
        // The cast matters where char is signed: bytes of 0x80 and above would be negative there
        // and count as control characters.
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
    });
    if (text.size() > kMaxStoredListLength || control) {
        engine::Log::Warning("Unreadable unlocked-character list (" + std::to_string(text.size()) +
                             " characters); starting with the free characters only");
        return out;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        // The last piece may lack its semicolon. Setting end to the text size also ends the loop,
        // since start then becomes size + 1.
        if (end == std::string_view::npos) end = text.size();
        std::string piece(text.substr(start, end - start));
        if (!piece.empty() && std::find(out.begin(), out.end(), piece) == out.end())
            out.push_back(std::move(piece));
        start = end + 1;
    }
    return out;
}

void CharacterSelect::StoreSelection(const std::string& charName) {
    engine::PlayerPrefs::SetString(SaveKeys::SelectedCharacter, charName);
}

// Merges into the scene's list instead of replacing it, so names already there stay and a second
// call adds nothing.
void CharacterSelect::LoadUnlockedCharacters() {
    std::vector<std::string>& list = State().names;
    for (std::string& n :
         ParseStoredForm(engine::PlayerPrefs::GetString(SaveKeys::UnlockedCharacters)))
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(std::move(n));
}

void CharacterSelect::SaveUnlockedCharacters() {
    engine::PlayerPrefs::SetString(SaveKeys::UnlockedCharacters, StoredForm(State().names));
    engine::PlayerPrefs::Save();
}

// Does nothing for a name already in the list, so the save and the tank refresh run once per
// unlock. The name goes into the list first because the later steps, from the save onwards, work
// from the updated state. Roster, screen and tank are each optional: during the roster's load the
// screen may not exist yet. The rarity is not used.
void CharacterSelect::AddUnlockedCharacter(const std::string& charName, Egg::Rarity) {
    std::vector<std::string>& list = State().names;
    if (std::find(list.begin(), list.end(), charName) != list.end()) return;
    list.push_back(charName);
    if (CharacterArtLoader* roster = CharacterArtLoader::instance()) {
        roster->UnlockedCharacter(charName);
        if (CharacterLoaderScriptable* c = roster->GetArtObj(charName))
            c->lockState = CharacterLockState::Unlocked;
    }
    SaveUnlockedCharacters();
    if (CharacterSelect* screen = instance()) screen->SetEntryMaterial(charName, true);
    if (IFishTank* tank = IFishTank::instance()) {
        tank->SpawnAllUnlockedFish();
        tank->RefreshTankUI();
    }
}

// The list decides, not the lockState field of the roster entry, which is a copy kept in step by
// AddUnlockedCharacter.
CharacterLockState CharacterSelect::IsCharacterUnlocked(std::string_view charName) {
    const std::vector<std::string>& list = State().names;
    return std::find(list.begin(), list.end(), charName) != list.end()
               ? CharacterLockState::Unlocked
               : CharacterLockState::Locked;
}

// Comes back in roster order and without names the roster lacks, so it can be shorter than
// UnlockedCharacterCount says.
std::vector<CharacterLoaderScriptable*> CharacterSelect::GetUnlockedCharacters() {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    return roster ? roster->GetArtObj(State().names) : std::vector<CharacterLoaderScriptable*>{};
}

int CharacterSelect::UnlockedCharacterCount() {
    return static_cast<int>(State().names.size());
}
const std::vector<std::string>& CharacterSelect::UnlockedNames() {
    return State().names;
}
int CharacterSelect::FeedCount() {
    return State().feeds;
}
int CharacterSelect::EvolutionCount() {
    return State().evolutions;
}

// ---- the screen ----

CharacterSelect::CharacterSelect() {
    // The strings are the names these actions are invoked by, so renaming one here breaks whatever
    // refers to it.
    RegisterInvokable("SelectCharacter", [this] { SelectCharacter(); });
    RegisterInvokable("PurchaseCharacterAds", [this] { PurchaseCharacterAds(); });
    RegisterInvokable("Feed", [this] { Feed(); });
    RegisterInvokable("JumpToShop", [this] { JumpToShop(); });
    RegisterInvokable("LevelUpOverlayComplete", [this] { LevelUpOverlayComplete(); });
    // Gives ShowAbilityInfo0 to ShowAbilityInfo2. The index is captured by value, because the loop
    // variable is gone when the action runs.
    for (int i = 0; i < 3; ++i)
        RegisterInvokable("ShowAbilityInfo" + std::to_string(i), [this, i] { ShowAbilityInfo(i); });
}

void CharacterSelect::Awake() {
    PopulateCharacterSelections();
    // Food bought in the tank's shop (or paid by a chest, a pack) must free the feed button at
    // once: a screen that keeps the state of its last visit offers no feed to a player who
    // has just bought food for one.
    if (!m_foodSub)
        m_foodSub = Inventory::Currencies.AmountChangedEvent.Subscribe(
            this, &CharacterSelect::CurrencyChanged);
}

// The currency event is not owned by this screen, so the subscription must end here or it would
// call a destroyed object. Zero means not subscribed, as Awake's check expects.
void CharacterSelect::OnDestroy() {
    if (m_foodSub) Inventory::Currencies.AmountChangedEvent.Unsubscribe(m_foodSub);
    m_foodSub = 0;
}

// Other currencies do not affect the feed button, and before a character is shown there is nothing
// to refresh.
void CharacterSelect::CurrencyChanged(Inventory::CurrencyTypes type, int32_t, int32_t) {
    if (type == currencyType && currentCharArt) CheckForInsufficientFood();
}

// Builds the first level's model under the parent, or returns null when the character has none.
// The scale is applied after the reset so that the reset cannot undo it, and it multiplies the
// model's own scale instead of replacing it.
engine::GameObject* CharacterSelect::MakeVisual(const CharacterLoaderScriptable& c,
                                                engine::GameObject& parent, float scale) {
    if (c.levelModels.empty() || !c.levelModels.front()) return nullptr;
    engine::GameObject* v = scene().Instantiate(*c.levelModels.front(), &parent);
    Utils::ParentAndResetTransform(*v, parent);
    v->transform().SetLocalScale(v->transform().localScale() * scale);
    TideUtils::ChangeLayersRecursively(*v, engine::Layers::NameToLayer("UI"));
    return v;
}

void CharacterSelect::PopulateCharacterSelections() {
    engine::GameObject* content = contentParent.get();
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    // Even without the parts for a list the instance is claimed, so that the static functions can
    // still reach this screen.
    if (!content || !fishScrollItem || !roster) {
        ClaimInstance();
        return;
    }
    engine::Transform& ct = content->transform();
    // Runs backwards because each detached child shifts the ones after it. Detaching at once also
    // keeps old entries out of the child count that Start uses for the layout.
    for (int i = ct.childCount(); i-- > 0;)
        Utils::DetachAndDestroy(ct.GetChild(i)->gameObject());
    // The spacers let the first and the last entry reach the centre.
    auto spacer = [&](int sibling) {
        engine::GameObject* s = scene().CreateGameObject("Spacer", content);
        s->layer = content->layer;
        auto* rt = s->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({entryWidth, 10});
        s->transform().SetSiblingIndex(sibling);
    };
    spacer(0);
    const std::string selected = engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter);
    fishScrollItems.clear();
    characterMap.clear();
    for (int i = 0; i < roster->Count(); ++i) {
        const CharacterLoaderScriptable& c = *roster->GetArtObj(i);
        engine::GameObject* entry = scene().Instantiate(*fishScrollItem, content);
        entry->name = "Visual " + std::to_string(i);
        // Index 0 belongs to the leading spacer: three characters take 1 to 3 and the closing
        // spacer takes 4.
        entry->transform().SetSiblingIndex(i + 1);
        // The visual goes under the child named "FishParent" if there is one, otherwise directly
        // under the entry.
        engine::GameObject* holder = entry;
        for (int k = 0; k < entry->transform().childCount(); ++k)
            if (entry->transform().GetChild(k)->gameObject().name == "FishParent")
                holder = &entry->transform().GetChild(k)->gameObject();
        engine::GameObject* visual = MakeVisual(c, *holder, charScale);
        if (visual) {
            ApplyMaterial(*visual, IsCharacterUnlocked(c.name) == CharacterLockState::Unlocked
                                       ? unlockedMat
                                       : lockedMat);
            characterMap.emplace_back(c.name, visual);
        }
        // An entry is added even without a visual, so positions here match roster indexes;
        // characterMap has no such match and is searched by name. It must be added before
        // MoveTickTo, which checks the index against this list.
        fishScrollItems.emplace_back(entry);
        if (c.name == selected) MoveTickTo(i);
    }
    spacer(roster->Count() + 1);
    ClaimInstance();
}

// An index outside the list, such as the -1 IndexOf gives for an unknown name, leaves the tick
// where it is. Passing false keeps the tick's local placement, so it sits at the same spot in its
// new entry.
void CharacterSelect::MoveTickTo(int index) {
    engine::GameObject* tick = tickTrans.get();
    if (!tick || index < 0 || index >= static_cast<int>(fishScrollItems.size())) return;
    if (engine::GameObject* entry = fishScrollItems[static_cast<size_t>(index)].get()) {
        tick->transform().SetParent(&entry->transform(), false);
        tick->SetActive(true);
    }
}

void CharacterSelect::SetEntryMaterial(const std::string& charName, bool unlocked) {
    for (auto& [name, visual] : characterMap)
        if (name == charName)
            if (engine::GameObject* v = visual.get())
                ApplyMaterial(*v, unlocked ? unlockedMat : lockedMat);
}

// Lays out the entries and puts the opening character in the centre. The content is two slots
// wider than the roster: with an entryWidth of 300 and five characters it measures 2100, the
// spacers start at 0 and 1800, and character i starts at 300 * (i + 1).
void CharacterSelect::Start() {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    engine::GameObject* content = contentParent.get();
    if (!roster || !content || roster->Count() == 0) return;
    // Lay the entries side by side: one interval each, the spacers at both ends.
    const int n = roster->Count();
    const float interval = entryWidth;
    const float total = interval * static_cast<float>(n);
    if (auto* crt = content->GetComponent<engine::RectTransform>()) {
        crt->SetSizeDelta({interval * static_cast<float>(n + 2), crt->sizeDelta().y});
        int slot = 0;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            engine::GameObject& child = content->transform().GetChild(i)->gameObject();
            if (auto* rt = child.GetComponent<engine::RectTransform>()) {
                rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                rt->SetPivot({0, 0.5f});
                rt->SetAnchoredPosition({interval * static_cast<float>(slot), 0});
            }
            ++slot;
        }
    }
    // The snap gets the width without the spacers and the highest valid index, and reports each
    // newly centred character back through the callback.
    if (ScrollSnap* snap = scrollSnapScript.get())
        snap->Init(total, interval, n - 1, [this](int id) { UpdateCurrentCharacter(id); });

    // An opening name that is not in the roster keeps the current ID.
    if (int i = roster->IndexOf(OpeningCharacter(*roster)); i >= 0) currentCharacterID = i;
    UpdateCurrentCharacter(currentCharacterID);
    if (ScrollSnap* snap = scrollSnapScript.get()) snap->SetScrollPos(currentCharacterID);
    if (ShrinkScrollEdgeItems* shrink = scrollShrink.get()) shrink->Init();
    UpdateAbilityIndicators();
    // From here on currentCharacterID describes what is centred; until then CentredCharacter
    // answers with the opening character.
    laidOut = true;
}

void CharacterSelect::Open() {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    if (!roster) return;
    // The list stays where the player left it: the update shows the centred character.
    currentCharArt = roster->GetSelectedCharacter();
    UpdateCurrentCharacter(currentCharacterID);
}

// The fish is looked up by name on every use instead of being kept as a pointer, so a fish the
// tank has replaced is not used by mistake. Null means no name, no tank, or no such fish in it.
ITankFish* CharacterSelect::CurrentFish() const {
    if (currentUpgradeableFish.empty()) return nullptr;
    IFishTank* tank = IFishTank::instance();
    return tank ? tank->GetTankFish(currentUpgradeableFish) : nullptr;
}

const CharacterLoaderScriptable* CharacterSelect::CentredCharacter() const {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    if (!roster) return nullptr;
    return laidOut ? roster->GetArtObj(currentCharacterID)
                   : roster->GetArtObj(OpeningCharacter(*roster));
}

// Makes one character the current one and refreshes everything that depends on it. An ID outside
// the roster changes nothing. It also runs after a feed and an evolution, with the same ID, to
// show the new numbers, so the tick sound plays then too.
void CharacterSelect::UpdateCurrentCharacter(int charID) {
    CharacterArtLoader* roster = CharacterArtLoader::instance();
    CharacterLoaderScriptable* c = roster ? roster->GetArtObj(charID) : nullptr;
    if (!c) return;
    currentCharArt = c;
    if (engine::Text* t = nameField.get()) t->text = CharacterDisplayName(c->name);
    if (engine::Text* t = subNameField.get()) {
        t->text = Loc(std::string(RarityName(c->characterRarity)));
        // Indexed directly by rarity, so rarityColours needs an entry for each rarity a character
        // can have.
        t->color = rarityColours[static_cast<size_t>(c->characterRarity)];
    }
    if (engine::Button* b = selectButton.get())
        if (auto* anim = b->GetComponent<engine::Animator>()) anim->Play("Normal");
    currentCharacterID = charID;
    // The fish name must be settled before the two calls below, since both read it through
    // CurrentFish. It stays empty for a character without a fish in the tank.
    currentUpgradeableFish.clear();
    if (IFishTank* tank = IFishTank::instance())
        if (tank->GetTankFish(c->name)) currentUpgradeableFish = c->name;
    UpdateAbilityIndicators();
    UpdateCharacterSelectButton();
    engine::Audio::Play(kTickSound);
}

void CharacterSelect::UpdateAbilityIndicators() {
    const ITankFish* fish = CurrentFish();
    // The two lists may differ in length, so each is checked on its own. At tank level 2 the
    // indicators 0 and 1 are filled; without a fish none are.
    for (size_t i = 0; i < abilityAnimators.size() || i < abilityFilled.size(); ++i) {
        const bool filled = fish && static_cast<int>(i) < fish->TankLevel();
        if (i < abilityAnimators.size())
            if (engine::Animator* a = abilityAnimators[i].get()) a->SetBool("Filled", filled);
        if (i < abilityFilled.size()) SetActive(abilityFilled[i], filled);
    }
}

// Three fish levels make one shown level by integer division: 0 to 2 read as LEVEL 1, 3 to 5 as
// LEVEL 2. No fish also reads as LEVEL 1.
std::string CharacterSelect::LevelText(const ITankFish* fish) {
    return "LEVEL " + std::to_string(fish ? fish->GetLevel() / 3 + 1 : 1);
}

void CharacterSelect::UpdateCharacterSelectButton() {
    const CharacterLoaderScriptable* c = currentCharArt;
    if (!c) return;
    // All four are hidden first, so each branch below only has to show what applies and nothing
    // stays from the previous character.
    SetActive(selectButton, false);
    SetActive(selectedButton, false);
    SetActive(cashButton, false);
    SetActive(adPurchaseButton, false);
    // The selected test comes first because a selected character is normally unlocked too and
    // would otherwise offer to be selected again.
    if (engine::PlayerPrefs::GetString(SaveKeys::SelectedCharacter) == c->name) {
        SetActive(selectedButton, true);
    } else if (IsCharacterUnlocked(c->name) == CharacterLockState::Unlocked) {
        SetActive(selectButton, true);
    } else {
        // The two bits are tested separately, so a character with both shows both buttons, and one
        // with neither shows none.
        if (c->Has(IAP)) {
            SetActive(cashButton, true);
            // The button serves only as a label here: it reads "Locked" and cannot be pressed.
            if (engine::GameObject* g = cashButton.get())
                if (auto* b = g->GetComponent<engine::Button>()) b->interactable = false;
            ShowPhrase(cashButtonText.get(), "Locked");
        }
        if (c->Has(ADS)) {
            SetActive(adPurchaseButton, true);
            if (engine::Text* t = adPurchaseText.get())
                t->text = std::to_string(
                              engine::PlayerPrefs::GetInt(SaveKeys::AdsWatchedFor(c->name), 0)) +
                          "/" + std::to_string(c->AdCost);
        }
    }
    // The level label depends on the tank fish, not on the selection: below its last art level the
    // number is shown, from there on the maximum label. Without a fish the number starts at 1.
    const ITankFish* fish = CurrentFish();
    if (fish && fish->GetLevel() < fish->ArtLevelCount()) {
        SetActive(maxLevelLabel, false);
        SetActive(numLevelText, true);
        ShowPhrase(numLevelText.get(), LevelText(fish));
    } else if (fish) {
        SetActive(maxLevelLabel, true);
        SetActive(numLevelText, false);
    } else {
        SetActive(maxLevelLabel, false);
        SetActive(numLevelText, true);
        ShowPhrase(numLevelText.get(), LevelText(nullptr));
    }
    CheckForInsufficientFood();
}

// The first argument is the level of the tank, the second that of the fish. The curve is read at
// the level being reached, so a fish at 0 uses the value at 1. If that is 40 and
// upgradedFishCostPercentage is 0.5, a tank at level 3 pays 40 and one at level 4 pays 20.
float CharacterSelect::EvolutionCost(int tankLevel, int fishTankLevel) {
    const GlobalSettings* g = SettingsContainer::Get();
    if (!g) return 0;
    const float base = g->foodPerLevelBeforeUpgrade.Evaluate(static_cast<float>(fishTankLevel + 1));
    return base * (tankLevel > 3 ? g->upgradedFishCostPercentage : 1.0f);
}

float CharacterSelect::EvolutionCost(const ITankFish& fish) {
    IFishTank* tank = IFishTank::instance();
    return EvolutionCost(tank ? tank->GetTankLevel() : 0, fish.TankLevel());
}

// Limits a feed to what is still owed: with a cost of 50, 40 already used and 20 per feed, the
// result is 10.
int CharacterSelect::FeedAmountFor(const ITankFish& fish) const {
    return std::min(feedAmountPerFeed,
                    static_cast<int>(std::floor(EvolutionCost(fish))) - fish.GetFishFoodUsed());
}

// Works out the bar target and the state of the feed button. The target is reset first, so a
// character without a fish shows an empty bar.
void CharacterSelect::CheckForInsufficientFood() {
    targetFillValue = 0;
    ITankFish* fish = CurrentFish();
    if (!fish) {
        SetActive(feedButton, false);
        return;
    }
    // At tank level 3 there is nothing left to evolve into, so the bar is full and feeding is not
    // offered.
    if (fish->TankLevel() >= 3) {
        targetFillValue = 1;
        SetActive(feedButton, false);
        return;
    }
    const float cost = EvolutionCost(*fish);
    // Feed charges exactly this stored amount, so the number on the button and the price paid are
    // the same.
    feedAmount = FeedAmountFor(*fish);
    if (engine::Text* t = feedAmountText.get()) t->text = std::to_string(feedAmount);
    // With 30 used of a cost of 40 the bar aims at 0.75. The test avoids a division by zero and
    // reads a cost of zero as a full bar.
    targetFillValue = cost > 0 ? static_cast<float>(fish->GetFishFoodUsed()) / cost : 1.0f;
    // Too little food leaves the button visible but dimmed and unresponsive.
    if (Inventory::Currencies.Get(currencyType) < feedAmount) {
        SetActive(feedButton, true);
        if (engine::CanvasGroup* g = feedButtonCanvasGroup.get())
            g->alpha = disabledFeedButtonAlpha;
        if (engine::Button* b = feedButton.get()) b->interactable = false;
        return;
    }
    if (fish->GetLevel() >= fish->ArtLevelCount()) return;
    SetActive(feedButton, true);
    if (engine::CanvasGroup* g = feedButtonCanvasGroup.get()) g->alpha = 1;
    if (engine::Button* b = feedButton.get()) b->interactable = true;
}

// Payment comes first: if the currency cannot be subtracted, the fish stays unchanged. After the
// save, the refresh computes the next amount and the new bar target; the evolution itself is left
// to Update.
void CharacterSelect::Feed() {
    ITankFish* fish = CurrentFish();
    if (!fish) return;
    if (!Inventory::Currencies.Subtract(currencyType, feedAmount, true)) return;
    engine::Log::Info("Feeding ");
    fish->SetFishFoodUsed(fish->GetFishFoodUsed() + feedAmount);
    fish->SaveFishState();
    ++State().feeds;
    engine::Audio::Play("UI_Purchase");
    UpdateCurrentCharacter(currentCharacterID);
}

// Moves the bar towards its target and evolves the fish once the bar is seen to be full. The test
// on currentLevelFillValue delays the evolution until the animation gets there: from empty that
// takes about 20 frames. The tolerance covers the rounding of the repeated steps.
void CharacterSelect::Update() {
    ITankFish* fish = CurrentFish();
    // The level test is needed because a fish at tank level 3 also has a target of 1 and would
    // otherwise evolve on every frame.
    if (fish && fish->TankLevel() <= 2 && targetFillValue >= 1 &&
        std::fabs(currentLevelFillValue - 1.0f) < 1e-5f) {
        // Must run before Evolve, because the overlay picks its ability by the level the fish is
        // leaving.
        ShowLevelUpOverlay(fish->TankLevel());
        fish->Evolve();
        ++State().evolutions;
        UpdateCurrentCharacter(currentCharacterID);
    }
    if (currentLevelFillValue != targetFillValue) {
        constexpr float kStep = 0.05f; // at most this much per frame
        const float d = targetFillValue - currentLevelFillValue;
        currentLevelFillValue += std::clamp(d, -kStep, kStep);
    }
    // Set without notification, so moving the bar from code does not look like input from the
    // player.
    if (engine::Slider* s = foodFillBar.get()) s->SetValueWithoutNotify(currentLevelFillValue);
}

// Shows the evolved fish and the ability it gained. The model of an earlier level-up is removed
// first, or the two would stand in the same container.
void CharacterSelect::ShowLevelUpOverlay(int tankLevelBefore) {
    if (engine::GameObject* old = levelUpCharacter.get()) Utils::DetachAndDestroy(*old);
    levelUpCharacter.reset();
    if (engine::GameObject* holder = characterLevelUpContainer.get())
        if (currentCharArt)
            levelUpCharacter = MakeVisual(*currentCharArt, *holder, levelUpCharScale);
    engine::Audio::Play("UI_Upgrade");
    if (tankLevelBefore >= 0 && tankLevelBefore <= 2) {
        const Ability& a = kAbilities[tankLevelBefore];
        // An icon the art library lacks keeps the designed picture instead of a blank square.
        if (engine::Image* icon = levelUpAbilityIcon.get())
            if (spriteLookup)
                if (auto sprite = spriteLookup(a.icon)) icon->sprite = std::move(sprite);
        ShowPhrase(levelUpAbilityTitle.get(), a.title);
    }
    SetActive(fishLevelUpOverlay, true);
    // Navigation and currency stay hidden until LevelUpOverlayComplete turns them back on, so the
    // overlay must always end through that method.
    if (PanelManager* panels = PanelManager::Instance()) {
        panels->DisableScreen(PanelID::MainNav);
        panels->DisableScreen(PanelID::Currency);
    }
}

void CharacterSelect::LevelUpOverlayComplete() {
    if (PanelManager* panels = PanelManager::Instance()) {
        panels->EnableScreen(PanelID::MainNav);
        panels->EnableScreen(PanelID::Currency);
    }
    SetActive(fishLevelUpOverlay, false);
}

void CharacterSelect::SelectCharacter() {
    if (currentCharArt) SelectCharacter(currentCharArt->name);
}

// The selection is stored before the refresh at the end, because UpdateCharacterSelectButton reads
// it back to choose the "selected" state. The player fish changes its art at once if one exists;
// the tick moves either way.
void CharacterSelect::SelectCharacter(const std::string& charName) {
    StoreSelection(charName);
    if (CharacterArtLoader* roster = CharacterArtLoader::instance()) {
        if (IPlayerFish* player = IPlayerFish::instance())
            if (const CharacterLoaderScriptable* c = roster->GetArtObj(charName))
                player->SetNewArt(c->artObj);
        MoveTickTo(roster->IndexOf(charName));
    }
    engine::Audio::Play(kSelectSound);
    UpdateCharacterSelectButton();
}

void CharacterSelect::PurchaseCharacterAds() {
    if (!currentCharArt) return;
    // The name is copied because the player may centre another character before the video ends;
    // the reward belongs to the one it was started for.
    const std::string name = currentCharArt->name;
    engine::Ref<CharacterSelect> self(this);
    ShowVideoAd(*this, [self, name] {
        CharacterSelect* me = self.get();
        CharacterArtLoader* roster = CharacterArtLoader::instance();
        CharacterLoaderScriptable* c = roster ? roster->GetArtObj(name) : nullptr;
        // The callback may run after the screen is gone, which the weak reference shows as null;
        // nothing is counted then.
        if (!me || !c) return;
        const std::string key = SaveKeys::AdsWatchedFor(name);
        const int watched = engine::PlayerPrefs::GetInt(key, 0);
        engine::PlayerPrefs::SetInt(key, watched == INT32_MAX ? watched : watched + 1);
        engine::PlayerPrefs::Save();
        // Views are counted per character and kept between sessions. With an AdCost of 3 and 2
        // views stored, this one makes 3 and unlocks. The unlock precedes the selection, so a
        // selected character is already in the list.
        if (watched + 1 >= c->AdCost) {
            AddUnlockedCharacter(name, c->characterRarity);
            me->SetEntryMaterial(name, true);
            me->SelectCharacter(name);
        }
        me->UpdateCharacterSelectButton();
    });
}

// Moves the tank camera and the menu panel separately; either is skipped when it is not in the
// scene.
void CharacterSelect::JumpToShop() {
    if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->SetFishtankCamera(4); // Shop
    if (ScreenScroller* s = ScreenScroller::Instance()) s->SetCurrentPanel(PanelID::Shop);
}

void CharacterSelect::ShowAbilityInfo(int abilityID) {
    engine::Audio::Play("UI_Tab");
    PopupMessageBase::PopupInfo info;
    // An ID outside the table leaves title, picture and message unset, but the popup still opens
    // with its button.
    if (abilityID >= 0 && abilityID <= 2) {
        info.title = Loc(kAbilities[abilityID].title);
        info.imageSprite = kAbilities[abilityID].icon;
        info.message = Loc(kAbilities[abilityID].message);
    }
    info.confirmButtonText = Loc("Okay!");
    info.popupId = PopupIDs::SingleOption;
    if (PopupMessageBase* w = PopupMessageBase::Window()) w->PopupOrQueue(std::move(info));
}

} // namespace game
