// The prefs tool's values (`finfeast prefs set KEY TYPE VALUE`): any value text is refused
// with status 2 (nothing written) or stored, and what is stored prints back as one JSON line of
// that key and type.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "FuzzMain.h"
#include "FuzzSupport.h"
#include "app/PrefsTool.h"
#include "engine/storage/Json.h"

namespace {

// Computed each time: the clean-up at exit must not read a static already destroyed.
std::string StorePath() {
    return (std::filesystem::temp_directory_path() /
            ("finfeast-fuzz-prefs-" + std::to_string(::getpid()) + ".sqlite3"))
        .string();
}

struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        for (const char* ext : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(StorePath() + ext, ec);
    }
} g_cleanup;

// Well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF).
bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    if (size == 0) return 0;
    static const char* const kTypes[] = {"int", "float", "string"};
    app::PrefsCommand set;
    set.action = app::PrefsCommand::Action::Set;
    set.key = "fuzzed";
    set.type = kTypes[data[0] % 3];
    set.value.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ostringstream out, err;
    const int code = app::RunPrefsTool(set, StorePath(), out, err);
    if (code == 2) return 0; // refused before the store was touched
    if (code != 0) {
        std::fprintf(stderr, "%s", err.str().c_str());
        std::abort();
    }

    app::PrefsCommand print;
    std::ostringstream listed, perr;
    if (const int c = app::RunPrefsTool(print, StorePath(), listed, perr); c != 0) {
        std::fprintf(stderr, "print: status %d: %s", c, perr.str().c_str());
        std::abort();
    }
    std::istringstream lines(listed.str());
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        auto entry = engine::Json::Parse(line);
        if (!entry) {
            if (IsUtf8(set.value)) std::abort(); // every line is one JSON object
            continue;
        }
        if (entry->Get("key").AsString() != set.key) continue;
        found = entry->Get("type").AsString() == set.type;
        if (set.type == std::string("string") && IsUtf8(set.value) &&
            entry->Get("value").AsString() != set.value)
            std::abort();
    }
    // A string that is not UTF-8 is stored as given but prints with its bad bytes replaced
    // (JSON text is UTF-8); every other value prints back as it was set.
    if (!found && IsUtf8(set.value)) std::abort();
    return 0;
}
