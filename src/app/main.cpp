// FinFeast: the command line, then the game or the store tool.
#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "app/Balance.h"
#ifndef FINFEAST_NO_COUNTING_ALLOCATOR // see FINFEAST_COUNTING_ALLOCATOR in CMakeLists.txt
#include "app/CountingAllocator.h"
#endif
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/PrefsTool.h"
#include "app/RosterSheet.h"
#include "engine/storage/PlayerPrefs.h"

#ifndef FINFEAST_DEFAULT_ASSETS
#define FINFEAST_DEFAULT_ASSETS "assets"
#endif
#ifndef FINFEAST_PLOT_SCRIPT
// Like the assets folder above, a relative fallback for builds that define no path; it depends on
// the working directory.
#define FINFEAST_PLOT_SCRIPT "scripts/balance_plots.py"
#endif

namespace {
// Does nothing but pass the request on, because a signal can interrupt the program at any point,
// even inside an allocation.
void OnSignal(int) {
    app::RequestStop();
}
} // namespace

// Parses the command line, then runs the first mode that is set: prefs tool, balance run, roster
// sheet, and otherwise the game. The tools return before the signal handlers are installed here,
// and the chosen mode's result becomes the exit code.
int main(int argc, char** argv) {
    app::AllocCounter::SetActive(true);
    std::vector<std::string> args(argv, argv + argc);
    app::Options options;
    app::ParseResult parsed = app::ParseOptions(args, options);
    if (parsed.status == app::ParseResult::Status::Exit) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output << '\n';
        // Exit covers requests that end here as well as bad command lines: code 0 prints to
        // standard output, any other to standard error.
        return parsed.exitCode;
    }
    try {
        if (options.prefs) {
            const std::string path =
                options.savePath.empty() ? engine::PlayerPrefs::DefaultPath() : options.savePath;
            return app::RunPrefsTool(*options.prefs, path, std::cout, std::cerr);
        }
        if (options.balance) {
            std::error_code ec;
            // On Linux this link names the running program. The error_code form does not throw for
            // a failed read, and args[0] then stands in.
            const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
            return app::RunBalance(*options.balance,
                                   {.exe = ec ? args[0] : self.string(),
                                    .assetsDir = options.assetsDir,
                                    .plotScript = FINFEAST_PLOT_SCRIPT},
                                   std::cout, std::cerr);
        }
        if (options.rosterSheetPath)
            return app::RunRosterSheet(*options.rosterSheetPath, options.assetsDir,
                                       {FINFEAST_DEFAULT_ASSETS}, std::cerr);
        // A closed terminal, Ctrl-C or a polite kill all end the game through the clean quit,
        // which saves.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::signal(SIGHUP, OnSignal);
        return app::RunGame(options, {FINFEAST_DEFAULT_ASSETS}, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // An exception such as std::bad_alloc becomes one line and exit code 1.
        std::cerr << "finfeast: " << e.what() << '\n';
        return 1;
    }
}
