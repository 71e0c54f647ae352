// A cell's mini-HTML as browser markup: a whitelist of the grid's own tags.
#include "grid/files/HtmlCellMarkup.h"

#include "platform/rtl/Strings.h"
#include "render/HTMLTags.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace grid::files {
namespace {

// What a tag of the grid's markup becomes in a browser.
enum class TTagKind {
    Plain,     // the same element, no attributes
    Empty,     // an element with no end tag
    Font,      // FONT with its colour, face and size
    Paragraph, // P with its alignment
    Link,      // A with a safe address
    Hidden,    // text the grid hides
    Dropped,   // a tag of the grid with no like in a browser
};

struct TTagRule {
    std::string_view Name; // upper case, as the grid reads it
    TTagKind Kind;
    std::string_view Element;
};

// The tags of the grid's mini-HTML renderer.
constexpr TTagRule TagRules[] = {
    {"B", TTagKind::Plain, "b"},           {"I", TTagKind::Plain, "i"},
    {"U", TTagKind::Plain, "u"},           {"S", TTagKind::Plain, "s"},
    {"SUB", TTagKind::Plain, "sub"},       {"SUP", TTagKind::Plain, "sup"},
    {"UL", TTagKind::Plain, "ul"},         {"LI", TTagKind::Plain, "li"},
    {"BR", TTagKind::Empty, "br"},         {"HR", TTagKind::Empty, "hr"},
    {"FONT", TTagKind::Font, "font"},      {"P", TTagKind::Paragraph, "p"},
    {"A", TTagKind::Link, "a"},            {"Z", TTagKind::Hidden, "span"},
    {"BLINK", TTagKind::Dropped, ""},      {"BODY", TTagKind::Dropped, ""},
    {"CONTROL", TTagKind::Dropped, ""},    {"E", TTagKind::Dropped, ""},
    {"HI", TTagKind::Dropped, ""},         {"IMG", TTagKind::Dropped, ""},
    {"IND", TTagKind::Dropped, ""},        {"R", TTagKind::Dropped, ""},
    {"SHAD", TTagKind::Dropped, ""},
};

const TTagRule* FindTagRule(std::string_view Name)
{
    const auto found = std::find_if(std::begin(TagRules), std::end(TagRules),
                                    [&](const TTagRule& Rule) { return SameText(Rule.Name, Name); });
    return found == std::end(TagRules) ? nullptr : found;
}

void AppendEscaped(std::string& Out, char C)
{
    switch (C) {
    case '&': Out += "&amp;"; break;
    case '<': Out += "&lt;"; break;
    case '>': Out += "&gt;"; break;
    case '"': Out += "&quot;"; break;
    default: Out += C;
    }
}

std::string Escaped(std::string_view Text)
{
    std::string out;
    for (char c : Text) AppendEscaped(out, c);
    return out;
}

// The length of the entity ("&amp;", "&#233;") Text opens with, else 0.
std::size_t EntityLength(std::string_view Text)
{
    std::size_t i = 1;
    if (i < Text.size() && Text[i] == '#') ++i;
    const std::size_t first = i;
    while (i < Text.size() && i < 12 && std::isalnum(static_cast<unsigned char>(Text[i]))) ++i;
    return i > first && i < Text.size() && Text[i] == ';' ? i + 1 : 0;
}

// A colour as the grid writes it ("#RRGGBB") or a colour name: letters only.
bool IsPlainColor(std::string_view Value)
{
    if (Value.size() == 7 && Value[0] == '#')
        return std::all_of(Value.begin() + 1, Value.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return !Value.empty() && Value.size() < 32 &&
           std::all_of(Value.begin(), Value.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::string FontAttributes(std::string_view Body)
{
    std::string out;
    // The grid's own colour names (clRed) mean nothing to a browser: they go as the colour drawn.
    if (auto color = render::HTMLTagAttribute(Body, "COLOR"); color && IsPlainColor(*color))
        out += " color=\"" +
               (UpperCase(color->substr(0, 2)) == "CL" ? "#" + HtmlHexColor(render::HTMLTagColor(*color)) : *color) +
               "\"";
    if (auto face = render::HTMLTagAttribute(Body, "FACE"); face && !face->empty())
        out += " face=\"" + Escaped(*face) + "\"";
    if (auto size = render::HTMLTagLeadingInteger(Body, "SIZE")) out += " size=\"" + std::to_string(*size) + "\"";
    return out;
}

std::string ParagraphAttributes(std::string_view Body)
{
    const std::optional<std::string> align = render::HTMLTagAttribute(Body, "ALIGN");
    if (!align) return {};
    for (const std::string_view side : {"left", "right", "center"})
        if (SameText(*align, side)) return " align=\"" + std::string(side) + "\"";
    return {};
}

std::string LinkAttributes(std::string_view Body)
{
    const std::optional<std::string> href = render::HTMLTagAttribute(Body, "HREF");
    if (!href || SafeLinkSchemeEnd(*href) == 0) return {};
    return " href=\"" + Escaped(*href) + "\"";
}

// The browser form of one tag of the grid (Tag runs from "<" to ">"), or
// nothing when the text is no tag of the grid and must stay text.
std::optional<std::string> BrowserTag(std::string_view Tag)
{
    std::string_view inner = Tag.substr(1, Tag.size() - 2);
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    const std::size_t nameEnd = std::min(inner.size(), inner.find_first_of(" \t\r\n/"));
    const TTagRule* rule = FindTagRule(inner.substr(0, nameEnd));
    if (!rule) return std::nullopt;
    const std::string_view body = inner.substr(nameEnd);
    switch (rule->Kind) {
    case TTagKind::Dropped: return std::string();
    case TTagKind::Empty: return closing ? std::string() : "<" + std::string(rule->Element) + ">";
    default: break;
    }
    if (closing) return "</" + std::string(rule->Element) + ">";
    std::string attributes;
    switch (rule->Kind) {
    case TTagKind::Font: attributes = FontAttributes(body); break;
    case TTagKind::Paragraph: attributes = ParagraphAttributes(body); break;
    case TTagKind::Link: attributes = LinkAttributes(body); break;
    case TTagKind::Hidden: attributes = " hidden"; break;
    default: break;
    }
    return "<" + std::string(rule->Element) + attributes + ">";
}

} // namespace

std::string HtmlHexColor(TColor Color)
{
    const std::uint32_t rgb = static_cast<std::uint32_t>(ColorToRGB(Color));
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return hex;
}

std::size_t SafeLinkSchemeEnd(std::string_view Text)
{
    for (const std::string_view scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (Text.size() > scheme.size() && SameText(Text.substr(0, scheme.size()), scheme)) return scheme.size();
    return 0;
}

std::string CellMarkupAsHTML(std::string_view Text, bool NonBreakingSpaces)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '<') {
            const std::size_t end = Text.find_first_of("<>", i + 1);
            if (end != std::string_view::npos && Text[end] == '>')
                if (std::optional<std::string> tag = BrowserTag(Text.substr(i, end - i + 1))) {
                    out += *tag;
                    i = end;
                    continue;
                }
            out += "&lt;";
        } else if (c == '&' && EntityLength(Text.substr(i)) > 0) {
            out += c;
        } else if (c == '\r' || c == '\n') {
            out += "<br>";
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else if (c == ' ' && NonBreakingSpaces) {
            out += "&nbsp;";
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

} // namespace grid::files
