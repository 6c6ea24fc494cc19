/*
 * Turns ads.json and the product table it names into the scene's advertising and shop objects.
 * LoadAds parses the settings, loads the table they point to, checks it, and returns either
 * complete data or an error; ParseAds alone leaves productTable empty. BuildAds comes last, after
 * the screens exist, because it also sets values on offer components already in the scene.
 */
#include "content/AdsBuilder.h"

#include <vector>

#include "content/DataReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/JsonReader.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdManager.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IAPManager.h"

namespace content {

using engine::Json;
using engine::JsonReader;

std::optional<AdsData> ParseAds(std::string_view text, std::string& error,
                                const std::string& fileName) {
    JsonReader r(fileName);
    const Json root = ParseDesignerJson(r, text);
    AdsData out;
    // Ok() comes first so that text which failed to parse is not also examined as an object.
    if (r.Ok() && r.ExpectObject(root, "")) {
        out.videoTimeout = RequirePositive(r, root, "videoTimeout", "", 60.0f);
        out.numRoundsToShowFPP = r.RequireInt(root, "numRoundsToShowFPP", "", 3);
        if (out.numRoundsToShowFPP < 0 || out.numRoundsToShowFPP > 1000000)
            r.Error("numRoundsToShowFPP", "expected a round count from 0 to 1000000");
        out.productTableFile = r.RequireString(root, "productTable", "");
        // Tested only while no error stands, so a missing key is not reported again as an empty
        // name.
        if (r.Ok() && out.productTableFile.empty())
            r.Error("productTable", "expected the name of the product table's file");
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

// Runs the game's own table reader, so a table it cannot read is refused at load, then checks the
// quantities: 0 passes, -1 is refused with the row's identifier.
bool CheckProductTable(std::string_view text, const std::string& fileName, std::string& error) {
    game::IAPManager::Database db;
    std::string why;
    bool ok = false;
    {
        // Row faults are the game's to log when the shop reads the table.
        engine::LogCapture quiet;
        ok = game::IAPManager::ReadProductTable(text, db, why);
    }
    if (!ok) {
        error = fileName + ": " + why;
        return false;
    }
    for (const auto& [id, info] : db) {
        if (info.quantity < 0) {
            error = fileName + ": " + id + ": expected a quantity of 0 or more, not " +
                    std::to_string(info.quantity);
            return false;
        }
    }
    return true;
}

std::optional<AdsData> LoadAds(std::string& error) {
    auto text = LoadDesignerText(kAdsFile, error);
    if (!text) return std::nullopt;
    auto data = ParseAds(*text, error);
    if (!data) return std::nullopt;
    // The table's name is known only once ads.json has been parsed.
    auto table = LoadDesignerText(data->productTableFile, error);
    if (!table) return std::nullopt;
    if (!CheckProductTable(*table, data->productTableFile, error)) return std::nullopt;
    // Moved only after the check, which reads the same text.
    data->productTable = std::move(*table);
    return data;
}

void BuildAds(engine::Scene& scene, const AdsData& data) {
    engine::GameObject* go = scene.CreateGameObject(std::string(game::ADManager::kObjectName));
    go->AddComponent<game::ADManager>()->videoTimeout = data.videoTimeout;
    go->AddComponent<game::AdManager>();
    scene.CreateGameObject("IAPManager")->AddComponent<game::IAPManager>()->costCSV =
        data.productTable;
    // The starter-package button was built with the screens.
    std::vector<game::FirstPurchasePackage*> offers;
    // Run before the screens are built, this would find no offers, and they would keep their own
    // round count.
    scene.FindObjectsOfType(offers, true);
    for (game::FirstPurchasePackage* fpp : offers)
        fpp->numRoundsToShowFPP = data.numRoundsToShowFPP;
}

} // namespace content
