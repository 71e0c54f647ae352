// Cell references of formulas: A1 and R1C1 forms, ranges, other grids and cell names.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FormulaCellSource.h"
#include "spreadsheet/FormulaCode.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/TypedNumber.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

using rtl::Utf8ToUtf16;
using rtl::Latin1ToUtf8;

using spreadsheet::TextToNumber;
using spreadsheet::ReadTypedNumber;
using spreadsheet::TTypedNumber;

namespace {

using spreadsheet::IsAsciiDigit;
using spreadsheet::IsAsciiLetter;

// The value of a run of digits, held within int's range so that an absurd row
// number lands outside every grid instead of wrapping into it.
int DigitsValue(std::string_view digits)
{
    long long value = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX / 2);
    }
    return static_cast<int>(value);
}

// A cell text as a formula reads it: a number, a date or time, or the text itself
// (after the apostrophe that marks a typed text).
// Separators are mapped only to read a number; a text keeps its commas.
Variant CellTextValue(const std::string& t, bool singleCell)
{
    // An apostrophe makes what follows a text, whatever it reads as ('123). A range's
    // lists take a text that reads as a number for that number: there it keeps its mark.
    if (!t.empty() && t.front() == '\'') return Variant(singleCell ? t.substr(1) : t);
    // Digits alone are a number under any separators, and by far the most common text;
    // fewer than 16 of them are exact as a double.
    if (!t.empty() && t.size() < 16 && std::all_of(t.begin(), t.end(), IsAsciiDigit)) {
        std::int64_t number = 0;
        for (char c : t) number = number * 10 + (c - '0');
        return Variant(static_cast<double>(number));
    }
    if (t.find('=') != std::string::npos) {
        double number = 0;
        if (TextToNumber(DotDecimalText(t), number)) return Variant(number);
        return Variant(t);
    }
    const auto slashes = std::count(t.begin(), t.end(), '/');
    const bool colon = t.find(':') != std::string::npos;
    // A time or a date with its time that the workbook writer saves as a number is that
    // number (25:00 too, a duration); the platform's reading takes the other forms.
    if (colon)
        if (const std::optional<TTypedNumber> typed = ReadTypedNumber(t)) return Variant(typed->Value);
    try {
        if (colon && slashes == 2) return Variant(StrToDateTime(t));
        if (slashes == 2) return Variant(StrToDate(t));
        if (slashes == 0 && colon) return Variant(StrToTime(t));
    } catch (const EConvertError&) {
        return Variant(t);
    }
    // An empty cell is the empty text, which arithmetic takes for 0.
    if (t.empty()) return Variant(std::string());
    // The rule the workbook writer saves by: a cell computes as it is saved.
    if (const std::optional<TTypedNumber> typed = ReadTypedNumber(t)) return Variant(typed->Value);
    return Variant(t);
}

} // namespace

bool spreadsheet::CellTextReadsAsNumber(const std::string& Text)
{
    return !Text.empty() && CellTextValue(Text, false).IsNumeric();
}

int TGridFormula::SplitReference(std::string& word, std::string& letters, std::string& rowPart,
                                 std::string& colPart)
{
    const int keep = i;
    word = ReadWord();
    i = keep;
    letters.clear();
    rowPart.clear();
    colPart.clear();
    std::string_view rest(word);
    if (const size_t bang = GridBang(rest); bang != std::string_view::npos) rest.remove_prefix(bang + 1);
    bool rSeen = false;
    bool cSeen = false;
    for (size_t k = 0; k < rest.size(); ++k) {
        const char c = rest[k];
        const bool allowed = IsAsciiLetter(c) || IsAsciiDigit(c) || c == '!' || c == '$' || c == '(' || c == ')' ||
                             c == ':' || c == '[' || c == ']';
        if (!allowed) break;
        if (IsAsciiLetter(c)) letters += c;
        if (FUseRCNames) {
            if (c == 'R' && k == 0) rSeen = true;
            if (c == 'C') cSeen = true;
            if (IsAsciiDigit(c) && rSeen && !cSeen) rowPart += c;
            if (IsAsciiDigit(c) && rSeen && cSeen) colPart += c;
        } else if (IsAsciiDigit(c)) {
            if (!letters.empty() && letters.size() <= static_cast<size_t>(spreadsheet::MaxColumnLetters))
                colPart = letters;
            letters.clear();
            rowPart += c;
        }
    }
    if (rowPart.empty()) colPart.clear();
    return static_cast<int>(word.size());
}

