// The grid as a table in an RTF document.
#include "grid/files/RtfGridTable.h"

#include "grid/util/EmptyCellLooks.h"
#include "grid/files/ExportSize.h"
#include "grid/files/SavedCells.h"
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

void PutRtfTable(const TGridModel& Model, TFileOwner& Owner, const TPutText& Put)
{
    // The table holds the columns and rows every other table save and copy holds.
    const int firstCol = FirstSavedCol(Owner);
    const int firstRow = FirstSavedRow(Owner);
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{firstCol, Owner.ColCount() - 1, 0, Owner.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    // A table cell ends at the right edge of its last column, the columns as wide as the grid's.
    std::vector<std::string> cellDefinitions;
    int right = 0;
    for (int c = firstCol; c < Owner.ColCount(); ++c) {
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
            for (int c = std::max(area.Left, firstCol); c <= std::min(area.Right, Owner.ColCount() - 1); ++c) {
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
    TEmptyCellLooks<TTextAlign> emptyAlignments(Owner.ColCount());
    // A row defines its table cells before it holds them.
    std::string definition, cells;
    const auto addCell = [&](int LastCol, const std::string& Marks, std::string_view Content) {
        definition += Marks;
        definition += cellDefinitions[static_cast<std::size_t>(LastCol - firstCol)];
        cells += Content;
    };
    // Empty cells alike in a row go out together: a long run as one table cell as wide as their columns.
    struct {
        int FirstCol = 0, Count = 0;
        TTextAlign Align = TTextAlign::Left;
    } run;
    const auto endRun = [&] {
        const std::string& empty = emptyCells[static_cast<std::size_t>(run.Align)];
        if (run.Count >= kLeastSpannedEmptyCells)
            addCell(run.FirstCol + run.Count - 1, {}, empty);
        else
            for (int c = run.FirstCol; c < run.FirstCol + run.Count; ++c) addCell(c, {}, empty);
        run.Count = 0;
    };
    const std::string noMarks;
    Owner.ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r < Owner.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        const std::vector<int>& filledColumns = saved.Columns(r);
        markMerges(r, filledColumns);
        definition = "\\trowd\\trgaph108";
        cells.clear();
        TFilledCursor filled(filledColumns);
        const std::optional<int> kind = Owner.PlainCellLookKind(r);
        for (int c = firstCol; c < Owner.ColCount(); ++c) {
            const bool holds = filled.Holds(c);
            const int realCol = Model.Columns().DisplToReal(c);
            const auto marks = merges.find(c);
            if (!holds && kind && marks == merges.end()) {
                const TTextAlign align = emptyAlignments.At(*kind, c, [&] { return Owner.CellTextAlign(realCol, r); });
                if (run.Count > 0 && run.Align != align) endRun();
                if (run.Count == 0) run.FirstCol = c, run.Align = align;
                ++run.Count;
                continue;
            }
            endRun();
            if (!holds && kind) {
                const TTextAlign align = emptyAlignments.At(*kind, c, [&] { return Owner.CellTextAlign(realCol, r); });
                addCell(c, marks->second, emptyCells[static_cast<std::size_t>(align)]);
                continue;
            }
            std::string text;
            if (holds && merged.Writes(c, r)) Owner.GetSaveCellText(realCol, r, text);
            // A document shows a cell's mini-HTML as its text, as the grid does, not its tags; a
            // grid that draws no markup shows every text as it is, tags and all.
            if (ClassifyCellText(text, Owner.ShowsMarkup()) == ctkHTML) text = StripHTMLMarkup(text);
            addCell(c, marks == merges.end() ? noMarks : marks->second, cell(Owner.CellTextAlign(realCol, r), text));
        }
        endRun();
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
