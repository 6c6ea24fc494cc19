/*
 * Simulates many players over many days by running the program itself as child processes, then
 * turns their output into CSV tables, a JSON summary and, if asked, plots. PlanBalance lays the
 * sessions out as one flat list, and RunBalance uses positions in that list as the key for
 * results, work files and scheduling. Besides an exit code, a child hands back its data through
 * files in the work folder, read once waitpid has reported its end. One thread launches, waits and
 * reads, so the shared state needs no locks. The tables follow the plan's order, not the order in
 * which processes finish.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "engine/storage/Json.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that children inherit this
// process's environment.
extern char** environ;

namespace app {

namespace {

namespace fs = std::filesystem;

// A session's game time is capped so that a player who never dies, or a bot stuck in the
// menus, cannot stall the report (three rounds and their menus take well under this).
constexpr int kSessionSecondsCap = 1800;
// Sessions spread over the waking day, 8:00 to 22:00, each moved by up to this much either way.
constexpr int kDayStartMinute = 8 * 60;
constexpr int kDaySpanMinutes = 14 * 60;
constexpr int kJitterMinutes = 45;
// Limits only the job count picked from the machine's cores; a count given in the command is used
// as it is.
constexpr int kMaxDefaultJobs = 8;
constexpr int kTenCharacters = 10;

// The SplitMix64 step: it spreads neighbouring inputs (player 1, player 2) over the whole 64-bit
// range. Each operation can be undone, so different inputs never give the same output, and
// unsigned overflow simply wraps. Changing anything here changes every planned seed and start
// time.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Empty items are dropped, so "easy,,hard" gives two skills. The result is never empty, which
// PlanBalance relies on when it takes a remainder by its size. A repeated name stays repeated and
// so gets a larger share of the players.
std::vector<std::string> SplitSkills(const std::string& list) {
    std::vector<std::string> skills;
    std::stringstream s(list);
    for (std::string one; std::getline(s, one, ',');)
        if (!one.empty()) skills.push_back(one);
    if (skills.empty()) skills.push_back("normal");
    return skills;
}

struct SessionResult {
    // Stays -1 for a session that was never started, so the tables count it as failed.
    int exitCode = -1;
    std::optional<engine::Json> report;
    std::vector<std::string> roundRows; // the game's round lines, header dropped
};

// A file that is missing or cannot be opened reads as an empty string, so callers treat "no file"
// and "nothing written" alike.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Blank lines are left out, so back() on a non-empty result is the last line with any text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

// Starts `args` (args[0] is the program) with standard output and error in files.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& outFile,
            const fs::path& errFile) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // These actions run in the child, so this process keeps its own output. Descriptors 1 and 2
    // are standard output and error; O_TRUNC clears what an earlier run left under the same name.
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer. The other entries point into the strings of
    // `args`, which has to stay alive and unchanged until the spawn call returns.
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The result is an error number, not -1 with errno. The "p" form searches the PATH when the
    // program name has no slash, which the plain "python3" from PlotPython needs.
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Follows the shell's convention: a child killed by signal 9 gives 137, so a crash is never
// mistaken for exit code 0. The status must come from a wait that reports only ended children, as
// both waitpid calls here do.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A session without a report counts as 0, which lets the sums and table cells below go without a
// check of their own.
long long Field(const SessionResult& r, std::string_view key) {
    return r.report ? r.report->Get(key).AsInt() : 0;
}

// Nearest rank: the smallest value with at least p of the values at or below it.
template <typename T> T Percentile(std::vector<T> v, double p) {
    // Taken by value because it is sorted here; the caller's order is left alone. An empty list
    // gives zero. With four values, p = 50 gives rank 2 and so index 1, the second smallest: the
    // result is a value from the list, never an average of two.
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(v.size()));
    // Ranks count from 1 and indexes from 0. A rank below 1 (p = 0) takes the smallest value, and
    // the min on the next line holds the index inside the list.
    const size_t i = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return v[std::min(i, v.size() - 1)];
}

double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// The leading carriage return redraws the bar over itself, so no newline is written until the
// caller ends the line. The fill rounds down: 15 of 60 sessions gives 7.5 and draws 7 marks of 30.
// A total of 0 shows a full bar instead of dividing by zero.
void Progress(std::ostream& err, size_t done, size_t total, double seconds) {
    constexpr int kWidth = 30;
    const int filled =
        total ? static_cast<int>(static_cast<double>(done) * kWidth / static_cast<double>(total))
              : kWidth;
    char line[128];
    std::snprintf(line, sizeof line, "\rbalance [%s%s] %zu/%zu sessions %5.0f s",
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total,
                  seconds);
    err << line << std::flush;
}

// One player's figures at the end of each day.
struct DayRow {
    int player = 0;
    std::string skill;
    int day = 0;
    // The table loop fills these in two ways: rounds, eggs granted and hatched, chests and videos
    // are summed over the day's sessions, while the others are overwritten by each session that
    // has a report.
    long long rounds = 0, coins = 0, fishFood = 0, eggExp = 0, eggsGranted = 0, eggsHatched = 0,
              characters = 0, tankLevel = 0, chestCollections = 0, videos = 0;
};

} // namespace

std::string PlotPython() {
    // Debian's matplotlib belongs to the system's interpreter, whatever else is on the PATH.
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be checked counts as
    // absent and the PATH's interpreter is used.
    return fs::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
}

// Depends on nothing but the command, so the same command gives the same plan. Raising the number
// of players or days keeps the sessions already planned for the earlier ones, because each key is
// made from the seed, the player, the day and the session alone.
std::vector<BalanceSession> PlanBalance(const BalanceCommand& cmd) {
    const std::vector<std::string> skills = SplitSkills(cmd.skill);
    std::vector<BalanceSession> plan;
    const int perDay = std::max(1, cmd.sessionsPerDay);
    for (int p = 0; p < cmd.players; ++p) {
        const uint64_t playerKey = SplitMix(SplitMix(cmd.seed) ^ static_cast<uint64_t>(p + 1));
        for (int d = 0; d < cmd.days; ++d)
            for (int s = 0; s < perDay; ++s) {
                BalanceSession b;
                b.player = p + 1;
                // Dealt in turn: with "easy,hard" and three players, players 1 and 3 get easy and
                // player 2 gets hard.
                b.skill = skills[static_cast<size_t>(p) % skills.size()];
                b.day = d + 1;
                b.session = s + 1;
                // The factor 64 keeps the day and session pairs apart for up to 64 sessions a day;
                // beyond that, two days would share numbers and thus seeds.
                const uint64_t key = SplitMix(playerKey ^ static_cast<uint64_t>(d * 64 + s + 1));
                const int jitter =
                    static_cast<int>(key % (2 * kJitterMinutes + 1)) - kJitterMinutes;
                // The middle of the session's equal share of the day. With three a day the slots
                // are 480 + 140 = 620, then 900 and 1180 minutes (10:20, 15:00, 19:40). The jitter
                // is from -45 to 45, so two neighbours can close in by 90 minutes at most; up to
                // nine sessions a day the slots lie further apart than that and the times keep
                // rising.
                const int slot = kDayStartMinute + (2 * s + 1) * kDaySpanMinutes / (2 * perDay);
                // Counted from midnight of the first day: day 2, first of three sessions, jitter
                // -10 gives 1440 + 620 - 10 = 2050.
                b.timeOffsetMinutes = d * 24 * 60 + slot + jitter;
                b.seed = static_cast<uint32_t>(key >> 32);
                plan.push_back(b);
            }
    }
    return plan;
}

int RunBalance(const BalanceCommand& cmd, const BalancePaths& paths, std::ostream& out,
               std::ostream& err) {
    // The steady clock is not moved by changes to the system time, so the elapsed seconds cannot
    // jump or run backwards.
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&began] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    const fs::path dir = cmd.outDir;
    const fs::path work = dir / "work";
    std::error_code ec;
    fs::create_directories(work, ec);
    // Tests the error code rather than the return value, which is also false when the folder
    // already exists.
    if (ec) {
        err << "finfeast: balance: cannot make " << work.string() << ": " << ec.message() << '\n';
        return 2;
    }

    const std::vector<BalanceSession> plan = PlanBalance(cmd);
    const size_t perPlayer =
        static_cast<size_t>(cmd.days) * static_cast<size_t>(cmd.sessionsPerDay);
    // Sized in full before any launch, so that results[i] always belongs to plan[i], whichever
    // session ends first.
    std::vector<SessionResult> results(plan.size());
    // One store per player (player 7 has player-0007.sqlite3), carried from session to session.
    // The names repeat from run to run and the work folder stays after a failed run, so old stores
    // and their side files have to go before the first launch.
    auto storeOf = [&work](int player) {
        char name[32];
        std::snprintf(name, sizeof name, "player-%04d.sqlite3", player);
        return work / name;
    };
    // Named by plan index, which is unique, so sessions running at the same time never write to
    // the same file.
    auto fileOf = [&work](size_t i, const char* what) {
        return work / ("session-" + std::to_string(i) + what);
    };

    // Every player starts on a fresh store.
    for (int p = 1; p <= cmd.players; ++p)
        for (const char* suffix : {"", "-wal", "-shm", ".lock"})
            fs::remove(storeOf(p).string() + suffix, ec);

    auto start = [&](size_t i) -> pid_t {
        const BalanceSession& s = plan[i];
        std::vector<std::string> args = {paths.exe,
                                         "--headless",
                                         "--autoplay",
                                         "--mute",
                                         "--report",
                                         "--ads",
                                         "complete",
                                         "--skill",
                                         s.skill,
                                         "--seed",
                                         std::to_string(s.seed),
                                         "--save",
                                         storeOf(s.player).string(),
                                         "--clock-start",
                                         kBalanceClockStart,
                                         "--time-offset",
                                         std::to_string(s.timeOffsetMinutes),
                                         "--stop-after-rounds",
                                         std::to_string(cmd.roundsPerSession),
                                         "--seconds",
                                         std::to_string(kSessionSecondsCap),
                                         "--rounds-csv",
                                         fileOf(i, ".rounds.csv").string()};
        if (!paths.assetsDir.empty()) {
            args.push_back("--assets");
            args.push_back(paths.assetsDir);
        }
        return Spawn(args, fileOf(i, ".out"), fileOf(i, ".err"));
    };
    // Call only after the child has ended, or the files may be half written. The report is the
    // last non-empty line of standard output, so anything printed before it is ignored.
    auto collect = [&](size_t i, int exitCode) {
        SessionResult& r = results[i];
        r.exitCode = exitCode;
        const std::vector<std::string> outLines = Lines(ReadFile(fileOf(i, ".out")));
        if (!outLines.empty()) r.report = engine::Json::Parse(outLines.back());
        std::vector<std::string> rows = Lines(ReadFile(fileOf(i, ".rounds.csv")));
        if (!rows.empty()) rows.erase(rows.begin());
        r.roundRows = std::move(rows);
    };

    // A player's sessions run one after another; different players' run side by side.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may return 0 when it does not know, hence the floor of one core above.
    const int jobs = cmd.jobs > 0 ? cmd.jobs : std::min(cores, kMaxDefaultJobs);
    // Process id to plan index, for the children started and not yet waited for.
    std::map<pid_t, size_t> running;
    int nextPlayer = 0;
    size_t done = 0;
    bool spawnFailed = false;
    // A failed start records 127, the shell's code for a command that could not be run, and sets
    // the flag that stops the wait loop from starting more.
    auto launch = [&](size_t i) {
        const pid_t pid = start(i);
        if (pid < 0) {
            spawnFailed = true;
            results[i].exitCode = 127;
            return false;
        }
        running[pid] = i;
        return true;
    };
    // Starts one player per free job. Player n's sessions begin at n * perPlayer, counting from 0:
    // with 12 sessions each, the second player starts at index 12.
    while (nextPlayer < cmd.players && static_cast<int>(running.size()) < jobs)
        launch(static_cast<size_t>(nextPlayer++) * perPlayer);
    Progress(err, done, plan.size(), elapsed());
    while (!running.empty()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        // waitpid(-1) reports any child of this process, so one that was not started here is
        // passed over.
        if (it == running.end()) continue;
        const size_t i = it->second;
        // Erased before the next launch, because the system may give a new child the id just
        // freed.
        running.erase(it);
        collect(i, ExitCodeOf(status));
        ++done;
        Progress(err, done, plan.size(), elapsed());
        // The player's next session, or the next player.
        if ((i + 1) % perPlayer != 0 && !spawnFailed) {
            // Runs only once the session before it has ended, so one process at a time uses the
            // player's store. A non-zero exit code does not stop the player; the following session
            // carries on from the same store.
            launch(i + 1);
        } else if (nextPlayer < cmd.players && !spawnFailed) {
            // The finished player's place goes to the next one, so the number of running children
            // never rises above the job count.
            launch(static_cast<size_t>(nextPlayer++) * perPlayer);
        }
    }
    err << '\n';

    // ---- the tables ----
    int failed = 0;
    // A failed session with too few rows is counted here as well as among the failed ones. This
    // count does not affect the exit code.
    int shortSessions = 0; // fewer rounds than asked: the cap ran out first
    std::ofstream rounds(dir / "rounds.csv", std::ios::binary | std::ios::trunc);
    std::ofstream sessions(dir / "sessions.csv", std::ios::binary | std::ios::trunc);
    std::ofstream days(dir / "days.csv", std::ios::binary | std::ios::trunc);
    rounds << "player,skill,day,session,round,seconds,cause,level,stage,score,fish_eaten,coins\n";
    sessions << "player,skill,day,session,time_offset_min,exit_code,rounds,coins,fish_food,"
                "egg_exp,eggs_granted,eggs_hatched,characters_unlocked,tank_level,"
                "chest_collections,coins_from_tank,videos_watched,feeds,evolutions,best_score\n";
    days << "player,skill,day,rounds,coins,fish_food,egg_exp,eggs_granted,eggs_hatched,"
            "characters_unlocked,tank_level,chest_collections,videos_watched\n";

    // Per skill: round lengths, causes, levels, scores.
    struct SkillFigures {
        int players = 0;
        std::vector<double> seconds;
        std::vector<long long> levels, scores;
        std::map<std::string, int> causes;
    };
    std::map<std::string, SkillFigures> bySkill;
    std::vector<DayRow> dayRows;
    for (size_t i = 0; i < plan.size(); ++i) {
        const BalanceSession& s = plan[i];
        const SessionResult& r = results[i];
        if (r.exitCode != 0 || !r.report) ++failed;
        if (r.roundRows.size() < static_cast<size_t>(cmd.roundsPerSession)) ++shortSessions;
        const std::string key = std::to_string(s.player) + "," + s.skill + "," +
                                std::to_string(s.day) + "," + std::to_string(s.session) + ",";
        SkillFigures& fig = bySkill[s.skill];
        // Each player has exactly one session with these numbers, so this counts players, not
        // sessions.
        if (s.day == 1 && s.session == 1) ++fig.players;
        for (const std::string& row : r.roundRows) {
            rounds << key << row << '\n';
            // round,seconds,cause,level,stage,score,fish,coins
            std::stringstream cells(row);
            std::vector<std::string> c;
            for (std::string cell; std::getline(cells, cell, ',');)
                c.push_back(cell);
            // The row has already gone to rounds.csv as it is; one with fewer than 8 cells is only
            // left out of the skill figures, whose code reads up to c[5].
            if (c.size() < 8) continue;
            fig.seconds.push_back(std::atof(c[1].c_str()));
            ++fig.causes[c[2]];
            fig.levels.push_back(std::atoll(c[3].c_str()));
            fig.scores.push_back(std::atoll(c[5].c_str()));
        }
        sessions << key << s.timeOffsetMinutes << ',' << r.exitCode << ',' << r.roundRows.size();
        for (std::string_view f :
             {"coins", "fish_food", "egg_exp", "eggs_granted", "eggs_hatched",
              "characters_unlocked", "tank_level", "chest_collections", "coins_from_tank",
              "videos_watched", "feeds", "evolutions", "best_score"})
            sessions << ',' << Field(r, f);
        sessions << '\n';

        if (s.session == 1) {
            DayRow d;
            d.player = s.player;
            d.skill = s.skill;
            d.day = s.day;
            dayRows.push_back(d);
        }
        // Relies on the plan's order: the first session of a day has just added the row, and the
        // rest of that player's day follows directly. Reordering the plan would credit sessions to
        // the wrong player.
        DayRow& d = dayRows.back();
        d.rounds += static_cast<long long>(r.roundRows.size());
        d.eggsGranted += Field(r, "eggs_granted");
        d.eggsHatched += Field(r, "eggs_hatched");
        d.chestCollections += Field(r, "chest_collections");
        d.videos += Field(r, "videos_watched");
        // The store's figures as the day's last session left them (a failed one keeps the
        // figures of the one before).
        if (r.report) {
            d.coins = Field(r, "coins");
            d.fishFood = Field(r, "fish_food");
            d.eggExp = Field(r, "egg_exp");
            d.characters = Field(r, "characters_unlocked");
            d.tankLevel = Field(r, "tank_level");
        }
    }
    for (const DayRow& d : dayRows)
        days << d.player << ',' << d.skill << ',' << d.day << ',' << d.rounds << ',' << d.coins
             << ',' << d.fishFood << ',' << d.eggExp << ',' << d.eggsGranted << ',' << d.eggsHatched
             << ',' << d.characters << ',' << d.tankLevel << ',' << d.chestCollections << ','
             << d.videos << '\n';
    // Closing flushes the tables, so they are complete on disk before the plot script is started
    // on the folder.
    rounds.close();
    sessions.close();
    days.close();

    // ---- the summary ----
    engine::Json summary = engine::Json::Object();
    summary.Set("players", engine::Json::Int(cmd.players));
    summary.Set("days", engine::Json::Int(cmd.days));
    summary.Set("sessions_per_day", engine::Json::Int(cmd.sessionsPerDay));
    summary.Set("rounds_per_session", engine::Json::Int(cmd.roundsPerSession));
    summary.Set("seed", engine::Json::Int(cmd.seed));
    summary.Set("sessions", engine::Json::Int(static_cast<int64_t>(plan.size())));
    summary.Set("failed_sessions", engine::Json::Int(failed));
    summary.Set("short_sessions", engine::Json::Int(shortSessions));
    engine::Json skills = engine::Json::Object();
    // Goes by the command's list, which keeps its order, where the map would sort by name. A skill
    // that no player was dealt (more skills than players) has no entry and is skipped.
    for (const std::string& name : SplitSkills(cmd.skill)) {
        auto found = bySkill.find(name);
        if (found == bySkill.end()) continue;
        const SkillFigures& f = found->second;
        engine::Json j = engine::Json::Object();
        j.Set("players", engine::Json::Int(f.players));
        j.Set("rounds", engine::Json::Int(static_cast<int64_t>(f.seconds.size())));
        j.Set("round_seconds_p25", engine::Json::Number(Round3(Percentile(f.seconds, 25))));
        j.Set("round_seconds_median", engine::Json::Number(Round3(Percentile(f.seconds, 50))));
        j.Set("round_seconds_p75", engine::Json::Number(Round3(Percentile(f.seconds, 75))));
        j.Set("level_median", engine::Json::Int(Percentile(f.levels, 50)));
        // max_element on an empty list returns its end, which must not be read, so a skill without
        // rounds reports 0.
        j.Set("level_max",
              engine::Json::Int(
                  f.levels.empty() ? 0 : *std::max_element(f.levels.begin(), f.levels.end())));
        j.Set("score_median", engine::Json::Int(Percentile(f.scores, 50)));
        engine::Json causes = engine::Json::Object();
        for (const auto& [cause, n] : f.causes)
            causes.Set(cause, engine::Json::Int(n));
        j.Set("causes", causes);
        skills.Set(name, j);
    }
    summary.Set("skills", skills);
    // The collection game over the days: the spread across players at each day's end.
    engine::Json perDay = engine::Json::Array();
    // Set once, on the first day when the median reaches ten; the null check keeps later days from
    // replacing it.
    engine::Json tenDay; // null when the median player never gets there
    for (int day = 1; day <= cmd.days; ++day) {
        std::vector<long long> coins, characters, tank;
        for (const DayRow& d : dayRows)
            if (d.day == day) {
                coins.push_back(d.coins);
                characters.push_back(d.characters);
                tank.push_back(d.tankLevel);
            }
        engine::Json j = engine::Json::Object();
        j.Set("day", engine::Json::Int(day));
        // The pairs hold references to the three vectors, so none is copied to build the list.
        for (auto& [name, v] : {std::pair<const char*, std::vector<long long>&>{"coins", coins},
                                {"characters_unlocked", characters},
                                {"tank_level", tank}}) {
            engine::Json spread = engine::Json::Object();
            spread.Set("p25", engine::Json::Int(Percentile(v, 25)));
            spread.Set("median", engine::Json::Int(Percentile(v, 50)));
            spread.Set("p75", engine::Json::Int(Percentile(v, 75)));
            j.Set(name, spread);
        }
        if (tenDay.IsNull() && Percentile(characters, 50) >= kTenCharacters)
            tenDay = engine::Json::Int(day);
        perDay.Push(j);
    }
    summary.Set("per_day", perDay);
    summary.Set("median_player_ten_characters_day", tenDay);
    {
        // The block closes the file, and so flushes it, before the plots run.
        std::ofstream f(dir / "summary.json", std::ios::binary | std::ios::trunc);
        f << summary.Dump() << '\n';
    }

    // ---- the page ----
    int plotStatus = 0;
    if (cmd.plots) {
        const pid_t pid = Spawn({PlotPython(), paths.plotScript, dir.string()}, work / "plots.out",
                                work / "plots.err");
        int status = 0;
        // 127 also stands for a script that could not be started or waited for. By now the wait
        // loop is over, and this waits for the script's own id only.
        plotStatus = pid < 0 || ::waitpid(pid, &status, 0) < 0 ? 127 : ExitCodeOf(status);
        if (plotStatus != 0) {
            // A Python traceback ends with the error itself, so the last line is the one worth
            // showing.
            const std::vector<std::string> why = Lines(ReadFile(work / "plots.err"));
            err << "finfeast: balance: the plots failed (" << paths.plotScript
                << "): " << (why.empty() ? "python3 did not run" : why.back()) << '\n';
        }
    }
    // The work files are only the sessions' own; keep them when something went wrong.
    if (failed == 0 && !spawnFailed && plotStatus == 0) fs::remove_all(work, ec);

    out << "balance: " << plan.size() << " sessions of " << cmd.players << " players over "
        << cmd.days << " days in " << static_cast<long long>(elapsed() + 0.5) << " s";
    if (failed) out << ", " << failed << " failed (see " << work.string() << ")";
    out << "\n" << (dir / "summary.json").string() << '\n';
    if (cmd.plots && plotStatus == 0) out << (dir / "index.html").string() << '\n';
    return failed || spawnFailed || plotStatus != 0 ? 1 : 0;
}

} // namespace app
