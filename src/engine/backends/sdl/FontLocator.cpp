/*
 * Asks fontconfig for a regular and a bold sans-serif face and accepts a candidate only after
 * checking its character set. Find loads a configuration of its own, runs Match on it once per
 * weight and destroys it at the end. The faces it returns hold copied paths, so they outlive
 * fontconfig's objects.
 */
#include "engine/backends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace engine {

namespace {

// A few common characters of the Chinese interface texts; a font without them would draw boxes.
constexpr FcChar32 kProbe[] = {0x4E2D, 0x6587, 0x9C7C, 0x5F00, 0x59CB, 0x91D1, 0x5E01};

// A font that reports no character set counts as not covering, and one missing probe character is
// enough to refuse it.
bool Covers(FcPattern* font) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (FcChar32 c : kProbe)
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

struct Found {
    FontFace face;
    int weight = FC_WEIGHT_REGULAR;
};

std::optional<Found> Match(FcConfig* config, const char* query) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (!pat) return std::nullopt;
    // Both substitutions must come before the sort: they apply the configured aliases and fill in
    // what the query leaves open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    std::optional<Found> found;
    FcResult result = FcResultNoMatch;
    // Sorted by closeness; the first that covers Chinese wins, so a Latin-only default
    // sans-serif does not shadow an installed CJK face.
    FcFontSet* set = FcFontSort(config, pat, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            if (!Covers(font)) continue;
            int index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            // The path is copied into the FontFace here, because `file` points into the set
            // destroyed below.
            found = Found{FontFace{reinterpret_cast<const char*>(file), index}, weight};
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    return found;
}

} // namespace

std::optional<FontFiles> FontLocator::Find(std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = std::string("fontconfig could not start; install ") + kFontPackage;
        return std::nullopt;
    }
    std::optional<FontFiles> out;
    if (auto regular = Match(config, "sans-serif:lang=zh-cn:weight=regular")) {
        FontFiles files{regular->face, std::nullopt};
        auto bold = Match(config, "sans-serif:lang=zh-cn:weight=bold");
        // The bold query yields the closest covering face, which may be no bolder than the regular
        // one. Demibold is 180 and regular 80 on fontconfig's scale, so an answer of 80 is
        // dropped, and so is the regular face itself.
        if (bold && bold->weight >= FC_WEIGHT_DEMIBOLD &&
            (bold->face.path != regular->face.path || bold->face.index != regular->face.index))
            files.bold = bold->face;
        out = files;
    } else {
        error = std::string("no installed font can show Chinese text; install the package ") +
                kFontPackage;
    }
    FcConfigDestroy(config);
    return out;
}

} // namespace engine
