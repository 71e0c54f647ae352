// The text written as HTML or RTF, coloured as it is painted, to a file, a stream or the
// clipboard.
#pragma once

#include "memo/services/MemoServiceRoles.h"
#include "memo/view/MemoRunLook.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCharStyle;
class TRTFEngine;
class TStream;
struct TStyle;
enum TMemoClipboardFormat : int;

namespace memo {

class TRunSink;
class TTokenRules;

// What exporting asks of the memo beyond its lines: its font, colours and address style, the
// clipboard formats it copies in, its selection, and the runs of its lines as painted.
class TExporterOwner : public TServiceLines {
public:
    virtual TFont& Font() = 0;
    virtual TCharStyle& UrlStyle() = 0;
    virtual TColor BkColor() = 0;
    virtual bool CopiesAs(TMemoClipboardFormat Format) = 0;
    // The selection as copies take it (tabs the text was read with kept).
    virtual std::string CopiedText() = 0;
    // The selection from its first character to its last.
    virtual void OrderedSelection(int& SX, int& SY, int& EX, int& EY) = 0;
    // The first line of the soft-wrapped logical line Line belongs to.
    virtual int WrapGroupStart(int Line) = 0;
    virtual void LineStartStyle(int Line, TStyle& Style) = 0;
    // The tokenizer's rules of the styler in use.
    virtual TTokenRules ActiveTokenRules() = 0;
    virtual TRunLook LookOfRun(const TStyle& Style, bool ElementBackgroundAsSet) = 0;

protected:
    ~TExporterOwner() = default;
};

// Writes the memo's text as HTML or RTF; the memo's export and copy members hand their work to it.
class TMemoExporter {
public:
    explicit TMemoExporter(TExporterOwner& Owner);
    ~TMemoExporter();
    TMemoExporter(const TMemoExporter&) = delete;
    TMemoExporter& operator=(const TMemoExporter&) = delete;

    static std::string MemoColorToHTML(TColor C);
    static std::string FontStyleToCSS(TFontStyles S);
    void BuildHTML(bool Fixedfonts, int FromLine, bool NoHeader, int ToLine, int FromX = 0, int ToX = -1);
    void AddHTMLToken(std::u32string_view Text, const TStyle& Style);
    std::string HTMLText() const;
    bool SaveToHTML(const std::string& FileName, bool Fixedfonts);
    bool SaveToHTMLStream(TStream& AStream, bool Fixedfonts);
    void AddRTFToken(std::u32string_view Text, const TStyle& Style);
    // The fonts are the memo's whether fixed or not.
    void BuildRTF(bool Fixedfonts, int FromLine, int ToLine, int FromX = 0, int ToX = -1);
    bool SaveToRTF(const std::string& FileName, bool Fixedfonts);
    bool SaveToRTFStream(TStream& AStream, bool Fixedfonts);
    static std::string WrapMemoClipboardHTML(const std::string& T);
    void CopyHTMLToClipboard();
    void CopyToClipBoard();

private:
    // The runs of the logical lines over FromLine (from column FromX) to
    // ToLine (up to column ToX, -1 its end), LineEnd after each.
    void ExportLines(int FromLine, int FromX, int ToLine, int ToX, memo::TRunSink& Sink, const std::function<void(bool Last)>& LineEnd);
    void ApplyRTFFontStyle(TFontStyles S);
    // The selection as the copies export it (EX -1: to the line's end, its line end included).
    void SelectionToExport(int& SX, int& SY, int& EX, int& EY) const;
    static std::string WrapSelectionHTML(const std::string& F);

    TExporterOwner& FOwner;
    // The HTML being built, a line an entry, and the font tag its last line is in, written for
    // the look HtmlfontLook: a run in that look needs no tag made for it.
    std::vector<std::string> FHtml;
    std::string Htmlfont;
    TRunLook HtmlfontLook{};
    // The RTF document being built; only while one is.
    std::unique_ptr<TRTFEngine> FRTFEngine;
};

} // namespace memo
