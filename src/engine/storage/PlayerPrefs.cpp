#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Entry = PlayerPrefs::Entry;
using Type = Entry::Type;

// Marks our files ("FFpr") so another program's database is never mistaken for a store.
constexpr int kApplicationId = 0x46467072;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
    " value) WITHOUT ROWID;";

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

struct Store {
    std::map<std::string, Entry, std::less<>> values;
    // Keys changed since the last commit (set or deleted); `cleared` means a DeleteAll came
    // first, so the commit empties the table before writing them.
    std::set<std::string, std::less<>> dirty;
    bool cleared = false;
    Db db;
    std::string path;
};

Store& S() {
    static Store store;
    return store;
}

const bool g_registered = StaticReset::Register([] { PlayerPrefs::Close(); });

const char* TypeName(Type t) {
    switch (t) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
    }
    return "int";
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return Stmt();
    return Stmt(raw);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

enum class OpenResult { Ok, Invalid, Failed };

struct Attempt {
    OpenResult result = OpenResult::Failed;
    std::string reason;
    Db db;
    std::map<std::string, Entry, std::less<>> values;
    std::set<std::string, std::less<>> badRows;
};

// Codes that mean "this file is not a database we can use", as opposed to "busy, try later".
bool IsInvalidFileCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
    case SQLITE_FORMAT: return true;
    default: return false;
    }
}

// Runs a one-value query; returns the sqlite code.
int QueryInt(sqlite3* db, const char* sql, int& out) {
    Stmt st = Prepare(db, sql);
    if (!st) return sqlite3_errcode(db);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int(st.get(), 0);
    return SQLITE_OK;
}

OpenResult Fail(Attempt& a, OpenResult r, std::string why) {
    a.result = r;
    a.reason = std::move(why);
    a.db.reset();
    return r;
}

// Loads every row; a row we cannot understand is skipped and remembered, so the next commit
// removes it and the file again matches what the game sees.
OpenResult LoadRows(Attempt& a) {
    sqlite3* db = a.db.get();
    Stmt st = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!st) return Fail(a, OpenResult::Invalid, ErrorText(db));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const int klen = sqlite3_column_bytes(st.get(), 0);
        Entry e;
        e.key.assign(k ? k : "", static_cast<std::size_t>(klen));
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const std::string type = t ? t : "";
        const int vt = sqlite3_column_type(st.get(), 2);
        bool ok = true;
        if (type == "int") {
            const sqlite3_int64 v = sqlite3_column_int64(st.get(), 2);
            ok = vt == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                 v <= std::numeric_limits<int>::max();
            e.type = Type::Int;
            e.i = static_cast<int>(v);
        } else if (type == "float") {
            e.type = Type::Float;
            // SQLite keeps NaN as NULL; read it back as NaN.
            if (vt == SQLITE_NULL) e.f = std::numeric_limits<float>::quiet_NaN();
            else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)
                e.f = static_cast<float>(sqlite3_column_double(st.get(), 2));
            else ok = false;
        } else if (type == "string") {
            e.type = Type::String;
            ok = vt == SQLITE_TEXT;
            const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
            e.s.assign(s ? s : "", static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 2)));
        } else {
            ok = false;
        }
        if (!ok) {
            a.badRows.insert(e.key);
            continue;
        }
        std::string key = e.key;
        a.values.insert_or_assign(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) {
        return Fail(a, IsInvalidFileCode(rc) ? OpenResult::Invalid : OpenResult::Failed,
                    ErrorText(db));
    }
    return OpenResult::Ok;
}

