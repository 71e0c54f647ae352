// A grid that holds a CSV file's fields as texts writes them back as the file marked them: a text
// that begins with "=" in the quotes that mark it, a formula without them, whatever moved.
#include <gtest/gtest.h>

#include <string>

#include "grid/QuillGrid.h"
#include "testsupport/TempFolder.h"
#include "tools/common/CsvFileForm.h"

namespace {

TEST(CsvTextMarksTest, MarkedTextsStayTextsAndFormulasFormulasThroughASave)
{
    testsupport::TempFolder folder("marks");
    const std::string file = folder / "odd.csv";
    // "=1+2" and "=(" each both a text and a formula, "=SUM(1,2)" a formula quoted for its comma.
    testsupport::WriteFile(file, "name,formula,note\r\n'80s hits,=(,\"=1+2\"\r\nplain,=1+2,\"=(\"\r\n"
                                 "x,\"=SUM(1,2)\",'=A1\r\n");
    TQuillStringGrid grid(nullptr);
    grid.SetFixedCols(1);
    grid.SetFixedRows(0);
    grid.SetColCount(2);
    grid.SetRowCount(1);
    const tools::TCsvFileForm form = tools::LoadCsvFile(grid, file);
    // Load placed the fields from the first column the grid saves.
    ASSERT_EQ(grid.Cells(grid.SaveStartCol() + 2, 1), "=1+2");
    const tools::TCsvTextMarks marks = tools::TCsvTextMarks::OfFile(file);
    const int y = grid.SaveStartCol();
    grid.SetCells(y, 3, "y");
    tools::SaveCsvFile(grid, file, form, marks);
    EXPECT_EQ(testsupport::ReadFile(file), "name,formula,note\r\n'80s hits,=(,\"=1+2\"\r\nplain,=1+2,\"=(\"\r\n"
                                           "y,\"=SUM(1,2)\",'=A1\r\n");

    // Rows moved (a sort) keep each text marked: a text the file marked anywhere stays a text,
    // one it never marked stays a formula.
    grid.SetCells(y + 2, 1, "=(");
    grid.SetCells(y + 2, 2, "=1+2");
    grid.SetCells(y + 1, 3, "=A1+1");
    tools::SaveCsvFile(grid, file, form, marks);
    EXPECT_EQ(testsupport::ReadFile(file), "name,formula,note\r\n'80s hits,=(,\"=(\"\r\nplain,=1+2,\"=1+2\"\r\n"
                                           "y,=A1+1,'=A1\r\n");
}

} // namespace
