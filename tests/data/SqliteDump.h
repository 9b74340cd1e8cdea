/*
 * Turns an SQLite database into one string so that tests can compare it. It first dumps the name
 * and SQL of each schema object, in name order, and then every row of each table. Each value is
 * written as its storage type code, a colon, its bytes and a bar.
 */
#pragma once
// Every table of an SQLite database as one text: its SQL, then each row's values with their types.

#include <sqlite3.h>

#include <string>
#include <vector>

inline std::string SqliteRowsDump(sqlite3* db, const std::string& sql)
{
    std::string dump;
    sqlite3_stmt* stmt = nullptr;
    // When a statement fails to prepare, a marker line takes the place of its rows, so the failure
    // shows up in a comparison.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<" + sql + " failed>\n";
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The length comes from sqlite3_column_bytes, so embedded NUL bytes are kept. A NULL
            // value is written as type 5 with empty text.
            dump += std::to_string(sqlite3_column_type(stmt, c)) + ":" +
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c))) + "|";
        }
        dump += "\n";
    }
    sqlite3_finalize(stmt);
    return dump;
}

inline std::string SqliteDump(sqlite3* db)
{
    std::string dump = SqliteRowsDump(db, "SELECT name, sql FROM sqlite_master ORDER BY name");
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    for (const std::string& table : tables) {
        std::string quoted;
        // Doubling each double quote keeps the table name a single quoted identifier.
        for (const char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        dump += SqliteRowsDump(db, "SELECT * FROM \"" + quoted + "\"");
    }
    return dump;
}
