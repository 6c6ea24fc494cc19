#include "engine/storage/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Commits that reached the file, for mirrors of it (never reset: a mirror only needs to see it
// move).
unsigned long long g_commits = 0;

using Entry = PlayerPrefs::Entry;
using Type = Entry::Type;

// Marks our files ("FFpr") so another program's database is never mistaken for a store.
constexpr int kApplicationId = 0x46467072;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema = "CREATE TABLE prefs("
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
    bool saveRequested = false;
    Db db;
    std::string path;
    // The lock file's descriptor while we hold the store, else -1.
    int lockFd = -1;
    bool inUse = false;
    // Set while progress cannot be saved; also set when a store was asked for but is not open.
    std::string problem;
    bool wanted = false;
};

Store& S() {
    static Store store;
    return store;
}

const bool g_registered = StaticReset::Register([] { PlayerPrefs::Close(); });

const char* TypeName(Type t) {
    switch (t) {
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    case Type::String:
        return "string";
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

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Invalid: the file is not a store and may be moved aside. Failed: the file may well be a good
// store that we cannot use right now; it is never touched. StaleLog: the -wal is not the file's.
enum class OpenResult { Ok, Invalid, Failed, StaleLog };

struct Attempt {
    OpenResult result = OpenResult::Failed;
    std::string reason;
    Db db;
    std::map<std::string, Entry, std::less<>> values;
    std::set<std::string, std::less<>> badRows;
};

// Codes that say the file itself is not a database we can use. Everything else (permissions,
// I/O, a full disk, locks) says nothing about the file and must never get it moved aside.
bool IsNotAStoreCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

OpenResult ResultFor(int code) {
    return IsNotAStoreCode(code) ? OpenResult::Invalid : OpenResult::Failed;
}

// Runs a one-value query; returns the sqlite code.
int QueryInt(sqlite3* db, const char* sql, int& out) {
    Stmt st = Prepare(db, sql);
    if (!st) return sqlite3_extended_errcode(db);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int(st.get(), 0);
    return SQLITE_OK;
}

OpenResult Fail(Attempt& a, OpenResult r, std::string why) {
    // Only a log that is not the file's must stay out of it; any other file closes as usual.
    if (a.db && r != OpenResult::StaleLog)
        sqlite3_db_config(a.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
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
    if (!st) return Fail(a, ResultFor(sqlite3_extended_errcode(db)), ErrorText(db));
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
            if (vt == SQLITE_NULL)
                e.f = std::numeric_limits<float>::quiet_NaN();
            else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)
                e.f = static_cast<float>(sqlite3_column_double(st.get(), 2));
            else
                ok = false;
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
    if (rc != SQLITE_DONE) return Fail(a, ResultFor(rc), ErrorText(db));
    return OpenResult::Ok;
}

// integrity_check also reports rows that break a column rule (an unknown type, a NULL): those
// are single bad values, which LoadRows drops, not damage to the file.
bool IsRowComplaint(std::string_view line) {
    return line.starts_with("CHECK constraint failed in ") || line.starts_with("NULL value in ");
}

// Is `db` one of our stores, an empty file we may take over, or something else?
OpenResult Validate(Attempt& a, bool& empty) {
    sqlite3* db = a.db.get();
    empty = false;
    {
        Stmt st = Prepare(db, "PRAGMA integrity_check");
        if (!st) {
            const int code = sqlite3_extended_errcode(db);
            return Fail(a, ResultFor(code), ErrorText(db));
        }
        int rc;
        std::string damage;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            const std::string_view line = txt ? txt : "?";
            if (line == "ok" || IsRowComplaint(line)) continue;
            if (damage.empty()) damage = line;
        }
        if (rc != SQLITE_DONE) return Fail(a, ResultFor(rc), ErrorText(db));
        if (!damage.empty()) return Fail(a, OpenResult::Invalid, "damaged: " + damage);
    }
    int appId = 0, version = 0, objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return Fail(a, ResultFor(rc), ErrorText(db));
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

// Who the file is: a random id fixed at creation, and the number of commits, bumped by every
// commit. Every commit therefore rewrites this row, so any log of ours carries its id and a
// count at least the file's own.
struct Identity {
    bool known = false;
    std::string id;
    long long commits = 0;
};

constexpr const char* kCreateMeta =
    "CREATE TABLE IF NOT EXISTS store_meta(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

Identity ReadIdentity(sqlite3* db) {
    Identity who;
    Stmt st = Prepare(db, "SELECT name, value FROM store_meta WHERE name IN ('id', 'commits')");
    if (!st) return who;
    bool haveId = false, haveCount = false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const std::string_view name = n ? n : "";
        if (name == "id") {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
            who.id = v ? v : "";
            haveId = true;
        } else {
            who.commits = sqlite3_column_int64(st.get(), 1);
            haveCount = true;
        }
    }
    who.known = rc == SQLITE_DONE && haveId && haveCount;
    return who;
}

std::string NewStoreId() {
    std::random_device rd;
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    return buf;
}

// The file alone, without its -wal: SQLite's immutable mode reads neither log nor locks.
Identity ReadIdentityOfFileAlone(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return {};
    return ReadIdentity(db.get());
}

std::uintmax_t FileSize(const std::string& file) {
    std::error_code ec;
    const auto n = fs::file_size(file, ec);
    return ec ? 0 : n;
}

Attempt TryOpen(const std::string& path, bool readOnly = false) {
    Attempt a;
    std::error_code ec;
    // Read before SQLite looks at the log: a log that is not the file's must not be replayed.
    const bool checkLog = !readOnly && FileSize(path + "-wal") > 0;
    const Identity alone = checkLog ? ReadIdentityOfFileAlone(path) : Identity{};
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        Fail(a, ResultFor(rc), ErrorText(raw));
        return a;
    }
    sqlite3_extended_result_codes(a.db.get(), 1);
    // Until the log is known to be ours, closing must not checkpoint it into the file.
    sqlite3_db_config(a.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // We hold the store's lock, so a busy file is someone else's doing; do not hang on it.
    sqlite3_busy_timeout(a.db.get(), 500);

    bool empty = false;
    if (Validate(a, empty) != OpenResult::Ok) {
        // The file alone is one of ours, so it is the log that makes it look damaged.
        if (alone.known) Fail(a, OpenResult::StaleLog, a.reason);
        return a;
    }
    sqlite3* db = a.db.get();
    if (alone.known) {
        const Identity seen = ReadIdentity(db);
        if (!seen.known || seen.id != alone.id || seen.commits < alone.commits) {
            Fail(a, OpenResult::StaleLog, "the log belongs to another store");
            return a;
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (readOnly) {
        LoadRows(a);
        if (a.db) a.result = OpenResult::Ok;
        return a;
    }

    // WAL keeps a commit to appending pages; NORMAL skips the fsync per commit, which can lose
    // the newest commits on power loss but never tears one. A new store holds nothing yet, so
    // its switch to WAL (which writes the first page through a rollback journal) and its schema
    // go unsynced: a power cut there leaves at worst a damaged empty store, which is set aside
    // and made again. The first checkpoint syncs it all; everything after is NORMAL.
    Exec(db, empty ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
    if (Stmt st = Prepare(db, "PRAGMA journal_mode=WAL")) {
        const int jrc = sqlite3_step(st.get());
        if (jrc == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            if (!mode || std::string(mode) != "wal")
                Log::Warning(std::string("PlayerPrefs: write-ahead log unavailable for ") + path);
        } else {
            Fail(a, ResultFor(jrc), ErrorText(db));
            return a;
        }
    }
    // A new store gets the schema; a store from before the identity row gets that row. Both
    // in one transaction, so a kill here leaves the file as it was.
    const bool needsIdentity = empty || !ReadIdentity(db).known;
    if (needsIdentity) {
        std::string sql = "BEGIN IMMEDIATE;";
        if (empty) {
            sql += std::string(kCreateSchema) +
                   "PRAGMA application_id=" + std::to_string(kApplicationId) +
                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        }
        sql += std::string(kCreateMeta) + "INSERT OR REPLACE INTO store_meta VALUES('id', '" +
               NewStoreId() + "'),('commits', 0);COMMIT;";
        if (!Exec(db, sql.c_str())) {
            const int code = sqlite3_extended_errcode(db);
            const std::string why = ErrorText(db);
            Exec(db, "ROLLBACK");
            Fail(a, IsNotAStoreCode(code) ? OpenResult::Invalid : OpenResult::Failed,
                 (empty ? "cannot create the store: " : "cannot write the store: ") + why);
            return a;
        }
    }
    if (empty) Exec(db, "PRAGMA synchronous=NORMAL");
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

std::string FreeName(const std::string& base) {
    std::error_code ec;
    std::string target = base + Timestamp();
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + Timestamp() + "-" + std::to_string(n);
    return target;
}

// Renames the file and its companions; returns the new name, or "" if the file stays put.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    const std::string target = FreeName(path + ".corrupt-");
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

// Sets a log that is not the file's aside (kept, never deleted); its index goes with it.
std::string MoveLogAside(const std::string& path) {
    std::error_code ec;
    const std::string target = FreeName(path + "-wal.stale-");
    fs::rename(path + "-wal", target, ec);
    if (ec) return "";
    fs::remove(path + "-shm", ec);
    return target;
}

void ReleaseLock(Store& s) {
    if (s.lockFd >= 0) ::close(s.lockFd); // closing drops the flock
    s.lockFd = -1;
}

void ToMemory(Store& s) {
    s.db.reset();
    ReleaseLock(s);
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.cleared = false;
    s.saveRequested = false;
    s.inUse = false;
    s.wanted = false;
    s.problem.clear();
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

// The store cannot be used; keep whatever could be read so the player sees their progress,
// and say why nothing will be saved.
bool Unusable(Store& s, const std::string& path, const std::string& why, bool readValues) {
    s.problem = why;
    s.wanted = true;
    Log::Error("PlayerPrefs: progress cannot be saved: " + why +
               "; the store is left as it is and play continues in memory");
    if (readValues) {
        Attempt r = TryOpen(path, true);
        if (r.result == OpenResult::Ok) s.values = std::move(r.values);
    }
    return false;
}

// SQLite says "disk I/O error" for a full disk on some paths; say what it is.
std::string WithDiskNote(const std::string& path, std::string why) {
    struct statvfs fsInfo {};
    const std::string folder =
        fs::path(path).has_parent_path() ? fs::path(path).parent_path().string() : ".";
    if (::statvfs(folder.c_str(), &fsInfo) == 0 && fsInfo.f_bavail == 0 &&
        why.find("full") == std::string::npos)
        why += " (the disk is full)";
    return why;
}

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// What the file system says before SQLite gets to look: a folder or a pipe in the store's
// place, or a file we may not read and write.
std::string PreCheck(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        std::error_code ec;
        const fs::file_status st = fs::status(file, ec);
        if (!fs::exists(st)) continue;
        if (!fs::is_regular_file(st)) {
            const char* what = fs::is_directory(st) ? "a folder"
                               : fs::is_fifo(st)    ? "a pipe"
                                                    : "not a file";
            return file + " is " + what;
        }
        if (::access(file.c_str(), R_OK | W_OK) != 0)
            return "cannot read and write " + file + ": " + ErrnoText(errno);
    }
    return "";
}

enum class LockResult { Held, Busy, Unavailable };

// flock on a file beside the store: the kernel drops it when the process ends, however it ends.
LockResult Lock(Store& s, const std::string& path) {
    const std::string file = path + ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return LockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? LockResult::Busy : LockResult::Unavailable;
    }
    s.lockFd = fd;
    return LockResult::Held;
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
    int rc = sqlite3_bind_text(st, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 2, TypeName(e.type), -1, SQLITE_STATIC);
    if (rc != SQLITE_OK) return false;
    switch (e.type) {
    case Type::Int:
        rc = sqlite3_bind_int(st, 3, e.i);
        break;
    case Type::Float:
        rc = sqlite3_bind_double(st, 3, static_cast<double>(e.f));
        break;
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
    // Every commit rewrites the identity row (see Identity).
    ok = ok && Exec(db, "UPDATE store_meta SET value = value + 1 WHERE name = 'commits'");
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
    Close();
    if (path.empty()) {
        s.wanted = true;
        s.problem = "no store path given";
        Log::Error("PlayerPrefs: no store path given; keeping preferences in memory only");
        return false;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        return Unusable(s, path, "cannot create folder " + parent.string() + ": " + ec.message(),
                        false);
    }
    if (std::string why = PreCheck(path); !why.empty()) {
        // A folder or a pipe is never read: a pipe would block the game.
        const bool readable = fs::is_regular_file(fs::status(path, ec));
        return Unusable(s, path, why, readable);
    }
    switch (Lock(s, path)) {
    case LockResult::Held:
        break;
    case LockResult::Busy:
        s.inUse = true;
        Log::Error("PlayerPrefs: " + path + " is in use by another running game");
        return false;
    case LockResult::Unavailable:
        // No lock file can be made here (a read-only folder, say): then nothing can be
        // written either, which the open below finds and reports.
        break;
    }

    Attempt a = TryOpen(path);
    if (a.result == OpenResult::StaleLog) {
        a.db.reset();
        const std::string aside = MoveLogAside(path);
        if (aside.empty())
            return Unusable(
                s, path, path + "-wal does not belong to the store and cannot be set aside", false);
        Log::Warning("PlayerPrefs: " + path + "-wal does not belong to the store (" + a.reason +
                     "); set it aside as " + aside + " without replaying it");
        a = TryOpen(path);
    }
    if (a.result == OpenResult::Invalid) {
        const std::string why = a.reason;
        a.db.reset(); // the file must be closed before it can be moved
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            return Unusable(s, path,
                            path + " is not a valid store (" + why + ") and cannot be moved aside",
                            false);
        }
        Log::Warning("PlayerPrefs: " + path + " is not a valid store (" + why + "); moved it to " +
                     aside + " and started a new store");
        a = TryOpen(path);
    }
    if (a.result != OpenResult::Ok) {
        a.db.reset();
        return Unusable(s, path, WithDiskNote(path, "cannot use " + path + ": " + a.reason), true);
    }
    Adopt(s, a, path);
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (s.db) {
        // Leaves the file whole on its own: no log is left to be lost, or to be paired with
        // another file later.
        sqlite3_wal_checkpoint_v2(s.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
    }
    ToMemory(s);
}

bool PlayerPrefs::IsOpen() {
    return S().db != nullptr;
}
std::string PlayerPrefs::Path() {
    return S().path;
}
bool PlayerPrefs::HasProblem() {
    return !S().problem.empty();
}
std::string PlayerPrefs::Problem() {
    return S().problem;
}
bool PlayerPrefs::InUse() {
    return S().inUse;
}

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

// Writing back the value a key already holds changes nothing on disk; keeping it out of the
// next commit keeps the end-of-round commit (the whole inventory, mostly unchanged) small.
const Entry* Unchanged(std::string_view key, Type type) {
    const Store& s = S();
    if (s.cleared) return nullptr;
    const auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (const Entry* old = Unchanged(key, Type::Int); old && old->i == value) return;
    Entry& e = Slot(key);
    e.type = Type::Int;
    e.i = value;
    e.f = 0.0f;
    e.s.clear();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (const Entry* old = Unchanged(key, Type::Float);
        old && std::bit_cast<uint32_t>(old->f) == std::bit_cast<uint32_t>(value))
        return;
    Entry& e = Slot(key);
    e.type = Type::Float;
    e.i = 0;
    e.f = value;
    e.s.clear();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (const Entry* old = Unchanged(key, Type::String); old && old->s == value) return;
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
    s.saveRequested = false;
    if (!s.db) {
        s.dirty.clear();
        s.cleared = false;
        return true;
    }
    if (!HasUnsavedChanges()) return true;
    std::string why;
    if (!Commit(s, why)) {
        std::string problem = WithDiskNote(s.path, "cannot write " + s.path + ": " + why);
        // One line per new trouble, not one per retry.
        if (problem != s.problem) {
            Log::Error("PlayerPrefs: progress cannot be saved: " + problem +
                       "; the changes stay pending");
        }
        s.problem = std::move(problem);
        return false;
    }
    if (!s.problem.empty()) Log::Info("PlayerPrefs: saving to " + s.path + " works again");
    ++g_commits;
    s.problem.clear();
    s.dirty.clear();
    s.cleared = false;
    return true;
}

unsigned long long PlayerPrefs::CommitCount() {
    return g_commits;
}

void PlayerPrefs::RequestSave() {
    S().saveRequested = true;
}
bool PlayerPrefs::SaveRequested() {
    return S().saveRequested;
}

bool PlayerPrefs::SaveIfRequested() {
    if (!S().saveRequested) return true;
    return Save();
}

std::string PlayerPrefs::IntegrityCheck(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return ErrorText(raw);
    Stmt st = Prepare(db.get(), "PRAGMA integrity_check");
    if (!st) return ErrorText(db.get());
    if (sqlite3_step(st.get()) != SQLITE_ROW) return ErrorText(db.get());
    const auto* txt = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return txt ? txt : "?";
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    std::vector<Entry> out;
    const Store& s = S();
    out.reserve(s.values.size());
    for (const auto& [k, e] : s.values)
        out.push_back(e);
    return out;
}

} // namespace engine