// Is `db` one of our stores, an empty file we may take over, or something else?
OpenResult Validate(Attempt& a, bool& empty) {
    sqlite3* db = a.db.get();
    empty = false;
    {
        Stmt st = Prepare(db, "PRAGMA quick_check");
        if (!st) {
            const int code = sqlite3_errcode(db);
            return Fail(a, IsInvalidFileCode(code) ? OpenResult::Invalid : OpenResult::Failed,
                        ErrorText(db));
        }
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) {
            return Fail(a, IsInvalidFileCode(rc) ? OpenResult::Invalid : OpenResult::Failed,
                        ErrorText(db));
        }
        const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!txt || std::string(txt) != "ok")
            return Fail(a, OpenResult::Invalid, std::string("damaged: ") + (txt ? txt : "?"));
    }
    int appId = 0, version = 0, objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) {
        return Fail(a, IsInvalidFileCode(rc) ? OpenResult::Invalid : OpenResult::Failed,
                    ErrorText(db));
    }
    if (objects == 0 && appId == 0 && version == 0) {
        empty = true;
        return OpenResult::Ok;
    }
    if (appId != kApplicationId)
        return Fail(a, OpenResult::Invalid, "a database of another program");
    if (version != kSchemaVersion)
        return Fail(a, OpenResult::Invalid, "unknown store version " + std::to_string(version));
    // The exact table we create, and nothing we do not know how to read.
    Stmt st = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string columns;
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        columns += n ? n : "";
        columns += ',';
    }
    if (columns != "key,type,value,")
        return Fail(a, OpenResult::Invalid, "the prefs table is missing or has other columns");
    return OpenResult::Ok;
}

Attempt TryOpen(const std::string& path) {
    Attempt a;
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        Fail(a, existed ? OpenResult::Invalid : OpenResult::Failed, ErrorText(raw));
        return a;
    }
    sqlite3_busy_timeout(a.db.get(), 2000);
    sqlite3_extended_result_codes(a.db.get(), 1);

    bool empty = false;
    if (Validate(a, empty) != OpenResult::Ok) return a;
    sqlite3* db = a.db.get();

    // WAL keeps a commit to appending pages; NORMAL skips the fsync per commit, which can lose
    // the newest commits on power loss but never tears one.
    if (Stmt st = Prepare(db, "PRAGMA journal_mode=WAL")) {
        if (sqlite3_step(st.get()) == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            if (!mode || std::string(mode) != "wal")
                Log::Warning(std::string("PlayerPrefs: write-ahead log unavailable for ") + path);
        }
    }
    Exec(db, "PRAGMA synchronous=NORMAL");

    if (empty) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   ";COMMIT;";
        if (!Exec(db, create.c_str())) {
            const std::string why = ErrorText(db);
            Exec(db, "ROLLBACK");
            Fail(a, OpenResult::Failed, "cannot create the store: " + why);
            return a;
        }
    }
    if (LoadRows(a) != OpenResult::Ok) return a;
    a.result = OpenResult::Ok;
    return a;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file and its companions; returns the new name, or "" if the file stays put.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target = path + ".corrupt-" + Timestamp();
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return "";
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (fs::exists(fs::symlink_status(from, ec))) {
            fs::rename(from, target + suffix, ec);
            // A leftover log beside a fresh store would be replayed into it; drop the name.
            if (ec) fs::remove(from, ec);
        }
    }
    return target;
}

void ToMemory(Store& s) {
    s.db.reset();
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.cleared = false;
}

void Adopt(Store& s, Attempt& a, const std::string& path) {
    s.db = std::move(a.db);
    s.path = path;
    s.values = std::move(a.values);
    s.dirty.clear();
    s.cleared = false;
    if (!a.badRows.empty()) {
        Log::Warning("PlayerPrefs: skipped " + std::to_string(a.badRows.size()) +
                     " unreadable value(s) in " + path + "; they are removed at the next save");
        s.dirty = std::move(a.badRows);
    }
}

void MarkDirty(std::string_view key) {
    Store& s = S();
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

Entry& Slot(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), Entry{}).first;
        it->second.key = std::string(key);
    }
    MarkDirty(key);
    return it->second;
}

