// The grid as column text and as fixed-width text.
#include "grid/files/ColumnTextFile.h"

#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace grid::files {
namespace {

// Columns of text line up in a fixed-width font: a wide character or an emoji takes two.
int CharCount(std::string_view Text) { return rtl::DisplayWidth(Text); }

// Cuts only at CR LF; a lone CR or LF stays inside its line. The result has at least one element,
// an empty text giving one empty line, so WriteColumnText can take lines[0] unchecked. "a\r\n"
// gives "a" and an empty second line.
std::vector<std::string> SplitCRLF(std::string_view Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Text.find("\r\n", start);
        lines.emplace_back(Text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

// A cell's lines on one line, a blank apart: a fixed-width line holds a row, which a line break
// would split.
std::string OnOneLine(std::string_view Text)
{
    std::string line;
    line.reserve(Text.size());
    for (std::size_t k = 0; k < Text.size(); ++k) {
        // Skipping the CR lets the LF after it supply the blank, so CR LF becomes one blank and
        // not two, while a lone CR or LF becomes one each.
        if (Text[k] == '\r' && k + 1 < Text.size() && Text[k + 1] == '\n') continue;
        line += Text[k] == '\r' || Text[k] == '\n' ? ' ' : Text[k];
    }
    return line;
}

// A line of a cell in its column: right-aligned text behind blanks, centred
// text with the blanks shared (one more in front), never wider than Width
// unless the text itself is.
std::string AlignInColumn(const std::string& Text, int Width, TTextAlign Alignment)
{
    // Room is counted in display columns, not bytes, and is 0 for a text wider than the column.
    // With room 5, centred text gets 3 blanks in front and 2 behind; left-aligned text comes back
    // unpadded, so the caller has to fill the rest of the column.
    const int room = std::max(0, Width - CharCount(Text));
    switch (Alignment) {
    case TTextAlign::Right:
        return std::string(room, ' ') + Text;
    case TTextAlign::Center:
        return std::string((room + 1) / 2, ' ') + Text + std::string(room / 2, ' ');
    default:
        return Text;
    }
}

} // namespace

std::vector<int> MaxSavedTextLengths(const TGridModel& Model, TFileOwner& Owner, int FirstCol, int LastCol,
                                     bool HiddenCells, TCellLines Lines)
{
    // Spans all the grid's rows whatever rows the caller saves, so a long text above the saved
    // area still widens its column. A grid without rows gives LastRow -1, the loop does not run
    // and every width stays 0.
    const TSaveArea columns{FirstCol, LastCol, 0, Owner.Lines.RowCount() - 1, HiddenCells};
    std::vector<int> longest(static_cast<std::size_t>(std::max(0, columns.ColCount())), 0);
    TSavedCells saved(Model, columns, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, columns);
    std::string text;
    for (int row = columns.FirstRow; row <= columns.LastRow; ++row)
        for (const int col : saved.Columns(row)) {
            // Cells that the merge rules leave unwritten must not widen a column; both writers
            // make the same test, which keeps widths and output in step.
            if (!merged.Writes(col, row)) continue;
            Owner.GetSaveCellText(columns.CellCol(Model, col), row, text);
            int& width = longest[static_cast<std::size_t>(col - FirstCol)];
            // The measure has to match the layout: "ab\r\ncde" counts 3 with the lines apart, but
            // 6 on one line, the blank included.
            if (Lines == TCellLines::OnOne) width = std::max(width, CharCount(OnOneLine(text)));
            else
                for (const std::string& line : SplitCRLF(text))
                    width = std::max(width, CharCount(line));
        }
    return longest;
}

// Takes only the first cell and HiddenCells from Area; its last column and row are replaced by the
// grid's own. Widths are measured in a first pass over the cells and the text is written in a
// second, so the owner is asked for each written cell's text twice.
std::string WriteColumnText(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area,
                            const TFileSettings& Settings, const std::string& Where)
{
    const int firstCol = Area.FirstCol, firstRow = Area.FirstRow;
    // Hidden columns are numbered after the others: 8 columns and 2 hidden ones end at column 9.
    // The lower bound firstCol - 1 makes the column count 0, not negative, when the area starts
    // past the end.
    const int lastCol = std::max(firstCol - 1, Owner.Lines.ColCount() - 1 + (Area.HiddenCells ? Model.Columns().HiddenCount() : 0));
    const int lastRow = Owner.Lines.RowCount() - 1;
    const std::int64_t cols = lastCol - firstCol + 1, rows = std::max(0, lastRow - firstRow + 1);
    // Checked before the cells are measured, with the least a line can take, one blank per column;
    // the check below repeats it with the real line length, where the 2 stands for CR LF.
    CheckTextTableSize(cols, rows, cols, Where);
    const TSaveArea area{firstCol, lastCol, firstRow, lastRow, Area.HiddenCells};
    CheckEmptyCells(Model, area, Where);
    const std::vector<int> widths =
        MaxSavedTextLengths(Model, Owner, firstCol, lastCol, Area.HiddenCells, TCellLines::Apart);
    // Where each column starts on a line; an empty cell takes its column's width and a blank.
    std::vector<std::int64_t> starts{0};
    // Widths 3 and 5 give starts 0, 4 and 10; the last entry is the length of a whole line. The
    // sums are 64-bit so that they cannot overflow before the size check sees them.
    for (const int width : widths)
        starts.push_back(starts.back() + width + 1);
    CheckTextTableSize(cols, rows, starts.back() + 2, Where);
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, area);
    std::string out;
    std::string text;
    Owner.ExportNotification(esExportStart, firstRow);
    // Runs on leaving the function, also when an exception ends the writing, so a started export
    // gets its closing notification.
    const auto done = rtl::ScopeExit([&Owner] { Owner.ExportNotification(esExportDone, -1); });
    for (int row = firstRow; row <= lastRow; ++row) {
        Owner.ExportNotification(esExportNextRow, row);
        std::string main;
        std::vector<std::string> continuation;
        // The first column not yet filled on this line. Cells must come in ascending column order,
        // since blanksTo can only move forward. With starts 0, 4, 10, 13 and only columns 0 and 2
        // written, it adds 10 - 4 = 6 blanks for column 1.
        int next = firstCol;
        const auto blanksTo = [&](int End) {
            main.append(static_cast<std::size_t>(starts[End - firstCol] - starts[next - firstCol]), ' ');
            next = End;
        };
        for (const int col : saved.Columns(row)) {
            if (!merged.Writes(col, row)) continue;
            blanksTo(col);
            const int width = widths[col - firstCol];
            const int offset = static_cast<int>(starts[col - firstCol]);
            const int cellCol = area.CellCol(Model, col);
            Owner.GetSaveCellText(cellCol, row, text);
            std::vector<std::string> lines = SplitCRLF(text);
            // Columns from ColCount on are the appended hidden ones; they are written left-aligned
            // without asking the owner.
            const TTextAlign alignment = col < Owner.Lines.ColCount() ? Owner.CellTextAlign(cellCol, row) : TTextAlign::Left;
            const std::string first = AlignInColumn(lines[0], width, alignment);
            // At least one blank always separates the columns.
            main += first + std::string(std::max(0, width - CharCount(first)) + 1, ' ');
            // The row's cells share the continuation lines: entry k - 1 collects line k of each.
            // Since k rises by one, adding a single entry is enough. Each line is first padded to
            // the column's start, as earlier cells may have had fewer lines. Without the setting
            // only a cell's first line is written.
            if (Settings.MultiLineCells) {
                for (std::size_t k = 1; k < lines.size(); ++k) {
                    if (continuation.size() < k) continuation.emplace_back();
                    std::string& line = continuation[k - 1];
                    line += std::string(std::max(0, offset - CharCount(line)), ' ');
                    line += AlignInColumn(lines[k], width, alignment);
                }
            }
            next = col + 1;
        }
        blanksTo(lastCol + 1);
        out += main + "\r\n";
        for (const std::string& line : continuation)
            out += line + "\r\n";
    }
    return out;
}

std::string WriteFixedText(const TGridModel& Model, TFileOwner& Owner, const TSaveArea& Area, TIntList& Positions,
                           const std::string& Where)
{
    // A copy, so that an area ending before its first column can be clamped to zero columns and
    // ColCount cannot go negative.
    TSaveArea area = Area;
    area.LastCol = std::max(area.LastCol, area.FirstCol - 1);
    const std::int64_t cols = area.ColCount(), rows = std::max(0, area.RowCount());
    CheckTextTableSize(cols, rows, 2, Where);
    CheckEmptyCells(Model, area, Where);
    // Only columns without a given width are measured: one width for columns 2 to 4 leaves 3 and 4
    // to be measured. The added widths stay in Positions for the caller.
    const int firstMissing = area.FirstCol + Positions.Count();
    if (firstMissing <= area.LastCol)
        for (const int longest :
             MaxSavedTextLengths(Model, Owner, firstMissing, area.LastCol, area.HiddenCells, TCellLines::OnOne))
            Positions.Add(longest + 1);
    // Where each column starts on a line; an empty cell takes its width in blanks.
    std::vector<std::int64_t> starts{0};
    // A negative width counts as 0, which keeps the starts from running backwards; widths beyond
    // the area's last column are ignored.
    for (int col = area.FirstCol; col <= area.LastCol; ++col)
        starts.push_back(starts.back() + std::max(0, Positions.GetInteger(col - area.FirstCol)));
    CheckTextTableSize(cols, rows, starts.back() + 2, Where);
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, area);
    std::string out;
    std::string text;
    for (int row = area.FirstRow; row <= area.LastRow; ++row) {
        int next = area.FirstCol;
        const auto blanksTo = [&](int End) {
            out.append(static_cast<std::size_t>(starts[End - area.FirstCol] - starts[next - area.FirstCol]), ' ');
            next = End;
        };
        for (const int col : saved.Columns(row)) {
            if (!merged.Writes(col, row)) continue;
            blanksTo(col);
            // Taken from the starts rather than from Positions, so it is already clamped to 0 or
            // more.
            const int width = static_cast<int>(starts[col + 1 - area.FirstCol] - starts[col - area.FirstCol]);
            Owner.GetSaveCellText(area.CellCol(Model, col), row, text);
            // Joined before it is cut, because the line breaks turned into blanks count towards
            // the width.
            text = OnOneLine(text);
            if (CharCount(text) > width) text = rtl::CutToDisplayWidth(text, width);
            // A wide character that would pass the column's edge leaves a blank in its place.
            out += text + std::string(static_cast<std::size_t>(width - CharCount(text)), ' ');
            next = col + 1;
        }
        blanksTo(area.LastCol + 1);
        out += "\r\n";
    }
    return out;
}

