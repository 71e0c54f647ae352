// How a CSV file was written, so that saving it writes it the same way again.
#include "tools/gridview/CsvFileForm.h"

#include <algorithm>
#include <exception>

#include "grid/QuillGrid.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/FileBytes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "tools/common/EveryRowShown.h"

namespace gridview {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

// Text the single-byte writer cannot keep as it is: a file with a mark, or UTF-8 beyond ASCII.
bool NeedsUnicode(const std::string& Bytes, const std::string& Text)
{
    const std::string_view bytes = Bytes;
    if (bytes.starts_with(Utf8Mark) || bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark)) return true;
    const bool beyondAscii = std::ranges::any_of(Bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Bytes that read as themselves are UTF-8; others were read as Latin-1.
    return beyondAscii && Text == Bytes;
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
        // A file not there yet is written in the grid's own form.
        return form;
    }
    const std::string text = DecodeTextBytes(bytes);
    if (const char delimiter = grid::files::CsvReadDelimiter(text, '\0'); delimiter != '\0') form.Delimiter = delimiter;
    form.Unicode = NeedsUnicode(bytes, text);
    return form;
}

void SaveCsvFile(TQuillStringGrid& Grid, const std::string& FileName, const TCsvFileForm& Form)
{
    const char delimiter = Grid.Delimiter();
    Grid.SetDelimiter(Form.Delimiter);
    const rtl::ScopeExit restore([&] { Grid.SetDelimiter(delimiter); });
    // The writer takes the rows shown; rows a filter hides are part of the file too.
    tools::WithEveryRowShown(Grid, [&] { Grid.SaveToCSV(FileName, Form.Unicode); });
}

} // namespace gridview
