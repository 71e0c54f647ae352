// The grid as a table in an RTF document.
#include "grid/files/RtfGridTable.h"

#include "grid/util/EmptyCellLooks.h"
#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
#include "grid/files/TableRuns.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grid::files {
namespace {

constexpr int TwipsPerPixel = 15;

} // namespace

std::string RtfText(std::string_view Text)
{
    std::string out;
    size_t i = 0;
    while (i < Text.size()) {
        const char32_t ch = rtl::Utf8Decode(Text, i);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch == '\n') {
            out += "\\line ";
        } else if (ch == '\r') {
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFFFF) {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(ch)) + "?";
        } else {
            const char32_t v = ch - 0x10000;
            out += "\\u" + std::to_string(static_cast<std::int16_t>(0xD800 + (v >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))) + "?";
        }
    }
    return out;
}

namespace {

// The alignments of the cells that hold nothing, as their columns show them in rows of a kind
// (the grid's PlainCellLookKind): such a cell is an empty paragraph aligned so.
class TEmptyRtfCells {
public:
    TEmptyRtfCells(const TGridModel& Model, TFileOwner& Owner) : FModel(Model), FOwner(Owner), FAligns(Owner.Lines.ColCount()) {}
    TTextAlign Align(int Kind, int Row, int Col)
    {
        return FAligns.At(Kind, Col, [&] { return AlignOf(Col, Row); });
    }
    int AlikeThrough(int Kind, int Row, int Col, int Last)
    {
        return FAligns.AlikeThrough(Kind, Col, Last, [&](int Column) { return AlignOf(Column, Row); });
    }

private:
    TTextAlign AlignOf(int Col, int Row) { return FOwner.CellTextAlign(FModel.Columns().DisplToReal(Col), Row); }

    const TGridModel& FModel;
    TFileOwner& FOwner;
    TEmptyCellLooks<TTextAlign> FAligns;
};

} // namespace

std::int64_t RtfTableCells(const TGridModel& Model, TFileOwner& Owner)
{
    TEmptyRtfCells empty(Model, Owner);
    return TableCellsWritten(Model, Owner, FirstSavedCol(Owner), FirstSavedRow(Owner),
                             [&](int Kind, int Row, int Col, int Last) { return empty.AlikeThrough(Kind, Row, Col, Last); });
}

