// A CSV file is written back in the encoding it was read in: one of single bytes that holds the
// quotes, dashes and euro signs of Windows-1252 (bytes 0x80-0x9F) shows them and is written byte
// for byte; a character the code page lacks keeps the file whole in UTF-8 with the mark.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <iterator>
#include <string>

#include "grid/QuillGrid.h"
#include "platform/classes/FileSave.h"
#include "testsupport/TempFolder.h"
#include "tools/common/CsvFileForm.h"

namespace {

// A grid whose first saved cell is the file's first field.
void PlainGrid(TQuillStringGrid& Grid)
{
    Grid.SetFixedCols(0);
    Grid.SetFixedRows(0);
    Grid.SetColCount(1);
    Grid.SetRowCount(1);
}

TEST(CsvFileFormTest, Windows1252FileShowsItsCharactersAndIsWrittenBackByteForByte)
{
    testsupport::TempFolder folder("cp1252");
    const std::string file = folder / "prices.csv";
    // Every byte 0x80-0x9F, the five the code page leaves without a character too, beside Latin-1's é.
    std::string every;
    for (int byte = 0x80; byte <= 0x9F; ++byte) every += static_cast<char>(byte);
    const std::string bytes = "item,note\r\n\x93Tea\x94,\x80 2 \x96 caf\xE9\r\nall," + every + "\r\n";
    testsupport::WriteFile(file, bytes);
    TQuillStringGrid grid(nullptr);
    PlainGrid(grid);
    const tools::TCsvFileForm form = tools::LoadCsvFile(grid, file);
    EXPECT_EQ(form.Text, tools::TCsvFileForm::TText::Windows1252);
    EXPECT_EQ(grid.Cells(0, 1), "\u201CTea\u201D");
    EXPECT_EQ(grid.Cells(1, 1), "\u20AC 2 \u2013 caf\u00E9");
    EXPECT_EQ(grid.Cells(1, 2).substr(0, 8), "\u20AC\u0081\u201A") << "a byte without a character keeps its own";
    EXPECT_EQ(tools::ReadCsvFileForm(file).Text, tools::TCsvFileForm::TText::Windows1252);

    tools::SaveCsvFile(grid, file, form);
    EXPECT_EQ(testsupport::ReadFile(file), bytes);

    // A character the code page lacks: the file becomes UTF-8 with the mark, every cell kept.
    grid.SetCells(0, 2, "\u6771\u4EAC");
    tools::SaveCsvFile(grid, file, form);
    const std::string written = testsupport::ReadFile(file);
    EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF")) << written;
    TQuillStringGrid back(nullptr);
    PlainGrid(back);
    tools::LoadCsvFile(back, file);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) EXPECT_EQ(back.Cells(col, row), grid.Cells(col, row)) << col << "," << row;
}

// A Windows-1252 file is saved as every file is, through a file of its own beside it renamed
// over it: nothing is left beside it, and a folder that takes no file is named as every save
// names it.
TEST(CsvFileFormTest, Windows1252FileIsSavedAsEveryFileIs)
{
    testsupport::TempFolder folder("cp1252-save");
    const std::string file = folder / "prices.csv";
    testsupport::WriteFile(file, "\x80 2\r\n");
    TQuillStringGrid grid(nullptr);
    PlainGrid(grid);
    const tools::TCsvFileForm form = tools::LoadCsvFile(grid, file);
    ASSERT_EQ(form.Text, tools::TCsvFileForm::TText::Windows1252);
    grid.SetCells(0, 0, "\u20AC 3");
    tools::SaveCsvFile(grid, file, form);
    EXPECT_EQ(testsupport::ReadFile(file), "\x80 3\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    const std::string refused = "/proc/prices.csv";
    std::string everySave, windows1252Save;
    try {
        classes::SaveFileBytes(refused, "x");
    } catch (const std::exception& e) {
        everySave = e.what();
    }
    try {
        tools::SaveCsvFile(grid, refused, form);
    } catch (const std::exception& e) {
        windows1252Save = e.what();
    }
    EXPECT_FALSE(everySave.empty());
    EXPECT_EQ(windows1252Save, everySave);
}

} // namespace
