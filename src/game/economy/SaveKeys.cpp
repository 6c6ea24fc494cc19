/*
 * Builds the preference keys that have a variable part, and reads and writes date-times kept as
 * text. The key builders only join strings and touch no storage. GetDateTime and SetDateTime go to
 * the store themselves and depend on DateTime's ToString and Parse agreeing on one text form.
 */
#include "game/economy/SaveKeys.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {
namespace {
std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
} // namespace

std::string SaveKeys::FTUEFinished(std::string_view screenKey) {
    return Join("FTUE_Finished_", screenKey);
}

std::string SaveKeys::FTUEBookmark(std::string_view screenKey) {
    return Join("FTUE_BOOKMARK_", screenKey);
}

std::string SaveKeys::AdsWatchedFor(std::string_view characterName) {
    return Join("adsWatchedFor_", characterName);
}

std::string SaveKeys::CharacterLevel(std::string_view characterName) {
    // The name comes first in the joined text, so its indices are also the first ones of s: "Crab"
    // gives "crab_Level", with the suffix's capital L kept.
    std::string s = Join(characterName, "_Level");
    // Only the name is lowered; character names are plain ASCII.
    for (std::size_t i = 0; i < characterName.size(); ++i)
        s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return s;
}

// Unlike CharacterLevel, this keeps the case it is given: "Crab" and "crab" lead to two different
// keys.
std::string SaveKeys::ZenStats(std::string_view characterName) {
    return Join(characterName, "_ZenStats");
}

std::string SaveKeys::OwnedFishTankSkin(int skinIndex) {
    return Join("OwnedFishTankSkin_", std::to_string(skinIndex));
}

std::optional<engine::DateTime> SaveKeys::GetDateTime(std::string_view key) {
    std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::optional<engine::DateTime> t = engine::DateTime::Parse(text);
    if (!t) {
        // Quote only the start: a damaged value can be any length.
        constexpr std::size_t kQuote = 64;
        engine::Log::Warning("Unreadable date-time under \"" + std::string(key) + "\": \"" +
                             text.substr(0, kQuote) + "\"; treating it as not set");
    }
    // After a failed parse t holds nothing, so the caller gets the same nullopt as for an absent
    // key.
    return t;
}

void SaveKeys::SetDateTime(std::string_view key, const engine::DateTime& value) {
    engine::PlayerPrefs::SetString(key, value.ToString());
}

} // namespace game
