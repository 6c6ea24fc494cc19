#pragma once
// Rendered lines of text as textures of one renderer, keyed by (text, pixel size, weight).
// Lines are rendered white and tinted when drawn, so a colour change or a fade costs nothing;
// unchanged text costs a hash lookup per frame. Lines unused for a while are dropped once the
// cache grows large (counters that change every frame would otherwise pile up).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backends/sdl/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextCache {
public:
    static constexpr size_t kSoftLimit = 512;    // entries before old ones are dropped
    static constexpr uint64_t kKeepFrames = 120; // an entry used this recently stays

    struct Line {
        SDL_Texture* texture = nullptr; // null for text without ink (or a failure)
        int width = 0, height = 0;      // pixels at the rendered size
    };

    TextCache(SDL_Renderer* renderer, std::shared_ptr<FontSet> fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Line& Get(std::string_view text, int pixelSize, bool bold);
    // Ends a frame: ages entries and trims the cache when it is over its limit.
    void EndFrame();

    size_t size() const { return m_entries.size(); }
    uint64_t renders() const { return m_renders; } // lines rendered so far (for tests)

private:
    struct Entry {
        std::string text;
        int size = 0;
        bool bold = false;
        Line line;
        uint64_t lastUsed = 0;
    };
    void Render(Entry& e);

    SDL_Renderer* m_renderer;
    std::shared_ptr<FontSet> m_fonts;
    std::unordered_map<uint64_t, Entry> m_entries;
    uint64_t m_frame = 1;
    uint64_t m_renders = 0;
};

} // namespace engine
