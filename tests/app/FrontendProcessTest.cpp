// The game binary with the window frontend: screenshots with and without a window, and the
// hint when no display is there. SDL's invisible drivers stand in for a display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string err;
};

RunResult RunGame(const std::string& env, const std::string& args) {
    // Named after the test, so tests run side by side (ctest -j) keep to their own files.
    // The process id too: a store is used by one game at a time, and other checkouts may run
    // the same test at the same moment.
    const std::string dir = ::testing::TempDir() +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                            std::to_string(::getpid());
    const std::string errPath = dir + "_err.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                            " '" FINFEAST_BINARY "' --save '" + dir + "_store.sqlite3' " + args +
                            " >/dev/null 2>'" + errPath + "'";
    RunResult r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    std::remove(errPath.c_str());
    for (const char* suffix : {"", "-wal", "-shm", ".lock"})
        std::remove((dir + "_store.sqlite3" + suffix).c_str());
    return r;
}

struct Png {
    int w = 0, h = 0;
};
Png LoadPng(const std::string& path) {
    Png p;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        p.w = s->w;
        p.h = s->h;
        SDL_FreeSurface(s);
    }
    return p;
}

TEST(FrontendProcessTest, ScreenshotsAreWrittenWithAndWithoutAWindow) {
    struct Case {
        const char* name;
        std::string env, args;
    };
    // Under the sanitizers, the offscreen window's GL driver (Mesa, loaded by SDL and unloaded
    // again at quit) leaves allocations no suppression can name, as its module is gone by the
    // leak check: leak checking stays on for the headless run only.
    const std::string window =
        std::getenv("FINFEAST_SANITIZER_RUN") ? "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 " : "";
    const Case cases[] = {
        {"headless", "", "--headless --frames 90"},
        {"window", window + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--frames 20"},
        {"muted window", window + "SDL_VIDEODRIVER=offscreen", "--frames 5 --mute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Per process: other suites run this test at the same moment.
        const std::string png =
            ::testing::TempDir() + "frontend_process_shot_" + std::to_string(::getpid()) + ".png";
        std::remove(png.c_str());
        const RunResult r = RunGame(c.env, c.args + " --screenshot '" + png + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const Png p = LoadPng(png);
        EXPECT_EQ(p.w, 540);
        EXPECT_EQ(p.h, 960);
        std::remove(png.c_str());
    }
}

TEST(FrontendProcessTest, WithoutADisplayAWindowRunPointsToHeadless) {
    // x11 cannot start without DISPLAY; SDL then falls back to its invisible driver, which
    // must not pass for a display.
    const RunResult r = RunGame("SDL_VIDEODRIVER=x11,offscreen", "--frames 5");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
}

TEST(FrontendProcessTest, AnUnwritableScreenshotFailsTheRun) {
    const RunResult r = RunGame("", "--headless --frames 2 --screenshot /nonexistent-dir/shot.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/nonexistent-dir/shot.png"), std::string::npos) << r.err;
}

} // namespace
