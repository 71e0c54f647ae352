// Query results of a database file loaded into the grid. The database is a
// SQLite file, read through libsqlite3, or an Access file (see AccessDatabase);
// neither is ever written.
#include "grid/files/GridFiles.h"

#include "grid/files/AccessDatabase.h"
#include "grid/files/DatabaseImport.h"
#include "grid/files/FileBytes.h"
#include "grid/files/SqliteCatalogCheck.h"
#include "platform/rtl/ExactDigits.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// Watches a query's reading against the bounds: SQLite asks it every few
// thousand steps of its own work, and the reading after every record.
class TQueryWatch {
public:
    TQueryWatch(const std::string& Filename, const std::string& Subject, const TDatabaseImportLimits& Limits)
        : FFilename(Filename), FSubject(Subject), FLimits(Limits), FStart(std::chrono::steady_clock::now())
    {
    }

    // False when the query is to stop at the rows and bytes read so far; Fail() then says why.
    bool Continue()
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
        if (Rows > FLimits.MostRows)
            FStopped = MoreRowsThanTheLimit();
        else if (Bytes > FLimits.MostBytes)
            FStopped = "more than " + std::to_string(FLimits.MostBytes) + " bytes (the import's size limit)";
        else if (seconds > FLimits.MostSeconds)
            FStopped = "longer than " + FloatToStr(FLimits.MostSeconds) + " seconds (the import's time limit)";
        else if (FLimits.Progress) {
            const double share = std::max({double(Rows) / double(std::max<std::int64_t>(1, FLimits.MostRows)),
                                           double(Bytes) / double(std::max<std::int64_t>(1, FLimits.MostBytes)),
                                           seconds / std::max(1e-9, FLimits.MostSeconds)});
            // SQLite calls in here: an exception of the listener waits until SQLite has returned.
            try {
                if (FLimits.Progress(std::clamp(share, 0.0, 1.0))) FStopped = "cancelled";
            } catch (...) {
                FStopped = "cancelled";
                FFailure = std::current_exception();
            }
        }
        return FStopped.empty();
    }

    [[noreturn]] void Fail() const
    {
        if (FFailure) std::rethrow_exception(FFailure);
        throw EQuillGridError("Import from database " + FFilename + " stopped: " +
                              (FStopped == "cancelled" ? "cancelled" : FSubject + " gives " + FStopped));
    }

    // Whether a result of Records records of Fields fields stays within the
    // rows and cells the import may give; false sets why not, for Fail().
    bool RoomForResult(std::int64_t Records, std::int64_t Fields)
    {
        if (Records > FLimits.MostRows)
            FStopped = MoreRowsThanTheLimit();
        else if (!ResultFits(Records, Fields, FLimits.MostCells))
            FStopped = MoreCellsThan(FLimits.MostCells);
        return FStopped.empty();
    }

    bool Stopped() const { return !FStopped.empty(); }
    std::int64_t Rows = 0, Bytes = 0;

private:
    std::string MoreRowsThanTheLimit() const
    {
        return "more than " + std::to_string(FLimits.MostRows) + " rows (the import's row limit)";
    }

    const std::string& FFilename;
    const std::string& FSubject;
    const TDatabaseImportLimits& FLimits;
    std::chrono::steady_clock::time_point FStart;
    std::string FStopped;
    std::exception_ptr FFailure;
};

// A BLOB up to this size shows whole, as hexadecimal digits; a larger one (a
// picture, a document) by its size, which a cell can show and a file can hold.
constexpr int kMostBlobBytesShown = 32 * 1024;

// A BLOB as the text a database tool writes for it: X'48690A'. Its bytes
// themselves are no text: in a text file they would make it unreadable, and
// an empty cell would not tell them from NULL.
std::string BlobText(const unsigned char* Bytes, int Size)
{
    if (Size > kMostBlobBytesShown) return "(BLOB, " + std::to_string(Size) + " bytes)";
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "X'";
    text.reserve(static_cast<size_t>(Size) * 2 + 3);
    for (int i = 0; i < Size; ++i) {
        text += digits[Bytes[i] >> 4];
        text += digits[Bytes[i] & 0xF];
    }
    return text + "'";
}

