// The text written as HTML or RTF, coloured as it is painted, to a file, a stream or the
// clipboard.
#include "memo/services/MemoExporter.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoStyler.h"
#include "memo/QuillMemo.h"
#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "memo/RTFEngine.h"
#include "memo/StreamRoom.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Clipboard.h"
#include "render/HTMLUtils.h"

#include <cstdio>

namespace memo {

namespace {

std::string Escaped(std::u32string_view Text, bool Quotes)
{
    std::string out;
    out.reserve(Text.size());
    for (char32_t ch : Text) {
        switch (ch) {
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'&': out += "&amp;"; break;
        case U'"':
            if (Quotes) {
                out += "&quot;";
                break;
            }
            [[fallthrough]];
        default: rtl::Utf8Append(out, ch);
        }
    }
    return out;
}

// Feeds the part of every run that lies in the columns [From, To) of the text.
class TClippedSink : public memo::TRunSink {
public:
    TClippedSink(memo::TRunSink& Target, int From, int To) : FTarget(Target), FFrom(From), FTo(To) {}
    void Run(std::u32string_view Text, const TStyle& State) override
    {
        if (std::u32string_view part = Clip(Text); !part.empty()) FTarget.Run(part, State);
    }
    void CustomKeyword(std::u32string_view Keyword, const TStyle& State) override
    {
        if (std::u32string_view part = Clip(Keyword); !part.empty()) FTarget.CustomKeyword(part, State);
    }

private:
    // The part of the next Text characters inside [From, To); every character counts.
    std::u32string_view Clip(std::u32string_view Text)
    {
        const int n = static_cast<int>(Text.size());
        const int a = std::clamp(FFrom - FAt, 0, n), b = std::clamp(FTo - FAt, 0, n);
        FAt += n;
        return b > a ? Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)) : std::u32string_view{};
    }

    memo::TRunSink& FTarget;
    int FFrom, FTo, FAt = 0;
};

// Hands runs to the HTML or RTF token writer.
class TExportSink : public memo::TRunSink {
public:
    TExportSink(TMemoExporter& Exporter, bool Html) : FExporter(Exporter), FHtml(Html) {}
    void Run(std::u32string_view Text, const TStyle& State) override
    {
        if (FHtml) FExporter.AddHTMLToken(Text, State);
        else FExporter.AddRTFToken(Text, State);
    }
    // No canvas to draw on: the keyword is written in its element's style.
    void CustomKeyword(std::u32string_view Keyword, const TStyle& State) override { Run(Keyword, State); }

private:
    TMemoExporter& FExporter;
    bool FHtml;
};

} // namespace

TMemoExporter::TMemoExporter(TExporterOwner& Owner) : FOwner(Owner) {}

TMemoExporter::~TMemoExporter() = default;

std::string TMemoExporter::MemoColorToHTML(TColor C)
{
    // System colours are resolved first: their number is no colour.
    const TColor rgb = ColorToRGB(C);
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", static_cast<unsigned>(rgb & 0xFF), static_cast<unsigned>((rgb >> 8) & 0xFF),
                  static_cast<unsigned>((rgb >> 16) & 0xFF));
    return out;
}

std::string TMemoExporter::FontStyleToCSS(TFontStyles S)
{
    std::string css;
    if (S.Contains(fsBold)) css += "font-weight:bold;";
    if (S.Contains(fsItalic)) css += "font-style:italic;";
    if (S.Contains(fsUnderline)) css += "text-decoration:underline;";
    return css;
}

void TMemoExporter::ExportLines(int FromLine, int FromX, int ToLine, int ToX, memo::TRunSink& Sink, const std::function<void(bool Last)>& LineEnd)
{
    const TQuillMemoStrings& lines = FOwner.Lines();
    if (lines.Count() == 0) return;
    FromLine = std::clamp(FromLine, 0, lines.Count() - 1);
    ToLine = std::clamp(ToLine, 0, lines.Count() - 1);
    TStyle style;
    const int first = FOwner.WrapGroupStart(FromLine);
    FOwner.LineStartStyle(first, style);
    const memo::TTokenRules rules = FOwner.ActiveTokenRules();
    memo::TLineTokenizer tokenizer(rules);
    // Soft-wrapped lines are written as the logical lines they show.
    for (int head = first; head <= ToLine;) {
        int end = head + 1;
        while (end < lines.Count() && memo::IsLineWrapped(lines, end)) ++end;
        std::u32string text;
        int from = 0, to = -1;
        for (int i = head; i < end; ++i) {
            if (i == FromLine) from = static_cast<int>(text.size()) + FromX;
            if (i == ToLine && ToX >= 0) to = static_cast<int>(text.size()) + ToX;
            text += rtl::Utf8ToUtf32(lines.Strings(i));
        }
        if (to < 0) to = static_cast<int>(text.size());
        TClippedSink clipped(Sink, from, to);
        if (!text.empty()) tokenizer.Tokenize(text, style, &clipped);
        LineEnd(end > ToLine);
        head = end;
    }
}