bool TGridFormula::IsCellReference()
{
    const char16_t c = Ch(i);
    if (c != u'$' && c != u'\'' && !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    std::string word, letters, rowPart, colPart;
    SplitReference(word, letters, rowPart, colPart);
    if (CellNameIndex(letters) >= 0) return true;
    if (rowPart.empty() || colPart.empty()) return false;
    // Three letters and digits before "(" name a function (LOG10), not a column past ZZ.
    return colPart.size() < 3 || Ch(i + static_cast<int>(word.size())) != u'(';
}

int TGridFormula::CellNameIndex(const std::string& name) const
{
    if (name.empty() || FCellNameList->Count() == 0) return -1;
    return FCellNameList->IndexOf(name);
}

bool TGridFormula::CornersComplete(std::string_view word) const
{
    if (FUseRCNames) return true;
    const size_t bang = GridBang(word);
    const std::string_view range = bang == std::string_view::npos ? word : word.substr(bang + 1);
    // A corner lacking its column (A2:3) or its row (A1:A) is a slip, not a cell: read as the
    // first column or the header row it gives a plausible number other programs do not.
    const auto complete = [](std::string_view corner) {
        bool letter = false, digit = false;
        for (const char c : corner) {
            letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            digit = digit || IsAsciiDigit(c);
        }
        return letter && digit;
    };
    const size_t colon = range.find(':');
    return colon == std::string_view::npos || (complete(range.substr(0, colon)) && complete(range.substr(colon + 1)));
}

size_t TGridFormula::StrayInReference(std::string_view word)
{
    // Tested character by character: a search of a set of characters scans the set for every
    // character of every reference of every formula.
    const auto held = [](char c) {
        return (c >= 'A' && c <= 'Z') || IsAsciiDigit(c) || c == '!' || c == '$' || c == '(' || c == ')' ||
               c == ':' || c == '[' || c == ']';
    };
    const size_t bang = GridBang(word);
    for (size_t k = bang == std::string_view::npos ? 0 : bang + 1; k < word.size(); ++k)
        if (!held(word[k])) return k;
    return std::string_view::npos;
}

void TGridFormula::CompileReference(TTokenClass& cls)
{
    std::string word, letters, rowPart, colPart;
    const int length = SplitReference(word, letters, rowPart, colPart);
    // A word runs up to the next operator; a character a reference cannot hold (A1>2) is a
    // token the language does not have, never the end of the reference.
    if (const size_t stray = StrayInReference(word); stray != std::string::npos) {
        Fault(cls, i + static_cast<int>(stray), feInvalidToken);
        return;
    }
    if (const int index = CellNameIndex(letters); index >= 0) {
        spreadsheet::TFormulaStep& step = Emit(spreadsheet::TFormulaStep::skNamedCell);
        step.A = index;
        step.Pos2 = i + length;
        i += length;
        return;
    }
    // A range stands only where a list is read (SUM(A1:A3)); where one value is needed it
    // names no value, and reading it as the cell its letters and digits spell would give a
    // plausible wrong number.
    if (const size_t bang = GridBang(word); word.find(':', bang == std::string::npos ? 0 : bang + 1) != std::string::npos) {
        Fault(cls, i, feInvalidRangeReference);
        return;
    }
    int grid = -1;
    if (const size_t bang = GridBang(word); bang != std::string::npos) grid = AddText(GridNameOf(std::string_view(word).substr(0, bang)));
    spreadsheet::TFormulaStep& step = Emit(spreadsheet::TFormulaStep::skCell);
    // Kept relative to the formula's own cell, so that formulas filled down or across read alike.
    step.A = DigitsValue(rowPart) - FRow;
    step.B = (FUseRCNames ? DigitsValue(colPart) : colPart.empty() ? 0 : spreadsheet::ColumnOffset(colPart)) - FCol;
    step.Grid = grid;
    step.Pos2 = i + length;
    i += length;
}

void TGridFormula::ReadReference(TTokenClass& cls, const spreadsheet::TFormulaCode& Code,
                                 const spreadsheet::TFormulaStep& Step, Variant& value)
{
    i = Step.Pos;
    int col = 0;
    int row = 0;
    static const std::string own;
    const std::string* grid = &own;
    if (Step.Kind == spreadsheet::TFormulaStep::skNamedCell) {
        const auto packed =
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(FCellNameList->Objects(Step.A)));
        col = static_cast<int>(packed & 0xFFFF);
        row = static_cast<int>(packed >> 16);
    } else {
        const int rowNumber = Step.A + FRun->Row;
        const int colNumber = Step.B + FRun->Col;
        row = rowNumber + FStringGrid->FixedRows() - 1;
        col = Code.RCNames ? colNumber + FStringGrid->FixedCols() - 1 : FStringGrid->FixedCols() + colNumber;
        if (Step.Grid >= 0) grid = &Code.Texts[static_cast<size_t>(Step.Grid)];
    }
    ReadCellValue(cls, *grid, col, value, row, false);
    // A name stands for a number: a named cell holding a text reads as 0, in a text's place too.
    if (Step.Kind == spreadsheet::TFormulaStep::skNamedCell && value.VarType() == varString) value = Variant(0.0);
    i = Step.Pos2;
}

