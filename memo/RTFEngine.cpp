// Builds an RTF document from a sequence of styled text runs, tables, lists and links.
#include "memo/RTFEngine.h"

#include "memo/RTFEscape.h"
#include "memo/StreamRoom.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cctype>
#include <cstdio>
#include <memory>

// Collects the document body as one growing string of RTF, while the fonts and colours it uses go
// into header tables that the body refers to by number. Most calls become control words that pass
// through AppendPart, which adds the space between a word and the text after it and the \pard
// before an alignment; finished fields go through AppendRTF. Flags for an open table, row and list
// decide what later calls write or ignore, so calls must come in document order. The header
// becomes text only on reading or saving, when its tables have been filled.
TRTFEngine::TRTFEngine() : FRTFHeader(std::make_unique<TRTFHeader>()) {}
TRTFEngine::~TRTFEngine() = default;

std::string TRTFEngine::GetText() const { return FRTFHeader->GetText() + FText + "\\par}"; }

void TRTFEngine::SaveToFile(const std::string& FileName) const
{
    classes::SaveFileBytes(FileName, GetText() + "\r\n");
}

void TRTFEngine::SaveToStream(TStream* Stream) const
{
    // The parts one after another: the body is never copied into one document first.
    if (!Stream) return;
    // Taken at saving time, since each new font or colour in the body may have extended the
    // header's tables.
    const std::string header = FRTFHeader->GetText();
    constexpr std::string_view ending = "\\par}";
    // The size must equal the sum of the three writes below, and the ending must match the one in
    // GetText.
    memo::MakeRoomInStream(*Stream, static_cast<std::int64_t>(header.size() + FText.size() + ending.size()));
    Stream->WriteString(header);
    Stream->WriteString(FText);
    Stream->WriteString(ending);
}

void TRTFEngine::AppendText(std::string_view Text)
{
    for (size_t i = 0; i < Text.size();) {
        const char32_t ch = rtl::Utf8Decode(Text, i);
        // CR alone makes the paragraph, so "a\r\nb" gives "a\par b" with one break, and a lone LF
        // gives none.
        if (ch == '\n') continue;
        if (ch == '\r') {
            FText += "\\par ";
            FNewLine = true;
            continue;
        }
        memo::AppendRTFChar(FText, ch);
        FNewLine = false;
    }
}

// Text is escaped; the other kinds are copied unchanged and must already be valid RTF.
void TRTFEngine::AppendPart(std::string_view S, TPartKind Kind)
{
    // \pard clears the old paragraph's settings, so it has to precede the alignment word: after a
    // line break, centring writes "\pard\qc", but a second alignment in the same paragraph writes
    // only its own word.
    if (Kind == TPartKind::Alignment && FNewLine) FText += "\\pard";
    if (Kind == TPartKind::Text) {
        // Without the space, "\b" followed by the text "x" would read as the unknown word "\bx".
        // The reader swallows this one space.
        if (FIsPreviouseKW) FText += ' ';
        AppendText(S);
    } else {
        FText += S;
    }
    // Parts that end in a space or a brace need no separator before text;
    // one added there would show as a leading space.
    FIsPreviouseKW = Kind != TPartKind::Text && Kind != TPartKind::NextBullet && !S.empty() &&
                     std::isalnum(static_cast<unsigned char>(S.back()));
    // A text's own line breaks decide whether it leaves a paragraph start behind.
    if (Kind != TPartKind::LineBreak && Kind != TPartKind::Text) FNewLine = false;
}

void TRTFEngine::AppendRTF(std::string_view RTF, bool EndsInWord)
{
    FText += RTF;
    FIsPreviouseKW = EndsInWord;
}

void TRTFEngine::AddFont(const TFont& Font) { AppendPart(FRTFHeader->FontTable()->AddFont(Font), TPartKind::Other); }

void TRTFEngine::AddFontName(std::string_view FontName)
{
    AppendPart(FRTFHeader->FontTable()->AddFont(FontName), TPartKind::Other);
}

// RTF counts font sizes in half points, so 12 points are passed as 24 and written "\fs24".
void TRTFEngine::AddFontSize(int HalfPoints)
{
    FFontSize = HalfPoints;
    AppendPart("\\fs" + std::to_string(HalfPoints), TPartKind::Other);
}

void TRTFEngine::AddForeColor(TColor Color)
{
    FForeColor = Color;
    // \cf takes a position in the colour table, not the colour itself, so the colour is registered
    // first.
    AppendPart("\\cf" + std::to_string(FRTFHeader->ColorTable()->AddColor(Color)), TPartKind::Other);
}