// A field as grid text: NULL as an empty cell, a BLOB as above, a real as SQLite
// writes it unless those 15 digits read back as another number (then the shortest
// text that reads back as it), anything else as its text.
std::string FieldText(sqlite3_stmt* Statement, int Field)
{
    switch (sqlite3_column_type(Statement, Field)) {
    case SQLITE_NULL: return {};
    case SQLITE_BLOB:
        return BlobText(static_cast<const unsigned char*>(sqlite3_column_blob(Statement, Field)),
                        sqlite3_column_bytes(Statement, Field));
    default: break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement, Field));
    const int size = sqlite3_column_bytes(Statement, Field);
    std::string field = text && size > 0 ? std::string(text, static_cast<size_t>(size)) : std::string();
    if (sqlite3_column_type(Statement, Field) == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(Statement, Field);
        double written = 0;
        const auto read = std::from_chars(field.data(), field.data() + field.size(), written);
        if (std::isfinite(value) && (read.ec != std::errc() || written != value)) field = ShortestFloatText(value);
    }
    return field;
}

// Steps of SQLite's own work between two looks at the bounds: one step of a
// damaged file can cost milliseconds, and a look costs a clock read.
constexpr int kStepsBetweenLooks = 1000;

// The most a statement may say, in bytes of text and in instructions of its program:
// far beyond any view a person writes, well short of what a hostile one needs.
constexpr int kMostStatementBytes = 1'000'000;
constexpr int kMostStatementInstructions = 1'000'000;

