// The cells a save visits, row by row: those that hold something. A small
// hostile file can declare a million columns, so a save that asked every
// cell of its area would cost what the file declares, not what it holds.
#pragma once

#include "grid/files/GridFileOwner.h"

#include <string>
#include <vector>

namespace grid {
struct TRowRecord;
}

namespace grid::files {

class TSavedCells {
public:
    // EveryCell when the grid may give a cell that holds nothing a saved
    // text of its own (TFileOwner::SaveTextFollowsStore false): then every
    // column of the area is visited, as the grid's events ask.
    TSavedCells(const TGridModel& Model, const TSaveArea& Area, bool EveryCell);

    // The columns of the area (as the area counts them) whose cells in
    // display row Row hold a text or an object, ascending.
    const std::vector<int>& Columns(int Row);
    // The stored text of real column RealCol in the row last asked for,
    // when the cell holds a text and no object; otherwise nullptr.
    const std::string* StoredText(int RealCol) const;

private:
    const TGridModel& FModel;
    const TSaveArea& FArea;
    bool FEveryCell;
    std::vector<int> FColumns;
    const TRowRecord* FRecord = nullptr;
};

// Refuses, before anything is written, a table that writes its cells that
// hold nothing (as delimiters or blanks) when there are more of them than
// the tables' bound (kMostTableCells): such a file would be made of the
// size a grid declares, not of what it holds. Where names the file.
void CheckEmptyCells(const TGridModel& Model, const TSaveArea& Area, const std::string& Where);

// Follows a row's filled columns while a writer that must write every column
// (a table cell for each) steps through them in ascending order, so that it
// asks only the filled cells for their texts.
class TFilledCursor {
public:
    explicit TFilledCursor(const std::vector<int>& Columns) : FAt(Columns.begin()), FEnd(Columns.end()) {}
    bool Holds(int Col)
    {
        while (FAt != FEnd && *FAt < Col) ++FAt;
        return FAt != FEnd && *FAt == Col;
    }

private:
    std::vector<int>::const_iterator FAt;
    std::vector<int>::const_iterator FEnd;
};

} // namespace grid::files
