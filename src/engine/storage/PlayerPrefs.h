#pragma once
// The preference store: typed 32-bit int, 32-bit float and text values under text keys, kept in
// one SQLite file. The whole store lives in memory; writes stay there until Save(), which writes
// every pending change in one transaction, so a crash at any moment leaves the file holding the
// last committed state whole. With no file open it works purely in memory (tests, or a machine
// where no store could be made).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    struct Entry {
        enum class Type { Int, Float, String };
        std::string key;
        Type type = Type::Int;
        int i = 0;
        float f = 0.0f;
        std::string s;
    };

    // Opens or creates the store at `path` (creating parent folders) and loads it; pending
    // changes of a previous store are dropped. One process at a time uses a store: an OS lock
    // on "<path>.lock" (it dies with the process, so a crash leaves nothing stale) keeps a
    // second one out; then InUse() is true and nothing is read or written.
    // Only a file that is really not a store (not a database, another program's database,
    // damaged pages) is moved aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (with its -wal/-shm),
    // and a new store is started, with a warning. A -wal that does not belong to the file is
    // set aside as "<path>-wal.stale-..." instead of being replayed into it.
    // When the store cannot be used for any other reason (permissions, I/O errors, a full
    // disk, a folder or a pipe in its place) the file is left exactly as it is, Problem() says
    // why, the values are read if they can be, and the store works in memory.
    // Returns false, with an error logged, whenever the file is not open for writing.
    static bool Open(const std::string& path);
    // Checkpoints and empties the write-ahead log, closes the file and releases the lock;
    // drops pending changes and the in-memory view; back to an empty memory store.
    static void Close();
    static bool IsOpen();
    // The open file, or "" in memory.
    static std::string Path();
    // $XDG_DATA_HOME/finfeast/prefs.sqlite3, or ~/.local/share/finfeast/prefs.sqlite3.
    static std::string DefaultPath();

    // Why progress cannot be saved now, "" when it can: the store could not be opened or the
    // last commit failed. A later commit that succeeds clears it.
    static bool HasProblem();
    static std::string Problem();
    // The last Open found the store held by another running process.
    static bool InUse();

    // A missing key, or one stored with another type, gives the default.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});

    // Replace the value and its type; seen by reads at once, written by the next Save().
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits all pending changes in one transaction. On failure the changes stay pending (a
    // later Save retries), an error is logged, Problem() says why and false is returned. With no
    // file open there is nothing to commit and it returns true; HasProblem() tells whether a
    // store was asked for and could not be used.
    static bool Save();
    static bool HasUnsavedChanges();
    // Asks for a commit at the next SaveIfRequested (the end of the frame), so a burst of
    // writes in one frame costs one commit.
    static void RequestSave();
    static bool SaveRequested();
    // Commits when asked for since the last commit; true when nothing failed.
    static bool SaveIfRequested();
    // How many commits reached the file since the program started; a platform that mirrors
    // the file elsewhere (the browser's storage) copies it when this moves.
    static unsigned long long CommitCount();

    // SQLite's integrity_check of the file at `path` as it stands (its log included), read
    // only: "ok", or the first complaint or the reason it cannot be read. For tools and tests;
    // it does not take the store's lock.
    static std::string IntegrityCheck(const std::string& path);

    // Every value, sorted by key.
    static std::vector<Entry> All();
};

} // namespace engine
