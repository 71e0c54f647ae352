// The grid as a table in an RTF document.
#include "grid/files/RtfGridTable.h"

#include "grid/util/EmptyCellLooks.h"
#include "grid/files/SavedCells.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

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
    // Every row has the same cells, as wide as the grid's columns.
    std::string rowStart = "\\trowd\\trgaph108";
    int right = 0;
    for (int c = firstCol; c < Owner.ColCount(); ++c) {
        right += std::max(Owner.ColWidth(c), 1) * TwipsPerPixel;
        rowStart += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(right);
    }
    rowStart += "\n";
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
        rtf += rowStart;
        TFilledCursor filled(saved.Columns(r));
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
            if (holds && WritesCellText(Owner, c, r, firstCol, firstRow)) Owner.GetSaveCellText(realCol, r, text);
            rtf += cell(Owner.CellTextAlign(realCol, r), text);
        }
        rtf += "\\row\n";
    }
    Owner.ExportNotification(esExportDone, -1);
    return rtf + "\\pard\n";
}

} // namespace grid::files