void ReadFixedText(std::string_view Text, TFileOwner& Owner, const TLoadPlace& Place, TIntList& Positions,
                   bool DoTrim, int MaxRows)
{
    TStringList lines;
    lines.SetText(std::string(Text));
    std::vector<int> starts;
    for (int i = 0; i < Positions.Count(); ++i)
        starts.push_back(Positions.GetInteger(i));
    // Sorting keeps each field's end at or after its start; equal positions make a field of zero
    // width.
    std::sort(starts.begin(), starts.end());
    for (int i = 0; i < Positions.Count(); ++i)
        Positions.SetInteger(i, starts[i]);
    // N positions bound N - 1 fields: 1, 5 and 9 read columns 1 to 4 and 5 to 8, and text from
    // column 9 on is not loaded. Fewer than two positions give no fields.
    const int fields = std::max(0, static_cast<int>(starts.size()) - 1);
    Owner.SetColCount(std::max(1, Place.FixedCols + fields));
    int row = Place.StartRow;
    Owner.ImportNotification(isImportStart, row);
    for (int i = 0; i < lines.Count() && (MaxRows == -1 || i < MaxRows); ++i, ++row) {
        // The grid grows row by row as lines arrive and is not shrunk here; the row exists before
        // the owner is notified of it.
        if (row >= Owner.Lines.RowCount()) Owner.SetRowCount(row + 1);
        Owner.ImportNotification(isImportNextRow, row);
        const std::string line = lines.Strings(i);
        for (int k = 0; k < fields; ++k) {
            // Positions count columns as the writer fills them: a wide character takes two.
            const int from = std::max(1, starts[k]);
            // Measured from the clamped start: positions -3 and 4 give from 1 and count 3, not 7.
            const int count = std::max(0, starts[k + 1] - from);
            std::string field = rtl::DisplayColumns(line, from - 1, count);
            Owner.DoLoadCell(Place.StartCol + k, row, DoTrim ? Trim(field) : field);
        }
    }
    Owner.ImportNotification(isImportDone, -1);
}

} // namespace grid::files
