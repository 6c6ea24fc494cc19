/*
 * Describes the whole command line to CLI11, parses it once, then hands the outcome over as a
 * ParseResult. Most options are bound straight to fields of `out`, while values that need a "was
 * it given" test and the subcommands' values land in locals first. The locals are copied after the
 * parse succeeds, so a refused command line leaves the optional fields and the subcommand settings
 * of `out` alone, though directly bound fields may have changed by then. Help and errors come back
 * as text with an exit code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/storage/DateTime.h"

namespace app {

namespace {

// CLI11 reports some errors over several lines; the game promises one.
std::string OneLine(std::string text) {
    // Line breaks become spaces one for one, so "bad value\nsee above\n" turns into "bad value see
    // above " here, and the next loop drops the trailing space.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, Options& out) {
    CLI::App cli{"FinFeast: steer a fish, eat the smaller ones, grow.", "finfeast"};
    cli.set_help_flag("-h,--help", "Print this help and exit");

    cli.add_flag("--headless", out.headless,
                 "No window and no sound device; fixed 1/60 s frames as fast as possible");
    // CLI11 keeps references to the bound variables and writes them during the parse, so these
    // locals must live until it is over. A plain 0 could not tell "not given" from a value, hence
    // the option pointers that are asked afterwards.
    long long frames = 0;
    double seconds = 0;
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                           ->check(CLI::PositiveNumber);
    // Giving both limits is a parse error and ends with exit code 2.
    framesOpt->excludes(secondsOpt);
    cli.add_flag("--autoplay", out.autoplay,
                 "The built-in player plays: starts rounds, steers, replays");
    cli.add_option("--skill", out.skill,
                   "How the built-in player plays: normal, novice (slow, unsteady) or expert "
                   "(quick, careful, greedy)")
        ->check(CLI::IsMember({"normal", "novice", "expert"}));
    // The empty group name keeps the option out of the help text; it still parses.
    cli.add_option("--tap", out.taps, "FRAME:X:Y or FRAME:back (debugging screens)")->group("");
    uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the scene's random generator");
    cli.add_option("--save", out.savePath, "The preference store file");
    cli.add_option("--assets", out.assetsDir, "The designer data folder")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", out.screenshotPath, "Write a PNG of the last frame");
    cli.add_flag("--report", out.report, "Print a JSON summary on standard output at exit");
    cli.add_option("--time-offset", out.timeOffsetMinutes,
                   "Shift the local clock the game sees, in minutes");
    cli.add_flag("--mute", out.mute, "No sound");
    cli.add_option("--ads", out.ads,
                   "The desktop ad service's replies headless: complete (default), fail, "
                   "silent (never replies) or random; in a window a stand-in video runs out "
                   "(\"1\") or is closed early (\"0\")")
        ->check(CLI::IsMember({"complete", "fail", "silent", "random"}));
    cli.add_option("--rounds-csv", out.roundsCsvPath,
                   "Write every ended round (length, cause of death, level, score...) as CSV");
    cli.add_option("--clock-start", out.clockStart,
                   "Start the local clock at \"YYYY-MM-DD HH:MM:SS\" and run it with the game's "
                   "frames (repeatable real-time timers)")
        ->check([](const std::string& v) {
            // CLI11 takes an empty string from a check as success and other text as the error
            // message.
            return engine::DateTime::Parse(v) ? std::string() : "expected YYYY-MM-DD HH:MM:SS";
        });
    cli.add_option("--stop-after-rounds", out.stopAfterRounds,
                   "End the run when N rounds have ended and the next begins")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--verbose", out.verbose,
                 "Keep the game's log lines on (the ad bridge switches them off at start)");

    PrefsCommand prefs;
    std::string prefsSave;
    auto* prefsCmd =
        cli.add_subcommand("prefs", "Print the preference store, one JSON object a line");
    prefsCmd->add_option("--save", prefsSave, "The preference store file");
    auto* setCmd = prefsCmd->add_subcommand("set", "Write one value and commit");
    setCmd->add_option("KEY", prefs.key, "The key")->required();
    setCmd->add_option("TYPE", prefs.type, "int, float or string")
        ->required()
        ->check(CLI::IsMember({"int", "float", "string"}));
    setCmd->add_option("VALUE", prefs.value, "The value")->required();
    auto* deleteCmd = prefsCmd->add_subcommand("delete", "Delete one key and commit");
    deleteCmd->add_option("KEY", prefs.key, "The key")->required();
    // With neither word the action stays Print. At most one is accepted, which is what lets "set"
    // and "delete" share `prefs.key`.
    prefsCmd->require_subcommand(0, 1);

    // Required options of a subcommand are demanded only when that subcommand is used, so normal
    // runs need neither --players nor --out.
    BalanceCommand balance;
    auto* balanceCmd = cli.add_subcommand(
        "balance", "Simulate many new players over days and write a report with plots");
    balanceCmd->add_option("--players", balance.players, "Simulated players")
        ->required()
        ->check(CLI::Range(1, 100000));
    balanceCmd->add_option("--days", balance.days, "Days each player comes back on")
        ->required()
        ->check(CLI::Range(1, 365));
    balanceCmd
        ->add_option("--skill", balance.skill,
                     "The players' skill: novice, normal, expert or a comma list dealt "
                     "in turn (default: all three)")
        ->check([](const std::string& v) {
            // Walks the list piece by piece: "novice,expert" has 13 characters, so the first comma
            // is at 6, the next piece starts at 7 and ends at 13, and start becomes 14, which
            // stops the loop. The `<=` gives an empty last piece its turn too, so "novice," and an
            // empty value are both refused.
            size_t start = 0;
            while (start <= v.size()) {
                const size_t comma = std::min(v.find(',', start), v.size());
                const std::string one = v.substr(start, comma - start);
                if (one != "novice" && one != "normal" && one != "expert")
                    return std::string("expected novice, normal, expert or a comma list of them");
                start = comma + 1;
            }
            return std::string();
        });
    balanceCmd->add_option("--seed", balance.seed, "Seed of the whole report");
    balanceCmd->add_option("--out", balance.outDir, "The report's folder")->required();
    // The range applies to typed values only. The default 0, meaning "choose by the cores", is
    // therefore reached by leaving the option out, not by writing 0.
    balanceCmd
        ->add_option("--jobs", balance.jobs,
                     "Game processes at once (default: the cores, at most 8)")
        ->check(CLI::Range(1, 64));
    balanceCmd->add_option("--sessions-per-day", balance.sessionsPerDay, "Sessions a day")
        ->check(CLI::Range(1, 12));
    balanceCmd->add_option("--rounds-per-session", balance.roundsPerSession, "Rounds a session")
        ->check(CLI::Range(1, 50));
    bool noPlots = false;
    balanceCmd->add_flag("--no-plots", noPlots, "Only the tables and the summary");
    std::string balanceAssets;
    balanceCmd->add_option("--assets", balanceAssets, "The designer data folder")
        ->check(CLI::ExistingDirectory);

    std::string rosterSheetPath;
    auto* sheetCmd = cli.add_subcommand(
        "roster-sheet", "Write a PNG of every character at its art levels, for review");
    sheetCmd->add_option("PATH", rosterSheetPath, "The PNG file to write")->required();
    std::string sheetAssets;
    sheetCmd->add_option("--assets", sheetAssets, "The designer data folder")
        ->check(CLI::ExistingDirectory);

    // CLI11's vector overload reads its arguments from the back, so they are handed over in
    // reverse. {"finfeast", "--frames", "10"} becomes {"10", "--frames", "finfeast"}, and dropping
    // the last element removes the program name. An empty list has nothing to drop, and pop_back
    // on it would be undefined.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back(); // the program name
    // CLI11 signals help by throwing, and both help exceptions derive from ParseError. They must
    // be caught before it, or --help would exit with 2 and an error line.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {ParseResult::Status::Exit, 0, cli.help()};
    } catch (const CLI::CallForAllHelp&) {
        return {ParseResult::Status::Exit, 0, cli.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::ParseError& e) {
        return {ParseResult::Status::Exit, 2, "finfeast: " + OneLine(e.what()) + " (see --help)"};
    }

    // The optionals are filled only for options that were really given, so "--seed 0" sets a seed
    // of 0 while no --seed leaves it empty.
    if (!framesOpt->empty()) out.frames = frames;
    if (!secondsOpt->empty()) out.seconds = seconds;
    if (!seedOpt->empty()) out.seed = seed;
    if (prefsCmd->parsed()) {
        if (setCmd->parsed()) {
            prefs.action = PrefsCommand::Action::Set;
        } else if (deleteCmd->parsed()) {
            prefs.action = PrefsCommand::Action::Delete;
        }
        // The subcommand's own --save wins over one written before "prefs"; without it the earlier
        // path stays. The --assets options of "balance" and "roster-sheet" work the same way.
        if (!prefsSave.empty()) out.savePath = prefsSave;
        out.prefs = prefs;
    }
    if (balanceCmd->parsed()) {
        balance.plots = !noPlots;
        if (!balanceAssets.empty()) out.assetsDir = balanceAssets;
        out.balance = balance;
    }
    if (sheetCmd->parsed()) {
        out.rosterSheetPath = rosterSheetPath;
        if (!sheetAssets.empty()) out.assetsDir = sheetAssets;
    }
    return {};
}

} // namespace app
