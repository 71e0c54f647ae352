// Bounds of loading a database query's result into the grid, so that a query
// that never ends or grows without end stops with an error instead of taking
// the machine's memory, and the person waiting can stop it.
#pragma once

#include "grid/files/AccessDatabase.h"
#include "grid/files/ExportSize.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grid::files {

struct TDatabaseImportLimits {
    std::int64_t MostRows = 1'000'000;
    // Records times fields: an empty or NULL field costs no byte, yet a cell
    // of the result and of the grid all the same.
    std::int64_t MostCells = kMostTableCells;
    // The bytes of every field of every record together.
    std::int64_t MostBytes = std::int64_t{256} << 20;
    double MostSeconds = 60;
    // Called now and then while the query runs with the share (0..1) of the
    // nearest bound it has reached; returning true cancels the import.
    std::function<bool(double Share)> Progress;
};

// The program's bounds, for every database import; a program may change them.
TDatabaseImportLimits& DatabaseImportLimits();

// The result of SQL over the SQLite database file Filename, opened read-only.
// Errors, a bound reached and a cancel raise EQuillGridError naming the file
// and Subject, what the query reads ("the query", "table t").
TQueryResult ReadSqliteQuery(const std::string& Filename, const std::string& SQL, const TDatabaseImportLimits& Limits,
                             const std::string& Subject = "the query");

// The tables and views of the SQLite or Access database file Filename, by name; errors raise
// EQuillGridError naming the file.
std::vector<std::string> DatabaseTableNames(const std::string& Filename);

} // namespace grid::files
