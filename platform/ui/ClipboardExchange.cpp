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

ui::THtmlTableWriter::THtmlTableWriter() : FHtml("<html><head><meta charset=\"utf-8\"></head><body><table>") {}

void ui::THtmlTableWriter::Cell(std::size_t Row, std::size_t Col, std::string_view Text)
{
    if (Text.empty()) return;
    // Rows are begun up to this cell's; those passed over stay empty.
    for (; FRows <= Row; ++FRows, FCols = 0) FHtml += FRows == 0 ? "<tr>" : "</tr><tr>";
    if (Col > FCols + 1) FHtml += "<td colspan=\"" + std::to_string(Col - FCols) + "\"></td>";
    else if (Col > FCols) FHtml += "<td></td>";
    FHtml += "<td>";
    for (std::size_t start = 0;;) {
        const std::size_t end = Text.find_first_of("\r\n", start);
        AppendEscaped(FHtml, Text.substr(start, end == std::string_view::npos ? Text.npos : end - start));
        if (end == std::string_view::npos) break;
        FHtml += "<br>";
        start = end + (Text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    FHtml += "</td>";
    FCols = Col + 1;
}

std::string ui::THtmlTableWriter::Finish()
{
    if (FRows > 0) FHtml += "</tr>";
    FHtml += "</table></body></html>";
    return std::move(FHtml);
}

std::string ui::HtmlTableOfCells(std::string_view Text)
{
    THtmlTableWriter table;
    std::size_t row = 0;
    for (std::size_t start = 0; start < Text.size(); ++row) {
        std::size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = Text.size();
        const std::string_view line = Text.substr(start, end - start);
        std::size_t col = 0;
        for (std::size_t field = 0;; ++col) {
            const std::size_t tab = line.find('\t', field);
            table.Cell(row, col, line.substr(field, tab == std::string_view::npos ? line.npos : tab - field));
            if (tab == std::string_view::npos) break;
            field = tab + 1;
        }
        start = end + 1;
        if (end < Text.size() && Text[end] == '\r' && start < Text.size() && Text[start] == '\n') ++start;
    }
    return table.Finish();
}
