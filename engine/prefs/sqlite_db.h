#pragma once
// A thin owner of one SQLite connection and its prepared statements, shared by the
// plain and the encrypting store. Every value reaches SQL through a bound parameter.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tr {

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    SqliteStatement(SqliteStatement&& o) noexcept;
    SqliteStatement& operator=(SqliteStatement&& o) noexcept;
    ~SqliteStatement();

    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters are numbered from 1. Blobs and texts are copied by SQLite.
    void bind_blob(int index, std::span<const unsigned char> bytes);
    void bind_text(int index, std::string_view text);
    void bind_int64(int index, int64_t v);
    void bind_double(int index, double v);
    int step();     // the SQLite result code: SQLITE_ROW, SQLITE_DONE or an error
    bool run();     // steps a statement that returns no rows; true on SQLITE_DONE
    int last_code() const { return last_code_; }  // of the last run()
    void reset();   // ready for new bindings

    // Columns are numbered from 0 and valid until the next step.
    int column_type(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    std::span<const unsigned char> column_blob(int col) const;
    std::string_view column_text(int col) const;
    int64_t column_int64(int col) const;
    double column_double(int col) const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int last_code_ = 0;
};

class SqliteDb {
public:
    SqliteDb() = default;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    ~SqliteDb();

    // Opens (and with create, makes) the database file. False with a message in error.
    // A write waits up to busy_timeout_ms for another process's transaction to end.
    // The path must be absolute: it is always a plain file name (never a URI) and a
    // symlink in its place is refused. A file SQLite could open for reading only is
    // refused as read-only rather than opened half-working.
    bool open(const std::string& path, bool create, int busy_timeout_ms, std::string& error);
    // Opens an existing file for reading only, as the inspector does on a disk that
    // cannot be written (read-only or full). immutable also tells SQLite that nothing
    // changes the file meanwhile, so it needs no shared index beside it.
    bool open_read_only(const std::string& path, bool immutable, std::string& error);
    bool is_open() const { return db_ != nullptr; }
    void close();
    // The extended result code of the last failed open, exec or statement.
    int last_code() const { return last_code_; }
    // The system's error (errno) behind it, when SQLite met one (0 otherwise).
    int last_errno() const { return last_errno_; }
    void note_code(int code);
    // Closing leaves the write-ahead log as it is instead of copying it into the file
    // (used when the log was found not to belong to the file).
    void keep_log_on_close();
    sqlite3* handle() const { return db_; }
    bool exec(const char* sql, std::string& error);  // fixed SQL text only, never built from input
    void rollback();  // ends a failed transaction, keeping last_code() of the failure
    SqliteStatement prepare(const char* sql, std::string& error);
    std::string last_error() const;

private:
    // Both opens: an absolute path checked, then SQLite's open with `flags` of `name`
    // (the path, or its URI form), its failure noted; the new handle, or null.
    sqlite3* open_checked(const std::string& path, const std::string& name, int flags, std::string& error);

    sqlite3* db_ = nullptr;
    int last_code_ = 0;
    int last_errno_ = 0;
};

}  // namespace tr
