#pragma once
// The command line: playing options and the preference-store tool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PrefsCommand {
    enum class Action { Print, Set, Delete };
    Action action = Action::Print;
    std::string key;
    std::string type; // "int", "float" or "string" for Set
    std::string value;
};

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    // How well the built-in player plays: "normal" or "novice" (slow to react, unsteady).
    std::string skill = "normal";
    std::optional<uint32_t> seed;
    std::string savePath;   // empty: the default store
    std::string assetsDir;  // empty: the built-in default
    std::string screenshotPath;
    bool report = false;
    int timeOffsetMinutes = 0;
    bool mute = false;
    // The desktop host's replies to rewarded videos headless: "complete", "fail", "silent",
    // "random" (checked by the parser).
    std::string ads = "complete";
    // Log lines stay on after the ad bridge starts (it switches them off otherwise).
    bool verbose = false;
    // Set when the first word is "prefs".
    std::optional<PrefsCommand> prefs;
    // Set by "roster-sheet PATH".
    std::optional<std::string> rosterSheetPath;
};

struct ParseResult {
    enum class Status { Run, Exit };
    Status status = Status::Run;
    int exitCode = 0;   // for Exit: 0 after --help, 2 after a bad option
    std::string output; // help text, or the one-line error
};

// Parses argv into `out`. Never prints; the caller prints `output` (help on standard output,
// the error on standard error).
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out);

} // namespace app
