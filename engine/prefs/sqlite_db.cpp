/*
 * Wraps a SQLite connection and its prepared statements so that handles are released by
 * destructors and failures are kept as codes. Both ways of opening go through open_checked, and
 * only a handle that passed their checks becomes db_. From there prepare hands out statements,
 * which are bound, stepped or run, and reset for the next use. A failed open, exec or prepare
 * notes its code and errno in the connection; a failed run() notes its code in the statement, and
 * note_code can carry it over. The connection is opened without SQLite's mutex, so two threads
 * must not use it at the same time.
 */
#include "engine/prefs/sqlite_db.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

namespace tr {
namespace {

// The system's error behind a failure. SQLite keeps it only for failures met inside a
// statement; one met while a commit writes its pages (a full disk, a disk gone
// read-only) is asked of the file layer itself, which reports its last failed call.
int system_errno_of(sqlite3* db) {
    if (int e = sqlite3_system_errno(db)) return e;
    sqlite3_vfs* vfs = nullptr;
    // Without a usable file layer the answer is 0, which stands for no known system error.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs || !vfs->xGetLastError)
        return 0;
    return vfs->xGetLastError(vfs, 0, nullptr);
}

}  // namespace

SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), stmt_(std::exchange(o.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept {
    // Self-assignment would otherwise finalize the statement and then keep its dangling pointer.
    if (this != &o) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(o.db_, nullptr);
        stmt_ = std::exchange(o.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void SqliteStatement::bind_blob(int index, std::span<const unsigned char> bytes) {
    // A zero-length blob must still be a blob, not NULL, so give SQLite a valid pointer.
    static const unsigned char empty = 0;
    sqlite3_bind_blob(stmt_, index, bytes.empty() ? &empty : bytes.data(), int(bytes.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::bind_text(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind_int64(int index, int64_t v) { sqlite3_bind_int64(stmt_, index, v); }
void SqliteStatement::bind_double(int index, double v) { sqlite3_bind_double(stmt_, index, v); }

int SqliteStatement::step() { return sqlite3_step(stmt_); }

// A statement that yields a row counts as failed here, since only SQLITE_DONE gives true. The
// reset ends the execution in both cases but keeps the bindings, so running again without reset()
// repeats the same values.
bool SqliteStatement::run() {
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE) last_code_ = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset leaves the old values bound; clearing them makes a parameter that is not bound
    // again NULL instead of a leftover of the previous use.
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::column_type(int col) const { return sqlite3_column_type(stmt_, col); }

std::span<const unsigned char> SqliteStatement::column_blob(int col) const {
    auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    // The size is asked after the pointer because fetching the pointer may convert the value. NULL
    // and a zero-length blob both come back empty; column_type tells them apart.
    int n = sqlite3_column_bytes(stmt_, col);
    if (!p || n <= 0) return {};
    return {p, size_t(n)};
}

std::string_view SqliteStatement::column_text(int col) const {
    // SQLite converts a number to text here, so an integer 1234 gives four bytes. Ask column_type
    // before this call, as its answer is undefined after a conversion.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    int n = sqlite3_column_bytes(stmt_, col);
    if (!p || n <= 0) return {};
    return {p, size_t(n)};
}

int64_t SqliteStatement::column_int64(int col) const { return sqlite3_column_int64(stmt_, col); }
double SqliteStatement::column_double(int col) const { return sqlite3_column_double(stmt_, col); }

SqliteDb::~SqliteDb() { close(); }

void SqliteDb::close() {
    // close_v2 accepts statements that are still alive: SQLite keeps the connection until the last
    // of them is finalized, so a SqliteStatement may be destroyed after its SqliteDb.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDb::keep_log_on_close() {
    // The setting belongs to the open connection, so it must be made before close() and again
    // after each new open.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Takes the code from the caller but asks the connection for the errno, so call it right after the
// failure, before another SQLite call replaces that error.
void SqliteDb::note_code(int code) {
    last_code_ = code;
    last_errno_ = db_ ? system_errno_of(db_) : 0;
}

sqlite3* SqliteDb::open_checked(const std::string& path, const std::string& name, int flags, std::string& error) {
    // An earlier connection is closed first, so a failed open leaves the object closed and not on
    // its old file.
    close();
    last_errno_ = 0;
    if (path.empty() || path[0] != '/') {
        // A relative name could be read as a URI ("file:...") by SQLite builds that
        // accept them; the stores always pass absolute paths.
        error = "the save path \"" + path + "\" is not absolute";
        last_code_ = SQLITE_CANTOPEN;
        return nullptr;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. Code, errno and message are
        // read from it before it is closed, and it must be closed or it leaks; it is null when
        // there was no memory for it.
        last_code_ = db ? sqlite3_extended_errcode(db) : rc;
        last_errno_ = db ? system_errno_of(db) : 0;
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db) sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool SqliteDb::open(const std::string& path, bool create, int busy_timeout_ms, std::string& error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = open_checked(path, path, flags, error);
    if (!db) return false;
    // SQLite may fall back to a read-only open of a file it cannot write and still report success,
    // so this has to be asked separately.
    if (sqlite3_db_readonly(db, "main") == 1) {
        last_code_ = SQLITE_READONLY;
        error = "the file is read-only";
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busy_timeout_ms);
    db_ = db;
    return true;
}

// No busy timeout is set here, so a read that meets a lock fails at once instead of waiting.
bool SqliteDb::open_read_only(const std::string& path, bool immutable, std::string& error) {
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    std::string name = path;
    if (immutable) {
        // Only a URI can say "immutable"; every byte of the path that is not plainly
        // a file name character is escaped, so the path stays a path.
        static const char digits[] = "0123456789ABCDEF";
        name = "file:";
        for (unsigned char c : path) {
            if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
                name.push_back(char(c));
            } else {
                // A '?' in the path would start the URI's parameters and a '%' would start an
                // escape. A space is 0x20, so its halves 2 and 0 give "%20": "/a b" becomes
                // "file:/a%20b?immutable=1".
                name.push_back('%');
                name.push_back(digits[c >> 4]);
                name.push_back(digits[c & 15]);
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3* db = open_checked(path, name, flags, error);
    if (!db) return false;
    sqlite3_extended_result_codes(db, 1);
    db_ = db;
    return true;
}

bool SqliteDb::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    last_code_ = sqlite3_extended_errcode(db_);
    last_errno_ = system_errno_of(db_);
    error = msg ? msg : sqlite3_errstr(rc);
    // SQLite allocated the message, so it is copied into error first and then freed with SQLite's
    // own function, which accepts null.
    sqlite3_free(msg);
    return false;
}

void SqliteDb::rollback() {
    const int code = last_code_, err = last_errno_;
    char* msg = nullptr;
    // This does not go through exec(), whose failure path would overwrite the noted codes.
    // last_error() is not preserved, so take the message before rolling back.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &msg);  // fails harmlessly when SQLite rolled back already
    sqlite3_free(msg);
    last_code_ = code;
    last_errno_ = err;
}

SqliteStatement SqliteDb::prepare(const char* sql, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused. On failure the
    // returned statement is empty and tests false.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        last_code_ = sqlite3_extended_errcode(db_);
        last_errno_ = system_errno_of(db_);
        error = sqlite3_errmsg(db_);
        return {};
    }
    return {db_, stmt};
}

// Describes the latest call on the connection, which need not be the failure behind last_code().
std::string SqliteDb::last_error() const { return db_ ? sqlite3_errmsg(db_) : "database not open"; }

}  // namespace tr