void TGridFormula::RefToCell(std::string_view ref, int& col, int& row) const
{
    const int fixedCols = FStringGrid->FixedCols();
    const int fixedRows = FStringGrid->FixedRows();
    if (FUseRCNames) {
        std::string_view rest = ref.empty() ? ref : ref.substr(1);
        const size_t c = rest.find_first_of("Cc");
        row = DigitsValue(rest.substr(0, c)) + fixedRows - 1;
        col = (c == std::string_view::npos ? 0 : DigitsValue(rest.substr(c + 1))) + fixedCols - 1;
        return;
    }
    std::string digits, letters;
    for (char c : ref) {
        if (IsAsciiDigit(c))
            digits += c;
        else if (c != '$')
            letters += c;
    }
    row = DigitsValue(digits) + fixedRows - 1;
    // More letters than a column is written with (AAAA1) name a column past every grid's, which
    // reading refuses as it refuses a single reference there, instead of the first column.
    const int offset = spreadsheet::ColumnOffset(letters);
    const bool pastLastColumn = letters.size() > static_cast<size_t>(spreadsheet::MaxColumnLetters) &&
                                std::all_of(letters.begin(), letters.end(), IsAsciiLetter);
    col = pastLastColumn ? INT_MAX / 2 : fixedCols + std::max(offset, 0);
}

bool TGridFormula::RefToRange(std::string_view range, int& c1, int& r1, int& c2, int& r2) const
{
    const size_t colon = range.find(':');
    if (colon == std::string_view::npos) return false;
    RefToCell(range.substr(0, colon), c1, r1);
    RefToCell(range.substr(colon + 1, 255), c2, r2);
    // Corners written in any order name one rectangle: A3:A1 is A1:A3, B2:A1 is A1:B2.
    if (c2 < c1) std::swap(c1, c2);
    if (r2 < r1) std::swap(r1, r2);
    return true;
}

const spreadsheet::TFormulaCellSource* TGridFormula::TargetGrid(TTokenClass& cls, const std::string& gridName)
{
    if (gridName.empty()) return FStringGrid.get();
    TBaseGrid* grid = FBinder ? FBinder->Grids().GetGridByName(gridName) : nullptr;
    const spreadsheet::TFormulaCellSource* target = FStringGrid->SourceOf(grid);
    if (!target) RaiseError(cls, i, feInvalidGridReference, gridName);
    return target;
}

bool TGridFormula::ReachCell(const spreadsheet::TFormulaCellSource& grid, int& col, int& row) const
{
    // Written rows count real rows; single cells and range cells map them alike.
    if (row >= 0 && row < FStringGrid->TotalRowCount()) row = FStringGrid->DisplRowIndex(row);
    col += grid.FixedCols() - FStringGrid->FixedCols();
    row += grid.FixedRows() - FStringGrid->FixedRows();
    return col >= 0 && col < grid.ColCount() && row >= 0 && row < grid.RowCount();
}

namespace {

// Counts the times code outside the evaluators may have run; a plain cell kept before
// the last of them is read again.
std::uint64_t outsideCodeEpoch = 1;

} // namespace

void TGridFormula::ForgetPlainReads() noexcept { ++outsideCodeEpoch; }

std::uint64_t TGridFormula::PlainReadsEpoch() noexcept { return outsideCodeEpoch; }

bool TGridFormula::KeepPlainReads(bool Value) noexcept
{
    ForgetPlainReads();
    return std::exchange(FKeepPlainReads, Value);
}

bool TGridFormula::CellValueAt(const spreadsheet::TFormulaCellSource& grid, int col, int row, bool rangeCell,
                               Variant& value, bool* plain)
{
    // A cell whose own formula failed has no value to give.
    if (OnGetStoredValue && OnGetStoredValue(grid.Grid(), col, row, value)) return value.VarType() != varError;
    const std::string text = grid.GetCellEx(col, row);
    if (!OnReadInColumnWay || !OnReadInColumnWay(grid.Grid(), col, text, value))
        value = CellTextValue(text, !rangeCell);
    if (plain) *plain = true;
    return true;
}

