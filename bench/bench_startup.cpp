// Whole-process figures: headless start-up to the end of the first frame, and peak memory of a
// short headless run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ChildRun {
    double seconds = 0;
    long peakKb = 0;
    int status = 0;
};

ChildRun RunGame(const std::vector<std::string>& args) {
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* o = std::freopen("/dev/null", "w", stdout);
        std::FILE* e = std::freopen("/dev/null", "w", stderr);
        (void)o;
        (void)e;
        std::vector<char*> argv;
        // FINFEAST_BINARY in the environment times another build beside this one.
        const char* other = std::getenv("FINFEAST_BINARY");
        std::string exe = other && *other ? other : FINFEAST_BINARY;
        argv.push_back(exe.data());
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        std::_Exit(127);
    }
    ChildRun r;
    struct rusage usage {};
    ::wait4(pid, &r.status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peakKb = usage.ru_maxrss;
    return r;
}

std::string SavePath() {
    return (std::filesystem::temp_directory_path() /
            ("finfeast-bench-" + std::to_string(::getpid()) + ".sqlite3"))
        .string();
}

void RemoveStore(const std::string& save) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(save + suffix);
}

enum class Store { Existing, Fresh };

// Times whole headless runs with the given length options, and keeps the largest peak memory.
// An existing store is made by one untimed run first; a fresh one is removed before each run.
void TimeRuns(benchmark::State& state, std::vector<std::string> length,
              Store store = Store::Existing) {
    const std::string save = SavePath();
    std::vector<std::string> args = {"--headless", "--save", save};
    args.insert(args.end(), length.begin(), length.end());
    RemoveStore(save);
    if (store == Store::Existing && RunGame(args).status != 0)
        state.SkipWithError("the game did not exit cleanly");
    long peak = 0;
    for (auto _ : state) {
        if (store == Store::Fresh) {
            state.PauseTiming();
            RemoveStore(save);
            state.ResumeTiming();
        }
        ChildRun r = RunGame(args);
        if (r.status != 0) state.SkipWithError("the game did not exit cleanly");
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    RemoveStore(save);
}

void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    TimeRuns(state, {"--frames", "1"});
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A first start: the store is made, its defaults written.
void BM_HeadlessStartupFreshStore(benchmark::State& state) {
    TimeRuns(state, {"--frames", "1"}, Store::Fresh);
}
BENCHMARK(BM_HeadlessStartupFreshStore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_HeadlessTenSecondsPeakMemory(benchmark::State& state) {
    TimeRuns(state, {"--seconds", "10"});
}
BENCHMARK(BM_HeadlessTenSecondsPeakMemory)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
