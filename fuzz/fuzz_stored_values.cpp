// Stored values are untrusted: any text in a date key or a JSON record reads as a value or as
// nothing, never a crash; the tank's record keeps what it can read.
#include <string>
#include <string_view>

#include "FuzzMain.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/Json.h"
#include "game/tank/FishTank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto dt = engine::DateTime::Parse(text)) {
        // Whatever parses must write back as the same moment.
        auto again = engine::DateTime::Parse(dt->ToString());
        if (!again || !(*again == *dt)) std::abort();
    }
    std::string error;
    if (auto j = engine::Json::Parse(text, &error)) {
        // A parsed record dumps to text that parses to the same value.
        auto back = engine::Json::Parse(j->Dump());
        if (!back || !(*back == *j)) std::abort();
    }
    // The tank record reads what it can; what it writes back reads as the same record.
    game::TankRecord tank = game::TankRecord::Parse(text);
    game::TankRecord again = game::TankRecord::Parse(tank.Serialize());
    if (again.tankLevel != tank.tankLevel || again.eggs.size() != tank.eggs.size() ||
        !again.warnings.empty())
        std::abort();
    return 0;
}
