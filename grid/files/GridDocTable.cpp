// The grid as a table in a word-processor document. Documents are written as
// RTF, which every word processor opens; appending inserts the table into an
// RTF document at a bookmark or at its end.
#include "grid/QuillGrid.h"
#include "grid/files/OfficeApps.h"

#include "platform/classes/FileSave.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

#include <fstream>
#include <sstream>

namespace {

constexpr int TwipsPerPixel = 15;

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

std::string ReadDocument(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EQuillGridError("Cannot open document " + FileName);
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    if (!text.starts_with("{\\rtf") || text.find_last_of('}') == std::string::npos)
        throw EQuillGridError("Document " + FileName + " is not an RTF document");
    return text;
}

} // namespace

std::string TQuillStringGrid::DocTableText()
{
    std::string rtf;
    ExportNotification(esExportStart, -1);
    for (int r = 0; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        rtf += "\\trowd\\trgaph108";
        int right = 0;
        for (int c = 0; c < ColCount(); ++c) {
            right += std::max(ColWidths(c), 1) * TwipsPerPixel;
            rtf += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(right);
        }
        rtf += "\n";
        for (int c = 0; c < ColCount(); ++c) {
            std::string text;
            GetSaveCellText(RealColIndex(c), r, text);
            const TAlignment align = ResolveCellAlignment(c, r).first;
            rtf += std::string("\\pard\\intbl") + (align == taRightJustify ? "\\qr" : align == taCenter ? "\\qc" : "") +
                   " " + RtfText(text) + "\\cell\n";
        }
        rtf += "\\row\n";
    }
    ExportNotification(esExportDone, -1);
    return rtf + "\\pard\n";
}

void TQuillStringGrid::SaveToDOC(const std::string& Filename, bool /*CreateNewDocument*/)
{
    grid::THourGlass hourGlass;
    // No word processor keeps documents open here: every save makes a new one.
    const std::string document = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n" +
                                 DocTableText() + RtfText(Text()) + "\\par\n}\n";
    classes::SaveFileBytes(Filename, document);
}

void TQuillStringGrid::AppendToDoc(const std::string& Filename, const std::string& Bookmark)
{
    grid::THourGlass hourGlass;
    std::string document = ReadDocument(Filename);
    // The grid's text goes first, at the start of the document's body.
    const size_t body = document.find("\\pard");
    const std::string intro = RtfText(Text()) + "\\par\n";
    const size_t end = document.find_last_of('}');
    const std::string marker = "\\bkmkstart " + Bookmark + "}";
    size_t at = Bookmark.empty() ? std::string::npos : document.find(marker);
    at = at == std::string::npos ? end : at + marker.size();
    std::string table = "\n" + DocTableText();
    document.insert(at, table);
    if (body != std::string::npos && body < at) document.insert(body, "\\pard " + intro);
    classes::SaveFileBytes(Filename, document);
}
