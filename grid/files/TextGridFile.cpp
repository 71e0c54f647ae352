// The grid's own text file and text stream.
#include "grid/files/TextGridFile.h"

#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
#include "grid/util/QuillUtilLineBreaks.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ByteCursor.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace grid::files {
namespace {

// Sizes beyond the grid files' (ExportSize.h) are no grid a file can mean;
// they would only exhaust memory. Printing visits every cell of the grid,
// so the cells together are bounded too.
constexpr long long kMostFileCells = 100'000'000;

// The platform's lenient number reading: the digits before the first other
// character, 0 when there are none.
long long LenientInt(std::string_view Text)
{
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
    long long value = 0;
    for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9' && value < 1'000'000'000'000LL; ++i)
        value = value * 10 + (Text[i] - '0');
    return negative ? -value : value;
}

// Cuts the text before the first "," off Line; false when there is no ",".
bool CutField(std::string_view& Line, std::string_view& Field)
{
    const std::size_t comma = Line.find(',');
    if (comma == std::string_view::npos) return false;
    Field = Line.substr(0, comma);
    Line.remove_prefix(comma + 1);
    return true;
}

bool FileHolds(long long Cols, long long Rows)
{
    return Cols <= kMostFileCols && Rows <= kMostFileRows && Cols * Rows <= kMostFileCells;
}

std::string FileBound()
{
    return "at most " + IntToStr(kMostFileCols) + " columns, " + IntToStr(kMostFileRows) + " rows and " +
           IntToStr(kMostFileCells) + " cells";
}

void CheckGridSize(long long Cols, long long Rows, const std::string& FileName)
{
    if (Cols <= 0 || Rows <= 0) throw EQuillGridError("File contains no data or corrupt file " + FileName);
    if (!FileHolds(Cols, Rows))
        throw EQuillGridError(FileName + ", line 1: a grid of " + IntToStr(Cols) + " columns and " + IntToStr(Rows) +
                              " rows is more than a grid file can hold (" + FileBound() + ")");
}

// A text file that gives no grid's size on its first line, often text of fields apart by tabs
// or commas, is none of the grid's: the person is told what one holds, and where such text is read.
EQuillGridError NoGridTextFile(const std::string& FileName)
{
    return EQuillGridError(FileName + " is no grid text file: its first line gives no grid size. A grid text file "
                                      "(.txt) holds the grid's own text form: a first line of its columns and rows "
                                      "(\"3,4\"), then a line a cell (\"0,1,text\"). Text of fields apart by "
                                      "commas, semicolons or tabs is read from a .csv file");
}

// A grid's text file holds a width line for every column it declares ("cw 0,0" and a line
// end, twice the bytes in the stream's UTF-16): more columns than its bytes hold lines for
// are no grid of the file, only a declared size that would make every column cost work.
constexpr long long kLeastWidthLine = 7;

void CheckDescribedColumns(long long Cols, std::size_t Bytes, long long LeastLine, const std::string& Where)
{
    const long long most = static_cast<long long>(Bytes) / LeastLine;
    if (Cols > most)
        throw EQuillGridError(Where + ", line 1: a grid of " + IntToStr(Cols) + " columns is more than the " +
                              IntToStr(static_cast<long long>(Bytes)) + " bytes of the file hold column widths for (" +
                              IntToStr(most) + ")");
}

void AppendUtf16Line(std::string& Out, std::string_view Line)
{
    for (char16_t unit : rtl::Utf8ToUtf16(Line)) {
        Out += static_cast<char>(unit & 0xFF);
        Out += static_cast<char>(unit >> 8);
    }
    Out.append("\r\0\n\0", 4);
}

// One UTF-16 line of the stream: units up to a CR, which is dropped with the unit after it.
std::string ReadUtf16Line(rtl::TByteCursor& Cursor)
{
    std::u16string units;
    while (Cursor.Remaining() >= 2) {
        const char16_t unit = Cursor.U16();
        if (unit == u'\r') {
            if (Cursor.Remaining() >= 2) Cursor.Skip(2);
            break;
        }
        units += unit;
    }
    return rtl::Utf16ToUtf8(units);
}

enum class TSaveProgress { Reported, Silent };

// Visits the non-empty cells of Area row by row, between the export
// notifications the grid's events hang on; WriteCell gets the area's
// column and row and the cell's save text. Only cells that hold something
// are asked, so the cost follows the cells, not the declared size.
template <class TWriteCell>
void ForEachSavedCell(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, TSaveProgress Progress,
                      TWriteCell&& WriteCell)
{
    std::string cell;
    int progress = -1;
    TSavedCells saved(Model, Area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, Area);
    Owner.ExportNotification(esExportStart, Area.FirstRow);
    for (int row = Area.FirstRow; row <= Area.LastRow; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        for (const int col : saved.Columns(row)) {
            if (!merged.Writes(col, row)) continue;
            Owner.GetSaveCellText(Area.CellCol(Model, col), row, cell);
            if (!cell.empty()) WriteCell(col, row, cell);
        }
        if (Progress == TSaveProgress::Reported)
            ReportProgress(Owner, progress, double(row - Area.FirstRow) / std::max(1, Area.RowCount() - 1));
    }
    Owner.ExportNotification(esExportDone, -1);
}

} // namespace

