// Access databases through libmdb: a table is read column by column into bound
// buffers, a query runs through libmdbsql's SELECT. The library reads from the
// caller's bytes; it never writes.
#include "grid/files/AccessDatabase.h"

#include "grid/files/ExportSize.h"

#include <mdbsql.h>
#include <mdbtools.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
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

// The pages the database library may still read in this thread; negative
// while none of our reads runs. The library follows the page numbers a file
// gives it (next pages of a table definition, of a long value, of a usage
// map) without looking for a loop: a damaged file whose pages lead back to
// one another would be read, and its values grown, without end.
thread_local std::int64_t tPagesLeft = -1;
thread_local bool tPagesSpent = false;

bool SpendPage()
{
    if (tPagesLeft < 0) return true;
    if (tPagesLeft == 0) {
        tPagesSpent = true;
        return false;
    }
    --tPagesLeft;
    return true;
}

// Why the last property block the library was given was refused, if it was.
thread_local const char* tRefusedProperties = nullptr;

std::uint32_t Le(const std::uint8_t* At, std::size_t Bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = Bytes; i-- > 0;) value = value << 8 | At[i];
    return value;
}

// The count of names in a property block's name list, or -1 when a name
// runs past the list.
long PropertyNames(const std::uint8_t* List, std::size_t Size, bool Jet3)
{
    const std::size_t lengthBytes = Jet3 ? 1 : 2;
    long names = 0;
    for (std::size_t pos = 0; pos < Size; ++names) {
        if (Size - pos < lengthBytes) return -1;
        const std::size_t length = Le(List + pos, lengthBytes);
        pos += lengthBytes;
        if (length > Size - pos) return -1;
        pos += length;
    }
    return names;
}

// Whether a block of property values stays within its bytes, each value
// moving on and naming a name of the list.
bool SoundPropertyValues(const std::uint8_t* Values, std::size_t Size, long Names)
{
    if (Size < 6) return false;
    std::size_t pos = 6 + Le(Values + 4, 2);
    if (pos > Size) return false;
    while (pos < Size) {
        if (Size - pos < 8) return false;
        const std::size_t length = Le(Values + pos, 2);
        if (length < 8 || length > Size - pos || static_cast<long>(Le(Values + pos + 4, 2)) >= Names ||
            Le(Values + pos + 6, 2) > length - 8)
            return false;
        pos += length;
    }
    return true;
}

// Whether the library can walk a property block (an object's "LvProp"): its
// records follow one another within it, each at least its own header long, so
// that no record of length 0 holds the walk in place (growing its result)
// and none reaches past the block.
bool SoundPropertyBlock(const std::uint8_t* Block, std::size_t Size, bool Jet3)
{
    if (!Block || Size < 4) return false;
    long names = -1;
    for (std::size_t pos = 4; pos < Size;) {
        if (Size - pos < 6) return false;
        const std::size_t length = Le(Block + pos, 4);
        const std::uint32_t type = Le(Block + pos + 4, 2);
        if (length < 6 || length > Size - pos) return false;
        if (type == 0x80 && (names = PropertyNames(Block + pos + 6, length - 6, Jet3)) < 0) return false;
        if ((type == 0x00 || type == 0x01) && names >= 0 && !SoundPropertyValues(Block + pos + 6, length - 6, names))
            return false;
        pos += length;
    }
    return true;
}

// Sets the pages a read of a file of Size bytes may take: every page a
// number of times over, which a sound file never needs.
class TPageBudget {
public:
    TPageBudget(std::size_t Size, std::int64_t TimesOver)
    {
        tPagesLeft = TimesOver * static_cast<std::int64_t>(Size / kLeastPageSize + 1) + kSparePages;
        tPagesSpent = false;
        tRefusedProperties = nullptr;
    }
    TPageBudget(const TPageBudget&) = delete;
    TPageBudget& operator=(const TPageBudget&) = delete;
    ~TPageBudget() { tPagesLeft = -1; }

    // Raises the error of a read that ran out of pages.
    static void Check(const std::string& Source, const std::string& What)
    {
        if (tPagesSpent) Fail(Source, What + ": its pages lead back to one another");
        if (tRefusedProperties) Fail(Source, What + ": " + tRefusedProperties);
    }

private:
    static constexpr std::size_t kLeastPageSize = 2048;
    static constexpr std::int64_t kSparePages = 256;
};

// Reading the catalog visits each page a few times at most.
constexpr std::int64_t kCatalogTimesOver = 16;
// A table's rows and their long values may take a page each, many to a page.
constexpr std::int64_t kTableTimesOver = 256;

