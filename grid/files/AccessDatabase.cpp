// Access databases through libmdb: a table is read column by column into bound
// buffers, a query runs through libmdbsql's SELECT. The library reads from the
// caller's bytes; it never writes.
#include "grid/files/AccessDatabase.h"

#include "grid/QuillGrid.h"

#include <mdbsql.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace grid::files {

namespace {

struct THandleCloser {
    void operator()(MdbHandle* Handle) const { mdb_close(Handle); }
};
struct TTableFreer {
    void operator()(MdbTableDef* Table) const { mdb_free_tabledef(Table); }
};
struct TSqlCloser {
    // Closes the database handed to the query object as well.
    void operator()(MdbSQL* Sql) const { mdb_sql_exit(Sql); }
};
using THandle = std::unique_ptr<MdbHandle, THandleCloser>;
using TTable = std::unique_ptr<MdbTableDef, TTableFreer>;
using TSql = std::unique_ptr<MdbSQL, TSqlCloser>;

// Dates read the same on every machine, whatever its locale.
constexpr const char* DateFormat = "%Y-%m-%d %H:%M:%S";

[[noreturn]] void Fail(const std::string& Source, const std::string& What)
{
    throw EQuillGridError("Cannot read Access database " + Source + ": " + What);
}

THandle Open(std::string& Bytes, const std::string& Source)
{
    if (!IsAccessDatabase(Bytes)) Fail(Source, "not an Access database file");
    THandle handle(mdb_open_buffer(Bytes.data(), Bytes.size(), MDB_NOFLAGS));
    if (!handle) Fail(Source, "the file header is damaged");
    mdb_set_date_fmt(handle.get(), DateFormat);
    mdb_set_shortdate_fmt(handle.get(), DateFormat);
    if (!mdb_read_catalog(handle.get(), MDB_ANY)) Fail(Source, "the table catalog cannot be read");
    return handle;
}

MdbColumn* ColumnAt(MdbTableDef& Table, unsigned Index)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(Table.columns, Index));
}

// A bound value as grid text: an embedded object (picture, document) has none.
std::string FieldText(const MdbColumn* Column, const char* Bound, size_t Capacity)
{
    if (!Bound || (Column && Column->col_type == MDB_OLE)) return {};
    return std::string(Bound, strnlen(Bound, Capacity));
}

} // namespace

bool IsAccessDatabase(std::string_view Head)
{
    static constexpr std::string_view Magic("\x00\x01\x00\x00", 4);
    if (!Head.starts_with(Magic) || Head.size() < 20) return false;
    const std::string_view format = Head.substr(4, 15);
    return format == "Standard Jet DB" || format == "Standard ACE DB";
}

TQueryResult ReadAccessTable(std::string& Bytes, const std::string& Table, const std::string& Source)
{
    THandle handle = Open(Bytes, Source);
    std::string name = Table;
    TTable table(mdb_read_table_by_name(handle.get(), name.data(), MDB_TABLE));
    if (!table) Fail(Source, "there is no table " + Table);
    if (!mdb_read_columns(table.get())) Fail(Source, "the columns of table " + Table + " cannot be read");
    mdb_rewind_table(table.get());

    TQueryResult result;
    const unsigned columns = table->num_cols;
    const size_t capacity = handle->bind_size;
    std::vector<std::vector<char>> bound(columns, std::vector<char>(capacity, '\0'));
    std::vector<int> lengths(columns, 0);
    for (unsigned c = 0; c < columns; ++c) {
        result.Names.emplace_back(ColumnAt(*table, c)->name);
        mdb_bind_column(table.get(), static_cast<int>(c) + 1, bound[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(table.get())) {
        auto& record = result.Records.emplace_back();
        for (unsigned c = 0; c < columns; ++c) {
            const size_t length = static_cast<size_t>(std::clamp<int>(lengths[c], 0, static_cast<int>(capacity)));
            record.push_back(FieldText(ColumnAt(*table, c), bound[c].data(), length));
        }
    }
    return result;
}

TQueryResult ReadAccessQuery(std::string& Bytes, const std::string& SQL, const std::string& Source)
{
    THandle handle = Open(Bytes, Source);
    TSql sql(mdb_sql_init());
    if (!sql) Fail(Source, "out of memory");
    sql->mdb = handle.release();
    if (!mdb_sql_run_query(sql.get(), SQL.c_str())) {
        const std::string message = mdb_sql_has_error(sql.get()) ? mdb_sql_last_error(sql.get()) : "the query failed";
        mdb_sql_reset(sql.get());
        throw EQuillGridError("Cannot run query: " + message);
    }
    MdbTableDef& table = *sql->cur_table;
    // The library tests a condition on the column whose position is the named
    // column's number; once a column was deleted the two differ, and the rows
    // it gives are those of another column's condition.
    bool renumbered = false;
    for (unsigned k = 0; k < table.num_cols; ++k)
        renumbered = renumbered || ColumnAt(table, k)->col_num != static_cast<int>(k);
    if ((sql->sarg_tree || table.sarg_tree) && renumbered) {
        const std::string name = table.name;
        mdb_sql_reset(sql.get());
        throw EQuillGridError("Cannot run query: conditions on table " + name +
                              " cannot be tested, because its columns were renumbered when one was deleted");
    }
    TQueryResult result;
    const unsigned columns = sql->num_columns;
    std::vector<const MdbColumn*> fields(columns, nullptr);
    for (unsigned c = 0; c < columns; ++c) {
        const auto* asked = static_cast<MdbSQLColumn*>(g_ptr_array_index(sql->columns, c));
        result.Names.emplace_back(asked->name);
        for (unsigned k = 0; k < table.num_cols; ++k)
            if (g_ascii_strcasecmp(ColumnAt(table, k)->name, asked->name) == 0) fields[c] = ColumnAt(table, k);
    }
    // The library's fetch keeps to the query's LIMIT.
    while (mdb_sql_fetch_row(sql.get(), &table)) {
        auto& record = result.Records.emplace_back();
        for (unsigned c = 0; c < columns; ++c)
            record.push_back(FieldText(fields[c], static_cast<const char*>(g_ptr_array_index(sql->bound_values, c)),
                                       MDB_BIND_SIZE));
    }
    mdb_sql_reset(sql.get());
    return result;
}

} // namespace grid::files
