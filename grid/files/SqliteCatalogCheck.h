// A look at a SQLite file's catalog before the database library reads it.
// The library sizes some of its work by the payload a record declares, not by
// what the file holds: one damaged record of a kilobyte file that declares
// four gigabytes costs it tens of megabytes and half a second before any of
// our bounds are asked, and a catalog of such records costs that per record.
#pragma once

#include <string>

namespace grid::files {

// Walks the catalog's pages of the SQLite file Filename (each page once, at
// most as many as the file holds) and raises EQuillGridError naming the file
// and the size when a record declares more bytes than the whole file holds.
// A file that is no SQLite database, or whose pages cannot be followed, is
// left for the library to judge.
void CheckSqliteCatalogSizes(const std::string& Filename);

} // namespace grid::files
