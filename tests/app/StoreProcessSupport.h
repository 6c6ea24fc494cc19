#pragma once
// Running the game against one store as a child process: start it, signal or kill it, read
// the store back the way the player's next launch would.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/ProcessRunner.h"
#include "engine/storage/PlayerPrefs.h"

namespace testsupport {

struct Child {
    pid_t pid = -1;
    std::string outFile, errFile;

    // Waits for the end; the exit code, or 128 + the signal.
    ProcessResult Wait() {
        const pid_t child = pid;
        pid = -1;
        return WaitForChild(child, outFile, errFile);
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// The uid/gid to drop to when a test needs permissions to bite and runs as root (root reads
// and writes any file whatever its mode).
constexpr uid_t kNobody = 65534;

// A wall-clock wait for the game to get somewhere, scaled by FINFEAST_TEST_TIME_SCALE (the
// sanitizer test run sets it: the instrumented game is several times slower).
inline std::chrono::milliseconds Scaled(int ms) {
    const char* s = std::getenv("FINFEAST_TEST_TIME_SCALE");
    const int k = s ? std::max(1, std::atoi(s)) : 1;
    return std::chrono::milliseconds(static_cast<long long>(ms) * k);
}

inline bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Starts `exe args...` with its output in files of `dir`; `asNobody` drops root first.
inline Child Spawn(const std::string& exe, const std::vector<std::string>& args, const TempDir& dir,
                   const std::string& tag, bool asNobody = false) {
    Child c;
    c.outFile = dir.file(tag + "-stdout.txt");
    c.errFile = dir.file(tag + "-stderr.txt");
    c.pid = ::fork();
    if (c.pid == 0) {
        RedirectOutput(c.outFile, c.errFile);
        if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(126);
        ExecChild(exe, args);
    }
    return c;
}

inline ProcessResult RunGameOn(const std::string& store, const std::vector<std::string>& extra,
                               const TempDir& dir, bool asNobody = false) {
    std::vector<std::string> args = {"--headless", "--save", store};
    args.insert(args.end(), extra.begin(), extra.end());
    return Spawn(FINFEAST_BINARY, args, dir, "game", asNobody).Wait();
}

// The store as `finfeast prefs` prints it: key -> value text.
inline std::map<std::string, std::string> ReadStore(const std::string& store, const TempDir& dir) {
    ProcessResult r = Spawn(FINFEAST_BINARY, {"prefs", "--save", store}, dir, "prefs").Wait();
    std::map<std::string, std::string> values;
    static const std::regex line(R"re(\{"key":"((?:[^"\\]|\\.)*)","type":"\w+","value":(.*)\})re");
    for (const auto& l : r.outLines()) {
        std::smatch m;
        if (std::regex_match(l, m, line)) values[m[1]] = m[2];
    }
    return values;
}

inline long long IntOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? 0 : std::atoll(it->second.c_str());
}

inline const std::string kHiScoreKey = kCurrencyKey + "HiScore";
inline const std::string kCoinsKey = kCurrencyKey + "Coins";

// PRAGMA integrity_check of the file and its log as they are.
inline std::string IntegrityCheck(const std::string& store) {
    return engine::PlayerPrefs::IntegrityCheck(store);
}

} // namespace testsupport