void TMemoExporter::BuildHTML(bool Fixedfonts, int FromLine, bool NoHeader, int ToLine, int FromX, int ToX)
{
    FHtml.clear();
    Htmlfont.clear();
    if (!NoHeader) {
        FHtml.push_back("<HTML>");
        FHtml.push_back("<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD>");
        const std::string url = MemoColorToHTML(FOwner.UrlStyle().TextColor);
        FHtml.push_back("<BODY bgColor=" + MemoColorToHTML(FOwner.BkColor()) + " LINK=" + url + " VLINK=" + url + " ALINK=" + url + ">");
    }
    // The text starts right after the opening tags and ends right before the closing ones, on
    // their entries: a line break between them would be an empty line of the text to a browser or
    // an office program reading the document or a copy.
    // The font's name is a CSS value inside an attribute: escaped for both, so no name ends either.
    const TFont& font = FOwner.Font();
    const std::string family = "font-family:" + CssFontFamily(font.Name()) + ";";
    FHtml.push_back("<PRE><FONT style=\"" + EscapeHTMLChars(Fixedfonts ? family + " font-size:" + std::to_string(font.Size()) + "pt" : family) + "\">");
    if (FromLine == -1) {
        FromLine = 0;
        ToLine = FOwner.Lines().Count() - 1;
    } else if (FromLine > ToLine) {
        std::swap(FromLine, ToLine);
    }
    if (ToLine >= FromLine && FOwner.Lines().Count() > 0) {
        TExportSink sink(*this, true);
        ExportLines(FromLine, FromX, ToLine, ToX, sink, [&](bool Last) {
            if (!Last) FHtml.emplace_back();
        });
    }
    if (!Htmlfont.empty()) FHtml.back() += "</FONT>";
    FHtml.back() += "</FONT></PRE>";
    if (!NoHeader) {
        FHtml.push_back("</BODY>");
        FHtml.push_back("</HTML>");
    }
}

void TMemoExporter::AddHTMLToken(std::u32string_view Text, const TStyle& Style)
{
    if (FHtml.empty() || Text.empty()) return;
    const TRunLook look = FOwner.LookOfRun(Style, false);
    std::string& line = FHtml.back();
    // Most runs keep the look of the run before: their tag is not made anew for each.
    if (Htmlfont.empty() || !(look == HtmlfontLook)) {
        std::string tag = "<FONT style=\"background-color: " + MemoColorToHTML(look.Brush) + ";color:" + MemoColorToHTML(look.Font) +
                          ";" + FontStyleToCSS(look.Style) + "\">";
        if (tag != Htmlfont) {
            if (!Htmlfont.empty()) line += "</FONT>";
            line += tag;
            Htmlfont = std::move(tag);
        }
        HtmlfontLook = look;
    }
    if (Style.isURL) {
        line += "<a href=\"";
        line += Escaped(Text, true);
        line += "\">";
        line += Escaped(Text, false);
        line += "</a>";
    } else {
        line += Escaped(Text, false);
    }
}

std::string TMemoExporter::HTMLText() const
{
    std::string out;
    for (const std::string& line : FHtml) out += line + "\r\n";
    return out;
}

