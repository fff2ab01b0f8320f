#pragma once
// The sealed bytes of one entry of the device store, as its database file holds them: what a test
// reads to damage an entry in place or to see that nothing in the clear was written.

#include <sqlite3.h>

#include <string>

namespace testing_store {

inline std::string sealedBytes(const std::string& db, const std::string& name) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT sealed FROM entries WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)), std::size_t(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return out;
}

}  // namespace testing_store
