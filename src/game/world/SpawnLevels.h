#pragma once
// Which fish levels a kit's enemy spawners may place: one bit per level, bit i for level i.
// The member names are designer data (kit records name them), so they stay letter for letter.
#include <cstdint>

namespace game {

enum class SpawnLevels : uint32_t {
    None = 0,
    ZERO = 1u << 0,
    ONE = 1u << 1,
    TWO = 1u << 2,
    THREE = 1u << 3,
    FOUR = 1u << 4,
    FIVE = 1u << 5,
    SIX = 1u << 6,
    SEVEN = 1u << 7,
    EIGHT = 1u << 8,
    NINE = 1u << 9,
    TEN = 1u << 10,
    ELEVEN = 1u << 11,
    TWLEVE = 1u << 12,
    THIRTEEN = 1u << 13,
    FOURTEEN = 1u << 14,
    FIFTEEN = 1u << 15,
    SIXTEEN = 1u << 16,
    SEVENTEEN = 1u << 17,
};

constexpr SpawnLevels operator|(SpawnLevels a, SpawnLevels b) {
    return static_cast<SpawnLevels>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr SpawnLevels operator&(SpawnLevels a, SpawnLevels b) {
    return static_cast<SpawnLevels>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr SpawnLevels& operator|=(SpawnLevels& a, SpawnLevels b) {
    return a = a | b;
}

// The flag of one level (0 to 17); None outside that range.
constexpr SpawnLevels SpawnLevelFlag(int level) {
    return level >= 0 && level < 18 ? static_cast<SpawnLevels>(1u << level) : SpawnLevels::None;
}
constexpr bool HasSpawnLevel(SpawnLevels set, int level) {
    return level >= 0 && level < 18 && (static_cast<uint32_t>(set) >> level & 1u) != 0;
}

} // namespace game
