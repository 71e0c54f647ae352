// Query results of a database file loaded into the grid. The database is a
// SQLite file, read through libsqlite3 and never written.
#include "grid/QuillGrid.h"

#include "platform/rtl/Files.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TDatabaseCloser {
    void operator()(sqlite3* Db) const { sqlite3_close_v2(Db); }
};
struct TStatementFinalizer {
    void operator()(sqlite3_stmt* Statement) const { sqlite3_finalize(Statement); }
};
using TDatabase = std::unique_ptr<sqlite3, TDatabaseCloser>;
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;

[[noreturn]] void DatabaseError(const std::string& What, sqlite3* Db)
{
    throw EQuillGridError(What + ": " + (Db ? sqlite3_errmsg(Db) : "out of memory"));
}

// A table name as one quoted identifier, so that no name can change the query.
std::string QuotedIdentifier(const std::string& Name)
{
    std::string quoted = "\"";
    for (char ch : Name) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

} // namespace

void TQuillStringGrid::LoadFromMDBSQL(const std::string& Filename, const std::string& SQL)
{
    if (!FileExists(Filename)) throw EQuillGridError("Database file not found: " + Filename);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(Filename.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    TDatabase db(raw);
    if (opened != SQLITE_OK) DatabaseError("Cannot open database " + Filename, db.get());
    // SQLite reads the file only when a query needs it: a file that is no database
    // is found out here, not by a query that happens to read no table.
    if (sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        DatabaseError("Cannot open database " + Filename, db.get());
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(db.get(), SQL.c_str(), static_cast<int>(SQL.size()), &rawStatement, nullptr) != SQLITE_OK)
        DatabaseError("Cannot run query", db.get());
    TStatement statement(rawStatement);
    if (!statement) throw EQuillGridError("Cannot run query: the query text is empty");

    // Everything is read first, so that a failing query leaves the grid as it was.
    const int fields = sqlite3_column_count(statement.get());
    std::vector<std::string> names;
    for (int f = 0; f < fields; ++f) {
        const char* name = sqlite3_column_name(statement.get(), f);
        names.emplace_back(name ? name : "");
    }
    std::vector<std::vector<std::string>> records;
    for (int step; (step = sqlite3_step(statement.get())) != SQLITE_DONE;) {
        if (step != SQLITE_ROW) DatabaseError("Cannot read query result", db.get());
        auto& record = records.emplace_back();
        for (int f = 0; f < fields; ++f) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), f));
            const int size = sqlite3_column_bytes(statement.get(), f);
            record.emplace_back(text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string());
        }
    }

    SetColCount(fields + FixedCols());
    if (FixedRows() > 0)
        for (int f = 0; f < fields; ++f) SetCells(FixedCols() + f, FixedRows() - 1, names[static_cast<size_t>(f)]);
    if (!records.empty()) SetRowCount(FixedRows() + static_cast<int>(records.size()));
    int row = FixedRows();
    for (const auto& record : records) {
        if (row >= RowCount()) SetRowCount(RowCount() + 1);
        for (int f = 0; f < fields; ++f) DoLoadCell(FixedCols() + f, row, record[static_cast<size_t>(f)]);
        ++row;
    }
    DoCellsChanged(TRect{0, 0, ColCount() - 1, RowCount() - 1});
}

void TQuillStringGrid::LoadFromMDBTable(const std::string& Filename, const std::string& Table)
{
    LoadFromMDBSQL(Filename, "SELECT * FROM " + QuotedIdentifier(Table));
}
