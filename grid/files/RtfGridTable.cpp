// The grid as a table in an RTF document.
#include "grid/files/RtfGridTable.h"

#include "grid/files/SavedCells.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdint>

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
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{0, Owner.ColCount() - 1, 0, Owner.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    Owner.ExportNotification(esExportStart, -1);
    for (int r = 0; r < Owner.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        rtf += "\\trowd\\trgaph108";
        int right = 0;
        for (int c = 0; c < Owner.ColCount(); ++c) {
            right += std::max(Owner.ColWidth(c), 1) * TwipsPerPixel;
            rtf += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(right);
        }
        rtf += "\n";
        TFilledCursor filled(saved.Columns(r));
        for (int c = 0; c < Owner.ColCount(); ++c) {
            std::string text;
            if (filled.Holds(c)) Owner.GetSaveCellText(Model.Columns().DisplToReal(c), r, text);
            const TTextAlign align = Owner.CellTextAlign(c, r);
            rtf += std::string("\\pard\\intbl") + (align == TTextAlign::Right ? "\\qr" : align == TTextAlign::Center ? "\\qc" : "") +
                   " " + RtfText(text) + "\\cell\n";
        }
        rtf += "\\row\n";
    }
    Owner.ExportNotification(esExportDone, -1);
    return rtf + "\\pard\n";
}

} // namespace grid::files