const Entry* Find(std::string_view key, Type type) {
    const Store& s = S();
    const auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

bool BindEntry(sqlite3_stmt* st, const Entry& e) {
    int rc = sqlite3_bind_text(st, 1, e.key.data(), static_cast<int>(e.key.size()),
                               SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 2, TypeName(e.type), -1, SQLITE_STATIC);
    if (rc != SQLITE_OK) return false;
    switch (e.type) {
    case Type::Int: rc = sqlite3_bind_int(st, 3, e.i); break;
    case Type::Float: rc = sqlite3_bind_double(st, 3, static_cast<double>(e.f)); break;
    case Type::String:
        rc = sqlite3_bind_text(st, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
        break;
    }
    return rc == SQLITE_OK;
}

bool Commit(Store& s, std::string& why) {
    sqlite3* db = s.db.get();
    if (!Exec(db, "BEGIN IMMEDIATE")) {
        why = ErrorText(db);
        return false;
    }
    bool ok = !s.cleared || Exec(db, "DELETE FROM prefs");
    Stmt upsert, remove;
    if (ok) {
        upsert = Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)");
        remove = Prepare(db, "DELETE FROM prefs WHERE key = ?");
        ok = upsert && remove;
    }
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const auto v = s.values.find(*it);
        sqlite3_stmt* st;
        if (v != s.values.end()) {
            st = upsert.get();
            ok = BindEntry(st, v->second);
        } else {
            st = remove.get();
            ok = sqlite3_bind_text(st, 1, it->data(), static_cast<int>(it->size()),
                                   SQLITE_STATIC) == SQLITE_OK;
        }
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    ok = ok && Exec(db, "COMMIT");
    if (!ok) {
        why = ErrorText(db);
        upsert.reset();
        remove.reset();
        Exec(db, "ROLLBACK");
    }
    return ok;
}

} // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Store& s = S();
    ToMemory(s);
    if (path.empty()) {
        Log::Error("PlayerPrefs: no store path given; keeping preferences in memory only");
        return false;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot create folder " + parent.string() + " (" + ec.message() +
                   "); keeping preferences in memory only");
        return false;
    }

    Attempt a = TryOpen(path);
    if (a.result == OpenResult::Invalid) {
        const std::string why = a.reason;
        a.db.reset(); // the file must be closed before it can be moved
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("PlayerPrefs: " + path + " is not a valid store (" + why +
                       ") and cannot be moved aside; keeping preferences in memory only");
            return false;
        }
        Log::Warning("PlayerPrefs: " + path + " is not a valid store (" + why + "); moved it to " +
                     aside + " and started a new store");
        a = TryOpen(path);
    }
    if (a.result != OpenResult::Ok) {
        Log::Error("PlayerPrefs: cannot open " + path + " (" + a.reason +
                   "); keeping preferences in memory only");
        return false;
    }
    Adopt(s, a, path);
    return true;
}

void PlayerPrefs::Close() { ToMemory(S()); }
bool PlayerPrefs::IsOpen() { return S().db != nullptr; }
std::string PlayerPrefs::Path() { return S().path; }

std::string PlayerPrefs::DefaultPath() {
    // Relative values are to be ignored, as the base-directory convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "finfeast" / "prefs.sqlite3").string();
    const char* home = std::getenv("HOME");
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "finfeast" / "prefs.sqlite3").string();
    return "prefs.sqlite3";
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    const Entry* e = Find(key, Type::Int);
    return e ? e->i : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    const Entry* e = Find(key, Type::Float);
    return e ? e->f : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    const Entry* e = Find(key, Type::String);
    return e ? e->s : std::string(def);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Entry& e = Slot(key);
    e.type = Type::Int;
    e.i = value;
    e.f = 0.0f;
    e.s.clear();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Entry& e = Slot(key);
    e.type = Type::Float;
    e.i = 0;
    e.f = value;
    e.s.clear();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Entry& e = Slot(key);
    e.type = Type::String;
    e.i = 0;
    e.f = 0.0f;
    e.s.assign(value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Store& s = S();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    MarkDirty(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.dirty.clear();
    s.cleared = true;
}

bool PlayerPrefs::HasUnsavedChanges() {
    const Store& s = S();
    return s.cleared || !s.dirty.empty();
}

bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.db) {
        s.dirty.clear();
        s.cleared = false;
        return true;
    }
    if (!HasUnsavedChanges()) return true;
    std::string why;
    if (!Commit(s, why)) {
        Log::Error("PlayerPrefs: saving to " + s.path + " failed (" + why +
                   "); the changes stay pending");
        return false;
    }
    s.dirty.clear();
    s.cleared = false;
    return true;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    std::vector<Entry> out;
    const Store& s = S();
    out.reserve(s.values.size());
    for (const auto& [k, e] : s.values) out.push_back(e);
    return out;
}

} // namespace engine