bool TGridFormula::ReadCellValue(TTokenClass& cls, const std::string& gridName, int col, Variant& value, int row,
                                 bool rangeCell, TFailedCells failed)
{
    // A fan of formulas reading one input: the cell, its text and the grid are what they
    // were when the last formula read it, since nothing but formulas ran in between.
    const bool keep = FKeepPlainReads && !rangeCell;
    if (keep && FPlainRead.Epoch == outsideCodeEpoch && FPlainRead.Col == col && FPlainRead.Row == row &&
        FPlainRead.GridName == gridName) {
        value = FPlainRead.Value;
        return true;
    }
    value = Variant(0.0);
    const spreadsheet::TFormulaCellSource* grid = TargetGrid(cls, gridName);
    if (!grid) return false;
    const int writtenCol = col;
    const int writtenRow = row;
    if (!ReachCell(*grid, col, row)) {
        RaiseError(cls, i, feInvalidCellReference, {});
        return false;
    }
    if (grid == FStringGrid.get() && col == FCol && row == FRow) {
        // A formula reading its own cell, alone or inside a range, has no value.
        RaiseError(cls, i, feCircularReference, {});
        return false;
    }
    bool plain = false;
    if (!CellValueAt(*grid, col, row, rangeCell, value, &plain)) {
        // The reader of a failed cell fails too, with the cell's error when it is known.
        int code = value.VarType() == varError ? value.AsError() : feInvalidCellReference;
        if (code <= 0) code = feInvalidCellReference;
        if (failed == TFailedCells::ErrorValues) {
            value = Variant::FromError(code);
            return true;
        }
        value = Variant(0.0);
        RaiseError(cls, i, code, {});
        return false;
    }
    // A text the grid's events compose may differ from one reading to the next.
    if (keep && plain && !grid->ComposesDisplayText()) {
        FPlainRead.GridName = gridName;
        FPlainRead.Col = writtenCol;
        FPlainRead.Row = writtenRow;
        FPlainRead.Epoch = outsideCodeEpoch;
        FPlainRead.Value = value;
    }
    return true;
}

template <class Visit, class VisitEmpty>
void TGridFormula::ForEachRangeCell(TTokenClass& cls, const std::string& gridName, std::string_view range,
                                    Visit visit, VisitEmpty visitEmpty, TFailedCells failed, TCoveredCells covered)
{
    int c1, r1, c2, r2;
    if (!RefToRange(range, c1, r1, c2, r2)) return;
    if (c2 < c1 || r2 < r1) return;
    const spreadsheet::TFormulaCellSource* grid = TargetGrid(cls, gridName);
    if (!grid) return;
    // A range is clipped to the cells its grid has; reaching beyond them is an error.
    const int colShift = grid->FixedCols() - FStringGrid->FixedCols();
    const int rowShift = grid->FixedRows() - FStringGrid->FixedRows();
    const int lastCol = grid->ColCount() - 1 - colShift;
    const int lastRow = grid->RowCount() - 1 - rowShift;
    // A range reaching a workbook's last row or column (a whole column, as a workbook writes it)
    // reads down or right to the grid's end.
    const bool toLastRow = r2 == spreadsheet::WorkbookRows + FStringGrid->FixedRows() - 1;
    const bool toLastCol = c2 == spreadsheet::WorkbookColumns + FStringGrid->FixedCols() - 1;
    if (c1 < -colShift || r1 < -rowShift || (c2 > lastCol && !toLastCol) || (r2 > lastRow && !toLastRow)) {
        RaiseError(cls, i, feInvalidCellReference, {});
        c1 = std::max(c1, -colShift);
        r1 = std::max(r1, -rowShift);
        c2 = std::min(c2, lastCol);
        r2 = std::min(r2, lastRow);
    }
    if (c2 < c1 || r2 < r1) return;
    // The cells the grid stores are read, the empty ones between them counted: a range costs
    // what its grid holds, not what it covers. Written rows are the grid's own while no row is
    // hidden.
    std::vector<TGridCoord> stored;
    const bool rowsAsWritten = FStringGrid->TotalRowCount() == FStringGrid->RowCount();
    if (rowsAsWritten && grid->StoredCells({c1 + colShift, r1 + rowShift, c2 + colShift, r2 + rowShift}, stored)) {
        // The formula's own cell is read even when it holds nothing yet: it makes the range a cycle.
        if (grid == FStringGrid.get() && FCol >= c1 && FCol <= c2 && FRow >= r1 && FRow <= r2) {
            const TGridCoord own{FCol, FRow};
            const auto byColumn = [](TGridCoord a, TGridCoord b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
            const auto at = std::lower_bound(stored.begin(), stored.end(), own, byColumn);
            if (at == stored.end() || !(*at == own)) stored.insert(at, own);
        }
        const auto height = static_cast<std::int64_t>(r2) - r1 + 1;
        std::int64_t next = 0;
        for (const TGridCoord cell : stored) {
            // Left out, a covered cell joins the run of empty cells around it.
            if (covered == TCoveredCells::Empty && grid->IsCoveredCell(cell.X, cell.Y)) continue;
            const int col = cell.X - colShift;
            const int row = cell.Y - rowShift;
            const std::int64_t at = (static_cast<std::int64_t>(col) - c1) * height + (row - r1);
            if (at > next) visitEmpty(at - next);
            next = at + 1;
            Variant value;
            if (ReadCellValue(cls, gridName, col, value, row, true, failed)) visit(value);
        }
        const std::int64_t cells = (static_cast<std::int64_t>(c2) - c1 + 1) * height;
        if (cells > next) visitEmpty(cells - next);
        return;
    }
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r) {
            if (covered == TCoveredCells::Empty) {
                int col = c, row = r;
                if (ReachCell(*grid, col, row) && grid->IsCoveredCell(col, row)) {
                    visitEmpty(1);
                    continue;
                }
            }
            Variant value;
            if (ReadCellValue(cls, gridName, c, value, r, true, failed)) visit(value);
        }
}

