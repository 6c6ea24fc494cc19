#pragma once
// The shop's products. Every offer is paid for by one rewarded video: BuyProduct asks the
// bridge for it and, when the host reports it completed, HandlePurchase grants the product.
// The product table (the coin packs' quantities) is a designer text asset read at the shop's
// start.
//
// Product table text: lines (CR LF counts as LF); the first is a header; each later line is
// trimmed and skipped when empty; cells are split at commas and trimmed; a line whose first
// cell is empty is skipped. A kept line has three cells: identifier, quantity (decimal
// integer), kind ("Consumable", "NonConsumable" or "Subscription").
//
// One-time flags ("NoAds", "MegaTinPurchased", "MegaChestPurchased", "FPP_Purchased") count
// as owned when the key holds an int. A value of another type (a damaged store) counts as
// absent: the grant goes ahead and writes the int, so the same product is never granted
// twice in a run.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"

namespace game {

class IAPManager : public engine::Component, public engine::SceneSingleton<IAPManager> {
public:
    enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
    struct ProductInfo {
        int32_t quantity = 0;
        ProductType type = ProductType::Consumable;
    };
    using Database = std::map<std::string, ProductInfo, std::less<>>;
    // A text action: called with "" when the video's outcome is known.
    using TextAction = std::function<void(const std::string&)>;

    static constexpr std::string_view kRemoveAds = "kelpo2_removeads";
    static constexpr std::string_view kMegaTin = "kelpo2_megatin";
    static constexpr std::string_view kMegaChest = "kelpo2_megachest";
    static constexpr std::string_view kFirstPurchasePackage = "kelpo2_fpp";
    static constexpr std::string_view kTotalTankUpgrade = "kelpo2_totaltankupgrade";
    static constexpr std::string_view kEggPrefix = "kelpo2_egg";
    static constexpr std::string_view kCoinPackPrefix = "kelpo2_coinpack";
    // The starter package's character and amounts.
    static constexpr std::string_view kStarterCharacter = "Dragon";
    static constexpr int kStarterCharacterRarity = 1; // Rare
    static constexpr int32_t kStarterCoins = 500;
    static constexpr int32_t kStarterFishFood = 100;
    // Grants within this many frames of the start are replays of earlier purchases.
    static constexpr int kRestoreFrames = 30;

    // ---- designer fields ----
    std::string costCSV;

    // ---- run-time state ----
    Database database;
    bool tableRead = false;
    bool isBusy = false; // set while a bought video is outstanding

    // Reads the product table text into `out` (rows already there stay and win). Row faults
    // are logged and skipped; a quantity that is not a decimal integer or an unknown kind
    // stops the reading: false, with `error` naming the row.
    static bool ReadProductTable(std::string_view text, Database& out, std::string& error);
    static bool ParseProductType(std::string_view name, ProductType& out);

    static void BuyProduct(const std::string& productId, TextAction callbackSuccess,
                           TextAction callbackFailed);
    static void HandlePurchase(const std::string& purchaseID);
    // Rarity as Egg::Rarity numbers it.
    static void PurchaseEgg(int rarity);
    static int32_t GetProductQuantity(std::string_view productId);
    // An identifier HandlePurchase grants something for (or knows, as the tank upgrade).
    static bool IsProductIdentifier(std::string_view productId);

    // The one-time flag is owned (see above).
    static bool OwnsOneTimeFlag(std::string_view key);
    // The stored value is an int equal to 1 (how the tank reads its two flags).
    static bool FlagHoldsOne(std::string_view key);

    void Awake() override;
    void Start() override;
};

} // namespace game
