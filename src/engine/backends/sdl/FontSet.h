#pragma once
// The opened interface font at every pixel size in use, regular and bold. Sizes are opened
// on first use and kept, so a steady interface opens nothing per frame.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backends/sdl/FontLocator.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet {
public:
    // Advances are measured at this size and scaled.
    static constexpr int kReferenceSize = 64;
    static constexpr int kMaxSize = 512;

    // Finds the font with fontconfig and checks it opens; none (with a reason) otherwise.
    static std::shared_ptr<FontSet> Open(std::string& error);
    static std::shared_ptr<FontSet> Open(const FontFiles& files, std::string& error);

    // Only Open makes font sets (it starts the font library first).
    class Token {
        friend class FontSet;
        Token() = default;
    };
    FontSet(Token, FontFiles files) : m_files(std::move(files)) {}
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at a pixel size (clamped to 1..kMaxSize); null when it cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);
    const FontFiles& files() const { return m_files; }

private:
    FontFiles m_files;
    std::unordered_map<int, TTF_Font*> m_fonts; // key: size * 2 + bold
    bool m_ttfStarted = false;
};

} // namespace engine
