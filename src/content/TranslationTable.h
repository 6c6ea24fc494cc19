#pragma once
// The translation table, assets/Localisation/Loc_Menu.tsv, checked at start like the JSON
// files (the localisation manager reads it again when the scene is built):
//
//   one row a line, 13 cells separated by tabs, in the order of LocManager::Languages (English
//   first, as the key); lines that are empty or only spaces and tabs are spacing, but a line
//   of one space is a (broken) row; "\r\n" line ends are read as "\n".
//   Every row has its English key and its Chinese cell filled (the game shows the Chinese one
//   whatever the language); a cell is at most 1024 bytes; the table holds at most 4096 rows and
//   1 MiB of text.
//
// A table that breaks any of that refuses the start, naming the file, the line (from 1) and,
// for a wrong row, how many columns it has.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::size_t kMaxTableBytes = 1u << 20;
inline constexpr std::size_t kMaxTableRows = 4096;
inline constexpr std::size_t kMaxCellBytes = 1024;

// The rows of a table's text, or nothing with a one-line `error` ("<fileName>: line L: ...").
std::optional<std::size_t> ParseTranslationTable(std::string_view text, const std::string& fileName,
                                                 std::string& error);
// Finds and checks the menu table in the assets folder.
bool CheckTranslationTable(std::string& error);

} // namespace content
