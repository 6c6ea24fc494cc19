// The web build has no fontconfig: the page ships one font file, a subset of Noto Sans CJK
// holding every glyph the game's texts use, preloaded into the virtual file system.
#include <sys/stat.h>

#include "engine/backends/sdl/FontLocator.h"

namespace engine {

namespace {
constexpr const char* kWebFont = "/fonts/finfeast-cjk.otf";
} // namespace

std::optional<FontFiles> FontLocator::Find(std::string& error) {
    struct stat st {};
    if (::stat(kWebFont, &st) != 0) {
        error = std::string("the page's font ") + kWebFont + " is missing";
        return std::nullopt;
    }
    return FontFiles{FontFace{kWebFont, 0}, std::nullopt};
}

} // namespace engine