// Opens the connection as for a file nobody vouches for: its schema cannot
// call functions with side effects, its cells are checked as their pages are
// read, no other file is attached, and no statement or value grows past the
// bounds (a value is never larger than the whole result may be).
void Defend(sqlite3* Db, const TDatabaseImportLimits& Limits)
{
    sqlite3_db_config(Db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(Db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(Db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::clamp<std::int64_t>(Limits.MostBytes, 1, 1'000'000'000)));
    sqlite3_limit(Db, SQLITE_LIMIT_SQL_LENGTH, kMostStatementBytes);
    sqlite3_limit(Db, SQLITE_LIMIT_VDBE_OP, kMostStatementInstructions);
    sqlite3_limit(Db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(Db, SQLITE_LIMIT_WORKER_THREADS, 0);
}

// A statement counting the records Statement gives, up to one past Most,
// without reading them; none when the statement is no query that can be
// counted (a PRAGMA, say): its records are then only bounded as they are read.
TStatement CountingStatement(sqlite3* Db, std::string_view Statement, std::int64_t Most)
{
    while (!Statement.empty() && (std::isspace(static_cast<unsigned char>(Statement.back())) || Statement.back() == ';'))
        Statement.remove_suffix(1);
    // The line break ends a comment the statement may end with.
    const std::string counting = "SELECT count(*) FROM (SELECT 1 FROM (" + std::string(Statement) + "\n) LIMIT " +
                                 std::to_string(Most + 1) + ")";
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(Db, counting.c_str(), static_cast<int>(counting.size()), &raw, nullptr);
    TStatement statement(raw);
    if (prepared != SQLITE_OK) return nullptr;
    return statement;
}

} // namespace

TQueryResult ReadSqliteQuery(const std::string& Filename, const std::string& SQL, const TDatabaseImportLimits& Limits,
                             const std::string& Subject)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(Filename.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    TDatabase db(raw);
    if (opened != SQLITE_OK) DatabaseError("Cannot open database " + Filename, db.get());
    Defend(db.get(), Limits);
    CheckSqliteCatalogSizes(Filename);
    TQueryWatch watch(Filename, Subject, Limits);
    sqlite3_progress_handler(
        db.get(), kStepsBetweenLooks,
        [](void* Watch) {
            return static_cast<TQueryWatch*>(Watch)->Continue() ? 0 : 1;
        },
        &watch);
    // SQLite reads the file only when a query needs it: a file that is no database
    // is found out here, under the bounds, not by a query that happens to read no table.
    if (sqlite3_exec(db.get(), "PRAGMA cell_size_check = ON; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        if (watch.Stopped()) watch.Fail();
        DatabaseError("Cannot open database " + Filename, db.get());
    }
    sqlite3_stmt* rawStatement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db.get(), SQL.c_str(), static_cast<int>(SQL.size()), &rawStatement, &tail) != SQLITE_OK) {
        if (watch.Stopped()) watch.Fail();
        DatabaseError("Cannot run query", db.get());
    }
    TStatement statement(rawStatement);
    if (!statement) throw EQuillGridError("Cannot run query: the query text is empty");

    const int fields = sqlite3_column_count(statement.get());
    // A result past the bounds is refused before any of it is held: its records
    // are counted first (for a table, a tenth of the work of reading them).
    const std::int64_t mostRecords = std::min(Limits.MostRows, fields > 0 ? Limits.MostCells / fields : Limits.MostRows);
    if (TStatement counting = CountingStatement(db.get(), std::string_view(SQL.data(), tail - SQL.data()), mostRecords)) {
        const int step = sqlite3_step(counting.get());
        if (watch.Stopped()) watch.Fail();
        if (step != SQLITE_ROW) DatabaseError("Cannot read query result of " + Filename, db.get());
        if (!watch.RoomForResult(sqlite3_column_int64(counting.get(), 0), fields)) watch.Fail();
    }
    TQueryResult result;
    for (int f = 0; f < fields; ++f) {
        const char* name = sqlite3_column_name(statement.get(), f);
        result.Names.emplace_back(name ? name : "");
    }
    for (int step; (step = sqlite3_step(statement.get())) != SQLITE_DONE;) {
        if (watch.Stopped()) watch.Fail();
        if (step != SQLITE_ROW) DatabaseError("Cannot read query result of " + Filename, db.get());
        if (!watch.RoomForResult(watch.Rows + 1, fields)) watch.Fail();
        auto& record = result.Records.emplace_back();
        for (int f = 0; f < fields; ++f) {
            std::string& text = record.emplace_back(FieldText(statement.get(), f));
            watch.Bytes += static_cast<std::int64_t>(text.size());
        }
        ++watch.Rows;
        if (!watch.Continue()) watch.Fail();
    }
    return result;
}

TDatabaseImportLimits& DatabaseImportLimits()
{
    static TDatabaseImportLimits limits;
    return limits;
}

namespace {

// Enough of a file's first bytes to tell an Access file.
constexpr std::int64_t kAccessHeadBytes = 32;

// The database file's bytes when it is an Access file, none for any other:
// a SQLite file is read page by page by its library, never whole.
std::optional<std::string> AccessFileBytes(const std::string& Filename)
{
    if (!FileExists(Filename)) throw EQuillGridError("Database file not found: " + Filename);
    if (!IsAccessDatabase(ReadFileBytes(Filename, kAccessHeadBytes))) return std::nullopt;
    return ReadFileBytes(Filename);
}

} // namespace

std::vector<std::string> DatabaseTableNames(const std::string& Filename)
{
    if (std::optional<std::string> access = AccessFileBytes(Filename)) return AccessTableNames(*access, Filename);
    const TQueryResult tables = ReadSqliteQuery(
        Filename, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                  "ORDER BY name",
        DatabaseImportLimits());
    std::vector<std::string> names;
    for (const auto& record : tables.Records) names.push_back(record.front());
    return names;
}

// Everything is read first, so that a failing query leaves the grid as it was.
void TGridFiles::LoadQueryResult(const TQueryResult& Result)
{
    TGridFileOwner& owner = *FOwner;
    const int fields = static_cast<int>(Result.Names.size());
    const int fixedCols = owner.Lines.FixedCols(), fixedRows = owner.Lines.FixedRows();
    owner.SetColCount(fields + fixedCols);
    if (fixedRows > 0)
        for (int f = 0; f < fields; ++f)
            owner.Base.SetCells(fixedCols + f, fixedRows - 1, Result.Names[static_cast<size_t>(f)]);
    if (!Result.Records.empty()) owner.SetRowCount(fixedRows + static_cast<int>(Result.Records.size()));
    int row = fixedRows;
    for (const auto& record : Result.Records) {
        if (row >= owner.Lines.RowCount()) owner.SetRowCount(owner.Lines.RowCount() + 1);
        for (int f = 0; f < fields; ++f) owner.DoLoadCell(fixedCols + f, row, record[static_cast<size_t>(f)]);
        ++row;
    }
    owner.CellsChanged(TRect{0, 0, owner.Lines.ColCount() - 1, owner.Lines.RowCount() - 1});
}

// The program's bounds, with the grid's progress event told as the query runs.
TDatabaseImportLimits TGridFiles::WatchedLimits()
{
    TDatabaseImportLimits limits = DatabaseImportLimits();
    limits.Progress = [this, progress = -1, program = limits.Progress](double Share) mutable {
        ReportProgress(*FOwner, progress, Share);
        return program && program(Share);
    };
    return limits;
}

void TGridFiles::LoadFromMDBSQL(const std::string& Filename, const std::string& SQL)
{
    if (std::optional<std::string> access = AccessFileBytes(Filename))
        LoadQueryResult(ReadAccessQuery(*access, SQL, Filename));
    else
        LoadQueryResult(ReadSqliteQuery(Filename, SQL, WatchedLimits()));
}

void TGridFiles::LoadFromMDBTable(const std::string& Filename, const std::string& Table)
{
    // An Access table is read by name, never through query text.
    if (std::optional<std::string> access = AccessFileBytes(Filename))
        LoadQueryResult(ReadAccessTable(*access, Table, Filename));
    else
        LoadQueryResult(
            ReadSqliteQuery(Filename, "SELECT * FROM " + QuotedIdentifier(Table), WatchedLimits(), "table " + Table));
}

} // namespace grid::files
