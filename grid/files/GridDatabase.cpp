// Query results of a database file loaded into the grid. The database is a
// SQLite file, read through libsqlite3, or an Access file (see AccessDatabase);
// neither is ever written.
#include "grid/files/GridFiles.h"

#include "grid/files/AccessDatabase.h"
#include "grid/files/FileBytes.h"
#include "platform/rtl/Files.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grid::files {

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

TQueryResult ReadSqliteQuery(const std::string& Filename, const std::string& SQL)
{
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

    const int fields = sqlite3_column_count(statement.get());
    TQueryResult result;
    for (int f = 0; f < fields; ++f) {
        const char* name = sqlite3_column_name(statement.get(), f);
        result.Names.emplace_back(name ? name : "");
    }
    for (int step; (step = sqlite3_step(statement.get())) != SQLITE_DONE;) {
        if (step != SQLITE_ROW) DatabaseError("Cannot read query result", db.get());
        auto& record = result.Records.emplace_back();
        for (int f = 0; f < fields; ++f) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), f));
            const int size = sqlite3_column_bytes(statement.get(), f);
            record.emplace_back(text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string());
        }
    }
    return result;
}

// The database file's bytes when it is an Access file, none for any other.
std::optional<std::string> AccessFileBytes(const std::string& Filename)
{
    if (!FileExists(Filename)) throw EQuillGridError("Database file not found: " + Filename);
    std::string bytes = ReadFileBytes(Filename);
    if (!IsAccessDatabase(bytes)) return std::nullopt;
    return bytes;
}

} // namespace

// Everything is read first, so that a failing query leaves the grid as it was.
void TGridFiles::LoadQueryResult(const TQueryResult& Result)
{
    TGridFileOwner& owner = *FOwner;
    const int fields = static_cast<int>(Result.Names.size());
    const int fixedCols = owner.FixedCols(), fixedRows = owner.FixedRows();
    owner.SetColCount(fields + fixedCols);
    if (fixedRows > 0)
        for (int f = 0; f < fields; ++f) owner.SetCellText(fixedCols + f, fixedRows - 1, Result.Names[static_cast<size_t>(f)]);
    if (!Result.Records.empty()) owner.SetRowCount(fixedRows + static_cast<int>(Result.Records.size()));
    int row = fixedRows;
    for (const auto& record : Result.Records) {
        if (row >= owner.RowCount()) owner.SetRowCount(owner.RowCount() + 1);
        for (int f = 0; f < fields; ++f) owner.DoLoadCell(fixedCols + f, row, record[static_cast<size_t>(f)]);
        ++row;
    }
    owner.CellsChanged(TRect{0, 0, owner.ColCount() - 1, owner.RowCount() - 1});
}

void TGridFiles::LoadFromMDBSQL(const std::string& Filename, const std::string& SQL)
{
    if (std::optional<std::string> access = AccessFileBytes(Filename))
        LoadQueryResult(ReadAccessQuery(*access, SQL, Filename));
    else
        LoadQueryResult(ReadSqliteQuery(Filename, SQL));
}

void TGridFiles::LoadFromMDBTable(const std::string& Filename, const std::string& Table)
{
    // An Access table is read by name, never through query text.
    if (std::optional<std::string> access = AccessFileBytes(Filename))
        LoadQueryResult(ReadAccessTable(*access, Table, Filename));
    else
        LoadQueryResult(ReadSqliteQuery(Filename, "SELECT * FROM " + QuotedIdentifier(Table)));
}

} // namespace grid::files
