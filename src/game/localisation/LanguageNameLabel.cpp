/*
 * Polls the current language every frame and rewrites the label only when it differs from the one
 * last shown, so a language switch need not notify it.
 */
#include "game/localisation/LanguageNameLabel.h"

#include <array>

#include "engine/ui/Text.h"

namespace game {

std::string_view LanguageNameLabel::NameKey(LocManager::Languages language) {
    // Indexed by the language's value, so the order must follow Languages: value 7 gives
    // "Simplified Chinese".
    static constexpr std::array<std::string_view, LocManager::kLanguageCount> kNames = {
        "English",
        "French",
        "Italian",
        "German",
        "Spanish",
        "Japanese",
        "Traditional Chinese",
        "Simplified Chinese",
        "Korean",
        "Russian",
        "Thai",
        "Arabic",
        "Brazilian Portuguese"};
    const auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

void LanguageNameLabel::OnEnable() {
    // Forces a fresh lookup on enabling, even if the language is unchanged.
    m_shown = -1;
    Refresh();
}

void LanguageNameLabel::Update() {
    Refresh();
}

void LanguageNameLabel::Refresh() {
    LocManager* loc = LocManager::Instance();
    engine::Text* text = label.get();
    // Leaving before m_shown is set lets the next Update try again.
    if (!loc || !text) return;
    const int now = static_cast<int>(loc->CurrentLanguage);
    if (now == m_shown) return;
    m_shown = now;
    text->text = loc->Get(LocManager::Categories::Menu, std::string(NameKey(loc->CurrentLanguage)));
}

} // namespace game
