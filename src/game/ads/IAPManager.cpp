/*
 * Reads the shop's product table and grants products, each paid for by watching a rewarded video.
 * BuyProduct marks the shop busy and asks the ADManager bridge for the video; on success
 * HandlePurchase sets the one-time flag, adds currency or draws an egg character, then saves,
 * shows a message and ends the busy state. Start must have read the table before coin packs are
 * granted, since their amounts come from it. One-time products are guarded by PlayerPrefs flags,
 * so a repeat grants nothing.
 */
#include "game/ads/IAPManager.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/ADManager.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IShopGrants.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveKeys.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

namespace {

using engine::PlayerPrefs;
using C = Inventory::CurrencyTypes;

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n\v\f");
    return s.substr(first, last - first + 1);
}

bool ParseQuantity(std::string_view text, int32_t& out) {
    // from_chars does not accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used: "5x" parses as 5 but stops before the end and is refused, as is
    // a number too large for 32 bits.
    return ec == std::errc() && end == text.data() + text.size();
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr cuts at the end of the text, so one shorter than the prefix simply does not match.
    return s.substr(0, prefix.size()) == prefix;
}

void QueueSingleOption(std::string title, std::string message) {
    PopupMessageBase* window = PopupMessageBase::Window();
    if (!window) return;
    PopupMessageBase::PopupInfo info;
    info.title = std::move(title);
    info.message = std::move(message);
    info.confirmButtonText = "Okay!";
    info.popupId = PopupIDs::SingleOption;
    window->PopupOrQueue(std::move(info));
}

// Sets a one-time flag unless it is owned; true when it was set now.
bool TakeOneTimeFlag(std::string_view key) {
    if (IAPManager::OwnsOneTimeFlag(key)) return false;
    PlayerPrefs::SetInt(key, 1);
    return true;
}

} // namespace

bool IAPManager::ParseProductType(std::string_view name, ProductType& out) {
    if (name == "Consumable")
        out = ProductType::Consumable;
    else if (name == "NonConsumable")
        out = ProductType::NonConsumable;
    else if (name == "Subscription")
        out = ProductType::Subscription;
    else
        return false;
    return true;
}

