// The string grid's steps in filtering its rows: hiding a row that fails
// the test, and the end of a filter choice. The model filters (see
// GridModelFilterMembers.cpp).
#include "grid/QuillGrid.h"

void TQuillStringGrid::FilterRow(int ARow)
{
    if (!DoCustomFilter(ARow)) HideRow(RealRowIndex(ARow));
}

void TQuillStringGrid::DoFilterDone()
{
    if (OnFilterDone) OnFilterDone(this);
}
