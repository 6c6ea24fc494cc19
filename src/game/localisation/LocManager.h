#pragma once
// The translation table and the current language. Rows are keyed by their English cell; the
// text handed out is always the Chinese cell, whatever language is current: the language only
// picks fonts and size factors. The table is read once, at the creation step, from the text
// resource "Localisation/Loc_" + category name (tab-separated, 13 cells a row in the order of
// Languages).
//
// Creation step: becomes Instance and loads every category (errors are logged with their
// fixed messages and leave that category absent). Start: applies the stored
// "CurrentLanguage", or the device's language when none is stored.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "game/economy/SaveKeys.h"
#include "game/localisation/UIFont.h"

namespace engine {
class Text;
}

namespace game {

class LocManager : public engine::Component, public engine::SceneSingleton<LocManager> {
public:
    enum class Categories : int32_t { Menu = 0 };
    static constexpr int kCategoryCount = 1;

    enum class Languages : int32_t {
        English = 0,
        French = 1,
        Italian = 2,
        German = 3,
        Spanish = 4,
        Japanese = 5,
        Chinese_Traditional = 6,
        Chinese = 7,
        Korean = 8,
        Russia = 9,
        Thai = 10,
        Arabic = 11,
        Brazilian_Portuguese = 12,
    };
    static constexpr int kLanguageCount = 13;

    // One row of the table: a text per language, indexed by the language's value.
    struct LanguageStrings {
        std::array<std::string, kLanguageCount> Strings;
        // The Chinese cell, for every language asked for.
        const std::string& Get(Languages language) const;
    };

    static constexpr std::string_view CSVFolderPath = "Localisation/";
    static constexpr std::string_view kCurrentLanguageKey = SaveKeys::CurrentLanguage;
    static constexpr std::string_view kMissingText = "[MISSING!]";

    // The manager of the scene; null before its creation step and after it is gone.
    static LocManager* Instance() { return instance(); }
    // Member names letter for letter ("Menu", "Brazilian_Portuguese"); "?" outside the range.
    static std::string_view CategoryName(Categories c);
    static std::string_view LanguageName(Languages l);
    // The resource name of a category's table: "Localisation/Loc_" + name.
    static std::string ResourceName(Categories c);

    // ---- designer fields ----
    std::vector<Languages> FontChangeLanguages; // languages set in ExtraSupportFont
    UIFontPtr RegularFont;
    UIFontPtr ExtraSupportFont;
    UIFontPtr ThaiFont;
    std::vector<Languages> LanguagesToUseDifferentSizes; // parallel to LanguageSizePercentages
    std::vector<float> LanguageSizePercentages;
    Languages DefaultLanguage = Languages::English; // not used

    // ---- run-time state ----
    std::map<Categories, std::vector<LanguageStrings>> AllText;
    Languages CurrentLanguage = Languages::English;
    // Built by the first detailed lookup from the category it asks for, then used for all.
    std::vector<const LanguageStrings*> categoriesTextCached;
    std::vector<std::string> lowerCaseTextCache;

    // The Chinese cell of the last row whose key matches ignoring case; the phrase itself when
    // it is empty, the category has no rows or no row matches.
    std::string Get(Categories category, const std::string& englishString) const;
    // The detailed lookup: false (empty output) for an empty phrase or no matching row.
    bool Get(Categories category, const std::string& englishString, std::string& output,
             bool& useExtraSupportFont, float& overrideFontSizePercentage);
    // Sets a text element's text, size and font from the table; false (text untouched) when
    // the phrase is not in it.
    bool SetText(engine::Text& text, Categories category, const std::string& englishPhrase,
                 UIFontPtr originalFont = nullptr);
    void SetLanguage(Languages language);
    // Stores CurrentLanguage under "CurrentLanguage" and commits the store.
    void SaveLanguageSelection();

    // Parses one table file (exposed for the loader's tests). On a bad row, `error` gets the
    // fixed message and the result is false.
    static bool ParseTable(Categories category, std::string_view content,
                           std::vector<LanguageStrings>& rows, std::string& error);
    // Reads every category's table into AllText (the creation step does this).
    void LoadAll();

    int ExecutionOrder() const override { return -900; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Languages GetInstalledLanguage() const;
    void BuildCache(Categories category);

    bool m_cacheBuilt = false;
    std::string m_lowerScratch; // the phrase asked for, lower-cased
    std::string m_output;
};

} // namespace game
