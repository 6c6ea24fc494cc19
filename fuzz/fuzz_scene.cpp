// The whole designer folder, as the game reads it at start: the input replaces one file of the
// shipped folder (its first byte picks which) and the game starts headless for a few frames.
// It must either run (status 0) or refuse with one line (status 2) before the save exists.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "app/GameSession.h"

namespace {

const char* const kFiles[] = {"settings.json",  "player.json",
                              "creatures.json", "kits.json",
                              "world.json",     "art.json",
                              "audio.json",     "screens.json",
                              "effects.json",   "Localisation/Loc_Menu.tsv",
                              "roster.json",    "characters.json",
                              "voices.json",    "ads.json",
                              "IAPCosts.csv",   "characters_art.json",
                              "tank.json",      "tutorial.json"};

// Computed each time (the clean-up at exit must not read a static already destroyed); the
// shipped folder is copied there on the first call.
std::filesystem::path Folder() {
    const auto d = std::filesystem::temp_directory_path() /
                   ("finfeast-fuzz-scene-" + std::to_string(::getpid()));
    static const bool copied = [&d] {
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        std::filesystem::copy(FINFEAST_FUZZ_ASSETS, d / "assets",
                              std::filesystem::copy_options::recursive);
        return true;
    }();
    (void)copied;
    return d;
}

struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
} g_cleanup;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    if (size == 0) return 0;
    const std::string name = kFiles[data[0] % (sizeof kFiles / sizeof *kFiles)];
    const auto assets = Folder() / "assets";
    const auto file = assets / name;
    const std::string shipped = fuzzsupport::Shipped(name);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    const auto save = Folder() / "prefs.sqlite3";
    std::filesystem::remove(save);
    app::Options options;
    options.headless = true;
    options.frames = 3;
    options.mute = true;
    options.savePath = save.string();
    options.assetsDir = assets.string();
    std::ostringstream out, err;
    const int code = app::RunGame(options, {assets.string()}, out, err);
    const std::string e = err.str();
    const bool oneLine = std::count(e.begin(), e.end(), '\n') == 1;
    if (code != 0 && !(code == 2 && oneLine && !std::filesystem::exists(save))) {
        std::fprintf(stderr, "%s: status %d: %s\n", name.c_str(), code, e.c_str());
        std::abort();
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << shipped;
    return 0;
}
