// The grid's own text file and text stream: the grid's size, its column
// widths and every non-empty cell as "column,row,text".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "grid/files/GridFileOwner.h"

namespace grid::files {

// Refuses, naming Where and the size, a grid of Cols by Rows cells that the
// text grid file and stream cannot hold (their readers refuse it), before
// anything is written.
void CheckGridTextSize(long long Cols, long long Rows, const std::string& Where);
// The file's lines (CR LF) for the cells of Area, with the absolute cell coordinates.
std::string WriteGridTextFile(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area);
// Loads a file's text: the size line sizes the grid (plus Place's offsets),
// cells outside the grid are dropped. FileName names the file in errors
// (EQuillGridError for a size no grid file can mean).
void ReadGridTextFile(std::string_view Text, TFileOwner& Owner, const TLoadPlace& Place,
                      const TFileSettings& Settings, const std::string& FileName);

// How many rows the grid that wrote a file's text left out before the rows it saved (its header
// row, when it saved no fixed row): its cells name rows past the count its size line gives, as
// far as its last saved row holds a cell, and none of the rows left out. 0 for a file that starts
// at its first row. Read into a grid whose saved cells start at StartCol and StartRow, a cell no
// such rows place inside the size the file gives is refused before anything is read: an
// EQuillGridError names FileName, the cell's line and the size.
int GridTextRowsLeftOut(std::string_view Text, const std::string& FileName, int StartCol, int StartRow);

// The stream's UTF-16 bytes for the cells of Area, coordinates counted from its first cell.
std::string WriteGridTextStream(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area);
// Loads the stream's bytes (read from stream offset Start, which errors
// count from); returns how many bytes belong to the grid's text: reading
// stops at the first line that is neither a width nor a cell.
std::size_t ReadGridTextStream(std::string_view Bytes, std::uint64_t Start, TFileOwner& Owner,
                               const TLoadPlace& Place, const TFileSettings& Settings);

} // namespace grid::files
