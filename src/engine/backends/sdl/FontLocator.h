#pragma once
// Finds the interface font with fontconfig: a sans-serif face that really covers Chinese
// (the translation table has a Chinese column), in a regular and, when there is one, a bold
// weight.
#include <optional>
#include <string>

namespace engine {

struct FontFace {
    std::string path;
    int index = 0; // face inside a collection file
};

struct FontFiles {
    FontFace regular;
    std::optional<FontFace> bold; // none: embolden the regular face
};

class FontLocator {
public:
    // The package that provides a suitable font on Debian-like systems.
    static constexpr const char* kFontPackage = "fonts-noto-cjk";

    // None when no installed font covers Chinese; `error` then says what to install.
    static std::optional<FontFiles> Find(std::string& error);
};

} // namespace engine
