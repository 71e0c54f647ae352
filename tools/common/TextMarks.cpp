// Which texts of a file that begin with "=" the file marked texts.
#include "tools/common/TextMarks.h"

#include <exception>
#include <vector>

#include "grid/QuillGrid.h"
#include "grid/files/CsvFormat.h"
#include "grid/files/FileBytes.h"
#include "platform/classes/TextBytes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillSprd.h"
#include "tools/common/AnyGridFile.h"
#include "tools/common/CsvFileForm.h"

namespace tools {

TTextMarks TTextMarks::OfFile(const std::string& FileName)
{
    try {
        if (IsWorkbookFile(FileName)) {
            TTextMarks marks;
            // MarkedText then answers true for each text that begins with "=", without looking at
            // places or sets.
            marks.FEveryText = true;
            return marks;
        }
        if (IsCsvFile(FileName)) return OfCsvFile(FileName);
        if (MarksTexts(FileName)) return OfGridTextFile(FileName);
    } catch (const std::exception&) {
        // A file that cannot be read marked nothing.
    }
    // These marks hold no formulas either, so MarkedText still takes a text that begins with "="
    // for a text.
    return {};
}

bool TTextMarks::MarksTexts(const std::string& FileName)
{
    return IsCsvFile(FileName) || LowerCase(ExtractFileExt(FileName)) == ".txt";
}

TTextMarks TTextMarks::OfCsvFile(const std::string& FileName)
{
    TTextMarks marks;
    const std::string text = grid::files::DecodeCsvText(grid::files::ReadFileBytes(FileName)).Decoded.Text;
    grid::files::TCsvReader reader(text, grid::files::CsvReadDelimiter(text, '\0'), false);
    std::vector<std::string> fields;
    std::vector<bool> textMarks;
    // textMarks runs parallel to fields, one flag a field, and record counts from 0 as MarkedText
    // expects.
    for (int record = 0; reader.NextRecord(fields, &textMarks); ++record)
        for (std::size_t field = 0; field < fields.size(); ++field)
            if (TQuillSpreadGrid::IsFormulaText(fields[field]))
                marks.Add(record, static_cast<int>(field), std::move(fields[field]), textMarks[field]);
    return marks;
}

TTextMarks TTextMarks::OfGridTextFile(const std::string& FileName)
{
    TTextMarks marks;
    // The cells as the file stores them, each at its place from the first row the file saved.
    TQuillStringGrid stored(nullptr);
    // Without fixed rows and columns the cells count from 0, so row and col below serve directly
    // as Record and Field.
    stored.SetFixedCols(0);
    stored.SetFixedRows(0);
    stored.SetColCount(1);
    stored.SetRowCount(1);
    LoadStoredGridTextFile(stored, FileName);
    TStoredTextForm form;
    std::vector<grid::TFilledCell> filled;
    for (int row = 0; row < stored.RowCount(); ++row) {
        stored.FilledTexts(row, 0, stored.ColCount() - 1, filled);
        for (const auto [col, cell] : filled) {
            // A copy, because the test below needs the stored form as well as the converted one.
            std::string text = *cell;
            form.ToText(text);
            // A stored '=1+2 becomes =1+2 and is marked, since its stored form begins with an
            // apostrophe; a stored =1+2 comes through unchanged and is kept as a formula.
            if (TQuillSpreadGrid::IsFormulaText(text))
                marks.Add(row, col, std::move(text), !TQuillSpreadGrid::IsFormulaText(*cell));
        }
    }
    return marks;
}

void TTextMarks::Add(int Record, int Field, std::string Text, bool Marked)
{
    (Marked ? FMarkedTexts : FFormulas).insert(Text);
    // Text is moved only here, after the set above has taken its copy. One text can end up in both
    // sets when the file holds it both ways.
    FFormulaLike[{Record, Field}] = {std::move(Text), Marked};
}

// The place decides first, as it alone tells two equal texts apart. If the file holds =A1 as a
// text in one row and as a formula in another, each keeps its kind where it stands; once moved to
// a new place, both count as texts, because FMarkedTexts is asked before FFormulas.
bool TTextMarks::MarkedText(int Record, int Field, const std::string& Text) const
{
    if (!TQuillSpreadGrid::IsFormulaText(Text)) return false;
    if (FEveryText) return true;
    const auto there = FFormulaLike.find({Record, Field});
    if (there != FFormulaLike.end() && there->second.first == Text) return there->second.second;
    return FMarkedTexts.contains(Text) || !FFormulas.contains(Text);
}

// The sheet is a scratch pad of one cell: both conversions write to cell 0, 0 and read it back, so
// nothing in it matters between calls.
TStoredTextForm::TStoredTextForm() : FSheet(std::make_unique<TQuillSpreadGrid>(nullptr))
{
    FSheet->SetFixedCols(0);
    FSheet->SetFixedRows(0);
    FSheet->SetColCount(1);
    FSheet->SetRowCount(1);
}

// Defined here because the header only declares TQuillSpreadGrid, and unique_ptr needs the whole
// type to delete it.
TStoredTextForm::~TStoredTextForm() = default;

void TStoredTextForm::ToText(std::string& Stored)
{
    if (!Stored.starts_with('\'')) return;
    FSheet->SetCells(0, 0, Stored);
    static_cast<TQuillStringGrid&>(*FSheet).GetExchangeCellText(0, 0, Stored);
}

void TStoredTextForm::ToStored(std::string& Text, bool Marked)
{
    // Only a leading apostrophe or a marked "=" text needs another stored form; the rest, an
    // unmarked =1+2 included, is returned as it came.
    if (!Text.starts_with('\'') && !(Marked && TQuillSpreadGrid::IsFormulaText(Text))) return;
    static_cast<TQuillStringGrid&>(*FSheet).DoLoadExchangeCell(0, 0, Text, Marked);
    Text = FSheet->Cells(0, 0);
}

} // namespace tools
