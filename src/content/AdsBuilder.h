#pragma once
// The advertising bridge and the shop's product table: assets/ads.json and the table it names.
//
// Shape of ads.json:
// {
//   "videoTimeout": seconds,        a rewarded video with no reply after this much real time
//                                   counts as failed (> 0; 60 by default)
//   "numRoundsToShowFPP": n,        the stored round count at which the starter offer starts
//                                   (0..1000000)
//   "productTable": file name       the product table (CSV) in the assets folder
// }
// The product table: a header line, then "identifier, quantity, kind" a line (kind one of
// Consumable, NonConsumable, Subscription). A quantity that is not a whole number, a
// negative one or an unknown kind is an error here; rows of the wrong width and repeated
// identifiers are the game's to log and skip.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace content {

inline constexpr std::string_view kAdsFile = "ads.json";

struct AdsData {
    float videoTimeout = 60.0f;
    int numRoundsToShowFPP = 3;
    std::string productTableFile;
    std::string productTable; // the table's text
};

std::optional<AdsData> ParseAds(std::string_view text, std::string& error,
                                const std::string& fileName = std::string(kAdsFile));
// Checks a product table's text; false with `error` naming the file and the row.
bool CheckProductTable(std::string_view text, const std::string& fileName, std::string& error);
// Reads ads.json and its product table.
std::optional<AdsData> LoadAds(std::string& error);

// The object named "ADManager" with the bridge and the ad service, and the shop's manager
// with its product table.
void BuildAds(engine::Scene& scene, const AdsData& data);

} // namespace content
