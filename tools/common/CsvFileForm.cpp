// How a CSV file is written: its separator and its encoding.
#include "tools/common/CsvFileForm.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/FileBytes.h"
#include "platform/classes/TextBytes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/common/EveryRowShown.h"
#include "tools/common/TextMarks.h"

namespace tools {

namespace {

bool BeyondAscii(std::string_view Text)
{
    return std::ranges::any_of(Text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// How the ByteCount bytes of a file decoded as Read were written: with a mark, or as UTF-8
// beyond ASCII, is UTF-8; other bytes beyond ASCII are Windows-1252 where it read them, else
// Latin-1; plain ASCII says nothing.
TCsvFileForm::TText TextOf(const grid::files::TCsvText& Read, std::size_t ByteCount)
{
    const TDecodedText& decoded = Read.Decoded;
    if (decoded.HadBom) return TCsvFileForm::TText::Utf8;
    if (Read.Windows1252) return TCsvFileForm::TText::Windows1252;
    // Unmarked text beyond ASCII keeps such bytes, whichever way it was read.
    if (!BeyondAscii(decoded.Text)) return TCsvFileForm::TText::AsCells;
    // Bytes that read as themselves are UTF-8; a byte read as Latin-1 takes two or more.
    return decoded.Text.size() == ByteCount ? TCsvFileForm::TText::Utf8 : TCsvFileForm::TText::Latin1;
}

// The form of a CSV file whose ByteCount bytes read as Read.
TCsvFileForm FormOf(const grid::files::TCsvText& Read, std::size_t ByteCount)
{
    TCsvFileForm form;
    if (const char delimiter = grid::files::CsvReadDelimiter(Read.Decoded.Text, '\0'); delimiter != '\0')
        form.Delimiter = delimiter;
    form.Text = TextOf(Read, ByteCount);
    return form;
}

bool SavedCellsBeyondAscii(TQuillStringGrid& Grid)
{
    // Only the cells each row stores are read, off the row at once: a grid far larger than what it
    // holds costs what it holds.
    const int firstCol = Grid.SaveStartCol(), lastCol = Grid.SaveEndCol(), lastRow = Grid.SaveEndRow();
    std::vector<grid::TFilledCell> filled;
    for (int row = Grid.SaveStartRow(); row <= lastRow; ++row) {
        Grid.FilledTexts(row, firstCol, lastCol, filled);
        for (const grid::TFilledCell& cell : filled)
            if (BeyondAscii(*cell.Text)) return true;
    }
    return false;
}

// The bytes Grid's cells are written in as a file of Text.
grid::TCsvEncoding EncodingOf(TCsvFileForm::TText Text, TQuillStringGrid& Grid)
{
    switch (Text) {
    case TCsvFileForm::TText::AsCells:
        return SavedCellsBeyondAscii(Grid) ? grid::TCsvEncoding::Utf8 : grid::TCsvEncoding::Latin1;
    case TCsvFileForm::TText::Utf8:
        return grid::TCsvEncoding::Utf8;
    case TCsvFileForm::TText::Latin1:
        return grid::TCsvEncoding::Latin1;
    case TCsvFileForm::TText::Windows1252:
        return grid::TCsvEncoding::Windows1252;
    }
    return grid::TCsvEncoding::Utf8;
}

// A file's bytes decoded in their own memory (the file is held once), and how many they were.
struct TDecodedFile {
    grid::files::TCsvText Read;
    std::size_t ByteCount = 0;
};

TDecodedFile ReadDecodedFile(const std::string& FileName)
{
    std::string bytes = grid::files::ReadFileBytes(FileName);
    const std::size_t byteCount = bytes.size();
    return {grid::files::DecodeCsvText(std::move(bytes)), byteCount};
}

// A grid of texts that marks the texts of Marks in the CSV file it writes.
class TMarkingGrid final : public TQuillStringGrid {
public:
    explicit TMarkingGrid(const TTextMarks& Marks) : TQuillStringGrid(nullptr), FMarks(Marks) {}

    bool GetExchangeCellText(int ACol, int ARow, std::string& Value) override
    {
        TQuillStringGrid::GetExchangeCellText(ACol, ARow, Value);
        return FMarks.MarkedText(ARow, ACol, Value);
    }

private:
    const TTextMarks& FMarks;
};

} // namespace

bool IsTsvFile(const std::string& FileName) { return LowerCase(ExtractFileExt(FileName)) == ".tsv"; }

bool IsCsvFile(const std::string& FileName)
{
    return LowerCase(ExtractFileExt(FileName)) == ".csv" || IsTsvFile(FileName);
}

char CsvFileDelimiter(const std::string& FileName) { return IsTsvFile(FileName) ? '\t' : ','; }

void WithFileDelimiter(TQuillStringGrid& Grid, const std::string& FileName, const std::function<void()>& Read)
{
    const char delimiter = Grid.Delimiter();
    if (IsTsvFile(FileName)) Grid.SetDelimiter('\t');
    const rtl::ScopeExit restore([&] { Grid.SetDelimiter(delimiter); });
    Read();
}

TCsvFileForm ReadCsvFileForm(const std::string& FileName)
{
    if (!IsCsvFile(FileName)) return {};
    TCsvFileForm form;
    form.Delimiter = CsvFileDelimiter(FileName);
    TDecodedFile file;
    try {
        file = ReadDecodedFile(FileName);
    } catch (const std::exception&) {
        // A file not there yet is written in the form that follows the cells.
        return form;
    }
    form = FormOf(file.Read, file.ByteCount);
    if (IsTsvFile(FileName)) form.Delimiter = '\t';
    return form;
}

TCsvFileForm LoadCsvFile(TQuillStringGrid& Grid, const std::string& FileName, std::string* Text)
{
    // The text LoadFromCSV would read.
    TDecodedFile file = ReadDecodedFile(FileName);
    WithFileDelimiter(Grid, FileName, [&] { Grid.LoadFromCSVText(file.Read.Decoded.Text, FileName); });
    TCsvFileForm form = FormOf(file.Read, file.ByteCount);
    if (IsTsvFile(FileName)) form.Delimiter = '\t';
    if (Text) *Text = std::move(file.Read.Decoded.Text);
    return form;
}

void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form)
{
    const char delimiter = Grid.Delimiter();
    Grid.SetDelimiter(Form.Delimiter);
    const rtl::ScopeExit restore([&] { Grid.SetDelimiter(delimiter); });
    // The writer takes the rows shown; rows a filter hides are part of the file too.
    WithEveryRowShown(Grid, [&] { Grid.SaveToCSV(FileName, EncodingOf(Form.Text, Grid)); });
}

void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form,
                 const TTextMarks& Marks)
{
    // The cells of the save range, the first at the first record's first field, visited with
    // their place in the file once Size is told how many records and fields it spans.
    using TVisit = std::function<void(int Record, int Field, const std::string& Text)>;
    const auto eachCell = [&Grid](const std::function<void(int Records, int Fields)>& Size, const TVisit& Visit) {
        WithEveryRowShown(Grid, [&] {
            const int left = Grid.SaveStartCol(), top = Grid.SaveStartRow();
            Size(Grid.SaveEndRow() - top + 1, Grid.SaveEndCol() - left + 1);
            std::vector<grid::TFilledCell> filled;
            for (int row = top; row <= Grid.SaveEndRow(); ++row) {
                Grid.FilledTexts(row, left, Grid.SaveEndCol(), filled);
                for (const auto [col, text] : filled) Visit(row - top, col - left, *text);
            }
        });
    };
    // A spreadsheet's cells that begin with "=" are its formulas; a grid of texts is copied to
    // be written only when one of its texts is to be marked.
    bool marked = false;
    if (!dynamic_cast<TQuillSpreadGrid*>(&Grid))
        eachCell([](int, int) {}, [&](int Record, int Field, const std::string& Text) {
            marked = marked || Marks.MarkedText(Record, Field, Text);
        });
    if (!marked) {
        SaveCsvFile(Grid, FileName, Form);
        return;
    }
    TMarkingGrid marking(Marks);
    marking.SetFixedCols(0);
    marking.SetFixedRows(0);
    marking.SetDelimiter(Grid.Delimiter());
    eachCell(
        [&](int Records, int Fields) {
            marking.SetColCount(std::max(1, Fields));
            marking.SetRowCount(std::max(1, Records));
        },
        [&](int Record, int Field, const std::string& Text) { marking.SetCells(Field, Record, Text); });
    SaveCsvFile(marking, FileName, Form);
}

} // namespace tools
