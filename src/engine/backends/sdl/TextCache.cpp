/*
 * Turns a string, pixel size and weight into a texture once and hands the same texture back on
 * later frames. Get looks a line up by hash and renders it on a miss; EndFrame advances the frame
 * counter that Get stamps on entries and drops the stale ones. The cache owns its textures, so
 * replacing or erasing an entry destroys the old texture first.
 */
#include "engine/backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

namespace {
uint64_t KeyOf(std::string_view text, int size, bool bold) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    h ^= static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ull + (bold ? 0x632BE59BD9B4E019ull : 0);
    return h;
}
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts)
    : m_renderer(renderer), m_fonts(std::move(fonts)) {}

TextCache::~TextCache() {
    for (auto& [key, e] : m_entries)
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
}

// The returned reference survives later inserts, but EndFrame may erase the entry and a colliding
// line may overwrite it, so use it at once.
const TextCache::Line& TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    const uint64_t key = KeyOf(text, pixelSize, bold);
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->second.size == pixelSize && it->second.bold == bold &&
        it->second.text == text) {
        it->second.lastUsed = m_frame;
        return it->second.line;
    }
    if (it == m_entries.end()) it = m_entries.emplace(key, Entry{}).first;
    Entry& e = it->second; // new, or a hash collision: the newer line takes the slot
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
    e.line = {};
    e.text.assign(text);
    e.size = pixelSize;
    e.bold = bold;
    e.lastUsed = m_frame;
    Render(e);
    return e.line;
}

void TextCache::Render(Entry& e) {
    ++m_renders;
    // Empty text, like a failed render, keeps a null texture in the cache and is not tried again
    // while the entry lives.
    if (e.text.empty()) return;
    TTF_Font* font = m_fonts->Get(e.size, e.bold);
    if (!font) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return;
    e.line.texture = SDL_CreateTextureFromSurface(m_renderer, surf);
    e.line.width = surf->w;
    e.line.height = surf->h;
    SDL_FreeSurface(surf);
    if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
}

void TextCache::EndFrame() {
    ++m_frame;
    if (m_entries.size() <= kSoftLimit) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // An entry last used in frame 10 stays while m_frame is 130 or less and goes at 131.
        if (it->second.lastUsed + kKeepFrames < m_frame) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
