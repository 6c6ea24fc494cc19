// The shop's product table (CSV): the start-up check accepts it or gives one error line, and
// a table it accepts the shop reads without stopping, to quantities of 0 or more.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/AdsBuilder.h"
#include "game/ads/IAPManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    std::string error;
    const bool ok = content::CheckProductTable(text, "IAPCosts.csv", error);
    fuzzsupport::Check(ok, error);
    game::IAPManager::Database db;
    std::string why;
    const bool read = game::IAPManager::ReadProductTable(text, db, why);
    if (ok && !read) std::abort();
    if (ok)
        for (const auto& [id, info] : db)
            if (id.empty() || info.quantity < 0) std::abort();
    return 0;
}