void TRTFEngine::AddHighLightColor(TColor Color)
{
    FHighLightColor = Color;
    // Number 0 ends the highlight without putting clNone into the colour table.
    AppendPart(Color == clNone ? std::string("\\highlight0")
                               : "\\highlight" + std::to_string(FRTFHeader->ColorTable()->AddColor(Color)),
               TPartKind::Other);
}

void TRTFEngine::AddBold(bool Value)
{
    FBold = Value;
    AppendPart(Value ? "\\b" : "\\b0", TPartKind::Other);
}

void TRTFEngine::AddItalic(bool Value)
{
    FItalic = Value;
    AppendPart(Value ? "\\i" : "\\i0", TPartKind::Other);
}

void TRTFEngine::AddUnderLine(bool Value)
{
    FUnderLine = Value;
    AppendPart(Value ? "\\ul" : "\\ulnone", TPartKind::Other);
}

void TRTFEngine::AddStrikeOut(bool Value)
{
    FStrikeOut = Value;
    AppendPart(Value ? "\\strike" : "\\strike0", TPartKind::Other);
}

// \dn4 lowers the text by 4 half points, and AddNormalScript has to undo both this shift and the
// script style.
void TRTFEngine::AddSubScript() { AppendPart("\\sub\\dn4", TPartKind::Other); }
void TRTFEngine::AddSuperScript() { AppendPart("\\super\\up4", TPartKind::Other); }
void TRTFEngine::AddNormalScript() { AppendPart("\\up0\\nosupersub", TPartKind::Other); }
void TRTFEngine::AddBackGroundColor(TColor /*Color*/) {}

void TRTFEngine::AddText(std::string_view Text) { AppendPart(Text, TPartKind::Text); }

void TRTFEngine::AddNewLine()
{
    // NextBullet writes its own \par, so a plain one here as well would leave an empty paragraph.
    if (FStartBullet) {
        NextBullet();
        return;
    }
    FNewLine = true;
    AppendPart("\\par", TPartKind::LineBreak);
}

void TRTFEngine::AddTab() { AppendPart("\\tab", TPartKind::Other); }

void TRTFEngine::AddParagraph(int LeftIndent, int /*RightIndent*/)
{
    AppendPart("\\li" + std::to_string(LeftIndent), TPartKind::Other);
}

void TRTFEngine::AddHAlignment(TAlignment Alignment)
{
    FHAlignment = Alignment;
    const char* word = Alignment == taRightJustify ? "\\qr" : Alignment == taCenter ? "\\qc" : "\\ql";
    AppendPart(word, TPartKind::Alignment);
}

void TRTFEngine::AddPageBreak() { AppendPart("\\par\\page ", TPartKind::Other); }

std::string TRTFEngine::RowAlignmentWord() const
{
    return FTableAlignment == taRightJustify ? "\\trqr" : FTableAlignment == taCenter ? "\\trqc" : "\\trql";
}

void TRTFEngine::StartTable(TAlignment Alignment)
{
    FStartTable = true;
    // Edges are summed from zero again and the old columns forgotten; the alignment is kept for
    // EndRow, which repeats the row definition.
    FTableWidth = 0;
    FTotalCol = 0;
    FColumns.clear();
    FTableAlignment = Alignment;
    AppendPart("\\trowd\\trgaph108\\trleft-108" + RowAlignmentWord(), TPartKind::Other);
}

void TRTFEngine::AddColumn(int WidthTwips)
{
    ++FTotalCol;
    FTableWidth += WidthTwips;
    // \cellx wants the cell's right edge, not its width: widths of 1000 and 2000 give edges 1000
    // and 3000.
    FColumns.push_back({clWhite, FTableWidth});
    AppendPart("\\cellx" + std::to_string(FTableWidth), TPartKind::Other);
}

void TRTFEngine::StartRow()
{
    FStartRow = true;
    FCurrentCol = 0;
    // Shading belongs to one row, so the colours of the row before must not carry over.
    for (TColumn& column : FColumns)
        column.Shading = clWhite;
    AppendPart("\\pard\\intbl ", TPartKind::Other);
}

void TRTFEngine::NextCell()
{
    ++FCurrentCol;
    AppendPart("\\cell ", TPartKind::Other);
}

void TRTFEngine::AddCellColor(TColor Color)
{
    // Between rows the current column is -1, and after the last NextCell it may lie past the end;
    // a colour is then ignored.
    if (!FStartRow || FCurrentCol < 0 || FCurrentCol >= static_cast<int>(FColumns.size())) return;
    FColumns[static_cast<size_t>(FCurrentCol)].Shading = Color;
}

