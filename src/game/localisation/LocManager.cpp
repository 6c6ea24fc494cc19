/*
 * Loads tab-separated tables into AllText, holds the current language and answers lookups by
 * English phrase. The plain lookup scans the rows directly and falls back to the phrase itself.
 * The detailed one goes through a lower-cased cache, reports a miss and also yields a font flag
 * and size factor; SetText builds on it. The cache holds pointers into AllText, so LoadAll resets
 * both together. Changing the language refreshes the interface through LocNotifier, while storing
 * the choice is a separate call.
 */
#include "game/localisation/LocManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocNotifier.h"
#include "game/localisation/TextFont.h"
#include "game/util/TideUtils.h"

namespace game {
namespace {

constexpr std::string_view kCategoryNames[] = {"Menu"};
// Indexed by the language's value, so a new language needs its entry at the same position here as
// in Languages.
constexpr std::string_view kLanguageNames[] = {
    "English",
    "French",
    "Italian",
    "German",
    "Spanish",
    "Japanese",
    "Chinese_Traditional",
    "Chinese",
    "Korean",
    "Russia",
    "Thai",
    "Arabic",
    "Brazilian_Portuguese",
};
// The cell every lookup hands out.
constexpr size_t kShownColumn = static_cast<size_t>(LocManager::Languages::Chinese);

char Lower(char c) {
    // The cast matters for bytes above 127, as in UTF-8 text: a negative char is outside the range
    // std::tolower accepts.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void LowerInto(std::string& out, std::string_view s) {
    out.assign(s.begin(), s.end());
    for (char& c : out)
        c = Lower(c);
}

// True for an empty line too, and for one made only of tabs, so a row whose cells are all empty
// counts as spacing.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// The file behind a table resource: the name as given, or with the table's extension.
std::optional<std::string> FindTableResource(const std::string& name) {
    // The order sets precedence: the bare name wins over ".tsv", and ".tsv" over ".txt".
    for (const char* ext : {"", ".tsv", ".txt"}) {
        std::string candidate = name + ext;
        if (engine::Resources::Exists(candidate)) return candidate;
    }
    return std::nullopt;
}

bool ValidLanguage(int v) {
    return v >= 0 && v < LocManager::kLanguageCount;
}

} // namespace

const std::string& LocManager::LanguageStrings::Get(Languages /*language*/) const {
    return Strings[kShownColumn];
}

std::string_view LocManager::CategoryName(Categories c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < kCategoryCount ? kCategoryNames[i] : "?";
}

std::string_view LocManager::LanguageName(Languages l) {
    const int i = static_cast<int>(l);
    return ValidLanguage(i) ? kLanguageNames[i] : "?";
}

std::string LocManager::ResourceName(Categories c) {
    std::string name(CSVFolderPath);
    name.append("Loc_").append(CategoryName(c));
    return name;
}

bool LocManager::ParseTable(Categories category, std::string_view content,
                            std::vector<LanguageStrings>& rows, std::string& error) {
    std::string text(content);
    // Line ends are unified first; otherwise a carriage return would stay at the end of each row's
    // last cell.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "\n");

    rows.clear();
    size_t lineIndex = 0;
    size_t start = 0;
    // The test is <= so that empty content, or the empty piece after a final line break, still
    // makes one pass; it is blank and adds no row.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // A single space is a (broken) row; any other blank line is spacing.
        if (line == " " || !IsBlank(line)) {
            LanguageStrings row;
            size_t cells = 0;
            size_t cellStart = 0;
            while (true) {
                size_t tab = line.find('\t', cellStart);
                const size_t cellEnd = tab == std::string_view::npos ? line.size() : tab;
                // Cells beyond the thirteenth are counted but not stored, which keeps the write
                // inside the array and lets the error give the true count.
                if (cells < static_cast<size_t>(kLanguageCount))
                    row.Strings[cells].assign(line.substr(cellStart, cellEnd - cellStart));
                ++cells;
                // The last cell ends at the line's end, not at a tab, so 12 tabs make 13 cells and
                // a trailing tab adds an empty one.
                if (tab == std::string_view::npos) break;
                cellStart = tab + 1;
            }
            if (cells != static_cast<size_t>(kLanguageCount)) {
                error = "Error parsing '" + std::string(CategoryName(category)) + ".csv' line " +
                        std::to_string(lineIndex) + ": Incorrect number of columns (has " +
                        std::to_string(cells) + ", expected " + std::to_string(kLanguageCount) +
                        "\n" + std::string(line);
                // One bad row rejects the whole table: rows read before it are dropped too.
                rows.clear();
                return false;
            }
            rows.push_back(std::move(row));
        }
        ++lineIndex;
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

void LocManager::LoadAll() {
    AllText.clear();
    // The cached pointers refer to rows in AllText, so they must go whenever those rows do; the
    // next detailed lookup rebuilds them.
    categoriesTextCached.clear();
    lowerCaseTextCache.clear();
    m_cacheBuilt = false;
    for (int c = 0; c < kCategoryCount; ++c) {
        const auto category = static_cast<Categories>(c);
        const std::string name = ResourceName(category);
        const std::optional<std::string> file = FindTableResource(name);
        std::optional<std::string> content;
        if (file) content = engine::Resources::LoadText(*file);
        if (!content) {
            engine::Log::Error("Could not open CSV file Resources/" + name);
            // The category gets no entry in AllText, so plain lookups in it return the English
            // phrase.
            continue;
        }
        std::vector<LanguageStrings> rows;
        std::string error;
        if (!ParseTable(category, *content, rows, error)) {
            engine::Log::Error(error);
            continue;
        }
        AllText[category] = std::move(rows);
    }
}

void LocManager::Awake() {
    ClaimInstance();
    LoadAll();
}

void LocManager::Start() {
    const bool stored = engine::PlayerPrefs::HasKey(kCurrentLanguageKey);
    const int value = stored ? engine::PlayerPrefs::GetInt(kCurrentLanguageKey, -1) : -1;
    engine::Log::Info("CurrentLanguage: " + std::to_string(value));
    if (stored && ValidLanguage(value)) {
        SetLanguage(static_cast<Languages>(value));
        return;
    }
    if (stored)
        engine::Log::Warning("Stored CurrentLanguage " + std::to_string(value) +
                             " is not a language; using the device's");
    // Reached when no language is stored or the stored value is outside 0 to 12. The device's
    // choice is applied but not saved here.
    SetLanguage(GetInstalledLanguage());
}

void LocManager::OnDestroy() {
    ReleaseInstance();
}

LocManager::Languages LocManager::GetInstalledLanguage() const {
    struct Mapping {
        std::string_view device;
        Languages language;
    };
    static constexpr Mapping kMap[] = {
        {"Arabic", Languages::Arabic},
        {"French", Languages::French},
        {"German", Languages::German},
        {"Italian", Languages::Italian},
        {"Japanese", Languages::Japanese},
        {"Korean", Languages::Korean},
        {"Portuguese", Languages::Brazilian_Portuguese},
        {"Russian", Languages::Russia},
        {"Spanish", Languages::Spanish},
        {"Thai", Languages::Thai},
        {"ChineseSimplified", Languages::Chinese},
        {"ChineseTraditional", Languages::Chinese_Traditional},
    };
    const std::string device = engine::Host::Current().DeviceLanguage();
    // The match is exact, including case; a device language without an entry ends up as English.
    for (const Mapping& m : kMap)
        if (device == m.device) return m.language;
    return Languages::English;
}

std::string LocManager::Get(Categories category, const std::string& englishString) const {
    if (englishString.empty()) return englishString;
    auto it = AllText.find(category);
    if (it == AllText.end() || it->second.empty()) return englishString;
    const std::vector<LanguageStrings>& rows = it->second;
    // Searching from the end makes the later of two rows with the same key win; the detailed
    // lookup keeps the same rule.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (TideUtils::EqualsIgnoreCase(row->Strings[0], englishString))
            return row->Get(CurrentLanguage);
    return englishString;
}

void LocManager::BuildCache(Categories category) {
    categoriesTextCached.clear();
    lowerCaseTextCache.clear();
    auto it = AllText.find(category);
    if (it == AllText.end()) return;
    categoriesTextCached.reserve(it->second.size());
    lowerCaseTextCache.reserve(it->second.size());
    for (const LanguageStrings& row : it->second) {
        // Both lists grow in step, so index i in one belongs to index i in the other.
        categoriesTextCached.push_back(&row);
        lowerCaseTextCache.emplace_back();
        LowerInto(lowerCaseTextCache.back(), row.Strings[0]);
    }
}

bool LocManager::Get(Categories category, const std::string& englishString, std::string& output,
                     bool& useExtraSupportFont, float& overrideFontSizePercentage) {
    useExtraSupportFont = false;
    overrideFontSizePercentage = 1;
    // The flag is set even when the category has no table; the cache then stays empty and detailed
    // lookups fail until LoadAll runs again.
    if (!m_cacheBuilt) {
        BuildCache(category);
        m_cacheBuilt = true;
    }
    // Cleared before the phrase is read, so output and englishString must not be the same string.
    output.clear();
    if (englishString.empty()) return false;

    LowerInto(m_lowerScratch, englishString);
    const LanguageStrings* found = nullptr;
    for (size_t i = lowerCaseTextCache.size(); i-- > 0;)
        if (lowerCaseTextCache[i] == m_lowerScratch) {
            found = categoriesTextCached[i];
            break;
        }
    if (!found) return false;

    output = found->Get(CurrentLanguage);
    // The flag and factor are set only after a row is found; a miss leaves the defaults of false
    // and 1.
    useExtraSupportFont = std::find(FontChangeLanguages.begin(), FontChangeLanguages.end(),
                                    CurrentLanguage) != FontChangeLanguages.end();
    // The last entry for a language wins. If the percentage list is too short to reach it, the
    // factor stays 1. Values are plain multipliers: 0.5 halves the size.
    for (size_t i = LanguagesToUseDifferentSizes.size(); i-- > 0;)
        if (LanguagesToUseDifferentSizes[i] == CurrentLanguage) {
            if (i < LanguageSizePercentages.size())
                overrideFontSizePercentage = LanguageSizePercentages[i];
            break;
        }
    return true;
}

bool LocManager::SetText(engine::Text& text, Categories category, const std::string& englishPhrase,
                         UIFontPtr originalFont) {
    bool extraFont = false;
    float factor = 1;
    if (!Get(category, englishPhrase, m_output, extraFont, factor)) return false;
    text.text = m_output;
    // Scales the size the element has now and drops the fraction, so repeated calls compound: with
    // factor 0.5, 30 becomes 15, then 7. Callers that refresh must restore the designed size
    // first.
    text.fontSize = static_cast<int>(static_cast<float>(text.fontSize) * factor);
    UIFontPtr font;
    // Thai takes precedence over both the caller's font and the extra font flag. For other
    // languages the flag beats originalFont, and RegularFont is used only when there is neither.
    if (CurrentLanguage == Languages::Thai)
        font = ThaiFont;
    else if (!originalFont)
        font = extraFont ? ExtraSupportFont : RegularFont;
    else
        font = extraFont ? ExtraSupportFont : originalFont;
    TextFont::Set(text, std::move(font));
    return true;
}

void LocManager::SetLanguage(Languages language) {
    // Must be set before the refresh, because the refreshed elements read CurrentLanguage for
    // their fonts and sizes. Without a notifier the language still changes, but no refresh is
    // triggered here.
    CurrentLanguage = language;
    if (LocNotifier* notifier = LocNotifier::instance()) notifier->RefreshAllLocalizedText();
}

void LocManager::SaveLanguageSelection() {
    engine::PlayerPrefs::SetInt(kCurrentLanguageKey, static_cast<int>(CurrentLanguage));
    engine::PlayerPrefs::Save();
}

} // namespace game