void CheckGridTextSize(long long Cols, long long Rows, const std::string& Where)
{
    if (!FileHolds(Cols, Rows)) throw TableTooLarge(Cols, Rows, Where, FileBound());
}

std::string WriteGridTextFile(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area)
{
    std::string text = IntToStr(Area.ColCount()) + "," + IntToStr(Area.RowCount()) + "\r\n";
    for (int col = Area.FirstCol; col <= Area.LastCol; ++col)
        text += "cw " + IntToStr(col) + "," + IntToStr(Owner.ColWidth(col)) + "\r\n";
    ForEachSavedCell(Model, Owner, Area, TSaveProgress::Reported, [&](int Col, int Row, const std::string& Cell) {
        text += IntToStr(Col) + "," + IntToStr(Row) + "," + EncodeLineBreaksForFile(Cell) + "\r\n";
    });
    return text;
}

void ReadGridTextFile(std::string_view Text, TFileOwner& Owner, const TLoadPlace& Place,
                      const TFileSettings& Settings, const std::string& FileName)
{
    TStringList lines;
    lines.SetText(std::string(Text));
    if (lines.Count() > 0 && !lines.Strings(0).empty()) {
        const std::string sizeLine = lines.Strings(0);
        const std::string_view size = sizeLine;
        const std::size_t comma = size.find(',');
        const long long declaredCols = LenientInt(size.substr(0, comma));
        const long long cols = declaredCols + Place.StartCol;
        const long long rows =
            comma == std::string_view::npos ? Place.StartRow : LenientInt(size.substr(comma + 1)) + Place.StartRow;
        if (cols <= 0 || rows <= 0) throw NoGridTextFile(FileName);
        CheckGridSize(cols, rows, FileName);
        CheckDescribedColumns(declaredCols, Text.size(), kLeastWidthLine, FileName);
        Owner.SetColCount(static_cast<int>(cols));
        Owner.SetRowCount(static_cast<int>(rows));
    }
    if (Owner.Lines.ColCount() <= 0 || Owner.Lines.RowCount() <= 0) throw NoGridTextFile(FileName);
    CheckGridSize(Owner.Lines.ColCount(), Owner.Lines.RowCount(), FileName);
    int progress = -1;
    Owner.ImportNotification(isImportStart, 0);
    for (int i = 1; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        std::string_view rest = line, field;
        if (rest.starts_with("cw")) {
            rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
            if (!CutField(rest, field)) continue;
            const long long col = LenientInt(field), width = LenientInt(rest.substr(0, 255));
            if (col >= 0 && col < Owner.Lines.ColCount() && width >= 0 && width <= 65535)
                Owner.SetColWidth(static_cast<int>(col), static_cast<int>(width));
            continue;
        }
        if (!CutField(rest, field)) continue;
        const long long col = LenientInt(field);
        if (!CutField(rest, field)) continue;
        const long long row = LenientInt(field);
        if (col >= 0 && col < Owner.Lines.ColCount() && row >= 0 && row < Owner.Lines.RowCount()) {
            Owner.ImportNotification(isImportNextRow, static_cast<int>(row));
            Owner.DoLoadCell(static_cast<int>(col), static_cast<int>(row),
                             DecodeLineBreaksFromFile(rest, Settings.MultiLineCells));
        }
        ReportProgress(Owner, progress, double(std::max(0LL, row)) / std::max(1, Owner.Lines.RowCount() - 1));
    }
    Owner.ImportNotification(isImportDone, -1);
}

