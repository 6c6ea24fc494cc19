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
    // changes of a previous store are dropped. A file that is not a valid store is moved aside
    // as "<path>.corrupt-YYYYMMDD-HHMMSS" (with its -wal/-shm) and a new store is started, with
    // a warning. Returns false, logs an error and works in memory when no store can be made.
    static bool Open(const std::string& path);
    // Drops pending changes and the in-memory view; back to an empty memory store.
    static void Close();
    static bool IsOpen();
    // The open file, or "" in memory.
    static std::string Path();
    // $XDG_DATA_HOME/finfeast/prefs.sqlite3, or ~/.local/share/finfeast/prefs.sqlite3.
    static std::string DefaultPath();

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
    // later Save retries), an error is logged and false is returned.
    static bool Save();
    static bool HasUnsavedChanges();

    // Every value, sorted by key.
    static std::vector<Entry> All();
};

} // namespace engine
