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

// "balance": many simulated players on fresh stores, one report.
struct BalanceCommand {
    int players = 0;
    int days = 0;
    std::string skill = "novice,normal,expert"; // one skill or a comma list, dealt in turn
    uint32_t seed = 1;
    std::string outDir;
    int jobs = 0; // parallel game processes; 0: the cores, at most 8
    int sessionsPerDay = 3;
    int roundsPerSession = 3;
    bool plots = true; // the PNGs and the page (the CSVs and summary always)
};

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    // How well the built-in player plays: "normal", "novice" (slow to react, unsteady) or
    // "expert" (quick, careful, greedy).
    std::string skill = "normal";
    // Scripted input for looking at screens (hidden): "FRAME:X:Y" taps at pixel (X, Y) from
    // the top-left corner (down on FRAME, up on the next), "FRAME:back" presses the back key.
    std::vector<std::string> taps;
    std::optional<uint32_t> seed;
    std::string savePath;  // empty: the default store
    std::string assetsDir; // empty: the built-in default
    std::string screenshotPath;
    bool report = false;
    int timeOffsetMinutes = 0;
    bool mute = false;
    // The desktop host's replies to rewarded videos headless: "complete", "fail", "silent",
    // "random" (checked by the parser).
    std::string ads = "complete";
    // Log lines stay on after the ad bridge starts (it switches them off otherwise).
    bool verbose = false;
    // Every ended round as CSV, written at exit (the balance report reads it).
    std::string roundsCsvPath;
    // The local clock starts here ("YYYY-MM-DD HH:MM:SS") and runs with the game's frames
    // instead of the device's, so a run's real-time timers repeat exactly.
    std::string clockStart;
    // End the run when this many rounds have ended and the next one begins (0: no limit).
    int stopAfterRounds = 0;
    // Set when the first word is "balance".
    std::optional<BalanceCommand> balance;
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
