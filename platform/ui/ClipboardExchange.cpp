// The forms and names other programs read our clipboard formats and drags in.
#include "platform/ui/ClipboardExchange.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// The value of a "Name:digits" line of the HTML header, or none.
std::optional<std::size_t> HeaderOffset(std::string_view Header, std::string_view Name)
{
    const std::size_t at = Header.find(Name);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t value = 0, i = at + Name.size();
    bool digits = false;
    for (; i < Header.size() && std::isdigit(static_cast<unsigned char>(Header[i])); ++i, digits = true) {
        if (value > 100'000'000) return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(Header[i] - '0');
    }
    return digits ? std::optional(value) : std::nullopt;
}

std::size_t FindNoCase(std::string_view Text, std::string_view What)
{
    const auto at = std::search(Text.begin(), Text.end(), What.begin(), What.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return at == Text.end() ? std::string_view::npos : static_cast<std::size_t>(at - Text.begin());
}

// HTML here is UTF-8: a document that does not say which characters it holds says so, in its
// head when it has one, so that other programs read Chinese or accented letters as written.
std::string DeclaredUtf8(std::string Html)
{
    const std::size_t body = FindNoCase(Html, "<body");
    if (FindNoCase(std::string_view(Html).substr(0, body), "charset") != std::string_view::npos) return Html;
    constexpr std::string_view meta = "<meta charset=\"utf-8\">";
    const std::size_t head = FindNoCase(Html, "<head");
    const std::size_t close = head == std::string::npos ? std::string::npos : Html.find('>', head);
    Html.insert(close == std::string::npos ? 0 : close + 1, meta);
    return Html;
}

void AppendEscaped(std::string& Out, std::string_view Text)
{
    for (char c : Text) {
        switch (c) {
        case '&': Out += "&amp;"; break;
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '"': Out += "&quot;"; break;
        default: Out += c;
        }
    }
}

} // namespace

std::string ui::BytesForOtherPrograms(std::string_view Mime, std::string Bytes)
{
    if (Mime.starts_with("text/plain")) {
        // Lines here end in CR LF, as the clipboard's text does on other platforms; this
        // desktop's programs end them with LF alone.
        std::string text;
        text.reserve(Bytes.size());
        for (std::size_t i = 0; i < Bytes.size(); ++i)
            if (Bytes[i] != '\r' || i + 1 >= Bytes.size() || Bytes[i + 1] != '\n') text += Bytes[i];
        return text;
    }
    if (Mime != "text/html" && Mime != "text/rtf") return Bytes;
    while (!Bytes.empty() && Bytes.back() == '\0') Bytes.pop_back();
    if (Mime == "text/html" && Bytes.starts_with("Version:")) {
        // The document runs from StartHTML to EndHTML; offsets past the end are not trusted.
        const std::size_t body = Bytes.find('<');
        const std::string_view header(Bytes.data(), body == std::string::npos ? Bytes.size() : body);
        const auto start = HeaderOffset(header, "StartHTML:");
        auto end = HeaderOffset(header, "EndHTML:");
        if (start && *start <= Bytes.size()) {
            if (!end || *end < *start || *end > Bytes.size()) end = Bytes.size();
            return DeclaredUtf8(Bytes.substr(*start, *end - *start));
        }
        return body == std::string::npos ? std::string() : DeclaredUtf8(Bytes.substr(body));
    }
    return Mime == "text/html" ? DeclaredUtf8(std::move(Bytes)) : Bytes;
}

std::vector<std::string> ui::OtherNamesOf(std::string_view Mime)
{
    if (Mime == "text/rtf") return {"text/richtext", "application/rtf"};
    return {};
}

ui::THtmlTableWriter::THtmlTableWriter(std::size_t Width)
    : FHtml("<html><head><meta charset=\"utf-8\"></head><body><table>"), FWidth(Width)
{
}

void ui::THtmlTableWriter::EmptyCellsTo(std::size_t Col)
{
    const std::size_t row = FRows - 1;
    while (FCols < Col) {
        // A run of empty cells ends where a cell spanning rows from above covers this row.
        std::size_t end = Col;
        const TCovered* covering = nullptr;
        for (const TCovered& c : FCovered) {
            if (c.FirstRow > row || c.EndRow <= row || c.Last < FCols || c.First >= end) continue;
            if (c.First <= FCols) covering = &c;
            else end = c.First;
        }
        if (covering) {
            FCols = covering->Last + 1;
            continue;
        }
        if (end > FCols + 1) FHtml += "<td colspan=\"" + std::to_string(end - FCols) + "\"></td>";
        else FHtml += "<td></td>";
        FCols = end;
    }
}

