#pragma once
// The kit file assets/kits.json: for each evolution stage a default kit and the ordinary kits
// the grid draws from. All kits share one rectangle; a stage may scale its kits.
//
// {
//   "rect": [x, y, w, h],
//   "stages": [{"scale": s, "default": kit, "kits": [kit, ...] (at most 64)}, ...]
//             index = stage, at most 16 stages
// }
// kit = {"name": text, "levels": {"ZERO": [percent, radius], "ONE": ..., ..., "SEVENTEEN": ...},
//        "items": [item, ...] (at most 256)}
// item = {"type": "prop", "prop": name, "at": [x, y], "rotation": d, "scale": s,
//         "spin": degrees per second, "move": {"direction": [x, y], "curve": curve}}
//      | {"type": "spawner", "at": [x, y]}                 an enemy spawner marker
//      | {"type": "goldFish" | "coin" | "mine", "at": [x, y], "chance": percent}
//      | {"type": "current", "at": [x, y], "size": [w, h], "kind": ForceType member,
//         "amount": n, "direction": [x, y]}
// Level names are the SpawnLevels members (ZERO ... TWLEVE ... SEVENTEEN).
// Every file also keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in
// any one array or object); a value past a bound refuses the file, naming the place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/EnemyData.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/player/ForceModifier.h"
#include "game/world/SpawnPercentages.h"

namespace content {

inline constexpr int kMaxStages = 16;
inline constexpr int kMaxKitsPerStage = 64;
inline constexpr int kMaxKitItems = 256;

enum class KitItemType { Prop, Spawner, GoldFish, Coin, Mine, Current };

struct KitItem {
    KitItemType type = KitItemType::Prop;
    engine::Vec2 at{};
    const PropDesc* prop = nullptr;
    float rotation = 0, scale = 1, spin = 0;
    bool moves = false;
    engine::Vec2 moveDirection{0, 1};
    engine::Curve moveCurve;
    float chance = 100;
    engine::Vec2 size{4, 4};
    game::ForceType force = game::ForceType::DirectionalConstant;
    float amount = 1;
    engine::Vec2 direction{1, 0};
};

struct KitDesc {
    std::string name;
    game::SpawnPercentages percentages;
    std::vector<KitItem> items;
};

struct StageKits {
    float scale = 1;
    KitDesc defaultKit;
    std::vector<KitDesc> kits;
};

struct KitData {
    engine::Rect rect{-20, -20, 40, 40};
    std::vector<StageKits> stages;
};

constexpr int kMinKitsPerStage = 4;

// `creatures` must outlive the result: items point at its props.
std::optional<KitData> ParseKits(std::string_view text, const CreatureData& creatures,
                                 std::string& error, const std::string& fileName = "kits.json");

} // namespace content
