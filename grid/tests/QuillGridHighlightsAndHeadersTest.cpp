// Highlighting and marking in cells, and the headers.
#include "grid/tests/QuillGridFixture.h"

#include "platform/classes/StringList.h"

TEST_F(QuillGridTest, HighlightingTagsTheStoredTextAndUntaggingRestoresIt)
{
    // The URL option and the event both alter only what a cell shows. If highlighting started from
    // the shown text, link tags or the added words would be stored in the cell.
    Grid->SetURLShowInText(true);
    Grid->OnGetDisplText = [](TObject*, int, int, std::string& value) { value += " (shown)"; };
    Grid->SetCells(1, 1, "see www.a.com now");
    Grid->HilightInCell(false, 1, 1, "now");
    EXPECT_EQ(Grid->Cells(1, 1), "see www.a.com <hi>now</hi>") << "no decoration becomes data";
    Grid->UnHilightInCell(1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), "see www.a.com now");
    Grid->SetCells(1, 2, "Now and now");
    Grid->MarkInCol(false, true, 1, "now");
    // The match minds upper and lower case here, so only the second word gets tags.
    EXPECT_EQ(Grid->Cells(1, 2), "Now and <e>now</e>");
    Grid->UnMarkInGrid(false);
    EXPECT_EQ(Grid->Cells(1, 2), "Now and now");
}

TEST_F(QuillGridTest, HeadersFillTheFixedRowAndColumn)
{
    TStringList headers;
    headers.Add("No.");
    // The escaped backslash makes this a backslash and an n, not a line break. The grid turns the
    // pair into the carriage return expected below.
    headers.Add("Name\\nfirst");
    Grid->SetColumnHeaders(headers);
    EXPECT_EQ(Grid->Cells(0, 0), "No.");
    EXPECT_EQ(Grid->Cells(1, 0), "Name\rfirst");
    TStringList fewer;
    fewer.Add("Id");
    Grid->SetColumnHeaders(fewer);
    EXPECT_EQ(Grid->Cells(0, 0), "Id");
    EXPECT_EQ(Grid->Cells(1, 0), "") << "the older headers are cleared";
    TStringList rows;
    // Entry i goes to row i of the fixed column, so an empty first entry is needed for "one" to
    // land in row 1.
    rows.Add("");
    rows.Add("one");
    Grid->SetRowHeaders(rows);
    EXPECT_EQ(Grid->Cells(0, 1), "one");
}
