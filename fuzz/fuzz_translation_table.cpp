// The translation table: the start-up check answers with the row count or one error line, and
// whatever it accepts the localisation manager reads to the same rows.
#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "content/TranslationTable.h"
#include "game/localisation/LocManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    std::string error;
    auto rows = content::ParseTranslationTable(text, "Loc_Menu.tsv", error);
    fuzzsupport::Check(rows.has_value(), error);
    std::vector<game::LocManager::LanguageStrings> read;
    std::string locError;
    const bool locOk =
        game::LocManager::ParseTable(game::LocManager::Categories::Menu, text, read, locError);
    if (rows && (!locOk || read.size() != *rows)) std::abort();
    return 0;
}
