// How a CSV file is written: its separator and its encoding.
#include "tools/common/CsvFileForm.h"

#include <algorithm>
#include <exception>

#include "grid/QuillGrid.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/FileBytes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "tools/common/EveryRowShown.h"

namespace tools {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

bool BeyondAscii(std::string_view Text)
{
    return std::ranges::any_of(Text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// How the bytes of a file were written: with a mark, or as UTF-8 beyond ASCII, is UTF-8; other
// bytes beyond ASCII are Latin-1; plain ASCII says nothing.
TCsvFileForm::TText TextOf(const std::string& Bytes, const std::string& Text)
{
    const std::string_view bytes = Bytes;
    if (bytes.starts_with(Utf8Mark) || bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark))
        return TCsvFileForm::TText::Utf8;
    if (!BeyondAscii(Bytes)) return TCsvFileForm::TText::AsCells;
    // Bytes that read as themselves are UTF-8; others were read as Latin-1.
    return Text == Bytes ? TCsvFileForm::TText::Utf8 : TCsvFileForm::TText::Latin1;
}

bool SavedCellsBeyondAscii(TQuillStringGrid& Grid)
{
    for (int row = Grid.SaveStartRow(); row <= Grid.SaveEndRow(); ++row)
        for (int col = Grid.SaveStartCol(); col <= Grid.SaveEndCol(); ++col)
            if (BeyondAscii(Grid.Cells(col, row))) return true;
    return false;
}

} // namespace

bool IsCsvFile(const std::string& FileName) { return LowerCase(ExtractFileExt(FileName)) == ".csv"; }

TCsvFileForm ReadCsvFileForm(const std::string& FileName)
{
    TCsvFileForm form;
    if (!IsCsvFile(FileName)) return form;
    std::string bytes;
    try {
        bytes = grid::files::ReadFileBytes(FileName);
    } catch (const std::exception&) {
        // A file not there yet is written in the form that follows the cells.
        return form;
    }
    const std::string text = DecodeTextBytes(bytes);
    if (const char delimiter = grid::files::CsvReadDelimiter(text, '\0'); delimiter != '\0') form.Delimiter = delimiter;
    form.Text = TextOf(bytes, text);
    return form;
}

void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form)
{
    const char delimiter = Grid.Delimiter();
    Grid.SetDelimiter(Form.Delimiter);
    const rtl::ScopeExit restore([&] { Grid.SetDelimiter(delimiter); });
    // The writer takes the rows shown; rows a filter hides are part of the file too.
    WithEveryRowShown(Grid, [&] {
        const bool unicode = Form.Text == TCsvFileForm::TText::Utf8 ||
                             (Form.Text == TCsvFileForm::TText::AsCells && SavedCellsBeyondAscii(Grid));
        Grid.SaveToCSV(FileName, unicode);
    });
}

} // namespace tools
