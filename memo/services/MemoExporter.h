// The text written as HTML or RTF, coloured as it is painted, to a file, a stream or the
// clipboard.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Writes the memo's text as HTML or RTF; the memo's export and copy members hand their work to it.
class TMemoExporter {
public:
    explicit TMemoExporter(TQuillCustomMemo& Memo) : FMemo(Memo) {}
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
    using RunLook = TQuillCustomMemo::RunLook;

    // The runs of the logical lines over FromLine (from column FromX) to
    // ToLine (up to column ToX, -1 its end), LineEnd after each.
    void ExportLines(int FromLine, int FromX, int ToLine, int ToX, memo::TRunSink& Sink, const std::function<void(bool Last)>& LineEnd);
    void ApplyRTFFontStyle(TFontStyles S);
    // The selection as the copies export it (EX -1: to the line's end, its line end included).
    void SelectionToExport(int& SX, int& SY, int& EX, int& EY) const;
    static std::string WrapSelectionHTML(const std::string& F);

    TQuillCustomMemo& FMemo;
};

} // namespace memo