bool TMemoExporter::SaveToHTML(const std::string& FileName, bool Fixedfonts)
{
    BuildHTML(Fixedfonts, -1, false, -1);
    try {
        TStringList list;
        for (const std::string& line : FHtml) list.Add(line);
        list.SaveToFile(FileName);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool TMemoExporter::SaveToHTMLStream(TStream& AStream, bool Fixedfonts)
{
    BuildHTML(Fixedfonts, -1, false, -1);
    try {
        // Line by line: the document is never held a second time in one piece.
        std::int64_t size = 0;
        for (const std::string& line : FHtml) size += static_cast<std::int64_t>(line.size()) + 2;
        MakeRoomInStream(AStream, size);
        for (const std::string& line : FHtml) {
            AStream.WriteBuffer(line.data(), static_cast<std::int64_t>(line.size()));
            AStream.WriteBuffer("\r\n", 2);
        }
    } catch (const Exception&) {
        return false;
    }
    return true;
}

void TMemoExporter::ApplyRTFFontStyle(TFontStyles S)
{
    if (S.Contains(fsBold) != FRTFEngine->Bold()) FRTFEngine->AddBold(S.Contains(fsBold));
    if (S.Contains(fsItalic) != FRTFEngine->Italic()) FRTFEngine->AddItalic(S.Contains(fsItalic));
    if (S.Contains(fsUnderline) != FRTFEngine->UnderLine()) FRTFEngine->AddUnderLine(S.Contains(fsUnderline));
}

void TMemoExporter::AddRTFToken(std::u32string_view Text, const TStyle& Style)
{
    if (!FRTFEngine || Text.empty()) return;
    const TRunLook look = FOwner.LookOfRun(Style, true);
    const std::string text = rtl::Utf32ToUtf8(Text);
    if (Style.isURL) {
        TFont font;
        const TCharStyle& url = FOwner.UrlStyle();
        font.Assign(&FOwner.Font());
        font.SetStyle(url.Style);
        font.SetColor(url.TextColor);
        const TColor previous = FRTFEngine->HighLightColor();
        if (url.BkColor != clNone) FRTFEngine->AddHighLightColor(url.BkColor);
        else if (previous != clNone) FRTFEngine->AddHighLightColor(clNone);
        FRTFEngine->AddHyperLink(text, text, font);
        if (previous != clNone) FRTFEngine->AddHighLightColor(previous);
        return;
    }
    FRTFEngine->AddHighLightColor(look.Brush);
    FRTFEngine->AddForeColor(look.Font);
    ApplyRTFFontStyle(look.Style);
    FRTFEngine->AddText(text);
}

void TMemoExporter::BuildRTF(bool, int FromLine, int ToLine, int FromX, int ToX)
{
    if (!FRTFEngine) return;
    const TFont& font = FOwner.Font();
    FRTFEngine->AddFontName(font.Name());
    FRTFEngine->AddFontSize(font.Size() * 2);
    FRTFEngine->AddForeColor(font.Color());
    Htmlfont.clear();
    if (FromLine == -1) {
        FromLine = 0;
        ToLine = FOwner.Lines().Count() - 1;
    } else if (FromLine > ToLine) {
        std::swap(FromLine, ToLine);
    }
    if (ToLine < FromLine || FOwner.Lines().Count() == 0) return;
    TExportSink sink(*this, false);
    // The document's closing paragraph mark ends the last line: a break after it would add
    // an empty paragraph to every export and copy.
    ExportLines(FromLine, FromX, ToLine, ToX, sink, [&](bool Last) {
        if (!Last) FRTFEngine->AddNewLine();
    });
}

bool TMemoExporter::SaveToRTF(const std::string& FileName, bool Fixedfonts)
{
    FRTFEngine = std::make_unique<TRTFEngine>();
    auto release = rtl::ScopeExit([&] { FRTFEngine.reset(); });
    try {
        BuildRTF(Fixedfonts, -1, -1);
        FRTFEngine->SaveToFile(FileName);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool TMemoExporter::SaveToRTFStream(TStream& AStream, bool Fixedfonts)
{
    FRTFEngine = std::make_unique<TRTFEngine>();
    auto release = rtl::ScopeExit([&] { FRTFEngine.reset(); });
    try {
        BuildRTF(Fixedfonts, -1, -1);
        AStream.SetPosition(0);
        FRTFEngine->SaveToStream(&AStream);
        AStream.SetPosition(0);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

std::string TMemoExporter::WrapMemoClipboardHTML(const std::string& T)
{
    auto eight = [](size_t n) {
        char out[24];
        std::snprintf(out, sizeof out, "%.8zu", n);
        return std::string(out);
    };
    const size_t n = T.size();
    std::string out = "Version:1.0\r\nStartHTML:" + eight(97) + "\r\nEndHTML:" + eight(301 + n) + "\r\nStartFragment:" + eight(269) +
                      "\r\nEndFragment:" + eight(269 + n) + "\r\n";
    out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    out += "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body><!--StartFragment-->";
    out += T;
    out += "<!--EndFragment--></body></html>";
    return out;
}

// The selection, or the whole text when nothing is selected: other programs that paste
// HTML get the coloured text, those that paste plain text get the text itself. The wrapper is
// the document: what goes in it is the fragment alone, so a paste holds no document inside it.
void TMemoExporter::CopyHTMLToClipboard()
{
    std::string text = FOwner.CopiedText();
    if (text.empty()) {
        BuildHTML(false, -1, true, -1);
        text = FOwner.Lines().TabbedText();
    } else {
        int sx = 0, sy = 0, ex = 0, ey = 0;
        SelectionToExport(sx, sy, ex, ey);
        BuildHTML(false, sy, true, ey, sx, ex);
    }
    const std::string html = WrapMemoClipboardHTML(HTMLText());
    Clipboard()->Open();
    auto close = rtl::ScopeExit([] { Clipboard()->Close(); });
    Clipboard()->SetAsBytes(RegisterClipboardFormat("HTML Format"), html);
    Clipboard()->SetAsText(text);
}

// The selection in up to three formats. The rich formats are built from the
// selected columns of the lines as they stand: no line is changed meanwhile.
void TMemoExporter::CopyToClipBoard()
{
    const std::string selected = FOwner.CopiedText();
    if (selected.empty()) return;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    SelectionToExport(sx, sy, ex, ey);
    std::string html, rtf;
    if (FOwner.CopiesAs(cfHTML)) {
        BuildHTML(true, sy, true, ey, sx, ex);
        html = WrapSelectionHTML(HTMLText());
    }
    if (FOwner.CopiesAs(cfRTF)) {
        FRTFEngine = std::make_unique<TRTFEngine>();
        auto release = rtl::ScopeExit([&] { FRTFEngine.reset(); });
        BuildRTF(true, sy, ey, sx, ex);
        rtf = FRTFEngine->GetText();
    }
    Clipboard()->Open();
    auto close = rtl::ScopeExit([] { Clipboard()->Close(); });
    if (FOwner.CopiesAs(cfText)) Clipboard()->SetAsText(selected);
    if (!rtf.empty()) Clipboard()->SetAsBytes(RegisterClipboardFormat("Rich Text Format"), rtf + '\0');
    if (!html.empty()) Clipboard()->SetAsBytes(RegisterClipboardFormat("HTML Format"), html + '\0');
}

// A selection that ends at the start of a line holds the line break before that line and
// nothing of the line itself: the copy ends with the line before, whole, so that the line's end
// is its last paragraph's end and no empty paragraph follows. (Where the line is a soft-wrap
// continuation no line break lies before it, and the copy ends inside the logical line.)
void TMemoExporter::SelectionToExport(int& SX, int& SY, int& EX, int& EY) const
{
    FOwner.OrderedSelection(SX, SY, EX, EY);
    if (EY > SY && EX == 0 && !memo::IsLineWrapped(FOwner.Lines(), EY)) {
        --EY;
        EX = -1;
    }
}

// The version 0.9 clipboard HTML around a selection's HTML F: the offsets
// count the header's own digits, found by trying widths until they agree.
std::string TMemoExporter::WrapSelectionHTML(const std::string& F)
{
    const std::string head = "<!DOCTYPE>\r\n<HTML>\r\n<HEAD>\r\n<TITLE>The HTML Clipboard</TITLE>\r\n"
                             "<BASE HREF=\"about:blank\">\r\n</HEAD>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
    const std::string tail = "\r\n<!--EndFragment-->\r\n</BODY>\r\n</HTML>\r\n";
    std::string header;
    size_t length = 0;
    for (int round = 0; round < 4; ++round) {
        const size_t startHtml = length, startFragment = length + head.size(), endFragment = startFragment + F.size();
        const size_t endHtml = endFragment + tail.size();
        header = "Version:0.9\r\nStartHTML:" + std::to_string(startHtml) + "\r\nEndHTML:" + std::to_string(endHtml) +
                 "\r\nStartFragment:" + std::to_string(startFragment) + "\r\nEndFragment:" + std::to_string(endFragment) + "\r\n";
        if (header.size() == length) break;
        length = header.size();
    }
    return header + head + F + tail;
}

} // namespace memo
