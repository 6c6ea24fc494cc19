// A process killed in the middle of commits must leave a store that opens and holds exactly one
// committed state: never a mix of two commits, never a store that looks damaged.
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// The child: continue the counter found in the store, writing it into several keys per commit
// (and deleting one key on even counts), and report each commit once Save() has returned.
[[noreturn]] void CommitForever(const std::string& path, int reportFd) {
    engine::Log::SetEnabled(false);
    if (!PlayerPrefs::Open(path)) _exit(3);
    for (int n = PlayerPrefs::GetInt("a") + 1;; ++n) {
        PlayerPrefs::SetInt("a", n);
        PlayerPrefs::SetFloat("b", static_cast<float>(n) * 0.5f);
        PlayerPrefs::SetString("c", std::to_string(n));
        // Large enough to spill over several pages, so a commit is many page writes.
        PlayerPrefs::SetString("padding",
                               std::string(6000 + n % 3000, static_cast<char>('a' + n % 26)));
        if (n % 2)
            PlayerPrefs::SetInt("odd", n);
        else
            PlayerPrefs::DeleteKey("odd");
        PlayerPrefs::SetInt("z", n);
        if (!PlayerPrefs::Save()) _exit(4);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
    }
}

TEST(PlayerPrefsCrash, KilledDuringCommitsLeavesTheLastCommitWhole) {
    PlayerPrefs::Close();
    const fs::path dir = fs::temp_directory_path() / ("ff-prefs-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite3").string();

    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    const auto start = std::chrono::steady_clock::now();
    int lastReported = 0;
    int kills = 0;

    for (; kills < 60; ++kills) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) break;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            CommitForever(path, fds[1]);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;

        int n;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            lastReported = n;
        close(fds[0]);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        ASSERT_FALSE(log.Contains(LogLevel::Warning, "not a valid store")) << "kill " << kills;
        const int a = PlayerPrefs::GetInt("a");
        // The commit in flight may or may not have landed; nothing else is allowed.
        ASSERT_TRUE(a == lastReported || a == lastReported + 1)
            << "kill " << kills << ": store holds " << a << ", last reported " << lastReported;
        if (a == 0) {
            EXPECT_TRUE(PlayerPrefs::All().empty());
        } else {
            EXPECT_EQ(PlayerPrefs::GetFloat("b"), static_cast<float>(a) * 0.5f);
            EXPECT_EQ(PlayerPrefs::GetString("c"), std::to_string(a));
            EXPECT_EQ(PlayerPrefs::GetString("padding").size(), 6000u + a % 3000);
            EXPECT_EQ(PlayerPrefs::HasKey("odd"), a % 2 == 1);
            EXPECT_EQ(PlayerPrefs::GetInt("z"), a);
        }
        lastReported = a;
        PlayerPrefs::Close();
    }
    EXPECT_GE(kills, 10);
    EXPECT_GT(lastReported, 0) << "no child ever committed";
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    fs::remove_all(dir);
}

} // namespace