void TGridFormula::AddRangeValues(TTokenClass& cls, const std::string& gridName, std::string_view range,
                                  TEmptyCells empty, std::vector<double>& list)
{
    const bool skipEmpty = empty == TEmptyCells::Skipped;
    ForEachRangeCell(
        cls, gridName, range,
        [&](const Variant& value) {
            double number = 0;
            if (RangeNumber(value, skipEmpty, number)) list.push_back(number);
        },
        [&](std::int64_t count) {
            if (empty == TEmptyCells::OneZero) list.push_back(0);
            if (empty == TEmptyCells::Zeros) list.insert(list.end(), static_cast<std::size_t>(count), 0.0);
        });
}

bool TGridFormula::RangeNumber(const Variant& value, bool skipEmpty, double& number)
{
    number = 0;
    if (value.VarType() != varString) {
        number = value.AsDouble();
        return true;
    }
    // A cell that holds a number was read as one (CellTextValue, the rule COUNT counts by):
    // what reaches here is empty or a text that is no number ("abc", "2,5" under a "."
    // decimal separator). It counts as 0 where an empty cell does, and is left out where
    // empty cells are, so that MIN and MAX give a value some cell holds.
    return !skipEmpty;
}

void TGridFormula::ForEachRangeText(TTokenClass& cls, const std::string& gridName, std::string_view range,
                                    const std::function<void(Text&&)>& visit,
                                    const std::function<void(std::int64_t)>& visitEmpty, TFailedCells failed,
                                    TCoveredCells covered)
{
    ForEachRangeCell(
        cls, gridName, range,
        [&](const Variant& value) {
            if (value.VarType() == varError)
                visit(Utf8ToUtf16(std::string(
                    xlsAdapter::ErrorCodeText(TQuillGridExcelIO::WorkbookErrorCode(value.AsError())))));
            else
                visit(Utf8ToUtf16(value.VarType() == varString ? value.AsString() : FloatToStr(value.AsDouble())));
        },
        visitEmpty, failed, covered);
}

void TGridFormula::AddRangeTexts(TTokenClass& cls, const std::string& gridName, std::string_view range,
                                 std::vector<Text>& list, TFailedCells failed, std::int64_t* emptyBeyond)
{
    ForEachRangeText(
        cls, gridName, range, [&](Text&& text) { list.push_back(std::move(text)); },
        [&](std::int64_t count) {
            if (emptyBeyond) {
                list.emplace_back();
                *emptyBeyond += count - 1;
            } else {
                list.insert(list.end(), static_cast<std::size_t>(count), Text());
            }
        },
        failed, emptyBeyond ? TCoveredCells::Empty : TCoveredCells::BaseText);
}
