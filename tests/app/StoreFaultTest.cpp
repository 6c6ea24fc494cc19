// What the game does when the file system gets in the way of its store: only a file that is
// not a store is ever moved aside; every other trouble is one clear line, play goes on, the
// run ends with status 1, and what was committed before is still there afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <tuple>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/StoreProcessSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

constexpr const char* kMarker = "StoreFaultMarker";

// A store holding one committed marker value, written by the game's own tool.
void MakeStore(const std::string& store, const TempDir& dir, const char* value = "4242") {
    const ProcessResult r =
        Spawn(FINFEAST_BINARY, {"prefs", "--save", store, "set", kMarker, "int", value}, dir, "set")
            .Wait();
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

bool HasAsideFile(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

void Chown(const std::string& file) {
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
}

// A small RAM disk for the full-disk cases; empty when this machine will not mount one.
struct SmallDisk {
    fs::path mountPoint;
    std::string why;
    explicit SmallDisk(const fs::path& at) {
        fs::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") != 0) {
            why = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + ")";
            return;
        }
        mountPoint = at;
    }
    ~SmallDisk() {
        if (!mountPoint.empty()) ::umount2(mountPoint.c_str(), MNT_DETACH);
    }
    // Fills what is left; the filler is removed to give the space back.
    void Fill() const {
        std::ofstream f(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (f.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void Free() const { fs::remove(mountPoint / "filler"); }
};

struct Fault {
    const char* name;
    // Sets the fault up around the store; returns "" or why this machine cannot show it.
    std::function<std::string(const std::string& store, const fs::path& folder, const TempDir&)>
        make;
    // Takes the fault away again so the store can be read back.
    std::function<void(const std::string& store, const fs::path& folder)> undo;
    // Modes do not stop root: as root the case runs as "nobody", anyone else feels them as is.
    bool asNobody;
    int exitCode;
    const char* line; // in standard error
    bool markerKept;  // the committed value is there afterwards
};

TEST(StoreFaultTest, EachFaultGivesItsLineAndStatusAndKeepsWhatWasCommitted) {
    const Fault faults[] = {
        {"read-only folder",
         [](const std::string& s, const fs::path& folder, const TempDir& d) {
             MakeStore(s, d);
             Chown(s);
             Chown(s + ".lock");
             ::chmod(folder.c_str(), 0555);
             return std::string();
         },
         [](const std::string&, const fs::path& folder) { ::chmod(folder.c_str(), 0777); }, true, 1,
         "progress cannot be saved", true},
        {"unreadable store file",
         [](const std::string& s, const fs::path&, const TempDir& d) {
             MakeStore(s, d);
             ::chmod(s.c_str(), 0);
             return std::string();
         },
         [](const std::string& s, const fs::path&) { ::chmod(s.c_str(), 0644); }, true, 1,
         "Permission denied", true},
        {"unreadable -wal",
         [](const std::string& s, const fs::path&, const TempDir& d) {
             MakeStore(s, d);
             Chown(s);
             Chown(s + ".lock");
             std::ofstream(s + "-wal").flush();
             ::chmod((s + "-wal").c_str(), 0);
             return std::string();
         },
         [](const std::string& s, const fs::path&) { fs::remove(s + "-wal"); }, true, 1,
         "-wal: Permission denied", true},
        {"unreadable -shm",
         [](const std::string& s, const fs::path&, const TempDir& d) {
             MakeStore(s, d);
             Chown(s);
             Chown(s + ".lock");
             std::ofstream(s + "-shm").flush();
             ::chmod((s + "-shm").c_str(), 0);
             return std::string();
         },
         [](const std::string& s, const fs::path&) { fs::remove(s + "-shm"); }, true, 1,
         "-shm: Permission denied", true},
        {"a folder in the store's place",
         [](const std::string& s, const fs::path&, const TempDir&) {
             fs::create_directories(s);
             return std::string();
         },
         nullptr, false, 1, "is a folder", false},
        {"a pipe in the store's place",
         [](const std::string& s, const fs::path&, const TempDir&) {
             ::mkfifo(s.c_str(), 0644);
             return std::string();
         },
         nullptr, false, 1, "is a pipe", false},
        {"a zero-byte store becomes a fresh store",
         [](const std::string& s, const fs::path&, const TempDir&) {
             std::ofstream(s).flush();
             return std::string();
         },
         nullptr, false, 0, "", false},
        {"a stale -wal of another store",
         [](const std::string& s, const fs::path& folder, const TempDir& d) {
             MakeStore(s, d);
             // Another store killed in play leaves a log full of its own commits.
             const std::string other = (folder / "other.sqlite3").string();
             MakeStore(other, d, "1");
             Child game =
                 Spawn(FINFEAST_BINARY, {"--headless", "--autoplay", "--save", other}, d, "other");
             for (int i = 0;
                  i < 200 && (!fs::exists(other + "-wal") || fs::file_size(other + "-wal") == 0);
                  ++i)
                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
             std::this_thread::sleep_for(Scaled(200));
             ::kill(game.pid, SIGKILL);
             game.Wait();
             if (!fs::exists(other + "-wal") || fs::file_size(other + "-wal") == 0)
                 return std::string("the other game left no log to copy");
             fs::copy_file(other + "-wal", s + "-wal");
             return std::string();
         },
         nullptr, false, 0, "does not belong to the store", true},
    };

    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        TempDir dir;
        const fs::path folder = dir.path / "save";
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0777);
        ::chmod(dir.path.c_str(), 0755);
        const std::string store = (folder / "prefs.sqlite3").string();
        const std::string skip = f.make(store, folder, dir);
        if (!skip.empty()) {
            std::printf("skipped \"%s\": %s\n", f.name, skip.c_str());
            continue;
        }
        const ProcessResult r =
            RunGameOn(store, {"--autoplay", "--frames", "900"}, dir, f.asNobody && RunningAsRoot());
        EXPECT_EQ(r.exitCode, f.exitCode) << r.err;
        if (*f.line) {
            EXPECT_NE(r.err.find(f.line), std::string::npos) << r.err;
        }
        if (f.exitCode == 0) {
            EXPECT_EQ(r.err.find("cannot be saved"), std::string::npos) << r.err;
        }
        EXPECT_FALSE(HasAsideFile(folder));
        if (f.undo) f.undo(store, folder);
        if (f.markerKept) {
            EXPECT_EQ(IntegrityCheck(store), "ok");
            EXPECT_EQ(IntOf(ReadStore(store, dir), kMarker), 4242);
        }
        if (f.exitCode == 0) {
            EXPECT_GE(IntOf(ReadStore(store, dir), "RoundsPlayed"), 1);
        }
    }
}

TEST(StoreFaultTest, AFullDiskNeverCostsTheStore) {
    TempDir dir;
    SmallDisk disk(dir.path / "disk");
    if (disk.mountPoint.empty()) GTEST_SKIP() << disk.why;
    const std::string store = (disk.mountPoint / "prefs.sqlite3").string();

    // Full at start: the store is read, nothing is written, the player is told.
    MakeStore(store, dir);
    disk.Fill();
    ProcessResult r = RunGameOn(store, {"--autoplay", "--frames", "900"}, dir);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
    EXPECT_FALSE(HasAsideFile(disk.mountPoint));
    disk.Free();
    EXPECT_EQ(IntegrityCheck(store), "ok");
    EXPECT_EQ(IntOf(ReadStore(store, dir), kMarker), 4242);

    // Full during play: the commits of the rounds after it fail and say so; the ones before
    // stay.
    Child game =
        Spawn(FINFEAST_BINARY,
              {"--headless", "--autoplay", "--seconds", "900", "--verbose", "--save", store}, dir,
              "game");
    // Fill the disk once the first round has been saved (its log line says so), however fast
    // or slow the machine runs the game.
    const auto giveUp = std::chrono::steady_clock::now() + Scaled(60000);
    while (ReadAll(game.errFile).find("Round over and saved") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    disk.Fill();
    r = game.Wait();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("progress cannot be saved"), std::string::npos) << r.err;
    EXPECT_FALSE(HasAsideFile(disk.mountPoint));
    disk.Free();
    EXPECT_EQ(IntegrityCheck(store), "ok");
    const auto values = ReadStore(store, dir);
    EXPECT_EQ(IntOf(values, kMarker), 4242);
    EXPECT_GE(IntOf(values, "RoundsPlayed"), 1);
}

TEST(StoreFaultTest, ASecondGameOnTheSameStoreRefusesToStart) {
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite3");
    MakeStore(store, dir);
    Child first = Spawn(FINFEAST_BINARY, {"--headless", "--autoplay", "--verbose", "--save", store},
                        dir, "first");
    // Wait until the first game holds the store's lock.
    const auto held = [&] {
        const int fd = ::open((store + ".lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool busy = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
        return busy;
    };
    for (int i = 0; i < 500 && !held(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(held());

    const ProcessResult second = RunGameOn(store, {"--autoplay", "--frames", "600"}, dir);
    EXPECT_EQ(second.exitCode, 2) << second.err;
    EXPECT_NE(
        second.err.find("finfeast: the store " + store + " is in use by another running game"),
        std::string::npos)
        << second.err;

    // The first game ends once it has saved a round (its log line says so), however quickly
    // the second was turned away.
    const auto giveUp = std::chrono::steady_clock::now() + Scaled(60000);
    while (ReadAll(first.errFile).find("Round over and saved") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(first.pid, SIGTERM);
    const ProcessResult r = first.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Nothing of the first game's was overwritten: its rounds and the older marker are there.
    const auto values = ReadStore(store, dir);
    EXPECT_EQ(IntOf(values, kMarker), 4242);
    EXPECT_GE(IntOf(values, "RoundsPlayed"), 1);
}

// Every polite way of ending the process is the clean quit: status 0, everything committed,
// the log emptied.
TEST(StoreFaultTest, HangupInterruptAndTerminateQuitCleanly) {
    for (const int sig : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(::strsignal(sig));
        TempDir dir;
        const std::string store = dir.file("prefs.sqlite3");
        Child game = Spawn(FINFEAST_BINARY,
                           {"--headless", "--autoplay", "--verbose", "--save", store}, dir, "game");
        // The signal comes once a round has been saved, however fast the machine runs the game.
        const auto giveUp = std::chrono::steady_clock::now() + Scaled(60000);
        while (ReadAll(game.errFile).find("Round over and saved") == std::string::npos &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(game.pid, sig);
        const ProcessResult r = game.Wait();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(fs::exists(store + "-wal") ? fs::file_size(store + "-wal") : 0u, 0u);
        EXPECT_GE(IntOf(ReadStore(store, dir), "RoundsPlayed"), 1);
    }
}

// A store at the top of every counter stays there after a round instead of wrapping.
TEST(StoreFaultTest, CountersAtTheTopOfTheirRangeStayThere) {
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite3");
    for (const std::string& key :
         {std::string("RoundsPlayed"), std::string("TotalFishEaten"), kCoinsKey}) {
        const ProcessResult r =
            Spawn(FINFEAST_BINARY, {"prefs", "--save", store, "set", key, "int", "2147483647"}, dir,
                  "set")
                .Wait();
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // SaveVersion as the game writes it, so the first-time values leave the coins alone.
    ASSERT_EQ(Spawn(FINFEAST_BINARY,
                    {"prefs", "--save", store, "set", "SaveVersion", "int", "20170519"}, dir, "set")
                  .Wait()
                  .exitCode,
              0);
    // The tank at its last level and the fish-food tin overfull: the built-in player's tank
    // care has nothing to buy, so the coins can only be added to.
    for (const auto& [key, type, value] :
         {std::tuple<std::string, std::string, std::string>{"fishTankSave", "string", "3;"},
          {"Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_FishFood", "int",
           "2147483647"}})
        ASSERT_EQ(
            Spawn(FINFEAST_BINARY, {"prefs", "--save", store, "set", key, type, value}, dir, "set")
                .Wait()
                .exitCode,
            0);
    const ProcessResult r =
        RunGameOn(store, {"--autoplay", "--frames", "12000", "--seed", "1"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto values = ReadStore(store, dir);
    EXPECT_EQ(IntOf(values, "RoundsPlayed"), 2147483647);
    EXPECT_EQ(IntOf(values, "TotalFishEaten"), 2147483647);
    EXPECT_EQ(IntOf(values, kCoinsKey), 2147483647);
}

} // namespace
