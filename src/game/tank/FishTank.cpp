/*
 * Runs the idle tank: it loads and saves the level and eggs, spawns the fish, adds up their coins,
 * moves the camera and handles the ad crab's offer. Init does its work once, from Start or from an
 * earlier GetEggCount, and loads the record before it spawns fish and sets up the stage.
 * activeHatchingEggs is the shared list: stages are initialised from it, and AddNewEgg and
 * RemoveEgg change it and then save it. Each frame LateUpdate first settles which screen's
 * viewpoint applies, then glides the camera toward it.
 */
#include "game/tank/FishTank.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CharacterArtLoader.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/UIEggScreen.h"
#include "game/core/ITutorial.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/TimeValidator.h"
#include "game/localisation/LocManager.h"
#include "game/tank/FishTankSwimmingFish.h"
#include "game/tank/FishTankUI.h"
#include "game/tank/TankSkinPreview.h"
#include "game/tank/TankStage.h"
#include "game/core/VideoAd.h"
#include "game/tank/TreasureChest.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/ScreenScroller.h"
#include "game/util/TideUtils.h"

namespace game {

namespace {

constexpr std::string_view kCollectCoinsScreen = "FTUE_Tank_CollectCoins";
constexpr std::string_view kGenerateCoinsScreen = "FTUE_Tank_GenerateCoins";
constexpr std::string_view kFeedFishScreen = "FTUE_Feeding_FeedFish";

// Whether the tutorial's "collect the chest" screen was shown. The chest asks every frame, so
// both keys are made once.
bool CollectCoinsScreenShown() {
    static const std::string screen(kCollectCoinsScreen);
    static const std::string stored = SaveKeys::FTUEFinished(kCollectCoinsScreen);
    // A live tutorial object decides the answer; the stored flag is read only when there is none.
    if (ITutorial* t = ITutorial::instance()) return t->HasScreenBeenShown(screen);
    return SaveHandler::GetInt(stored) == 1;
}

// Accepts a piece only if the whole of it is a number that fits an int: "12", "+12" and "-3" pass,
// while "12a" and " 12" fail. The plus is skipped by hand because from_chars does not take one.
bool ParseDecimal(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

std::string Quote(std::string_view s) {
    // Text of up to 80 characters is quoted whole; longer text is cut to its first 80 and marked
    // with dots.
    constexpr size_t kQuote = 80;
    return "\"" + std::string(s.substr(0, kQuote)) + (s.size() > kQuote ? "...\"" : "\"");
}

} // namespace

// ---- the stored record ----

std::string TankRecord::Serialize() {
    // The semicolon is the only separator, so an egg's own text must not contain one: Parse would
    // cut that egg in two.
    std::string s = std::to_string(tankLevel) + ";";
    for (Egg& e : eggs)
        s += e.Serialize() + ";";
    return s;
}

TankRecord TankRecord::Parse(std::string_view text) {
    TankRecord r;
    size_t start = 0;
    bool first = true;
    // The test includes start == size, so an empty text still yields one piece, the level, and a
    // text ending in a semicolon yields a last empty piece that is skipped. "2;A;" splits into
    // "2", "A" and "".
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (first) {
            first = false;
            if (!ParseDecimal(piece, r.tankLevel)) {
                // The reset is needed because a piece such as "12a" has already put 12 into the
                // level before it is rejected.
                r.tankLevel = 0;
                r.warnings.push_back("fishTankSave: tank level " + Quote(piece) +
                                     " is not a whole number; using level 0");
            }
        } else if (!piece.empty()) {
            if (std::optional<Egg> egg = Egg::Deserialize(piece))
                r.eggs.push_back(*egg);
            else
                r.warnings.push_back("fishTankSave: dropped an unreadable egg " + Quote(piece));
        }
        start = end + 1;
    }
    return r;
}

// ---- creation and start ----

void FishTank::Awake() {
    ClaimInstance();
    engine::ClaimSceneInstance<IFishTank>(this, *this);
    engine::ClaimSceneInstance<ITankCamera>(this, *this);
    engine::ClaimSceneInstance<IFishTankScreens>(this, *this);
    engine::ClaimSceneInstance<IShopTank>(this, *this);
    // The glide starts from where the camera node stands in the scene. The markers are collected
    // before the viewpoint is set, since SetFishtankCamera takes its target from cameraLocators.
    if (engine::GameObject* c = cameraTrans.get()) cameraPos = c->transform().position();
    CollectLocators();
    SetFishtankCamera(CameraPositions::MainMenu);
}

void FishTank::CollectLocators() {
    // There is one slot per viewpoint id. An id without a marker keeps a null, and choosing it
    // leaves the camera's target where it was.
    cameraLocators.assign(kCameraPositionCount, nullptr);
    engine::GameObject* container = cameraLocatorContainer.get();
    if (!container) return;
    std::vector<CameraLocator*> found;
    container->GetComponentsInChildren<CameraLocator>(found, true);
    // Several markers with one id: the last in hierarchy order wins.
    for (CameraLocator* l : found) {
        const int id = static_cast<int>(l->positionID);
        if (id >= 0 && id < kCameraPositionCount) cameraLocators[static_cast<size_t>(id)] = l;
    }
}

void FishTank::Start() {
    Init();
}

void FishTank::Init() {
    if (initialized) return;
    // Set first: loading the eggs and the fish asks for the egg count, which runs Init.
    initialized = true;
    LoadTank();
    // Until here the rect's x and y are the offset of its centre from the tank; afterwards they
    // are its corner in world space. With the tank at (10, 5), a rect of (1, 2, 8, 4) has its
    // centre at (11, 7) and becomes (7, 5, 8, 4). This must happen once only, and before the fish
    // are spawned, because they are placed at the centre and given the rect.
    const engine::Vec3 p = transform().position();
    const engine::Vec2 c{p.x + swimmingRect.x, p.y + swimmingRect.y};
    swimmingRect = engine::Rect(c.x - swimmingRect.width / 2, c.y - swimmingRect.height / 2,
                                swimmingRect.width, swimmingRect.height);
    SpawnAllUnlockedFish();
    if (TankStage* stage = GetCurrentTankStage()) {
        stage->Init(activeHatchingEggs);
        if (TreasureChest* chest = stage->treasureChest.get()) chest->Init();
    }
    // Only a player without a stored crab time gets one here, five minutes ahead; a stored time is
    // left alone.
    if (!engine::PlayerPrefs::HasKey(SaveKeys::AdCrabTime))
        SaveKeys::SetDateTime(SaveKeys::AdCrabTime,
                              TimeValidator::Instance().GetRealTime().AddMinutes(5));
}

// ---- the record ----

void FishTank::LoadTank() {
    const std::string text = engine::PlayerPrefs::GetString(SaveKeys::FishTankSave);
    const GlobalSettings* g = SettingsContainer::Get();
    if (text.empty()) {
        // A new tank: the small tin, whatever the shop granted (that counts from the next load).
        Inventory::Currencies.Set(Inventory::CurrencyTypes::FishFood_Max,
                                  g ? g->maxFishFoodFromTankOne : 0, true);
        return;
    }
    TankRecord r = TankRecord::Parse(text);
    for (const std::string& w : r.warnings)
        engine::Log::Warning(w);
    tankLevel = r.tankLevel;
    // With three stages the valid levels are 0 to 2, so a stored 5 becomes 2 and -1 becomes 0. If
    // no stages are set up, the stored level is kept as it is.
    const int last = std::max(0, static_cast<int>(tankLevels.size()) - 1);
    if (!tankLevels.empty() && (tankLevel < 0 || tankLevel > last)) {
        engine::Log::Warning("fishTankSave: tank level " + std::to_string(tankLevel) +
                             " has no stage; using " +
                             std::to_string(std::clamp(tankLevel, 0, last)));
        tankLevel = std::clamp(tankLevel, 0, last);
    }
    // The capacity depends on tankLevel, so this has to come after the level has been corrected.
    UpdateMaxFishFood();
    activeHatchingEggs.clear();
    for (Egg& e : r.eggs) {
        // Init runs on the parsed egg before it is copied, so the list receives the initialised
        // state.
        e.Init();
        activeHatchingEggs.push_back(e);
    }
    ShowOnlyStage(GetCurrentTankStage(), true);
    if (TankStage* stage = GetCurrentTankStage()) {
        stage->Init(activeHatchingEggs);
        if (TreasureChest* chest = stage->treasureChest.get()) chest->RefreshArt();
    }
    if (FishTankUI* ui = FishTankUI::instance()) ui->RefreshUI();
}

void FishTank::SaveTank() {
    // The record covers the level and the eggs alone; each fish stores its own state through
    // SaveFishState.
    TankRecord r;
    r.tankLevel = tankLevel;
    r.eggs = activeHatchingEggs;
    engine::PlayerPrefs::SetString(SaveKeys::FishTankSave, r.Serialize());
    engine::PlayerPrefs::Save();
}

int FishTank::FishFoodCapacity(int level, bool megaTin) {
    const GlobalSettings* g = SettingsContainer::Get();
    if (!g) return 0;
    // Levels 0 to 2 use the first size and levels from 3 up the second, with the mega tin added on
    // top. With sizes of 100 and 200 and an extra of 50, level 2 gives 100, and level 3 with the
    // tin gives 250.
    int cap = level < 3 ? g->maxFishFoodFromTankOne : g->maxFishFoodFromTankTwo;
    if (megaTin) cap += g->maxFishFoodFromIAP;
    return cap;
}

void FishTank::UpdateMaxFishFood() {
    // The capacity is worked out afresh from the level and the purchase flag instead of being
    // raised by a step, so calling this repeatedly gives the same value.
    const bool tin = engine::PlayerPrefs::GetInt(SaveKeys::MegaTinPurchased) == 1;
    Inventory::Currencies.Set(Inventory::CurrencyTypes::FishFood_Max,
                              FishFoodCapacity(tankLevel, tin), true);
}

// ---- stages ----

TankStage* FishTank::GetCurrentTankStage() const {
    // The choices below go from the previewed skin to the active skin to the level's own stage. An
    // index outside its list, or an empty entry, gives null here and so falls through to the next
    // choice.
    auto at = [](const std::vector<engine::Ref<TankStage>>& list, int i) -> TankStage* {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                           : nullptr;
    };
    const int preview = TankSkinPreview::skinBeingPreviewed();
    if (preview >= 0)
        if (TankStage* s = at(tankSkins, preview)) return s;
    const int skin = engine::PlayerPrefs::GetInt(SaveKeys::ActiveFishTankSkin, -1);
    if (skin >= 0)
        if (TankStage* s = at(tankSkins, skin)) return s;
    // With no stages, size - 1 is -1, and std::clamp requires an upper bound that is not below the
    // lower one, so the bound is raised to 0. Index 0 then fails the range check and the result is
    // null.
    return at(tankLevels,
              std::clamp(tankLevel, 0, std::max(0, static_cast<int>(tankLevels.size()) - 1)));
}

void FishTank::ShowOnlyStage(TankStage* stage, bool on) {
    // All stages and skins are switched off first, including the one wanted, so at most one is
    // left active. With on false the whole set stays hidden.
    for (auto* list : {&tankLevels, &tankSkins})
        for (auto& s : *list)
            if (TankStage* st = s.get()) st->gameObject().SetActive(false);
    if (stage) stage->gameObject().SetActive(on);
}

void FishTank::Toggle(bool status) {
    shown = status;
    if (engine::Camera* c = cam.get()) c->gameObject().SetActive(status);
    if (engine::GameObject* crab = adCrab.get()) crab->SetActive(status);
    if (engine::GameObject* fc = fishContainer.get()) fc->SetActive(status);
    if (engine::GameObject* b = backdrop.get()) b->SetActive(status);
    TankStage* stage = GetCurrentTankStage();
    ShowOnlyStage(stage, status);
    if (stage) {
        // The current stage may differ from the one last shown, after a level or skin change, so
        // it is given the present eggs again.
        stage->Init(activeHatchingEggs);
        if (TreasureChest* chest = stage->treasureChest.get()) chest->RefreshArt();
    }
    if (status) {
        // Names already in loadedFish are skipped, so showing the tank again adds fish only for
        // characters unlocked since the last time.
        SpawnAllUnlockedFish();
        if (UIEggScreen* eggs = UIEggScreen::instance()) eggs->Init();
    }
}

void FishTank::LevelUp() {
    // The level is raised before the rest because SaveTank writes it and Toggle picks the stage
    // from it. While a skin is active or previewed, that skin's stage remains the one shown.
    tankLevel += 1;
    SaveTank();
    Toggle(false);
    Toggle(true);
    UpdateActiveChest();
}

void FishTank::UpdateActiveChest() {
    if (TankStage* stage = GetCurrentTankStage())
        if (TreasureChest* chest = stage->treasureChest.get()) chest->RefreshArt();
}

// ---- fish ----

std::vector<TankFishCharacter> FishTank::UnlockedCharacters() const {
    // A list supplied through this function replaces both sources below.
    if (unlockedCharacters) return unlockedCharacters();
    std::vector<TankFishCharacter> out;
    if (CharacterArtLoader::instance()) {
        // The roster's unlocked characters in roster order; names it no longer has are gone.
        for (const CharacterLoaderScriptable* def : CharacterSelect::GetUnlockedCharacters()) {
            // With a roster, a character that has no models gets no fish; the branch without a
            // roster takes bare names instead.
            if (!def || def->levelModels.empty()) continue;
            TankFishCharacter c;
            c.name = def->name;
            c.artLevels.assign(def->levelModels.begin(), def->levelModels.end());
            out.push_back(std::move(c));
        }
        return out;
    }
    // Without a roster in the scene the fish still earn coins; they just have no art.
    for (const std::string& name : CharacterSelect::ParseStoredForm(
             engine::PlayerPrefs::GetString(SaveKeys::UnlockedCharacters))) {
        if (name.empty()) continue;
        TankFishCharacter c;
        c.name = name;
        out.push_back(std::move(c));
    }
    return out;
}

void FishTank::SpawnAllUnlockedFish() {
    for (TankFishCharacter& c : UnlockedCharacters()) {
        if (std::find(loadedFish.begin(), loadedFish.end(), c.name) != loadedFish.end()) continue;
        // The name is recorded inside the loop, so the check above also stops a name that occurs
        // twice in the same list.
        loadedFish.push_back(c.name);
        engine::GameObject* node =
            scene().CreateGameObject("TankFish_" + c.name, fishContainer.get());
        const engine::Vec2 centre = swimmingRect.center();
        const float z =
            fishContainer ? fishContainer->transform().position().z : transform().position().z;
        node->transform().SetPosition({centre.x, centre.y, z});
        node->layer = gameObject().layer;
        auto* fish = node->AddComponent<FishTankSwimmingFish>();
        // The character is moved into the fish here, so the uses of c.name for the list and the
        // node have to come earlier.
        fish->Init(this, swimmingRect, std::move(c), minFishScale, maxFishScale);
        tankFishList.push_back(fish);
        node->SetActive(true);
        // This runs last so that the tank's layer also reaches whatever children the node has by
        // then.
        TideUtils::ChangeLayersRecursively(*node, gameObject().layer);
    }
}

FishTankSwimmingFish* FishTank::GetTankFish(int id) {
    // The id is a position in spawn order. A position out of range gives null, as does an entry
    // whose fish is no longer there.
    if (id < 0 || id >= static_cast<int>(tankFishList.size())) return nullptr;
    return tankFishList[static_cast<size_t>(id)].get();
}

ITankFish* FishTank::GetTankFish(const std::string& characterName) {
    for (auto& f : tankFishList)
        if (FishTankSwimmingFish* fish = f.get())
            if (fish->charArt.name == characterName) return fish;
    return nullptr;
}

// ---- coins ----

int FishTank::GetAvailableCoins(bool _collect) {
    // The sum is kept in 64 bits and cut to the int range at the end: two fish with 2,000,000,000
    // coins each make 4,000,000,000, which is returned as 2,147,483,647. The flag decides whether
    // the fish hand their coins over or only report them.
    int64_t sum = 0;
    for (auto& f : tankFishList)
        if (FishTankSwimmingFish* fish = f.get())
            sum += _collect ? fish->CollectCoins() : fish->RetrieveCoins();
    if (!CollectCoinsScreenShown()) sum += preFTUECoins;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void FishTank::CollectCoins() {
    TimeValidator::Instance().TimeBasedAction([this] {
        // The stage is looked up inside the action, so the chest that opens is the one current
        // when the action runs.
        if (TankStage* stage = GetCurrentTankStage())
            if (TreasureChest* chest = stage->treasureChest.get()) chest->BeginCollect();
    });
}

int FishTank::GetCoinsPerMinute() const {
    const GlobalSettings* g = SettingsContainer::Get();
    if (!g) return 0;
    int64_t sum = 0;
    for (auto& f : tankFishList) {
        FishTankSwimmingFish* fish = f.get();
        if (!fish) continue;
        // Fish levels count from 0 while the rates are named from 1. One fish at level 0 with a
        // rate of 5 and two at level 2 with a rate of 20 give 45 per minute; a level outside 0 to
        // 3 adds nothing.
        switch (fish->TankLevel()) {
        case 0:
            sum += g->fishCoinsPerMinuteLevel1;
            break;
        case 1:
            sum += g->fishCoinsPerMinuteLevel2;
            break;
        case 2:
            sum += g->fishCoinsPerMinuteLevel3;
            break;
        case 3:
            sum += g->fishCoinsPerMinuteLevel4;
            break;
        default:
            break;
        }
    }
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

bool FishTank::IsChestFull() {
    TankStage* stage = GetCurrentTankStage();
    TreasureChest* chest = stage ? stage->treasureChest.get() : nullptr;
    // A tank without a stage or a chest counts as not full.
    return chest && chest->IsChestFull();
}

// ---- eggs ----

int FishTank::GetEggCount() {
    // A caller that runs before Start still gets the stored eggs, because the count loads them if
    // needed.
    Init();
    return static_cast<int>(activeHatchingEggs.size());
}

Egg* FishTank::GetEgg(int eggID) {
    // Here eggID is a position in the list, not the egg's ID field. For eggs whose IDs are 3 and
    // 0, GetEgg(0) returns the first and GetEggByID(0) the second.
    if (eggID < 0 || eggID >= GetEggCount()) return nullptr;
    // The pointer leads into the vector, so it must not be kept across a call that adds, removes
    // or reloads eggs.
    return &activeHatchingEggs[static_cast<size_t>(eggID)];
}

Egg* FishTank::GetEggByID(int eggID) {
    for (Egg& e : activeHatchingEggs)
        if (e.ID == eggID) return &e;
    return nullptr;
}

bool FishTank::HasEmptyPodium() {
    TankStage* stage = GetCurrentTankStage();
    // Without a stage there are no podiums, so the answer is false.
    return GetEggCount() < (stage ? stage->GetPodiumCount() : 0);
}

int FishTank::NextEggID(const std::vector<Egg>& eggs) {
    int id = 0;
    // Every increase restarts the scan, since the new id may belong to an egg already passed. With
    // IDs 1 and 0, id 0 clashes with the second egg, then 1 with the first, and 2 is returned.
    for (bool clash = true; clash;) {
        clash = false;
        for (const Egg& e : eggs)
            if (e.ID == id) {
                ++id;
                clash = true;
                break;
            }
    }
    return id;
}

void FishTank::AddNewEgg(std::function<void()> callback) {
    const int id = NextEggID(activeHatchingEggs);
    TankStage* stage = GetCurrentTankStage();
    // With every podium taken nothing is added, and the callback is not called.
    if (GetEggCount() >= (stage ? stage->GetPodiumCount() : 0)) return;
    TimeValidator::Instance().TimeBasedAction([&] {
        const GlobalSettings* g = SettingsContainer::Get();
        const int n = engine::PlayerPrefs::GetInt(SaveKeys::EggsUnlocked, 0);
        const engine::DateTime now = TimeValidator::Instance().GetRealTime();
        Egg egg;
        if (g)
            egg = Egg::NewEgg(n, id, now, *g);
        else {
            // Without settings the egg is a default one that is due at once.
            egg.unlockTime = now;
            egg.ID = id;
        }
        activeHatchingEggs.push_back(egg);
        if (stage) stage->SpawnEgg(egg);
        // The count passed to NewEgg excludes this egg and is raised only afterwards. It stays at
        // the largest int instead of overflowing.
        engine::PlayerPrefs::SetInt(SaveKeys::EggsUnlocked,
                                    n == std::numeric_limits<int>::max() ? n : n + 1);
        // Saving follows the push so that the record contains the new egg, and the callback comes
        // last so that it sees the finished state.
        SaveTank();
        if (callback) callback();
    });
}

void FishTank::RemoveEgg(Egg& egg) {
    // The argument may refer to an element of the list itself. Erasing shifts the later eggs down,
    // so the reference would then name another egg or none; the copy keeps the ID and data for the
    // stage.
    const Egg copy = egg;
    // An egg taken from the list is matched by its address; a caller's own copy is not found that
    // way and is matched by ID instead.
    auto it = std::find_if(activeHatchingEggs.begin(), activeHatchingEggs.end(),
                           [&](const Egg& e) { return &e == &egg; });
    if (it == activeHatchingEggs.end())
        it = std::find_if(activeHatchingEggs.begin(), activeHatchingEggs.end(),
                          [&](const Egg& e) { return e.ID == copy.ID; });
    if (it != activeHatchingEggs.end()) activeHatchingEggs.erase(it);
    if (TankStage* stage = GetCurrentTankStage()) stage->RemoveEgg(copy);
    SaveTank();
}

// ---- camera ----

void FishTank::SetFishtankCamera(CameraPositions p) {
    if (ITutorial* t = ITutorial::instance()) {
        if (p == CameraPositions::Fishtank)
            t->ShowScreenIfNecessary(std::string(kGenerateCoinsScreen));
        if (p == CameraPositions::Feed) t->ShowScreenIfNecessary(std::string(kFeedFishScreen));
    }
    // Only the viewpoint and its target are set here; GlideCamera does the moving. The range check
    // is needed because the int overload casts any number to a viewpoint.
    currentCameraPosID = p;
    const int i = static_cast<int>(p);
    if (i >= 0 && i < static_cast<int>(cameraLocators.size()))
        if (CameraLocator* l = cameraLocators[static_cast<size_t>(i)].get())
            cameraTargetPos = l->transform().position();
}

void FishTank::GlideCamera(float dt) {
    const ScreenScroller* scroller = ScreenScroller::Instance();
    // The step grows with the frame time: at the fallback speed of 10, a frame of 0.02 seconds
    // gives 0.2. Each frame eases on from the current value, not from a fixed starting point.
    const float k = dt * (scroller ? scroller->scrollSpeed : 10.0f);
    const int i = static_cast<int>(currentCameraPosID);
    CameraLocator* marker = i >= 0 && i < static_cast<int>(cameraLocators.size())
                                ? cameraLocators[static_cast<size_t>(i)].get()
                                : nullptr;
    // Without a marker the zoom stays as it is, while the position still moves to the last target.
    if (engine::Camera* c = cam.get())
        if (marker)
            c->orthographicSize =
                engine::Mathf::SmoothStep(c->orthographicSize, marker->orthoSize, k);
    cameraPos.x = engine::Mathf::SmoothStep(cameraPos.x, cameraTargetPos.x, k);
    cameraPos.y = engine::Mathf::SmoothStep(cameraPos.y, cameraTargetPos.y, k);
    if (engine::GameObject* node = cameraTrans.get()) {
        // Depth is read back from the node, so a marker's z has no effect on the camera.
        const engine::Vec3 at = node->transform().position();
        node->transform().SetPosition({cameraPos.x, cameraPos.y, at.z});
    }
}

void FishTank::FollowScreenStrip() {
    ScreenScroller* scroller = ScreenScroller::Instance();
    if (!scroller) return;
    // A screen over the strip with a viewpoint of its own (the settings) wins while it is up.
    int current = static_cast<int>(scroller->GetCurrentPanel());
    if (PanelManager* panels = PanelManager::Instance())
        for (const auto& [panel, view] : screenViews) {
            // Panels in the strip are left to the scroller, as they can be enabled without being
            // the current one. If several outside panels are up, the last in screenViews wins.
            bool inStrip = false;
            for (const auto& p : scroller->scrollPanelList)
                inStrip = inStrip || (p && p->id == panel);
            if (!inStrip && panels->IsScreenEnabled(panel)) current = static_cast<int>(panel);
        }
    // Acting only on a change lets a viewpoint set elsewhere, such as by FishPodium::OnClick,
    // stand for as long as the followed screen remains the same.
    if (current == followedPanel) return;
    followedPanel = current;
    for (const auto& [panel, view] : screenViews)
        if (static_cast<int>(panel) == current) SetFishtankCamera(view);
}

void FishTank::LateUpdate() {
    FollowScreenStrip();
    GlideCamera(engine::Time::deltaTime());
}

engine::Camera* FishTank::TankCamera() {
    return cam.get();
}

// ---- the ad crab ----

void FishTank::CollectAdCrab() {
    // The flag is held from the offer until it is declined, the ad ends or the coins are given. It
    // prevents a second offer, and IsAdCrabBlockingInput reports it to the input side.
    if (adCrabUsed) return;
    PanelManager* panels = PanelManager::Instance();
    if (!panels || !panels->IsScreenEnabled(PanelID::MainMenu)) return;
    // The strip keeps the main menu enabled beside its neighbours too; the crab answers only
    // while the main menu is the screen on show.
    if (ScreenScroller* scroller = ScreenScroller::Instance())
        if (scroller->GetCurrentPanel() != PanelID::MainMenu) return;
    adCrabUsed = true;
    std::string message = "Watch an ad for # coins?";
    if (LocManager* loc = LocManager::Instance())
        message = loc->Get(LocManager::Categories::Menu, message);
    const std::string coins = std::to_string(coinsFromAdCrab);
    // Each # is replaced and the search resumes after the inserted digits. With 50 coins the
    // default text becomes "Watch an ad for 50 coins?".
    for (size_t at = message.find('#'); at != std::string::npos;
         at = message.find('#', at + coins.size()))
        message.replace(at, 1, coins);
    PopupMessageBase::PopupInfo info;
    info.popupId = PopupIDs::AdCrab;
    info.message = message;
    // The quit question shares this layout and names its button "Quit"; left empty, the
    // offer's button would keep that word.
    info.confirmButtonText = "Watch Ad";
    engine::Ref<FishTank> self(this);
    // Confirming leaves adCrabUsed set because the ad still has to run; the callbacks in
    // ShowAdCrabAd clear it.
    info.confirmCallback = [self] {
        if (FishTank* t = self.get()) t->ShowAdCrabAd();
    };
    info.cancelCallback = [self] {
        if (FishTank* t = self.get()) t->adCrabUsed = false;
    };
    if (PopupMessageBase* window = PopupMessageBase::Window())
        window->PopupOrQueue(std::move(info));
    else
        adCrabUsed = false; // no window to answer: the offer ends at once
}

void FishTank::ShowAdCrabAd() {
    engine::Ref<FishTank> self(this);
    auto release = [self] {
        if (FishTank* t = self.get()) t->adCrabUsed = false;
    };
    // The first callback gives the coins; the other two only free the crab for another offer.
    ShowVideoAd(
        *this,
        [self] {
            if (FishTank* t = self.get()) t->GiveAdCrabCoins();
        },
        release, release);
}

void FishTank::GiveAdCrabCoins() {
    // The next crab time counts from the moment of the reward, not from when the offer was made.
    SaveKeys::SetDateTime(SaveKeys::AdCrabTime,
                          TimeValidator::Instance().GetRealTime().AddMinutes(5));
    Inventory::Currencies.Add(Inventory::CurrencyTypes::Coins, coinsFromAdCrab, true);
    engine::PlayerPrefs::Save(); // a reward reaches the disk at once
    adCrabUsed = false;
}

bool FishTank::IsScreenPointOnAdCrab(engine::Vec2 screenPoint) {
    engine::Camera* c = cam.get();
    engine::BoxCollider2D* col = adCrabCollider.get();
    // A hidden crab or a switched-off tank camera must not catch taps, so both objects have to be
    // active in the hierarchy.
    if (!c || !col || !c->gameObject().activeInHierarchy() ||
        !col->gameObject().activeInHierarchy())
        return false;
    const engine::Vec3 w = c->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return col->OverlapPoint({w.x, w.y});
}

void FishTank::RefreshTankUI() {
    if (FishTankUI* ui = FishTankUI::instance()) ui->RefreshUI();
}

void FishTank::CancelTankSkinPreview() {
    if (FishTankUI* ui = FishTankUI::instance()) ui->CancelPreview();
}

// ---- quit ----

void FishTank::OnApplicationQuit() {
    SaveTank();
    for (auto& f : tankFishList)
        if (FishTankSwimmingFish* fish = f.get()) fish->SaveFishState();
}

} // namespace game
