// Tables and query results of Access database files (Jet and ACE formats), read
// through libmdb and libmdbsql. Nothing is ever written to the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid::files {

// Field names and every record of a query result, as texts.
struct TQueryResult {
    std::vector<std::string> Names;
    std::vector<std::vector<std::string>> Records;
};

// True when the bytes begin like an Access database file.
bool IsAccessDatabase(std::string_view Head);

// The records of the named table of the database held in Bytes. Errors raise
// EQuillGridError naming Source (the file) and what failed.
TQueryResult ReadAccessTable(std::string& Bytes, const std::string& Table, const std::string& Source);
// The names of the database's own tables (system tables left out), in the catalog's order.
std::vector<std::string> AccessTableNames(std::string& Bytes, const std::string& Source);
// The result of a query in the SQL of the database library (SELECT with
// columns or *, FROM one table, WHERE with comparisons, LIMIT).
TQueryResult ReadAccessQuery(std::string& Bytes, const std::string& SQL, const std::string& Source);

} // namespace grid::files