// Adds the rows to out. A wrong column count or a repeated id skips that row, while a bad quantity
// or kind ends the read with false; rows added before that stay in out.
bool IAPManager::ReadProductTable(std::string_view text, Database& out, std::string& error) {
    std::string normalised;
    normalised.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        normalised.push_back(text[i]);
    }
    std::vector<std::string_view> lines;
    // The lines and cells are views into normalised, which must stay unchanged until the loop
    // ends. Only the ids put into out are copied.
    std::string_view rest(normalised);
    while (true) {
        const auto nl = rest.find('\n');
        lines.push_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    // Row 0 is the heading. Row numbers in messages count from there and include blank lines.
    for (size_t row = 1; row < lines.size(); ++row) {
        const std::string_view line = Trim(lines[row]);
        if (line.empty()) continue;
        std::vector<std::string_view> cells;
        std::string_view cellsLeft = line;
        while (true) {
            const auto comma = cellsLeft.find(',');
            // "a, 5 ,Consumable" gives "a", "5" and "Consumable". At least one cell is always
            // added, which makes front() below valid.
            cells.push_back(Trim(cellsLeft.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            cellsLeft.remove_prefix(comma + 1);
        }
        // Comes before the column check, so a row of bare commas is passed over without an error.
        if (cells.front().empty()) continue;
        if (cells.size() != 3) {
            engine::Log::Error("CSV row " + std::to_string(row) +
                               ": Incorrect number of columns (has " +
                               std::to_string(cells.size()) + ", expected 3");
            continue;
        }
        ProductInfo info;
        if (!ParseQuantity(cells[1], info.quantity)) {
            error = "row " + std::to_string(row) + ": the quantity \"" + std::string(cells[1]) +
                    "\" is not a decimal integer";
            return false;
        }
        if (!ParseProductType(cells[2], info.type)) {
            error = "row " + std::to_string(row) + ": the kind \"" + std::string(cells[2]) +
                    "\" is not Consumable, NonConsumable or Subscription";
            return false;
        }
        // The first row with an id wins.
        if (out.find(cells[0]) != out.end()) {
            engine::Log::Error("[IAPCosts] duplicate productID: " + std::string(cells[0]));
            continue;
        }
        out.emplace(std::string(cells[0]), info);
    }
    return true;
}

void IAPManager::Awake() {
    ClaimInstance();
}

void IAPManager::Start() {
    // Reading twice would report each product already stored as a duplicate.
    if (!IsInstance() || tableRead) return;
    tableRead = true;
    std::string error;
    if (!ReadProductTable(costCSV, database, error))
        engine::Log::Error("[IAPCosts] the product table stops at " + error);
}

// What counts is that the key holds an int, not which one: a stored 0 also means owned.
// FlagHoldsOne is the test for the value 1.
bool IAPManager::OwnsOneTimeFlag(std::string_view key) {
    // An int reads back the same whatever default is asked; another type gives the default.
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1);
}

bool IAPManager::FlagHoldsOne(std::string_view key) {
    return PlayerPrefs::GetInt(key, 0) == 1;
}

int32_t IAPManager::GetProductQuantity(std::string_view productId) {
    const IAPManager* shop = instance();
    if (!shop) return 0;
    const auto it = shop->database.find(productId);
    // An unknown id gives 0, so a coin pack absent from the table adds no coins.
    return it == shop->database.end() ? 0 : it->second.quantity;
}

bool IAPManager::IsProductIdentifier(std::string_view id) {
    for (std::string_view known :
         {kRemoveAds, kMegaTin, kMegaChest, kFirstPurchasePackage, kTotalTankUpgrade,
          std::string_view("kelpo2_eggcommon"), std::string_view("kelpo2_eggrare"),
          std::string_view("kelpo2_eggepic"), std::string_view("kelpo2_eggspooky")})
        if (id == known) return true;
    // Any id with the coin prefix passes, whether or not the table lists it.
    return StartsWith(id, kCoinPackPrefix);
}

void IAPManager::BuyProduct(const std::string& productId, TextAction callbackSuccess,
                            TextAction callbackFailed) {
    ADManager* bridge = ADManager::Instance();
    if (!bridge) return;
    // Set before the request, because a reply during ShowVideo would clear it, and setting it
    // afterwards would leave the shop busy.
    if (IAPManager* shop = instance()) shop->isBusy = true;
    // The reply can come much later, so the id is captured by value and the shop is looked up
    // again then.
    bridge->ShowVideo(
        [productId, success = std::move(callbackSuccess)] {
            // The grant comes first, so the caller's success action already sees the new flags and
            // balances.
            HandlePurchase(productId);
            if (success) success("");
        },
        [fail = std::move(callbackFailed)] {
            if (IAPManager* shop = instance()) shop->isBusy = false;
            if (fail) fail("");
        },
        false);
}

// Works without a shop instance: only the busy state and the coin pack amounts need one.
void IAPManager::HandlePurchase(const std::string& purchaseID) {
    engine::Log::Info("Handle purchase function start: " + purchaseID);
    const bool egg = StartsWith(purchaseID, kEggPrefix);
    bool granted = false;
    if (purchaseID == kRemoveAds) {
        // When the flag is already owned, granted stays false and no message appears.
        if (TakeOneTimeFlag(SaveKeys::NoAds)) {
            PlayerPrefs::RequestSave();
            granted = true;
        }
    } else if (purchaseID == kMegaTin) {
        // The flag is stored before the tank is told, so an update that reads it sees the
        // purchase.
        if (TakeOneTimeFlag(SaveKeys::MegaTinPurchased)) {
            PlayerPrefs::RequestSave();
            if (IShopTank* tank = IShopTank::instance()) tank->UpdateMaxFishFood();
            granted = true;
        }
    } else if (purchaseID == kMegaChest) {
        if (TakeOneTimeFlag(SaveKeys::MegaChestPurchased)) {
            PlayerPrefs::RequestSave();
            if (IShopTank* tank = IShopTank::instance()) tank->UpdateActiveChest();
            granted = true;
        }
    } else if (purchaseID == kFirstPurchasePackage) {
        if (!OwnsOneTimeFlag(SaveKeys::FPPPurchased)) {
            if (IShopCharacters* characters = IShopCharacters::instance())
                characters->AddUnlockedCharacter(std::string(kStarterCharacter),
                                                 kStarterCharacterRarity);
            // The package includes ad removal, so buying that product later finds its flag owned
            // and grants nothing.
            PlayerPrefs::SetInt(SaveKeys::NoAds, 1);
            // Must come before RefreshButtonState below, which hides the offer button because this
            // flag is owned.
            PlayerPrefs::SetInt(SaveKeys::FPPPurchased, 1);
            Inventory::Currencies.Add(C::Coins, kStarterCoins, true);
            Inventory::Currencies.Add(C::FishFood, kStarterFishFood, true);
            if (FirstPurchasePackage* fpp = FirstPurchasePackage::instance())
                fpp->RefreshButtonState();
            granted = true;
        }
    } else if (purchaseID == "kelpo2_eggcommon") {
        PurchaseEgg(0), granted = true;
    } else if (purchaseID == "kelpo2_eggrare") {
        PurchaseEgg(1), granted = true;
    } else if (purchaseID == "kelpo2_eggepic") {
        PurchaseEgg(2), granted = true;
    } else if (purchaseID == "kelpo2_eggspooky") {
        PurchaseEgg(3), granted = true;
    } else if (purchaseID == kTotalTankUpgrade) {
        // Recognised; nothing to grant.
    } else {
        engine::Log::Warning("Purchase ID: " + purchaseID + " not found");
    }
    // Matched by prefix and not by a fixed id, so new pack sizes need only a table row.
    if (StartsWith(purchaseID, kCoinPackPrefix)) {
        Inventory::Currencies.Add(C::Coins, GetProductQuantity(purchaseID), true);
        if (IShopCharacters* characters = IShopCharacters::instance())
            characters->CheckForInsufficientFood();
        granted = true;
    }
    // Every grant reaches the disk with this frame's commit: a kill right after a video keeps
    // what it paid.
    if (granted) PlayerPrefs::RequestSave();
    // Eggs are left out because PurchaseEgg gives its own feedback, either the unlock screen or an
    // error popup.
    if (granted && !egg) {
        // A grant within the first kRestoreFrames frames is announced as restored, any later one
        // as bought.
        if (engine::Time::frameCount() > kRestoreFrames)
            QueueSingleOption("Purchase Successful", "Purchase Was Successful");
        else
            QueueSingleOption("Purchase Restored", "Purchase Was Restored Succesfully");
        engine::Log::Info(purchaseID + " purchased succesfully");
    }
    // Reached for unknown and already owned ids too, so each finished purchase releases the shop.
    if (IAPManager* shop = instance()) shop->isBusy = false;
}

void IAPManager::PurchaseEgg(int rarity) {
    IShopCharacters* characters = IShopCharacters::instance();
    int drawn = rarity;
    const std::string name = characters ? characters->GetRandomCharacterToUnlock(drawn) : "";
    // Also covers a missing character service, so characters is not null below this check.
    if (name.empty()) {
        QueueSingleOption("Unkown error.", "An unknown error occured");
        engine::Audio::Play("UI_Fail");
        return;
    }
    // Called before the panels switch, so what it prepares is in place when the UnlockFish screen
    // opens.
    characters->PopulateUnlockedCharacter(name);
    if (PanelManager* panels = PanelManager::Instance()) {
        panels->DisableScreen(PanelID::MainNav);
        panels->SwitchToScreen(PanelID::Shop, PanelID::UnlockFish);
    }
    // Outside the panel check: the character is unlocked even when there is no panel manager to
    // show it.
    characters->AddUnlockedCharacter(name, drawn);
    engine::Audio::Play("UI_Purchase");
    engine::Audio::Play("UI_EggHatch");
}

} // namespace game