int GridTextRowsLeftOut(std::string_view Text, const std::string& FileName, int StartCol, int StartRow)
{
    TStringList lines;
    lines.SetText(std::string(Text));
    if (lines.Count() == 0) return 0;
    const std::string sizeLine = lines.Strings(0);
    const std::size_t comma = sizeLine.find(',');
    if (comma == std::string::npos) return 0;
    const long long declaredCols = LenientInt(std::string_view(sizeLine).substr(0, comma));
    const long long declaredRows = LenientInt(std::string_view(sizeLine).substr(comma + 1));
    const auto outside = [&](int Line, long long Col, long long Row) {
        return EQuillGridError(FileName + ", line " + IntToStr(Line + 1) + ": the cell at column " + IntToStr(Col) +
                               ", row " + IntToStr(Row) + " lies outside the grid of " + IntToStr(declaredCols) +
                               " columns and " + IntToStr(declaredRows) + " rows that line 1 gives");
    };
    long long first = INT64_MAX, last = -1;
    int lastLine = 0;
    for (int i = 1; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        std::string_view rest = line, colField, rowField;
        if (rest.starts_with("cw") || !CutField(rest, colField) || !CutField(rest, rowField)) continue;
        const long long col = LenientInt(colField), row = LenientInt(rowField);
        if (col < 0 || col >= declaredCols + StartCol || row < 0) throw outside(i, col, row);
        first = std::min(first, row);
        if (row > last) {
            last = row;
            lastLine = i;
        }
    }
    const long long leftOut = std::max(0LL, last + 1 - declaredRows);
    if (leftOut <= StartRow) return static_cast<int>(leftOut);
    // Rows left out hold no cell of the file, and with them it is still a grid a file can hold:
    // otherwise its farthest cell lies past the rows it gives.
    if (first < leftOut || !FileHolds(declaredCols + StartCol, leftOut + declaredRows))
        throw outside(lastLine, LenientInt(lines.Strings(lastLine)), last);
    return static_cast<int>(leftOut);
}

std::string WriteGridTextStream(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area)
{
    std::string bytes;
    AppendUtf16Line(bytes, IntToStr(Area.ColCount()) + "," + IntToStr(Area.RowCount()));
    for (int col = 0; col < Owner.Lines.ColCount(); ++col)
        AppendUtf16Line(bytes, "cw " + IntToStr(col) + "," + IntToStr(Owner.ColWidth(col)));
    ForEachSavedCell(Model, Owner, Area, TSaveProgress::Silent, [&](int Col, int Row, const std::string& Cell) {
        AppendUtf16Line(bytes, IntToStr(Col - Area.FirstCol) + "," + IntToStr(Row - Area.FirstRow) + "," +
                                   EncodeLineBreaksForFile(Cell));
    });
    return bytes;
}

std::size_t ReadGridTextStream(std::string_view Bytes, std::uint64_t Start, TFileOwner& Owner,
                               const TLoadPlace& Place, const TFileSettings& Settings)
{
    rtl::TByteCursor cursor({reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()},
                            {"grid text stream", "line", Start});
    std::size_t consumed = 0;
    if (cursor.Remaining() >= 2) {
        const std::string size = ReadUtf16Line(cursor);
        consumed = cursor.Position();
        if (!size.empty()) {
            const std::size_t comma = size.find(',');
            if (comma == std::string::npos) throw EConvertError("'" + size + "' is not a valid grid size");
            const long long declaredCols = StrToInt(size.substr(0, comma));
            const long long cols = declaredCols + static_cast<long long>(Place.StartCol);
            const long long rows = StrToInt(size.substr(comma + 1)) + static_cast<long long>(Place.StartRow);
            CheckGridSize(cols, rows, "stream");
            CheckDescribedColumns(declaredCols, Bytes.size(), 2 * kLeastWidthLine, "stream");
            Owner.SetColCount(static_cast<int>(cols));
            Owner.SetRowCount(static_cast<int>(rows));
        }
    }
    Owner.ImportNotification(isImportStart, 0);
    while (cursor.Remaining() >= 2) {
        const std::string line = ReadUtf16Line(cursor);
        std::string_view rest = line, field;
        if (rest.starts_with("cw")) {
            rest.remove_prefix(std::min<std::size_t>(3, rest.size()));
            if (!CutField(rest, field)) throw EConvertError("'" + line + "' is not a valid column width");
            const int col = StrToInt(field), width = StrToInt(rest);
            // Widths of columns the grid does not have are dropped.
            if (col >= 0 && col < Owner.Lines.ColCount() && width >= 0) Owner.SetColWidth(col, width);
            consumed = cursor.Position();
            continue;
        }
        std::string_view colText, rowText;
        if (!CutField(rest, colText) || colText.empty() || !CutField(rest, rowText) || rowText.empty()) break;
        const int col = StrToIntDef(colText, -1), row = StrToIntDef(rowText, -1);
        if (col < 0 || row < 0) break;
        consumed = cursor.Position();
        const long long targetCol = static_cast<long long>(Place.StartCol) + col;
        const long long targetRow = static_cast<long long>(Place.StartRow) + row;
        if (targetCol < Owner.Lines.ColCount() && targetRow < Owner.Lines.RowCount()) {
            Owner.ImportNotification(isImportNextRow, static_cast<int>(targetRow));
            Owner.DoLoadCell(static_cast<int>(targetCol), static_cast<int>(targetRow),
                             DecodeLineBreaksFromFile(rest, Settings.MultiLineCells));
        }
    }
    Owner.ImportNotification(isImportDone, -1);
    return consumed;
}

} // namespace grid::files
