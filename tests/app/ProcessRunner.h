#pragma once
// Runs the game executable as a child process and collects what it printed, and reads the
// store it left.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Json.h"

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream s(out);
        for (std::string l; std::getline(s, l);)
            lines.push_back(l);
        return lines;
    }
};

// A private folder under the system temp folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("finfeast-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

inline std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// In a forked child: its standard output and error go to the files.
inline void RedirectOutput(const std::string& outFile, const std::string& errFile) {
    std::FILE* o = std::freopen(outFile.c_str(), "w", stdout);
    std::FILE* e = std::freopen(errFile.c_str(), "w", stderr);
    (void)o;
    (void)e;
}

// In a forked child: becomes `exe args...` (no shell); status 127 when it cannot start.
[[noreturn]] inline void ExecChild(const std::string& exe, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    std::_Exit(127);
}

// Waits for the child to end: its exit code, or 128 + the signal, and what it wrote.
inline ProcessResult WaitForChild(pid_t pid, const std::string& outFile,
                                  const std::string& errFile) {
    ProcessResult r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(outFile);
    r.err = ReadAll(errFile);
    return r;
}

// Runs `exe` with `args` (no shell), with the given extra environment variables.
inline ProcessResult RunExe(const std::string& exe, const std::vector<std::string>& args,
                            const TempDir& dir, const std::vector<std::string>& env = {}) {
    const std::string outFile = dir.file("stdout.txt");
    const std::string errFile = dir.file("stderr.txt");
    pid_t pid = ::fork();
    if (pid == 0) {
        RedirectOutput(outFile, errFile);
        for (const auto& kv : env)
            ::putenv(const_cast<char*>(kv.c_str()));
        ExecChild(exe, args);
    }
    return WaitForChild(pid, outFile, errFile);
}

// The game's store as its `prefs` command prints it (`exe` the game): key -> value.
inline std::map<std::string, engine::Json> ReadStoreJson(const std::string& exe, const TempDir& dir,
                                                         const std::string& save) {
    ProcessResult r = RunExe(exe, {"prefs", "--save", save}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, engine::Json> store;
    for (const std::string& line : r.outLines())
        if (auto j = engine::Json::Parse(line); j && j->IsObject())
            store[j->Get("key").AsString()] = j->Get("value");
    return store;
}

// The stored currencies' keys are this and the currency's name ("Coins", "EggEXP", ...).
inline const std::string kCurrencyKey =
    "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_";

} // namespace testsupport