THandle Open(std::string& Bytes, const std::string& Source)
{
    if (!IsAccessDatabase(Bytes)) Fail(Source, "not an Access database file");
    THandle handle(mdb_open_buffer(Bytes.data(), Bytes.size(), MDB_NOFLAGS));
    if (!handle) Fail(Source, "the file header is damaged");
    mdb_set_date_fmt(handle.get(), DateFormat);
    mdb_set_shortdate_fmt(handle.get(), DateFormat);
    const TPageBudget budget(Bytes.size(), kCatalogTimesOver);
    const bool read = mdb_read_catalog(handle.get(), MDB_ANY) != nullptr;
    TPageBudget::Check(Source, "the table catalog cannot be read");
    if (!read) Fail(Source, "the table catalog cannot be read");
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
    const TPageBudget budget(Bytes.size(), kTableTimesOver);
    std::string name = Table;
    TTable table(mdb_read_table_by_name(handle.get(), name.data(), MDB_TABLE));
    if (!table) Fail(Source, "there is no table " + Table);
    if (!mdb_read_columns(table.get())) Fail(Source, "the columns of table " + Table + " cannot be read");
    mdb_rewind_table(table.get());

    TQueryResult result;
    const unsigned columns = table->num_cols;
    // The count the table declares refuses a table past the bound before any
    // of it is held; the rows read are counted all the same.
    if (!ResultFits(table->num_rows, columns))
        Fail(Source, "table " + Table + " declares " + std::to_string(table->num_rows) + " records of " +
                         std::to_string(columns) + " fields, " + MoreCellsThan());
    const size_t capacity = handle->bind_size;
    std::vector<std::vector<char>> bound(columns, std::vector<char>(capacity, '\0'));
    std::vector<int> lengths(columns, 0);
    for (unsigned c = 0; c < columns; ++c) {
        result.Names.emplace_back(ColumnAt(*table, c)->name);
        mdb_bind_column(table.get(), static_cast<int>(c) + 1, bound[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(table.get())) {
        if (!ResultFits(std::int64_t(result.Records.size()) + 1, columns))
            Fail(Source, "table " + Table + " gives " + MoreCellsThan());
        auto& record = result.Records.emplace_back();
        for (unsigned c = 0; c < columns; ++c) {
            const size_t length = static_cast<size_t>(std::clamp<int>(lengths[c], 0, static_cast<int>(capacity)));
            record.push_back(FieldText(ColumnAt(*table, c), bound[c].data(), length));
        }
    }
    TPageBudget::Check(Source, "table " + Table + " cannot be read");
    return result;
}

std::vector<std::string> AccessTableNames(std::string& Bytes, const std::string& Source)
{
    THandle handle = Open(Bytes, Source);
    std::vector<std::string> names;
    for (guint i = 0; handle->catalog && i < handle->catalog->len; ++i) {
        const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(const_cast<MdbCatalogEntry*>(entry)))
            names.emplace_back(entry->object_name);
    }
    return names;
}

TQueryResult ReadAccessQuery(std::string& Bytes, const std::string& SQL, const std::string& Source)
{
    THandle handle = Open(Bytes, Source);
    const TPageBudget budget(Bytes.size(), kTableTimesOver);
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
        if (!ResultFits(std::int64_t(result.Records.size()) + 1, columns)) {
            mdb_sql_reset(sql.get());
            Fail(Source, "the query gives " + MoreCellsThan());
        }
        auto& record = result.Records.emplace_back();
        for (unsigned c = 0; c < columns; ++c)
            record.push_back(FieldText(fields[c], static_cast<const char*>(g_ptr_array_index(sql->bound_values, c)),
                                       MDB_BIND_SIZE));
    }
    mdb_sql_reset(sql.get());
    TPageBudget::Check(Source, "the query cannot be read");
    return result;
}

} // namespace grid::files

// The library's page reads, counted against the budget of the read that runs;
// past it a read fails, and the library ends what it was doing.
extern "C" ssize_t mdb_read_pg(MdbHandle* Mdb, unsigned long Page)
{
    using TRead = ssize_t (*)(MdbHandle*, unsigned long);
    static const auto read = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "mdb_read_pg"));
    return read && grid::files::SpendPage() ? read(Mdb, Page) : 0;
}

extern "C" ssize_t mdb_read_alt_pg(MdbHandle* Mdb, unsigned long Page)
{
    using TRead = ssize_t (*)(MdbHandle*, unsigned long);
    static const auto read = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "mdb_read_alt_pg"));
    return read && grid::files::SpendPage() ? read(Mdb, Page) : 0;
}

// The library walks a property block by the lengths it holds, without a
// look at whether they move on or stay within the block: a damaged block is
// refused before it gets there, as a block of an unknown format is.
extern "C" GPtrArray* mdb_kkd_to_props(MdbHandle* Mdb, void* Block, size_t Size)
{
    using TRead = GPtrArray* (*)(MdbHandle*, void*, size_t);
    static const auto read = reinterpret_cast<TRead>(dlsym(RTLD_NEXT, "mdb_kkd_to_props"));
    if (!read || !grid::files::SoundPropertyBlock(static_cast<const std::uint8_t*>(Block), Size, IS_JET3(Mdb))) {
        grid::files::tRefusedProperties = "a property block is damaged";
        return nullptr;
    }
    return read(Mdb, Block, Size);
}
