#pragma once
// "finfeast balance": the designer's balance report. Many new players, each on a fresh store,
// come back several times a day for some days; every session is a headless autoplay run of
// this same program (a few rounds, the clock moved on between sessions with --time-offset and
// run with the frames by --clock-start, so the same seeds give the same tables). Sessions of
// different players run in parallel processes. The folder gets the raw tables (rounds.csv,
// sessions.csv, days.csv), summary.json and, through scripts/balance_plots.py, index.html
// with its plots.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

struct BalancePaths {
    std::string exe;        // this program, run once per session
    std::string assetsDir;  // passed on to the sessions (empty: their default)
    std::string plotScript; // scripts/balance_plots.py
};

// One session of one player, in the order the report lists them.
struct BalanceSession {
    int player = 0;
    std::string skill;
    int day = 0;     // from 1
    int session = 0; // from 1, within the day
    int timeOffsetMinutes = 0;
    uint32_t seed = 0;
    bool operator==(const BalanceSession&) const = default;
};

// The sessions the command runs: players in order, each one's days and sessions in order;
// the skills are dealt to the players in turn.
std::vector<BalanceSession> PlanBalance(const BalanceCommand& cmd);

// The interpreter the plots run with: the system's python3 (where Debian's matplotlib is),
// else the one on the PATH.
std::string PlotPython();

// The clock every session's --clock-start gives (a Monday's midnight).
inline constexpr const char* kBalanceClockStart = "2027-01-04 00:00:00";

// Runs the whole report; 0 when every session and the plots succeeded, 1 otherwise (the
// tables are written either way), 2 when the folder cannot be made. A progress bar goes to
// `err`; the summary's path and figures to `out`.
int RunBalance(const BalanceCommand& cmd, const BalancePaths& paths, std::ostream& out,
               std::ostream& err);

} // namespace app
