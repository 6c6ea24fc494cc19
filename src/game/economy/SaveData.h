#pragma once
// A tank fish's stored state (under character name + "_ZenStats"), kept as compact JSON with
// the members in this order: {"level":1,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"}.
// The stored text is untrusted: it may be missing, cut short or edited by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DateTime.h"

namespace game {

struct SaveData {
    int32_t level = 1;
    int32_t fishFoodUsed = 0;
    // Date-time text of the last coin collection, "YYYY-MM-DD HH:MM:SS".
    std::string lastCollectTime;

    std::string ToJson() const;
    // The record, or nullopt when the text is not one: not JSON, not an object, or a member
    // missing or of the wrong kind ("level" and "fishFoodUsed" whole 32-bit numbers,
    // "lastCollectTime" a string). Members of other names are ignored.
    static std::optional<SaveData> FromJson(std::string_view text);

    // The documented default of a tank fish without a record: level 1, no food, last
    // collection now.
    static SaveData Default(const engine::DateTime& now);
    // Reads stored text. An unreadable record gives Default(now) with a warning; a readable
    // record whose date text does not parse keeps its level and food, takes now as its last
    // collection and warns. Empty text (no record yet) gives the default silently.
    static SaveData LoadOrDefault(std::string_view text, const engine::DateTime& now);

    // lastCollectTime parsed, or nullopt when it is not a date-time.
    std::optional<engine::DateTime> LastCollectTime() const;

    bool operator==(const SaveData&) const = default;
};

} // namespace game
