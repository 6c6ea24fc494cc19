/*
 * Brings the inventory amounts into memory at start-up and seeds a store whose version number does
 * not match. Control runs from Load through the version check, which may write first-time data, to
 * a final inventory load that reads the store again. The amounts in memory are replaced by that
 * load, so seeded values must have been saved before it.
 */
#include "game/economy/MetaSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"

namespace game {
namespace {
// The first egg-experience threshold: the egg cost curve at 0, truncated toward zero.
int32_t FirstEggThreshold() {
    const GlobalSettings* settings = SettingsContainer::Get();
    if (!settings) {
        engine::Log::Warning("No tuning record loaded; the first egg threshold starts at 0");
        return 0;
    }
    float v = settings->eggExpCostCurve.Evaluate(0.0f);
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it.
    if (!std::isfinite(v)) {
        engine::Log::Warning(
            "Egg cost curve gives no number at 0; the first egg threshold starts at 0");
        return 0;
    }
    // Designer data may hold anything; keep the conversion defined.
    constexpr float lo = static_cast<float>(std::numeric_limits<int32_t>::min());
    // INT32_MAX has no exact float and would round up to 2^31, letting that value through to the
    // cast. With this limit 3e9 gives 2147483647, while 12.9 passes both tests and becomes 12.
    constexpr float hi = 2147483520.0f; // the largest float below 2^31
    if (v < lo) return std::numeric_limits<int32_t>::min();
    if (v > hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
} // namespace

void MetaSystem::Load() {
    CheckSaveVersion();
    Inventory::Load();
    Save(false);
}

void MetaSystem::CheckSaveVersion() {
    if (engine::PlayerPrefs::GetInt(SaveVersionKey, 0) != SaveVersion) {
        SetSaveVersion();
        InitFTUEData();
        SetFirstTimeValues();
    }
}

void MetaSystem::SetSaveVersion() {
    engine::PlayerPrefs::SetInt(SaveVersionKey, SaveVersion);
}

void MetaSystem::InitFTUEData() {
    // Save writes every member, so the stored amounts are read first; otherwise their keys would
    // be overwritten with whatever memory holds.
    Inventory::Load();
    SetFirstTimeValues();
    Save(false);
}

void MetaSystem::Save(bool /*forceSave*/) {
    Inventory::Save();
    engine::PlayerPrefs::Save();
}

void MetaSystem::Reset() {
    SetSaveVersion();
    InitFTUEData();
    SetFirstTimeValues();
}

void MetaSystem::SetFirstTimeValues() {
    Inventory::Currencies.Set(Inventory::CurrencyTypes::Coins, 0);
    Inventory::Currencies.Set(Inventory::CurrencyTypes::EggEXP_Max, FirstEggThreshold());
}

} // namespace game
