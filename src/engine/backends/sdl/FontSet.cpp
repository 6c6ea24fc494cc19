/*
 * Opens the located font files through SDL_ttf and keeps each opened size in a map for the life of
 * the set. Open starts the library and then tries one size, so a set that reaches a caller has
 * opened its regular face at least once. The destructor closes the fonts before it gives the
 * library back.
 */
#include "engine/backends/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<FontSet> FontSet::Open(std::string& error) {
    auto files = FontLocator::Find(error);
    if (!files) return nullptr;
    return Open(*files, error);
}

std::shared_ptr<FontSet> FontSet::Open(const FontFiles& files, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("the font library could not start: ") + TTF_GetError();
        return nullptr;
    }
    auto set = std::make_shared<FontSet>(Token{}, files);
    // Set before the trial below: if that fails, the destructor run by the return balances
    // TTF_Init.
    set->m_ttfStarted = true;
    if (!set->Get(kReferenceSize, false)) {
        error = "the font '" + files.regular.path + "' could not be opened: " + TTF_GetError() +
                "; install the package " + FontLocator::kFontPackage;
        return nullptr;
    }
    return set;
}

FontSet::~FontSet() {
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    m_fonts.clear();
    if (m_ttfStarted) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, 1, kMaxSize);
    // The size is clamped first, so 600 and 512 share an entry; size 64 gives key 128 for regular
    // and 129 for bold.
    const int key = size * 2 + (bold ? 1 : 0);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const FontFace& face = bold && m_files.bold ? *m_files.bold : m_files.regular;
    // At 72 dpi a point is a pixel, so the size is the em in pixels.
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (font && bold && !m_files.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (!font) Log::Warning("font size " + std::to_string(size) + ": " + TTF_GetError());
    // A failed open is stored as null too, so each size is tried and logged only once.
    m_fonts.emplace(key, font);
    return font;
}

} // namespace engine
