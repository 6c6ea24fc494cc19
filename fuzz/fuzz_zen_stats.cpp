// A tank fish's stored record (<name>_ZenStats): any text reads as a record or the documented
// default, never a crash; a record read writes back as text that reads the same.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "engine/storage/DateTime.h"
#include "game/economy/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    const auto now = engine::DateTime::Parse("2026-12-25 12:00:00");
    if (!now) std::abort();
    game::SaveData loaded = game::SaveData::LoadOrDefault(text, *now);
    if (!loaded.LastCollectTime()) std::abort(); // the default and a repaired record have a date
    if (auto rec = game::SaveData::FromJson(text)) {
        auto again = game::SaveData::FromJson(rec->ToJson());
        if (!again || !(*again == *rec)) std::abort();
    }
    return 0;
}
