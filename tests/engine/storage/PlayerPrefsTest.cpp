/*
 * Drives the preference store through its public calls against real files in a temporary folder,
 * then checks the result from both sides: through the store's getters and through separate SQLite
 * connections that see what was committed. The store is one process-wide object, so the fixture
 * closes it around each of its tests and a test must call Open itself when it needs a file. Values
 * set before Save live in memory, which is why many tests save, reopen and read again. Later tests
 * plant damaged, foreign, locked or outdated files before Open and check what is moved aside, what
 * is left alone and which message is logged.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using Type = PlayerPrefs::Entry::Type;

namespace {

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Uses its own connection, so it must run while the store is closed or be meant as a second
// program. ASSERT needs a void function and returns from this helper alone, so the calling test
// goes on after a failure here. The err text belongs to SQLite and is released with sqlite3_free,
// which accepts null.
void RawExec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Every test gets its own folder and leaves the store closed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    fs::path dir;
    std::string path;

    // The store is static, so one left open by an earlier test would keep its values and its file.
    // Closing comes first, before any folder is removed.
    void SetUp() override {
        PlayerPrefs::Close();
        // The process id keeps parallel runs of the test program apart, and the test name keeps
        // tests in one process apart.
        dir = fs::temp_directory_path() /
              ("ff-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The "sub" folder is not created here. Tests that call Open straight away rely on Open
        // making the missing parents; tests that plant a file first must create them.
        path = (dir / "sub" / "prefs.sqlite3").string();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }

    // Close does not save, so changes still pending are dropped and what is read afterwards comes
    // from the file. A failed ASSERT leaves this helper but not the test that called it.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
    }

    // Looks for the mark anywhere in the name, so a log moved along with its database is counted
    // too. The store's folder must exist, because directory_iterator throws on a missing one.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }

    // Rows as another program sees them: "key|type|value" per row, sorted by key.
    std::vector<std::string> RawRows() const {
        // A separate read-only connection sees committed rows, not the store's pending changes, so
        // this can be called while the store is open.
        sqlite3* db = nullptr;
        std::vector<std::string> rows;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // quote() shows how SQLite holds the value, not just its text: the integer 1 comes out as
        // 1, the string x as 'x' with its quotes. A value written with the wrong storage class
        // therefore shows in the comparison.
        sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs ORDER BY key", -1, &st,
                           nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < 3; ++c) {
                if (c) row += '|';
                row += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(PlayerPrefsTest, CreatesFileInWalModeAndRoundTripsTypedValues) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), path);
    EXPECT_TRUE(fs::exists(path));

    PlayerPrefs::SetInt("Inventory_Currency_Coins", 500);
    // The smallest int catches a path that negates the value or parses its digits as a positive
    // number first, since its magnitude does not fit in an int.
    PlayerPrefs::SetInt("neg", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("unlockedCharacters", "Nemo;Dory;");
    PlayerPrefs::SetString("unicode", "\xe9\xb1\xbc \xe6\xb8\xb8");
    // The length 3 is needed: building the value from the literal alone would stop at the zero
    // byte and store just "a".
    PlayerPrefs::SetString("with\0nul", std::string("a\0b", 3));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("Inventory_Currency_Coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("neg"), std::numeric_limits<int>::min());
    // Compares bits, so a value that passed through rounded decimal text and came back one step
    // off would fail.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("volume")),
              std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(PlayerPrefs::GetString("unlockedCharacters"), "Nemo;Dory;");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "\xe9\xb1\xbc \xe6\xb8\xb8");
    EXPECT_EQ(PlayerPrefs::GetString("with\0nul"), std::string("a\0b", 3));

    // WAL mode is recorded in the database file, so a new connection reports it without setting
    // it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, FloatsComeBackBitIdentical) {
    // Edge values for a float kept in a database. -0.0f equals 0.0f under ==, so only the bit
    // comparison below tells them apart. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216 before it is stored.
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::infinity(),
                            16777217.0f};
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (std::size_t i = 0; i < std::size(values); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    // NaN is kept out of the table because SQLite has no NaN value and turns a bound one into
    // NULL. The check below therefore asks for some NaN, not for the same bits.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The default 7 is not among the values, so a key that was lost cannot pass by accident,
        // as -0.0f or a zero could be confused with a default of 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 7)),
                  std::bit_cast<std::uint32_t>(values[i]))
            << values[i];
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

// Open is never called here, so this also shows that setting and reading work in memory without a
// file. The getters do not convert: asking for the int of 2.5f gives the default 7, not 2.
TEST_F(PlayerPrefsTest, MissingOrOtherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
}

TEST_F(PlayerPrefsTest, PendingWritesAreSeenButLostWithoutSave) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetInt("new", 5);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // The file still shows the first commit: "gone" is present, "kept" is 1 and "new" is absent,
    // although the getters above already give the pending state.
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"gone|int|1", "kept|int|1"}));

    // Reopening without Save must undo all three kinds of pending change: the overwrite, the new
    // key and the deletion.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone"), 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, SaveWritesSetsDeletesAndDeleteAllAsTheFileShows) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    // 0.5 is exact in binary, so its text in the file is a plain 0.5. A value such as 0.1f would
    // show the digits of the widened double instead.
    PlayerPrefs::SetFloat("b", 0.5f);
    PlayerPrefs::SetString("c", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"a|int|1", "b|float|0.5", "c|string|'x'"}));

    PlayerPrefs::DeleteKey("b");
    // Changing "c" from string to int must replace the type column together with the value; a row
    // left as string with the value 9 would be unreadable at the next open.
    PlayerPrefs::SetInt("c", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"a|int|1", "c|int|9"}));

    // Delete-all followed by new writes before the commit: only the new writes remain.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 3);
    // The file still holds "a" and "c" here, since DeleteAll waits for Save like any other change.
    EXPECT_EQ(RawRows().size(), 2u);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"after|int|3"}));

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(RawRows().empty());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(PlayerPrefsTest, AllIsSortedAndMatchesTheFileAfterOpen) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // Set in an order that is not the sorted one, so a list in insertion order would fail.
    PlayerPrefs::SetString("zeta", "z");
    PlayerPrefs::SetInt("alpha", 1);
    PlayerPrefs::SetFloat("mid", 2.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    const auto all = PlayerPrefs::All();
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "alpha");
    EXPECT_EQ(all[0].type, Type::Int);
    EXPECT_EQ(all[0].i, 1);
    EXPECT_EQ(all[1].key, "mid");
    EXPECT_EQ(all[1].type, Type::Float);
    EXPECT_EQ(all[1].f, 2.0f);
    EXPECT_EQ(all[2].key, "zeta");
    EXPECT_EQ(all[2].type, Type::String);
    EXPECT_EQ(all[2].s, "z");
}

TEST_F(PlayerPrefsTest, UnreadableRowsAreSkippedAndRemovedAtNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("good", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // All three rows name an allowed type, so the table accepts them and reading has to reject
    // them: text that is no number, 5000000000, which is above the int limit of 2147483647, and a
    // blob where text is expected.
    RawExec(path, "INSERT INTO prefs VALUES('text-as-int','int','abc'),"
                  "('too-big','int',5000000000),('blob','string',x'00ff')");

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 3"));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(PlayerPrefs::All().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("too-big", -1), -1);
    // No key was set or deleted since Open, yet this Save must still write: the skipped rows count
    // as something to remove.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"good|int|1"}));
}

// One way to spoil the store's path. make runs with the store closed and an empty folder, and must
// leave a file at the given path and the store closed again.
struct InvalidCase {
    const char* name;
    void (*make)(PlayerPrefsTest&, const std::string& file);
};

TEST_F(PlayerPrefsTest, InvalidFilesAreMovedAsideAndAFreshStoreStarts) {
    const InvalidCase cases[] = {
        {"garbage bytes",
         [](PlayerPrefsTest&, const std::string& f) {
             // A SQLite database starts with a fixed header text, so bytes like these are refused
             // as no database at all.
             std::ofstream(f, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
         }},
        {"another program's database",
         [](PlayerPrefsTest&, const std::string& f) {
             // A sound database that SQLite opens without complaint; it is told apart by lacking
             // the application id and the prefs table.
             RawExec(f, "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INT);"
                        "INSERT INTO scores VALUES('x', 1);");
         }},
        {"our id with other columns",
         [](PlayerPrefsTest&, const std::string& f) {
             // The id and version are those of an accepted store, as the identity row test below
             // uses them, so the check has to look at the columns as well.
             RawExec(f, "CREATE TABLE prefs(key TEXT, v INT); PRAGMA application_id=1179021426;"
                        "PRAGMA user_version=1;");
         }},
        {"a newer store version",
         [](PlayerPrefsTest&, const std::string& f) {
             // Same id and column names, but version 9 where an accepted store has 1. Data of an
             // unknown later layout is set aside instead of being read or overwritten.
             RawExec(f, "CREATE TABLE prefs(key TEXT, type TEXT, value);"
                        "PRAGMA application_id=1179021426; PRAGMA user_version=9;");
         }},
        {"damaged pages",
         [](PlayerPrefsTest&, const std::string& f) {
             // A real store whose pages after the header were overwritten.
             ASSERT_TRUE(PlayerPrefs::Open(f));
             // 200 values of 100 bytes make at least 20000 bytes of data, so the file is longer
             // than the stretch overwritten below.
             for (int i = 0; i < 200; ++i)
                 PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'v'));
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
             // Opened for both reading and writing, so the file is not truncated. Close must come
             // first, so that the commits have moved from the log into the pages being damaged.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this lands 16 bytes into the second page. The 12288 bytes
             // written then cover offsets 4112 to 16399, leaving the first page with the header
             // and the id intact, so a look at the header alone would accept the file.
             io.seekp(4096 + 16);
             io << std::string(3 * 4096, '\x7f');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(fs::path(path).parent_path());
        c.make(*this, path);
        const bool isDir = fs::is_directory(path);
        const std::string before = isDir ? "" : ReadFile(path);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(aside[0].filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u);
        if (!isDir) {
            // Moving aside must not change the data, so the bytes are the same as before Open.
            EXPECT_EQ(ReadFile(aside[0]), before);
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path + " is not a valid store"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string()));

        EXPECT_TRUE(PlayerPrefs::All().empty());
        // The replacement must be a working store, not just an empty one: it takes a commit and
        // still has it after a reopen.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

// A folder or a pipe where the store should be, or a store held by another game: nothing there
// says the file is not a store, so it is never moved, and the store says why nothing is saved.
TEST_F(PlayerPrefsTest, FilesThatMayBeGoodStoresAreLeftAsTheyAre) {
    // make may leave a held lock in lockFd, which the loop closes. inUse says which of the two
    // refusals is expected, and why is a piece of the text Problem() must contain.
    struct Case {
        const char* name;
        void (*make)(const std::string& file, int& lockFd);
        bool inUse;
        const char* why;
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const std::string& f, int&) { fs::create_directories(fs::path(f) / "x"); }, false,
         "is a folder"},
        {"a pipe in its place", [](const std::string& f, int&) { ::mkfifo(f.c_str(), 0644); },
         false, "is a pipe"},
        {"its log is a folder",
         [](const std::string& f, int&) {
             ASSERT_TRUE(PlayerPrefs::Open(f));
             PlayerPrefs::SetInt("kept", 7);
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
             // Made after Close, because the running store uses this name for its own log.
             fs::create_directories(f + "-wal");
         },
         false, "-wal is a folder"},
        {"held by another game",
         [](const std::string& f, int& lockFd) {
             ASSERT_TRUE(PlayerPrefs::Open(f));
             PlayerPrefs::SetInt("kept", 7);
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
             // flock locks of two open descriptions conflict, even inside one process.
             lockFd = ::open((f + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             // LOCK_NB makes this fail at once instead of hanging if Close had kept the store's
             // own lock.
             ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
         },
         true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(fs::path(path).parent_path());
        int lockFd = -1;
        c.make(path, lockFd);
        // Only a regular file is read: opening the pipe for reading would block, as nothing writes
        // to it.
        const bool regular = fs::is_regular_file(path);
        const std::string before = regular ? ReadFile(path) : "";

        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(path));
        // A store in use elsewhere and a store with a problem are separate states, and each case
        // must report exactly one of them.
        EXPECT_EQ(PlayerPrefs::InUse(), c.inUse);
        EXPECT_EQ(PlayerPrefs::HasProblem(), !c.inUse);
        EXPECT_NE(PlayerPrefs::Problem().find(c.why), std::string::npos) << PlayerPrefs::Problem();
        EXPECT_TRUE(AsideFiles().empty());
        // After a refused Open the values live in memory. Setting and saving must not reach the
        // file, which the byte comparison below confirms.
        PlayerPrefs::SetInt("kept", 1);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        if (regular) {
            EXPECT_EQ(ReadFile(path), before);
        }
        // This is the only descriptor for that lock, so closing it releases the lock and the Open
        // below can succeed. The value read there is 7 from the file, not the 1 set in memory
        // while the store was held.
        if (lockFd >= 0) ::close(lockFd);
        if (c.inUse) {
            // The holder is gone: its lock went with it and the store is as it left it.
            ASSERT_TRUE(PlayerPrefs::Open(path));
            EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
        }
    }
}

TEST_F(PlayerPrefsTest, ARowOfAnUnknownTypeIsDroppedAndTheRestKept) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("good", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // Only another program can write past the column rule; integrity_check then reports it.
    RawExec(path, "PRAGMA ignore_check_constraints=1; INSERT INTO prefs VALUES('odd','bool',1)");

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // A broken column rule is not treated like damaged pages: the file stays in place and loses
    // one row, where moving it aside would have lost "good" too.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 1"));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RawRows(), (std::vector<std::string>{"good|int|5"}));
}

// A -wal beside the file that is not its own would be replayed into it by SQLite (its salts
// and checksums only prove the log is whole, not whose it is).
TEST_F(PlayerPrefsTest, ALogThatIsNotTheFilesIsSetAsideNotReplayed) {
    struct Case {
        const char* name;
        // Leaves the store holding "x" = 2 and a foreign or outdated log at `stale`.
        void (*make)(const std::string& store, const std::string& stale, const fs::path& dir);
    };
    const Case cases[] = {
        {"the log of another store",
         [](const std::string& store, const std::string& stale, const fs::path& dir) {
             const std::string other = (dir / "other.sqlite3").string();
             ASSERT_TRUE(PlayerPrefs::Open(other));
             PlayerPrefs::SetInt("x", 99);
             PlayerPrefs::SetInt("foreign", 1);
             ASSERT_TRUE(PlayerPrefs::Save());
             // Must be copied before Close, since a normal close leaves no log to copy.
             fs::copy_file(other + "-wal", stale); // the other game is still running
             PlayerPrefs::Close();
             ASSERT_TRUE(PlayerPrefs::Open(store));
             PlayerPrefs::SetInt("x", 2);
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
         }},
        {"an older log of the same store",
         [](const std::string& store, const std::string& stale, const fs::path&) {
             ASSERT_TRUE(PlayerPrefs::Open(store));
             PlayerPrefs::SetInt("x", 1);
             PlayerPrefs::SetInt("foreign", 1);
             ASSERT_TRUE(PlayerPrefs::Save());
             // The copy is taken between the two commits, so it holds x = 1 and "foreign". The
             // second commit changes x to 2 and deletes "foreign", so replaying the copy would
             // visibly bring back the older state.
             fs::copy_file(store + "-wal", stale);
             PlayerPrefs::DeleteKey("foreign");
             PlayerPrefs::SetInt("x", 2);
             ASSERT_TRUE(PlayerPrefs::Save());
             PlayerPrefs::Close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(fs::path(path).parent_path());
        // Lies outside the store's own folder, so it is not seen by the scan for the renamed log
        // further down.
        const std::string stale = (dir / "stale-wal").string();
        c.make(path, stale, dir);
        // A clean close leaves no log of its own behind.
        EXPECT_EQ(fs::exists(path + "-wal") ? fs::file_size(path + "-wal") : 0u, 0u);
        // An empty log would have nothing to replay, and the checks below would pass without
        // testing anything.
        ASSERT_GT(fs::file_size(stale), 0u);
        // Overwriting is allowed because an empty log may still be there, as the check above
        // accepts.
        fs::copy_file(stale, path + "-wal", fs::copy_options::overwrite_existing);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not belong to the store"));
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("foreign"));
        EXPECT_TRUE(AsideFiles().empty());
        bool kept = false;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
            kept |= e.path().filename().string().starts_with("prefs.sqlite3-wal.stale-");
        // The rejected log is renamed and not deleted, so its content can still be recovered. The
        // database beside it is not moved.
        EXPECT_TRUE(kept);
        // With the wrong log out of the way, a second open must find the same value in the file
        // itself.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
    }
}

// Another program holding the database's write lock is no damage: the commit fails and says
// why, the changes wait, and the next commit after the lock is gone writes them.
TEST_F(PlayerPrefsTest, ACommitBlockedByAnotherWriterWaitsAndIsNeverMovedAside) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without changing anything. In WAL mode readers carry on, but a
    // second writer is refused, so the store's next commit is blocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    PlayerPrefs::SetInt("kept", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasProblem());
    // SQLite's own text for this state is "database is locked", so its reason has to reach
    // Problem().
    EXPECT_NE(PlayerPrefs::Problem().find("locked"), std::string::npos) << PlayerPrefs::Problem();
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_FALSE(PlayerPrefs::Save()); // the same trouble is not logged again
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.text.find("cannot be saved") != std::string::npos;
    EXPECT_EQ(lines, 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this call: the value 2 comes from the changes kept after the
    // failed commits. Success also clears the reported problem.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasProblem());
    EXPECT_TRUE(AsideFiles().empty());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 2);
}

// Stores written before the identity row keep every value and get the row on first open, so
// their logs can be told apart from then on.
TEST_F(PlayerPrefsTest, AStoreFromBeforeTheIdentityRowIsKeptAndGainsIt) {
    // SQLite creates a missing file but not missing folders.
    fs::create_directories(fs::path(path).parent_path());
    RawExec(path, "PRAGMA journal_mode=WAL;"
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
                  " CHECK(type IN ('int','float','string')), value) WITHOUT ROWID;"
                  "PRAGMA application_id=1179021426; PRAGMA user_version=1;"
                  "INSERT INTO prefs VALUES('old', 'int', 3);");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("old"), 3);
    EXPECT_EQ(PlayerPrefs::All().size(), 1u); // the identity is not a preference
    PlayerPrefs::SetInt("x", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The counter reads 1 after the single Save above, so opening the old store added the row
    // without losing count of its commits.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM store_meta WHERE name = 'commits'", -1, &st,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// After a kill the log holds the newest commits, and it is the file's own: it is replayed.
TEST_F(PlayerPrefsTest, TheFilesOwnLogIsReplayed) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("x", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // What a kill leaves: the file and its log as they are while the game runs.
    const std::string copy = (dir / "copy.sqlite3").string();
    // Both files are copied while the store is open, because Close would move the commits into the
    // file and drop the log.
    fs::copy_file(path, copy);
    fs::copy_file(path + "-wal", copy + "-wal");
    PlayerPrefs::Close();
    ASSERT_GT(fs::file_size(copy + "-wal"), 0u);

    LogCapture log;
    // The copy has another name and folder than the store that wrote it, so a log is matched to
    // its file by content and not by path.
    ASSERT_TRUE(PlayerPrefs::Open(copy));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "does not belong"));
}

TEST_F(PlayerPrefsTest, ForeignDatabaseIsKeptWithItsWriteAheadLog) {
    fs::create_directories(fs::path(path).parent_path());
    // Keep a connection open so the foreign data sits in its -wal file, then drop the
    // connection without a checkpoint by copying the files while it is open.
    sqlite3* db = nullptr;
    // Builds the foreign database at the store's path, where SQLite can write its log next to it,
    // then swaps in copies taken while it was open. Closing the connection moves the log into the
    // file, so the originals are removed afterwards and the copies renamed into their place.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(v); INSERT INTO t VALUES(42);",
                 nullptr, nullptr, nullptr);
    const std::string copy = (dir / "copy.db").string();
    fs::copy_file(path, copy);
    fs::copy_file(path + "-wal", copy + "-wal");
    sqlite3_close(db);
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::rename(copy, path);
    fs::rename(copy + "-wal", path + "-wal");

    ASSERT_TRUE(PlayerPrefs::Open(path));
    const auto aside = AsideFiles();
    // The log may be moved as a file of its own, so there can be more than one; the loop picks the
    // database by skipping the companion names.
    ASSERT_FALSE(aside.empty());
    // Whatever was in the log travelled with the file: the foreign data is still readable.
    fs::path main;
    for (const auto& a : aside) {
        const std::string name = a.filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) main = a;
    }
    ASSERT_FALSE(main.empty());
    sqlite3* old = nullptr;
    // SQLite finds a log by name, as the database name plus "-wal". The table was created in the
    // log, so the query works only if both were renamed to match; otherwise table t would not
    // exist.
    ASSERT_EQ(sqlite3_open(main.c_str(), &old), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(old, "SELECT v FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 42);
    sqlite3_finalize(st);
    sqlite3_close(old);
}

TEST_F(PlayerPrefsTest, WorksInMemoryWhenNoStoreCanBeMade) {
    fs::create_directories(dir);
    // A regular file stands where a parent folder would be needed, so no folder and no store can
    // be made below it.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open((dir / "file" / "prefs.sqlite3").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");
    PlayerPrefs::SetInt("k", 4);
    // Save reports success in this mode although nothing reaches a disk, so its result alone does
    // not show that data was stored.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

TEST_F(PlayerPrefsTest, StaticResetClosesAndClears) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("k", 1);
    // The store must take part in the global reset by itself. The pending value is dropped with
    // the rest, not saved.
    engine::StaticReset::ResetAll();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST(PlayerPrefsDefaultPath, FollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings because the setenv calls below may invalidate what getenv returned. The
    // old pointers are used afterwards only to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/fin", 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/data/xdg/finfeast/prefs.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/home/fin/.local/share/finfeast/prefs.sqlite3");
    setenv("XDG_DATA_HOME", "relative/dir", 1); // not absolute: ignored
    EXPECT_EQ(PlayerPrefs::DefaultPath(), "/home/fin/.local/share/finfeast/prefs.sqlite3");

    // A variable that was unset is unset again instead of being set to an empty text, so later
    // tests see the environment as it was.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
