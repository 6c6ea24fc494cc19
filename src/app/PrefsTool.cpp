/*
 * Runs one preference command from start to end: checks the value, opens the store, prints or
 * changes it, commits a change and closes it. Entries go to `out` as one JSON object a line,
 * messages to `err`. The store is the shared static PlayerPrefs, so each successful Open is paired
 * with the Close at the end.
 */
#include "app/PrefsTool.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"

namespace app {

using engine::PlayerPrefs;

namespace {

// The whole text must be used up, so "12x" fails, and from_chars accepts neither a leading space
// nor a plus sign. "2147483648" is one past the int range and fails through `ec`.
bool ParseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
    // "1e39" is a fine double but lies beyond the largest float, about 3.4e38, so it is refused
    // before the cast.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

// The shortest text that reads back as the same float; JSON has no infinities, so those
// (which the game never writes) print as null.
std::string FloatText(float f) {
    if (!std::isfinite(f)) return "null";
    char buf[32];
    // to_chars writes no terminating zero; the returned pointer marks the end of the text.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, ptr) : "null";
}

std::string EntryLine(const PlayerPrefs::Entry& e) {
    switch (e.type) {
    case PlayerPrefs::Entry::Type::Int:
        return FormatEntry(e.key, "int", std::to_string(e.i));
    case PlayerPrefs::Entry::Type::Float:
        return FormatEntry(e.key, "float", FloatText(e.f));
    case PlayerPrefs::Entry::Type::String:
        // Strings go through Json to be quoted and escaped; the numbers above are already valid
        // JSON text.
        return FormatEntry(e.key, "string", engine::Json::String(e.s).Dump());
    }
    return {};
}

} // namespace

std::string FormatEntry(const std::string& key, const std::string& type,
                        const std::string& jsonValue) {
    // `jsonValue` and `type` are pasted in as they are, so the caller must pass a finished JSON
    // value and a type name that needs no escaping.
    return "{\"key\":" + engine::Json::String(key).Dump() + ",\"type\":\"" + type +
           "\",\"value\":" + jsonValue + "}";
}

int RunPrefsTool(const PrefsCommand& cmd, const std::string& path, std::ostream& out,
                 std::ostream& err) {
    // Check the value before touching the store, so a typo changes nothing.
    int i = 0;
    float f = 0;
    if (cmd.action == PrefsCommand::Action::Set) {
        if (cmd.type == "int" && !ParseInt(cmd.value, i)) {
            err << "finfeast prefs: \"" << cmd.value << "\" is not a 32-bit integer\n";
            return 2;
        }
        if (cmd.type == "float" && !ParseFloat(cmd.value, f)) {
            err << "finfeast prefs: \"" << cmd.value << "\" is not a number\n";
            return 2;
        }
    }
    if (!PlayerPrefs::Open(path)) {
        // A store held by another game exits with 2, other failures to open with 1.
        if (PlayerPrefs::InUse()) {
            err << "finfeast prefs: the store '" << path << "' is in use by another running game\n";
            return 2;
        }
        err << "finfeast prefs: cannot open the store '" << path << "': " << PlayerPrefs::Problem()
            << '\n';
        return 1;
    }
    int code = 0;
    switch (cmd.action) {
    case PrefsCommand::Action::Print:
        for (const auto& e : PlayerPrefs::All())
            out << EntryLine(e) << '\n';
        break;
    case PrefsCommand::Action::Set:
        if (cmd.type == "int")
            PlayerPrefs::SetInt(cmd.key, i);
        else if (cmd.type == "float")
            PlayerPrefs::SetFloat(cmd.key, f);
        else
            PlayerPrefs::SetString(cmd.key, cmd.value);
        break;
    case PrefsCommand::Action::Delete:
        // A missing key only earns a message: the commit still follows, and the exit code stays 0
        // if it succeeds.
        if (!PlayerPrefs::HasKey(cmd.key))
            err << "finfeast prefs: no key \"" << cmd.key << "\" (nothing deleted)\n";
        PlayerPrefs::DeleteKey(cmd.key);
        break;
    }
    // Print skips the commit. A failed commit sets the code instead of returning, so the store is
    // still closed.
    if (cmd.action != PrefsCommand::Action::Print && !PlayerPrefs::Save()) {
        err << "finfeast prefs: the store '" << path << "' could not be committed\n";
        code = 1;
    }
    PlayerPrefs::Close();
    return code;
}

} // namespace app
