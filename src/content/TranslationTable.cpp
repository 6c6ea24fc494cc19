/*
 * Checks the text of the translation table line by line against limits on size, rows, columns and
 * cells, and stops at the first breach with a message that says where it is. CheckTranslationTable
 * picks the file and loads it; ParseTranslationTable does the checking on plain text and returns
 * only the number of rows, not their content. The column count and the two required columns come
 * from LocManager's language list, so a change there changes the accepted format.
 */
#include "content/TranslationTable.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/Resources.h"
#include "game/localisation/LocManager.h"

namespace content {

namespace {

using game::LocManager;

constexpr size_t kColumns = static_cast<size_t>(LocManager::kLanguageCount);
constexpr size_t kEnglish = static_cast<size_t>(LocManager::Languages::English);
constexpr size_t kChinese = static_cast<size_t>(LocManager::Languages::Chinese);

// True for an empty line too. The cast matters: bytes of UTF-8 text above 127 can be negative as
// char, and isspace is undefined for those.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::optional<size_t> ParseTranslationTable(std::string_view text, const std::string& fileName,
                                            std::string& error) {
    auto fail = [&](size_t line, const std::string& what) {
        error = fileName + ": " + (line ? "line " + std::to_string(line) + ": " : "") + what;
        return std::nullopt;
    };
    // Checked before the scan, so oversized text is refused without being walked. The shift turns
    // bytes into MiB: 1048576 >> 20 is 1.
    if (text.size() > kMaxTableBytes)
        return fail(0, "expected at most " + std::to_string(kMaxTableBytes >> 20) +
                           " MiB of text, has " + std::to_string(text.size()) + " bytes");
    size_t rows = 0;
    size_t lineNo = 0;
    // The "<=" lets a last line without a line end, and an empty text, through once; the breaks at
    // end == text.size() finish the loop. For "a\n" the second pass sees an empty line at offset 2
    // and stops. An empty text gives 0 rows, which is a valid result.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before blank lines are skipped, so the number matches what a text editor shows.
        ++lineNo;
        start = end + 1;
        // A single space goes on to the column check and fails there with 1 column. A line of tabs
        // alone counts as blank, even with the right number of them.
        if (line != " " && IsBlank(line)) {
            if (end == text.size()) break;
            continue;
        }
        if (++rows > kMaxTableRows)
            return fail(lineNo, "expected at most " + std::to_string(kMaxTableRows) + " rows");
        const size_t columns = static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
        if (columns != kColumns)
            return fail(lineNo, "expected " + std::to_string(kColumns) +
                                    " tab-separated columns, has " + std::to_string(columns));
        size_t cellStart = 0;
        for (size_t cell = 0; cell < kColumns; ++cell) {
            // The last cell has no tab after it: find gives npos, and min cuts that to the end of
            // the line.
            const size_t tab = std::min(line.find('\t', cellStart), line.size());
            const std::string_view value = line.substr(cellStart, tab - cellStart);
            if (value.size() > kMaxCellBytes)
                return fail(lineNo, "expected cells of at most " + std::to_string(kMaxCellBytes) +
                                        " bytes, column " + std::to_string(cell + 1) + " has " +
                                        std::to_string(value.size()));
            // Spaces alone do not fill a cell. Cells of the other languages may stay blank.
            if ((cell == kEnglish || cell == kChinese) && IsBlank(value))
                return fail(lineNo, std::string("expected the ") +
                                        (cell == kEnglish ? "English key (column "
                                                          : "Chinese text (column ") +
                                        std::to_string(cell + 1) + ") filled");
            cellStart = tab + 1;
        }
        if (end == text.size()) break;
    }
    return rows;
}

// The first name that exists decides the result, even if a later one would pass. A file that
// exists but cannot be loaded ends the search and gets the general message below.
bool CheckTranslationTable(std::string& error) {
    const std::string name = LocManager::ResourceName(LocManager::Categories::Menu);
    // The manager takes the name as given or with a table extension; check the file it takes.
    for (const char* ext : {"", ".tsv", ".txt"}) {
        const std::string file = name + ext;
        if (!engine::Resources::Exists(file)) continue;
        auto text = engine::Resources::LoadText(file);
        if (!text) break;
        return ParseTranslationTable(*text, file, error).has_value();
    }
    error =
        name + ".tsv: cannot be read from the assets folder '" + engine::Resources::Root() + "'";
    return false;
}

} // namespace content