void PutRtfTable(const TGridModel& Model, TFileOwner& Owner, const TPutText& Put)
{
    // The table holds the columns and rows every other table save and copy holds.
    const int firstCol = FirstSavedCol(Owner);
    const int firstRow = FirstSavedRow(Owner);
    const int lastCol = Owner.Lines.ColCount() - 1;
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{firstCol, lastCol, 0, Owner.Lines.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    // A table cell ends at the right edge of its last column, the columns as wide as the grid's.
    std::vector<std::string> cellDefinitions;
    int right = 0;
    for (int c = firstCol; c <= lastCol; ++c) {
        right += std::max(Owner.ColWidth(c), 1) * TwipsPerPixel;
        cellDefinitions.push_back("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                                  std::to_string(right));
    }
    // A row that crosses merged areas marks their columns (those holding nothing too): an area's
    // first column starts a horizontal merge and its other columns continue it, its first row
    // likewise a vertical one.
    std::map<int, std::string> merges;
    const TMergedTexts merged(Owner, Model, {firstCol, area.LastCol, firstRow, area.LastRow, false});
    const auto markMerges = [&](int Row, const std::vector<int>& Filled) {
        merges.clear();
        for (const int filled : Filled) {
            if (merges.contains(filled)) continue;
            const TRect area = merged.Area(filled, Row);
            if (area.Left == area.Right && area.Top == area.Bottom) continue;
            for (int c = std::max(area.Left, firstCol); c <= std::min(area.Right, lastCol); ++c) {
                std::string& marks = merges[c];
                marks.clear();
                if (area.Bottom > area.Top) marks += Row == std::max(area.Top, firstRow) ? "\\clvmgf" : "\\clvmrg";
                if (area.Right > area.Left) marks += c == std::max(area.Left, firstCol) ? "\\clmgf" : "\\clmrg";
            }
        }
    };
    auto cell = [](TTextAlign Align, std::string_view Text) {
        return std::string("\\pard\\intbl") +
               (Align == TTextAlign::Right ? "\\qr" : Align == TTextAlign::Center ? "\\qc" : "") + " " +
               RtfText(Text) + "\\cell\n";
    };
    // A cell that holds nothing is an empty paragraph aligned as its column
    // shows in rows of its kind (in the order of TTextAlign).
    const std::string emptyCells[] = {cell(TTextAlign::Left, {}), cell(TTextAlign::Right, {}),
                                      cell(TTextAlign::Center, {})};
    TEmptyRtfCells empty(Model, Owner);
    // A row defines its table cells before it holds them.
    std::string definition, cells;
    const auto addCell = [&](int LastCol, const std::string& Marks, std::string_view Content) {
        definition += Marks;
        definition += cellDefinitions[static_cast<std::size_t>(LastCol - firstCol)];
        cells += Content;
    };
    const std::string noMarks;
    // The cells written by themselves: those holding something, and those in merged areas.
    std::vector<int> singles;
    Owner.ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r < Owner.Lines.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        const std::vector<int>& filledColumns = saved.Columns(r);
        markMerges(r, filledColumns);
        definition = "\\trowd\\trgaph108";
        cells.clear();
        TFilledCursor filled(filledColumns);
        const std::optional<int> kind = Owner.PlainCellLookKind(r);
        const auto writeCell = [&](int c) {
            const bool holds = filled.Holds(c);
            const int realCol = Model.Columns().DisplToReal(c);
            const auto marks = merges.find(c);
            if (!holds && kind) {
                addCell(c, marks->second, emptyCells[static_cast<std::size_t>(empty.Align(*kind, r, c))]);
                return;
            }
            std::string text;
            if (holds && merged.Writes(c, r)) Owner.GetSaveCellText(realCol, r, text);
            // A document shows a cell's mini-HTML as its text, as the grid does, not its tags; a
            // grid that draws no markup shows every text as it is, tags and all.
            if (ClassifyCellText(text, Owner.ShowsMarkup()) == ctkHTML) text = StripHTMLMarkup(text);
            addCell(c, marks == merges.end() ? noMarks : marks->second, cell(Owner.CellTextAlign(realCol, r), text));
        };
        if (kind) {
            singles = filledColumns;
            if (!merges.empty()) {
                for (const auto& [c, marks] : merges) singles.push_back(c);
                std::sort(singles.begin(), singles.end());
                singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
            }
            // Empty cells alike in a row go out together: a long run as one table cell as wide as their columns.
            WalkRowCells(
                singles, firstCol, lastCol, [&](int Col, int Last) { return empty.AlikeThrough(*kind, r, Col, Last); },
                writeCell,
                [&](int Col, int Last) {
                    const std::string& content = emptyCells[static_cast<std::size_t>(empty.Align(*kind, r, Col))];
                    if (RunTableCells(Last - Col + 1) == 1)
                        addCell(Last, noMarks, content);
                    else
                        for (int c = Col; c <= Last; ++c) addCell(c, noMarks, content);
                });
        } else {
            for (int c = firstCol; c <= lastCol; ++c) writeCell(c);
        }
        definition += "\n";
        Put(definition);
        Put(cells);
        Put("\\row\n");
    }
    Owner.ExportNotification(esExportDone, -1);
    Put("\\pard\n");
}

std::string WriteRtfTable(const TGridModel& Model, TFileOwner& Owner)
{
    std::string rtf;
    PutRtfTable(Model, Owner, [&rtf](std::string_view Piece) { rtf += Piece; });
    return rtf;
}

} // namespace grid::files
