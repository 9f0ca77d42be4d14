/*
 * Helps tests work beside a store instead of through it. ScratchDir supplies the paths that the
 * SQL helpers take, and each helper opens and closes its own connection, so it sees what reached
 * the file and not what a store still caches. LogCatcher listens from its construction to its
 * destruction, so it has to be made before the action under test.
 */
#pragma once
// Shared by the preference-store tests: a private temporary folder, raw access to a
// save file, and a log catcher.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/log.h"

namespace tr::test {

struct ScratchDir {
    std::string path;
    ScratchDir() {
        std::string tmpl = testing::TempDir() + "prefs_XXXXXX";
        // mkdtemp() replaces the X's inside tmpl itself, so tmpl holds the real path afterwards.
        char* made = mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr);
        path = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form does not throw on a failed delete; an exception leaving a destructor
        // would end the program.
        std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        return out;
    }
};

// Runs SQL straight against a save file, as someone editing it by hand would.
inline void raw_sql(const std::string& db_path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(db_path.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
}

// Returns -1, which no count can be, when opening, preparing or stepping fails.
inline int64_t raw_count(const std::string& db_path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int64_t n = -1;
    if (sqlite3_open(db_path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    // The statement must go before its connection, as sqlite3_close() refuses to close while one
    // is open. A null statement is accepted.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// An empty result can mean a failure, no row, a NULL or an empty text.
inline std::string raw_text(const std::string& db_path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_open(db_path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Collects warnings and errors written to the log while it lives.
struct LogCatcher {
    std::vector<std::string> lines;
    int id;
    LogCatcher() {
        Log::reset_once();
        // The callback holds this, so a catcher must stay where it was built and unsubscribe
        // before lines is destroyed.
        id = Log::subscribe([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~LogCatcher() { Log::unsubscribe(id); }
    // Counts lines, not hits: a line holding the text twice adds 1.
    int count(std::string_view needle) const {
        int n = 0;
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
};

}  // namespace tr::test
