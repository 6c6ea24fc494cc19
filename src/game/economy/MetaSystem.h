#pragma once
// Save-format versioning and the start-up load of the inventory. A store written by another
// format version (or none: a first launch) gets the first-time values for coins and the first
// egg threshold; every other key keeps its value.
#include <cstdint>
#include <string_view>

#include "game/economy/SaveKeys.h"

namespace game {

class MetaSystem {
public:
    MetaSystem() = delete;

    static constexpr std::string_view SaveVersionKey = SaveKeys::SaveVersion;
    // The current save format, a date written as a number.
    static constexpr int32_t SaveVersion = 20170519;

    // Version check, then the inventory is loaded, saved back and committed. Run once at
    // game start.
    static void Load();
    // On any stored version other than the current one (0 when absent): write the version,
    // then the first-time data, then the first-time values once more.
    static void CheckSaveVersion();
    // Writes the current version straight into the store (not buffered, not committed).
    static void SetSaveVersion();
    // Inventory load, first-time values, save and commit.
    static void InitFTUEData();
    // Inventory save, then commit. The flag changes nothing.
    static void Save(bool forceSave = false);
    // Back to the first-time inventory values without touching other keys.
    static void Reset();

private:
    // Coins 0 and EggEXP_Max the egg cost curve at 0 (truncated), both unsaved.
    static void SetFirstTimeValues();
};

} // namespace game