void ui::THtmlTableWriter::BeginRowsTo(std::size_t Row)
{
    // Rows are begun up to this one; those passed over are rows of empty cells.
    for (; FRows <= Row; ++FRows, FCols = 0) {
        if (FRows > 0) {
            EmptyCellsTo(FWidth);
            FHtml += "</tr>";
        }
        std::erase_if(FCovered, [this](const TCovered& c) { return c.EndRow <= FRows; });
        FHtml += "<tr>";
    }
}

void ui::THtmlTableWriter::OpenCell(std::size_t Row, std::size_t Col, std::size_t ColSpan, std::size_t RowSpan)
{
    BeginRowsTo(Row);
    EmptyCellsTo(Col);
    ColSpan = std::clamp<std::size_t>(ColSpan, 1, std::max<std::size_t>(FWidth, Col + 1) - Col);
    FHtml += "<td";
    if (ColSpan > 1) FHtml += " colspan=\"" + std::to_string(ColSpan) + "\"";
    if (RowSpan > 1) {
        FHtml += " rowspan=\"" + std::to_string(RowSpan) + "\"";
        FCovered.push_back({Col, Col + ColSpan - 1, Row + 1, Row + RowSpan});
    }
    FHtml += ">";
    FCols = Col + ColSpan;
}

void ui::THtmlTableWriter::Cell(std::size_t Row, std::size_t Col, std::string_view Text, std::size_t ColSpan,
                                std::size_t RowSpan)
{
    if (Text.empty() && ColSpan <= 1 && RowSpan <= 1) return;
    OpenCell(Row, Col, ColSpan, RowSpan);
    for (std::size_t start = 0;;) {
        const std::size_t end = Text.find_first_of("\r\n", start);
        AppendEscaped(FHtml, Text.substr(start, end == std::string_view::npos ? Text.npos : end - start));
        if (end == std::string_view::npos) break;
        FHtml += "<br>";
        start = end + (Text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    FHtml += "</td>";
}

void ui::THtmlTableWriter::MarkupCell(std::size_t Row, std::size_t Col, std::string_view Html, std::size_t ColSpan,
                                      std::size_t RowSpan)
{
    if (Html.empty() && ColSpan <= 1 && RowSpan <= 1) return;
    OpenCell(Row, Col, ColSpan, RowSpan);
    FHtml += Html;
    FHtml += "</td>";
}

std::string ui::THtmlTableWriter::Finish(std::size_t Rows)
{
    if (Rows > 0) BeginRowsTo(Rows - 1);
    if (FRows > 0) {
        EmptyCellsTo(FWidth);
        FHtml += "</tr>";
    }
    FHtml += "</table></body></html>";
    return std::move(FHtml);
}

namespace {

// Each line of tab-separated cells (ending in CR LF, CR or LF): Each(Row, Line).
template <class F>
void ForEachLine(std::string_view Text, F Each)
{
    std::size_t row = 0;
    for (std::size_t start = 0; start < Text.size(); ++row) {
        std::size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = Text.size();
        Each(row, Text.substr(start, end - start));
        start = end + 1;
        if (end < Text.size() && Text[end] == '\r' && start < Text.size() && Text[start] == '\n') ++start;
    }
}

} // namespace

std::string ui::HtmlTableOfCells(std::string_view Text)
{
    // The width and the last line holding a cell, first: the empty lines that end the text
    // make no rows.
    std::size_t width = 0, rows = 0;
    ForEachLine(Text, [&](std::size_t Row, std::string_view Line) {
        if (Line.find_first_not_of('\t') == std::string_view::npos) return;
        width = std::max(width, static_cast<std::size_t>(std::count(Line.begin(), Line.end(), '\t')) + 1);
        rows = Row + 1;
    });
    THtmlTableWriter table(width);
    ForEachLine(Text, [&](std::size_t Row, std::string_view Line) {
        std::size_t col = 0;
        for (std::size_t field = 0;; ++col) {
            const std::size_t tab = Line.find('\t', field);
            table.Cell(Row, col, Line.substr(field, tab == std::string_view::npos ? Line.npos : tab - field));
            if (tab == std::string_view::npos) break;
            field = tab + 1;
        }
    });
    return table.Finish(rows);
}
