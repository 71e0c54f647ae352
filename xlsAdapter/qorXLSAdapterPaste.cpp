// The clipboard: pasting workbook data copied to it into the active sheet.
#include "xlsAdapter/qorXLSAdapter.h"

#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"
#include "xlsAdapter/qorUExcelRecords.h"
#include "xlsAdapter/qorUXlsWorkSheet.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace xlsAdapter;

void TXLSFile::PasteFromXlsClipboardFormat(int Row, int Col, TStream& Stream)
{
    if (!ActiveWorkSheet())
        return;
    TXLSFile source(nullptr);
    source.Connect();
    source.OpenStream(Stream);
    if (source.SheetCount() < 1 || !source.IsWorksheet(1))
        return;
    source.SetActiveSheet(1);
    // The copied block as its DIMENSIONS record gives it, one past the last
    // row and column; a hostile record cannot reach past the sheet.
    const TDimensionsRec& dims = source.ActiveWorkSheet()->OriginalDimensions();
    const int firstRow = static_cast<int>(std::min<std::uint32_t>(dims.FirstRow, 65536));
    const int lastRow = static_cast<int>(std::min<std::uint32_t>(dims.LastRow, 65536));
    const int firstCol = std::min<int>(dims.FirstCol, 256);
    const int lastCol = std::min<int>(dims.LastCol, 256);
    IsFileModified = true;
    // An empty cell of the copy clears the cell it lands on: the cells the
    // sheet holds under the block are cleared, then the copy's own cells
    // placed, so that the work follows the cells stored, never the block's
    // declared size (a block of 65536 x 256 empty cells took minutes).
    for (int r = 0; r < lastRow - firstRow; ++r) {
        std::vector<int> held;
        for (int i = 1; i <= ColIndexCount(Row + r); ++i)
            if (const int c = ColByIndex(Row + r, i); c >= Col && c < Col + lastCol - firstCol) held.push_back(c);
        for (const int c : held)
            AssignCellValueX2(Row + r, c, TXlsCellValue{}, {});
    }
    for (int r = firstRow; r < lastRow; ++r) {
        std::vector<int> stored;
        for (int i = 1; i <= source.ColIndexCount(r + 1); ++i)
            if (const int c = source.ColByIndex(r + 1, i) - 1; c >= firstCol && c < lastCol) stored.push_back(c);
        for (const int c : stored) {
            TXlsCellValue value;
            TRTFRunList runs;
            source.GetCellValueX2(r + 1, c + 1, value, runs);
            if (value.Value.IsEmpty() && value.XF < 0)
                continue;
            value.XF = AddFormat(source.GetFormatList(std::max(value.XF, 0)));
            for (TRTFRun& run : runs)
                run.FontIndex = static_cast<decltype(run.FontIndex)>(AddFont(source.GetFontList(run.FontIndex)));
            AssignCellValueX2(Row + r - firstRow, Col + c - firstCol, value, runs);
        }
    }
}

namespace {

// The clipboard format other programs put workbook data under.
unsigned WorkbookClipboardFormat()
{
    return RegisterClipboardFormat("Biff8");
}

class TClipboardOpening {
public:
    explicit TClipboardOpening(TClipboard& Clipboard) : FClipboard(Clipboard) { FClipboard.Open(); }
    ~TClipboardOpening() { FClipboard.Close(); }
    TClipboardOpening(const TClipboardOpening&) = delete;
    TClipboardOpening& operator=(const TClipboardOpening&) = delete;

private:
    TClipboard& FClipboard;
};

} // namespace

void TXLSFile::CopyToClipboard()
{
    CopyToClipboard(TXlsCellRange{1, 1, MaxCol(), MaxRow()});
}

void TXLSFile::CopyToClipboard(const TXlsCellRange&) {}

void TXLSFile::CopyToClipboardFormat(const TXlsCellRange&, std::string& textString, TStream*)
{
    textString.clear();
}

void TXLSFile::PasteFromClipboard(int Row, int Col)
{
    TClipboard* clipboard = Clipboard();
    if (clipboard->HasFormat(WorkbookClipboardFormat()))
        PasteFromXlsClipboard(Row, Col);
    else if (clipboard->HasFormat(CF_TEXT) || clipboard->HasFormat(CF_UNICODETEXT))
        PasteFromTextClipboard(Row, Col);
}

void TXLSFile::PasteFromXlsClipboard(int Row, int Col)
{
    std::optional<std::string> bytes;
    {
        // Closed again however the read ends.
        const TClipboardOpening opening(*Clipboard());
        bytes = Clipboard()->GetAsBytes(WorkbookClipboardFormat());
    }
    if (!bytes)
        return;
    TMemoryStream stream;
    stream.WriteBuffer(bytes->data(), static_cast<std::int64_t>(bytes->size()));
    stream.SetPosition(0);
    PasteFromXlsClipboardFormat(Row, Col, stream);
}

void TXLSFile::PasteFromTextClipboard(int Row, int Col)
{
    PasteFromTextClipboardFormat(Row, Col, Clipboard()->AsText());
}

void TXLSFile::PasteFromTextClipboardFormat(int, int, const std::string&) {}
