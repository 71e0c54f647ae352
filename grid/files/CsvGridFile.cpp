// The grid's CSV text: the writer's cell loop and the reader's record loop.
#include "grid/files/CsvGridFile.h"

#include "grid/files/CellFileTexts.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/FileBytes.h"
#include "grid/files/OemCodePage.h"
#include "grid/files/SavedCells.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <vector>

namespace grid::files {

namespace {

// Lines gathered before they are handed on: a file is written as it is made,
// never held whole.
constexpr std::size_t kPutBytes = 1 << 20;

} // namespace

void WriteCsv(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, const TFileSettings& Settings,
              const TPutText& Put)
{
    TCsvWriteOptions options;
    options.Delimiter = Settings.Delimiter == '\0' ? ',' : Settings.Delimiter;
    options.AlwaysQuotes = Settings.AlwaysQuotes;
    options.QuoteEmptyCells = Settings.QuoteEmptyCells;
    options.JavaCSV = Settings.JavaCSV;
    // Only the cells that hold something are asked for their texts; every
    // other field is the same empty one.
    std::string empty;
    AppendCsvField(empty, "", options);
    TSavedCells saved(Model, Area, !Owner.SaveTextFollowsStore());
    const bool storedTexts = Owner.SavesStoredTexts() && !Settings.OemConvert;
    const TMergedTexts merged(Owner, Model, Area);
    std::string out;
    std::string text;
    int progress = -1;
    Owner.ExportNotification(esExportStart, Area.FirstRow);
    for (int row = Area.FirstRow; row <= Area.LastRow; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        int col = Area.FirstCol;
        const auto emptyFieldsTo = [&](int End) {
            for (; col < End; ++col) {
                if (col > Area.FirstCol) out += options.Delimiter;
                out += empty;
            }
        };
        for (const int filled : saved.Columns(row)) {
            emptyFieldsTo(filled);
            if (col > Area.FirstCol) out += options.Delimiter;
            const int realCol = Area.CellCol(Model, col);
            // A plain cell is written straight from the store: it saves
            // what it holds, and asking the grid would give the same text.
            const std::string* stored = saved.StoredText(realCol);
            if (storedTexts && stored && SavedWithoutMarkup(*stored)) {
                AppendCsvField(out, *stored, options);
            } else if (!merged.Writes(col, row)) {
                out += empty;
            } else if (stored && !Settings.OemConvert && Owner.ExchangesStoredText(*stored)) {
                // A derived grid's text that its own virtuals would give back unchanged.
                AppendCsvField(out, *stored, options);
            } else {
                const bool markedText = Owner.GetExchangeCellText(realCol, row, text);
                if (Settings.OemConvert) text = ToOemCodePage(text);
                AppendCsvField(out, text, options, markedText);
            }
            ++col;
        }
        emptyFieldsTo(Area.LastCol + 1);
        out += "\r\n";
        if (out.size() >= kPutBytes) {
            Put(out);
            out.clear();
        }
        ReportProgress(Owner, progress, double(row - Area.FirstRow) / std::max(1, Area.RowCount() - 1));
    }
    Owner.ExportNotification(esExportDone, -1);
    Put(out);
}

TCsvLoaded ReadCsv(std::string_view Text, const TGridModel& Model, TFileOwner& Owner, const TLoadPlace& Place,
             const TFileSettings& Settings, int MaxRows, bool Insert)
{
    if (Text.empty()) throw Exception("File is empty");
    const int startRow = Insert ? Owner.Lines.RowCount() : Place.StartRow;
    const char delimiter = CsvReadDelimiter(Text, Settings.Delimiter);
    const int footers = Place.Footers;
    std::size_t linesToLoad = 0;
    if (Owner.WantsFileProgress()) {
        const std::size_t lines = CountLines(Text);
        linesToLoad = Settings.LoadFirstRow || lines == 0 ? lines : lines - 1;
        const std::size_t rows = std::min<std::size_t>(lines + startRow + footers, 1u << 30);
        Owner.SetRowCount(static_cast<int>(Insert ? Owner.Lines.RowCount() + lines : rows));
    }
    TCsvReader reader(Text, delimiter, Settings.JavaCSV);
    std::vector<std::string> fields;
    std::vector<bool> textMarks;
    if (!Settings.LoadFirstRow) (void)reader.NextRecord(fields);
    const int hidden = Place.HiddenCells ? Model.Columns().HiddenCount() : 0;
    int row = startRow;
    int loaded = 0;
    int progress = -1;
    Owner.ImportNotification(isImportStart, row);
    while ((MaxRows <= 0 || loaded < MaxRows) && reader.NextRecord(fields, &textMarks)) {
        Owner.ImportNotification(isImportNextRow, row);
        if (row >= Owner.Lines.RowCount() - footers) Owner.SetRowCount(row + 1000);
        int col = Place.StartCol;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (col + 1 > Owner.Lines.ColCount() + hidden) Owner.SetColCount(col + 1 - hidden);
            if (Settings.OemConvert) fields[k] = FromOemCodePage(fields[k]);
            Owner.DoLoadExchangeCell(col, row, fields[k], textMarks[k]);
            ++col;
        }
        ++row;
        ++loaded;
        if (linesToLoad > 0) ReportProgress(Owner, progress, double(loaded) / double(linesToLoad));
    }
    Owner.SetRowCount(row + footers);
    Owner.ImportNotification(isImportDone, -1);
    return {reader.UnclosedQuoteLine()};
}

std::size_t CsvUnclosedQuoteLine(std::string_view Text, char Delimiter)
{
    // The records are walked, their fields' texts not made.
    TCsvReader reader(Text, CsvReadDelimiter(Text, Delimiter), false);
    while (reader.SkipRecord() && reader.UnclosedQuoteLine() == 0) {
    }
    return reader.UnclosedQuoteLine();
}

std::string CsvUnclosedQuoteWarning(std::string_view Text, char Delimiter)
{
    return CsvUnclosedQuoteWarning(CsvUnclosedQuoteLine(Text, Delimiter));
}

std::string CsvUnclosedQuoteWarning(std::size_t Line)
{
    // Nothing is lost, as other readers of the format take it, but the rows after it are one
    // cell, which the person should know of and see where.
    return Line == 0 ? std::string()
                     : "line " + std::to_string(Line) +
                           ": a quoted field has no closing quote; the rest of the file is read as its text";
}

} // namespace grid::files
