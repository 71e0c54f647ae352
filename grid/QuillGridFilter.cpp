// The string grid's steps in filtering its rows: the texts a condition
// tests that the model does not hold, hiding a row that fails the test, and
// the end of a filter choice. The model filters (see GridModelFilterMembers.cpp).
#include "grid/QuillGrid.h"

#include <string>

#include "grid/model/FilterSettings.h"

std::string_view TQuillStringGrid::FilterCellText(int ACol, int ARow, TFilterCells Data, std::string& Storage)
{
    switch (Data) {
    case fcNormal: return Cells(ACol, ARow);
    case fcStripHTML: return Storage = StrippedCells(ACol, ARow);
    case fcRow:
        Storage.clear();
        for (int c = 0; c < TotalColCount(); ++c) Storage += (c ? "\n" : "") + GetCellEx(c, ARow);
        return Storage;
    case fcVirtual:
    case fcCalculated: break;
    }
    return Storage = GetCellEx(ACol, ARow);
}

void TQuillStringGrid::FilterRow(int ARow)
{
    if (!DoCustomFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TQuillStringGrid::DoFilterDone()
{
    if (OnFilterDone) OnFilterDone(this);
}
