// The string grid's searches that hand on to Find, and the quick lookup by
// the sort column. The model searches and moves to a hit (see
// GridModelSearchMembers.cpp).
#include "grid/QuillGrid.h"

#include "grid/model/GridModel.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

TPoint TQuillStringGrid::FindWide(TPoint StartCell, const std::u16string& s, TFindParams FindParams)
{
    // Cells hold UTF-8, so a wide search text is the same search.
    return Find(StartCell, rtl::Utf16ToUtf8(s), FindParams);
}

TPoint TQuillStringGrid::FindFirst(const std::string& s, TFindParams FindParams)
{
    return Find({-1, -1}, s, FindParams);
}

int TQuillStringGrid::Search(const std::string& s)
{
    return Model().QuickSearch(s, FixedCols(), FixedRows(), RowCount(),
                               [this](int c, int r) { return AnsiUpperCase(StripHTMLMarkup(GetCellEx(c, r))); });
}
