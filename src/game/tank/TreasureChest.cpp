/*
 * Shows how full the tank's chest is and pays its coins to the player. Update polls the tank and
 * redraws when the amount changes. BeginCollect queues a popup whose answer leads to Collect,
 * either directly or through CollectDouble and a video ad; Collect then takes the coins, caps the
 * payment, adds it to the currencies and redraws. The current chest and the payment totals are
 * kept in the scene context, so they are shared by all chests of a scene.
 */
#include "game/tank/TreasureChest.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CharacterSelect.h"
#include "game/core/ITutorial.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"
#include "game/core/VideoAd.h"
#include "game/pools/PFXPool.h"
#include "game/tank/FishTank.h"
#include "game/tank/FishTankUI.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

namespace {

constexpr std::string_view kCollectCoinsScreen = "FTUE_Tank_CollectCoins";

struct LastChest {
    engine::Ref<TreasureChest> chest;
    int collections = 0;
    long long coinsPaid = 0;
};

LastChest* Counts() {
    engine::SceneContext* c = engine::CurrentContext();
    return c ? &c->Data<LastChest>() : nullptr;
}

bool CollectScreenShown() {
    // A running tutorial answers for itself; the saved flag is asked only when there is none.
    if (ITutorial* t = ITutorial::instance())
        return t->HasScreenBeenShown(std::string(kCollectCoinsScreen));
    return SaveHandler::GetInt(SaveKeys::FTUEFinished(kCollectCoinsScreen)) == 1;
}

void MarkCollectScreenShown() {
    if (ITutorial* t = ITutorial::instance()) t->CompleteFTUEScreenIfNecessary();
    // The flag is saved even when a tutorial is present, so the screen also counts as shown where
    // no tutorial is running.
    SaveHandler::SetInt(SaveKeys::FTUEFinished(kCollectCoinsScreen), 1);
    SaveHandler::Flush();
}

engine::GameObject* MakeHidden(const engine::TemplatePtr& tpl, engine::GameObject& parent) {
    // A missing template gives null, which SetActive skips, so each idle effect is optional.
    // Effects start hidden and RefreshArt decides which one shows.
    if (!tpl) return nullptr;
    engine::GameObject* go = parent.scene().Instantiate(*tpl, &parent);
    go->transform().SetLocalPosition({0, 0, 0});
    go->layer = parent.layer;
    go->SetActive(false);
    return go;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

int Available() {
    FishTank* tank = FishTank::instance();
    // Passing false only asks for the amount, as Update does every frame; Collect passes true to
    // take the coins.
    return tank ? tank->GetAvailableCoins(false) : 0;
}

} // namespace

int TreasureChest::CollectionCount() {
    return Counts() ? Counts()->collections : 0;
}

long long TreasureChest::CoinsPaidCount() {
    return Counts() ? Counts()->coinsPaid : 0;
}

TreasureChest* TreasureChest::instance() {
    engine::SceneContext* c = engine::CurrentContext();
    return c ? c->Data<LastChest>().chest.get() : nullptr;
}

int TreasureChest::Capacity(int tankLevel, bool megaChestOwned) {
    const GlobalSettings* g = SettingsContainer::Get();
    if (!g) return 0;
    // Summed in 64 bits so that adding the bonus can't overflow before the clamp. Without settings
    // the capacity is 0.
    int64_t cap = tankLevel <= 0 ? g->maxCoinsBeforeUpgrade : g->maxCoinsAfterUpgrade;
    if (megaChestOwned) cap += g->maxCoinsBonusFromIAP;
    return static_cast<int>(std::clamp<int64_t>(cap, 0, std::numeric_limits<int32_t>::max()));
}

int TreasureChest::CurrentCapacity() {
    const FishTank* tank = FishTank::instance();
    return Capacity(tank ? tank->tankLevel : 0,
                    engine::PlayerPrefs::GetInt(SaveKeys::MegaChestPurchased) == 1);
}

int TreasureChest::Payment(int taken, int extra, bool doubled, int capacity) {
    // Doubling raises the cap as well, or a full chest would gain nothing from it. With 900 taken,
    // 200 extra and a capacity of 1000, the payment is 1000; doubled, 2200 is cut to 2000.
    int64_t a = (static_cast<int64_t>(std::max(0, taken)) + std::max(0, extra)) * (doubled ? 2 : 1);
    const int64_t cap = static_cast<int64_t>(std::max(0, capacity)) * (doubled ? 2 : 1);
    return static_cast<int>(std::clamp<int64_t>(a, 0, cap));
}

TreasureChest::Burst TreasureChest::BurstFor(int amount, int capacity, bool megaOwned) {
    // Exactly at capacity counts as full. Below it, a mega chest uses the same burst as a regular
    // one.
    if (amount < capacity) return Burst::BelowCapacity;
    return megaOwned ? Burst::MegaFull : Burst::RegularFull;
}

void TreasureChest::Init() {
    if (initialised) return;
    if (engine::SceneContext* c = engine::CurrentContext()) c->Data<LastChest>().chest = this;
    fullIdlePFX = MakeHidden(fullIdleTemplate, gameObject());
    fullIdleMegaPFX = MakeHidden(fullIdleMegaTemplate, gameObject());
    megaChestIdlePFX = MakeHidden(megaChestIdleTemplate, gameObject());
    // Must be set before RefreshArt, which calls Init again; otherwise the two would call each
    // other without end.
    initialised = true;
    RefreshArt();
}

void TreasureChest::RefreshArt() {
    Init();
    IAPOwned = engine::PlayerPrefs::GetInt(SaveKeys::MegaChestPurchased) == 1;
    maxCoins = CurrentCapacity();
    const int c = Available();
    const bool full = c >= maxCoins;
    SetActive(regularChest, !IAPOwned);
    SetActive(megaChest, IAPOwned);
    // At most one idle effect is on: full regular, full mega, or mega not yet full. A regular
    // chest that isn't full has none.
    SetActive(fullIdlePFX, !IAPOwned && full);
    SetActive(fullIdleMegaPFX, IAPOwned && full);
    SetActive(megaChestIdlePFX, IAPOwned && !full);
    engine::GameObject* shownChest = (IAPOwned ? megaChest : regularChest).get();
    // Looked up on each redraw, since the chest on show changes once the mega chest is owned.
    currentAnimator =
        shownChest ? shownChest->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (engine::Animator* a = currentAnimator.get())
        if (a->gameObject().activeInHierarchy()) a->SetBool("CoinsFull", full);
    if (FishTankUI* ui = FishTankUI::instance()) ui->UpdateChestUI(currentCoins, maxCoins);
}

void TreasureChest::Update() {
    const int before = currentCoins;
    currentCoins = Available();
    // Only a change in coins redraws here. A change in capacity alone, such as a newly owned mega
    // chest, needs its own call to RefreshArt.
    if (currentCoins != before) {
        RefreshArt();
        if (FishTankUI* ui = FishTankUI::instance()) ui->UpdateChestUI(currentCoins, maxCoins);
    }
}

bool TreasureChest::IsChestFull() {
    Init();
    currentCoins = Available();
    return currentCoins >= maxCoins;
}

void TreasureChest::BeginCollect() {
    if (Available() <= 0) return;
    // Has to be asked before MarkCollectScreenShown, after which the screen counts as shown. The
    // flag then waits for Collect, which adds the tank's preFTUECoins.
    if (!CollectScreenShown()) getFTUEExtraCoins = true;
    QueueCollectPopup();
    MarkCollectScreenShown();
}

void TreasureChest::QueueCollectPopup() {
    PopupMessageBase* window = PopupMessageBase::Window();
    if (!window) return;
    PopupMessageBase::PopupInfo info;
    info.popupId = PopupIDs::DoubleChestCoins;
    // The popup may be answered after this chest is gone, so the callbacks hold a Ref and check it
    // instead of using a bare pointer.
    engine::Ref<TreasureChest> self(this);
    info.confirmCallback = [self] {
        if (TreasureChest* c = self.get()) c->CollectDouble();
    };
    info.cancelCallback = [self] {
        if (TreasureChest* c = self.get()) c->Collect(false);
    };
    window->PopupOrQueue(std::move(info));
}

void TreasureChest::CollectDouble() {
    engine::Log::Info("Collect double");
    engine::Ref<TreasureChest> self(this);
    // Given for both outcomes other than the reward. The coins aren't taken until Collect runs, so
    // the player gets the same choice again.
    auto reopen = [self] {
        if (TreasureChest* c = self.get()) c->QueueCollectPopup();
    };
    ShowVideoAd(
        *this,
        [self] {
            if (TreasureChest* c = self.get()) c->Collect(true);
        },
        reopen, reopen);
}

void TreasureChest::Collect(bool _doubleCoins) {
    FishTank* tank = FishTank::instance();
    const int taken = tank ? tank->GetAvailableCoins(true) : 0;
    const int extra = getFTUEExtraCoins && tank ? tank->preFTUECoins : 0;
    engine::Audio::Play("UI_CoinCollect");
    // Cleared before the empty check, so the extra coins count towards one Collect at most.
    getFTUEExtraCoins = false;
    const int64_t a = (static_cast<int64_t>(taken) + extra) * (_doubleCoins ? 2 : 1);
    if (a <= 0) return;
    const int paid = Payment(taken, extra, _doubleCoins, maxCoins);
    lastPaid = paid;
    if (LastChest* counts = Counts()) {
        ++counts->collections;
        counts->coinsPaid += paid;
    }
    Inventory::Currencies.Add(Inventory::CurrencyTypes::Coins, paid, true);
    engine::PlayerPrefs::Save(); // a reward reaches the disk at once
    if (engine::Animator* anim = currentAnimator.get())
        if (anim->gameObject().activeInHierarchy()) {
            anim->SetTrigger("CollectCoins");
            anim->SetBool("CoinsFull", false);
        }
    // The burst is judged by the amount before the payment cap, doubling included: 600 coins
    // doubled make 1200, which plays the full burst for a capacity of 1000.
    const int amount = static_cast<int>(std::min<int64_t>(a, std::numeric_limits<int32_t>::max()));
    switch (BurstFor(amount, maxCoins, IAPOwned)) {
    case Burst::BelowCapacity:
        lastBurst = regularCollectPFX;
        break;
    case Burst::RegularFull:
        lastBurst = regularCollectFullPFX;
        break;
    case Burst::MegaFull:
        lastBurst = megaChestCollectFullPFX;
        break;
    }
    if (lastBurst) PFXPool::PlayPFX(lastBurst, transform().position(), gameObject().layer);
    // Redrawn after the coins were taken, so the idle effects and the full state follow what is
    // left in the tank.
    RefreshArt();
    if (ITutorial* t = ITutorial::instance()) t->CompleteFTUEScreenIfNecessary();
    // The coins may now pay for the food the select screen's fish is short of.
    if (CharacterSelect* select = CharacterSelect::instance()) select->CheckForInsufficientFood();
}

} // namespace game