// The row definition is written after the cells because their shading is known only by then.
void TRTFEngine::EndRow()
{
    if (!FStartRow) return;
    std::string row;
    // Closes the current cell and those not reached: with three columns and one NextCell, the
    // count runs from 1 and adds two \cell words.
    for (int cell = FCurrentCol; cell < FTotalCol; ++cell)
        row += " \\cell";
    row += "\\pard \\intbl {\\rtlch \\af0 \\ltrch \\trowd \\ltrrow \\ts15\\trgaph108\\trleft-108" + RowAlignmentWord();
    for (const TColumn& column : FColumns) {
        // White counts as no shading. Where there is shading, its words must stand before the
        // \cellx of the cell they apply to.
        if ((ColorToRGB(column.Shading) & 0xFFFFFF) != 0xFFFFFF) {
            const std::string index = std::to_string(FRTFHeader->ColorTable()->AddColor(column.Shading));
            row += "\\clcfpat" + index + "\\clshdng10000\\clcfpatraw" + index + "\\clshdngraw10000 ";
        }
        row += " \\cellx" + std::to_string(column.RightEdge);
    }
    FStartRow = false;
    FCurrentCol = -1;
    AppendPart(row + "\\row }", TPartKind::Other);
}

// With no row open, EndRow does nothing and this simply starts one.
void TRTFEngine::AddRow()
{
    EndRow();
    StartRow();
}

void TRTFEngine::EndTable()
{
    if (!FStartTable) return;
    AppendPart("\\pard\\par", TPartKind::Other);
    // AddRTF also looks at this flag: while it is set, \pard words in merged text are dropped.
    FStartTable = false;
}

void TRTFEngine::ReDefColWidth()
{
    if (FStartTable) StartTable(FTableAlignment);
}

void TRTFEngine::StartBullet(std::string_view FontName, int CharNo)
{
    // Lists do not nest: a second start is ignored until EndBullet, and the first font and
    // character stay.
    if (FStartBullet || FontName.empty()) return;
    TFontTable& fonts = *FRTFHeader->FontTable();
    FBulletFont = fonts.AddFont(FontName);
    FBulletChar = CharNo;
    FStartBullet = true;
    // The digit completes a two-digit hex code, 7 giving \'B7, so CharNo must be from 0 to 9.
    const std::string charNo = std::to_string(CharNo);
    AppendPart("\\pard{\\pntext" + FBulletFont + "\\'B" + charNo + "\\tab}{\\*\\pn\\pnlvlblt\\pnf" +
                   std::to_string(fonts.IndexOf(FontName)) + "\\pnindent0{\\pntxtb\\'B" + charNo +
                   "}}\\ltrpar\\fi-720\\li720",
               TPartKind::Other);
}

void TRTFEngine::NextBullet()
{
    if (!FStartBullet) return;
    // Repeats the font and character kept by StartBullet, since each item carries its own bullet
    // text.
    AppendPart("\\par {\\pntext" + FBulletFont + "\\'B" + std::to_string(FBulletChar) + "\\tab}",
               TPartKind::NextBullet);
}

void TRTFEngine::EndBullet()
{
    if (!FStartBullet) return;
    // \par ends the last item, and \pard removes the list's indents from what follows.
    AppendPart("\\par\\pard\\ltrpar", TPartKind::Other);
    FStartBullet = false;
}

void TRTFEngine::AddHyperLink(std::string_view Link, std::string_view Text, const TFont& Font)
{
    TFontTable& fonts = *FRTFHeader->FontTable();
    // Registered first so that IndexOf finds the face; the field needs the bare number, so the
    // result is not used.
    fonts.AddFont(Font);
    const std::string f = std::to_string(fonts.IndexOf(Font.Name()));
    const std::string c = std::to_string(FRTFHeader->ColorTable()->AddColor(Font.Color()));
    // Points to half points: size 10 becomes "20".
    const std::string s = std::to_string(Font.Size() * 2);
    // A quote would end the field's argument early; "%22" is the same character in a link.
    const std::string link = StringReplace(memo::EscapeRTFText(Link), "\"", "%22", rfReplaceAll);
    // The field is a closed group, so its underline and colour end with it. It ends in a brace,
    // hence false: text after it needs no separating space.
    AppendRTF("{\\field{\\*\\fldinst {\\rtlch \\af" + f + "\\afs" + s + "\\ltrch \\f" + f + "\\fs" + s +
             "  HYPERLINK \"" + link + "\" }}{\\fldrslt {\\rtlch \\af" + f + "\\afs" + s + " \\ltrch \\f" + f +
             "\\fs" + s + "\\ul\\cf" + c + " " + memo::EscapeRTFText(Text) + "}}}",
              false);
}
