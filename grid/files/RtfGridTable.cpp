// The grid as a table in an RTF document.
#include "grid/files/RtfGridTable.h"

#include "grid/util/EmptyCellLooks.h"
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

std::string WriteRtfTable(const TGridModel& Model, TFileOwner& Owner)
{
    std::string rtf;
    // The table holds the columns and rows every other table save and copy holds.
    const int firstCol = FirstSavedCol(Owner);
    const int firstRow = FirstSavedRow(Owner);
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{firstCol, Owner.ColCount() - 1, 0, Owner.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    // Every row has a cell for each column, as wide as the grid's.
    std::vector<std::string> cellDefinitions;
    int right = 0;
    for (int c = firstCol; c < Owner.ColCount(); ++c) {
        right += std::max(Owner.ColWidth(c), 1) * TwipsPerPixel;
        cellDefinitions.push_back("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                                  std::to_string(right));
    }
    std::string rowStart = "\\trowd\\trgaph108";
    for (const std::string& definition : cellDefinitions) rowStart += definition;
    rowStart += "\n";
    // A row that crosses merged areas marks their columns (those holding nothing too): an area's
    // first column starts a horizontal merge and its other columns continue it, its first row
    // likewise a vertical one.
    std::map<int, std::string> merges;
    const TMergedTexts merged(Owner, Model, {firstCol, area.LastCol, firstRow, area.LastRow, false});
    const auto appendRowDefinition = [&](int Row, const std::vector<int>& Filled) {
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
        if (merges.empty()) {
            rtf += rowStart;
            return;
        }
        rtf += "\\trowd\\trgaph108";
        auto merge = merges.begin();
        for (int c = firstCol; c < Owner.ColCount(); ++c) {
            if (merge != merges.end() && merge->first == c) rtf += (merge++)->second;
            rtf += cellDefinitions[static_cast<std::size_t>(c - firstCol)];
        }
        rtf += "\n";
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
    Owner.ExportNotification(esExportStart, firstRow);
    for (int r = firstRow; r < Owner.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        const std::vector<int>& filledColumns = saved.Columns(r);
        appendRowDefinition(r, filledColumns);
        TFilledCursor filled(filledColumns);
        const std::optional<int> kind = Owner.PlainCellLookKind(r);
        for (int c = firstCol; c < Owner.ColCount(); ++c) {
            const bool holds = filled.Holds(c);
            const int realCol = Model.Columns().DisplToReal(c);
            if (!holds && kind) {
                const TTextAlign align = emptyAlignments.At(*kind, c, [&] { return Owner.CellTextAlign(realCol, r); });
                rtf += emptyCells[static_cast<std::size_t>(align)];
                continue;
            }
            std::string text;
            if (holds && merged.Writes(c, r)) Owner.GetSaveCellText(realCol, r, text);
            // A document shows a cell's mini-HTML as its text, as the grid does, not its tags; a
            // grid that draws no markup shows every text as it is, tags and all.
            if (ClassifyCellText(text, Owner.ShowsMarkup()) == ctkHTML) text = StripHTMLMarkup(text);
            rtf += cell(Owner.CellTextAlign(realCol, r), text);
        }
        rtf += "\\row\n";
    }
    Owner.ExportNotification(esExportDone, -1);
    return rtf + "\\pard\n";
}

} // namespace grid::files
