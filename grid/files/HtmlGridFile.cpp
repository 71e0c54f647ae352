// The grid as an HTML table, over the model and the grid's answers.
#include "grid/files/HtmlGridFile.h"

#include "grid/util/AuxLists.h"
#include "grid/util/EmptyCellLooks.h"
#include "grid/files/ExportSize.h"
#include "grid/files/HeldText.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/files/HtmlCellMarkup.h"
#include "grid/files/HtmlImages.h"
#include "grid/files/SavedCells.h"
#include "grid/files/TableRuns.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/CellGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

namespace grid::files {
namespace {


std::string Quoted(std::string_view Value) { return "\"" + std::string(Value) + "\""; }

// The markup characters as entities, so that a cell's text never becomes markup.
std::string EscapeMarkup(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Every line break of a cell (CR LF, CR or LF) as "<br>".
std::string LineBreaksToHTML(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            out += "<br>";
            if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

// The image of entry Index of List as an image file; empty when the list
// has no such entry.
std::string HTMLListImage(const TImageList* List, int Index, grid::files::THtmlImageWriter& Images)
{
    if (!List || Index < 0 || Index >= List->Count()) return {};
    TBitmap image;
    List->GetBitmap(Index, &image);
    return Images.Write(image);
}

// A cell's content with its graphic: pictures as image files after the text,
// image-list images before it, a node as "+" before it. A data image shows no
// text, only the image its text names.
std::string HTMLGraphicContent(const TCellGraphic& Graphic, const std::string& Content, const std::string& Text,
                               const TImageList* List, grid::files::THtmlImageWriter& Images)
{
    switch (Graphic.CellType()) {
    case ctNode: return "+" + Content;
    case ctImageList: return Images.Active() ? HTMLListImage(List, Graphic.CellIndex(), Images) + Content : Content;
    case ctDataImage: {
        const std::string image = Images.Active() ? HTMLListImage(List, StrToIntDef(Trim(Text), -1), Images) : "";
        return image.empty() ? "&nbsp;" : image;
    }
    case ctImages: {
        const auto* indexes = dynamic_cast<const TIntList*>(Graphic.CellBitmap());
        if (!indexes || !Images.Active()) return Content;
        std::string images;
        for (int i = 0; i < indexes->Count(); ++i) images += HTMLListImage(List, indexes->GetInteger(i), Images);
        return images + Content;
    }
    case ctBitmap:
        if (const auto* bitmap = dynamic_cast<const TGraphic*>(Graphic.CellBitmap()); bitmap && !bitmap->Empty() &&
                                                                                       Images.Active())
            return Content + Images.Write(*bitmap);
        return Content;
    case ctPicture:
        if (const auto* picture = dynamic_cast<const TPicture*>(Graphic.CellBitmap());
            picture && picture->Graphic() && !picture->Graphic()->Empty() && Images.Active())
            return Content + Images.Write(*picture->Graphic());
        return Content;
    default: return Content;
    }
}

// The style declarations of a cell's look, as a class of the style block holds them.
std::string CellStyle(const THtmlCellLook& Look, THTMLSettings& Settings)
{
    std::vector<std::string> declarations;
    if (Settings.SaveColor() && Look.Background != clNone)
        declarations.push_back("background-color: #" + HtmlHexColor(Look.Background));
    if (Settings.SaveColor() && Look.FontColor != clNone) declarations.push_back("color: #" + HtmlHexColor(Look.FontColor));
    declarations.push_back("font-size:" + IntToStr(Look.FontSize) + "pt");
    if (Look.Italic) declarations.push_back("font-style: italic");
    if (Look.Bold) declarations.push_back("font-weight: bold");
    declarations.push_back("font-family: " + CssFontFamily(Look.FontName));
    if (Look.Align == TTextAlign::Right) declarations.push_back("text-align: right");
    if (Look.Align == TTextAlign::Center) declarations.push_back("text-align: center");
    declarations.push_back(Look.Vertical == THtmlCellLook::Top      ? "vertical-align: top"
                           : Look.Vertical == THtmlCellLook::Middle ? "vertical-align: middle"
                                                                    : "vertical-align: bottom");
    std::string css;
    for (const std::string& d : declarations)
        css += (css.empty() ? "" : ";") + d;
    return css;
}

// The width attribute of the table cell of display column ACol: the header's columns count
// from the grid's first, the body's from the first written.
std::string WidthAttribute(THtmlTableOwner& Owner, THTMLSettings& Settings, int ACol, bool Header, bool Widths)
{
    if (!Widths) return {};
    const std::size_t index = static_cast<std::size_t>(Header ? ACol : ACol - FirstSavedCol(Owner));
    TIntList& widths = *Settings.ColWidths();
    if (index >= static_cast<std::size_t>(widths.Count())) return {};
    return (Header ? " WIDTH=" : " width=") + IntToStr(widths.GetInteger(static_cast<int>(index)));
}

// What a table cell says of its cell besides the content: its style (a class of Classes, which
// collects the distinct ones in order of first use), its span of Span more columns and rows,
// its wrapping and width.
std::string TableCellStart(std::vector<std::string>& Classes, const std::string& Style, TPoint Span, bool WordWrap,
                           const std::string& Width)
{
    auto found = std::find(Classes.begin(), Classes.end(), Style);
    if (found == Classes.end()) found = Classes.insert(Classes.end(), Style);
    std::string start = "<TD class=" + Quoted("c" + IntToStr(found - Classes.begin()));
    if (Span.X > 0) start += " COLSPAN=" + Quoted(IntToStr(Span.X + 1));
    if (Span.Y > 0) start += " ROWSPAN=" + Quoted(IntToStr(Span.Y + 1));
    if (!WordWrap) start += " nowrap";
    return start + Width + ">";
}

// One cell, of saved text Text, as a table cell: the cell of display column
// ACol, kept in real column RCol, spanning Span more columns and rows of the
// table. Classes collects the distinct style declarations.
std::string HtmlCellLine(THtmlTableOwner& Owner, THTMLSettings& Settings, const TFileSettings& FileSettings, int ACol,
                         int RCol, int ARow, TPoint Span, const std::string& Text, bool Header, bool Widths,
                         std::vector<std::string>& Classes, THtmlImageWriter& Images)
{
    const bool empty = Trim(Text).empty();
    std::string content;
    const std::size_t schemeEnd = SafeLinkSchemeEnd(Text);
    if (FileSettings.URLShow && schemeEnd > 0 && Text.find("</") == std::string::npos) {
        std::string shown = Text;
        if (!FileSettings.URLFull) shown = Text.substr(schemeEnd, 255);
        content = "<a href=" + Quoted(EscapeMarkup(Text)) + ">" + LineBreaksToHTML(EscapeMarkup(shown)) + "</a>";
    } else if (const bool special = Settings.ConvertSpecialChars() && !Header;
               special || ClassifyCellText(Text, Owner.ShowsMarkup()) != ctkHTML) {
        // Escaping shows the text as it is, markup and all: so is every text the grid draws as it
        // is ("&lt;x&gt;" stays those characters, "<p>" a text).
        content = special ? EscapeHTMLChars(Text) : EscapeMarkup(Text);
        if (Settings.NonBreakingText() && !Header) content = SpacesToNbsp(content);
        content = LineBreaksToHTML(content);
    } else {
        content = CellMarkupAsHTML(Text, Settings.NonBreakingText() && !Header);
    }
    if (empty) content = "&nbsp;";
    if (Settings.ExportImages())
        if (const TCellGraphic* graphic = Owner.CellGraphic(RCol, ARow))
            content = HTMLGraphicContent(*graphic, content, Text, Owner.CellImageList(RCol, ARow), Images);

    const THtmlCellLook look = Owner.HtmlCellLook(ACol, ARow, Header);
    return TableCellStart(Classes, CellStyle(look, Settings), Span, look.WordWrap,
                          WidthAttribute(Owner, Settings, ACol, Header, Widths)) +
           content + "</td>";
}

// The table cells of the body's cells that hold nothing: such a cell shows "&nbsp;" in its
// look, which its column has in every row of a kind (the grid's PlainCellLookKind). Cells
// alike are one look here, so that a run of them is found at once.
class TEmptyHtmlCells {
public:
    TEmptyHtmlCells(THtmlTableOwner& Owner, THTMLSettings& Settings, bool Widths)
        : FOwner(Owner), FSettings(Settings), FWidths(Widths), FLooks(Owner.Lines.ColCount())
    {
    }
    // The last column from Col to Last whose empty cells in rows of Row's kind Kind look as Col's.
    int AlikeThrough(int Kind, int Row, int Col, int Last)
    {
        return FLooks.AlikeThrough(Kind, Col, Last, [&](int Column) { return Look(Column, Row); });
    }
    // The table cell of the empty cells from column Col, of rows of Row's kind Kind, spanning
    // Span more columns.
    std::string Line(int Kind, int Row, int Col, int Span, std::vector<std::string>& Classes)
    {
        const TLook& look = FDistinct[static_cast<std::size_t>(FLooks.At(Kind, Col, [&] { return Look(Col, Row); }))];
        return TableCellStart(Classes, look.Style, {Span, 0}, look.WordWrap, look.Width) + "&nbsp;</td>\r\n";
    }

private:
    struct TLook {
        std::string Style;
        bool WordWrap;
        std::string Width;
    };
    // The look of column Col's empty cells in rows of Row's kind, as its place among the distinct ones.
    int Look(int Col, int Row)
    {
        const THtmlCellLook look = FOwner.HtmlCellLook(Col, Row, false);
        TLook made{CellStyle(look, FSettings), look.WordWrap, WidthAttribute(FOwner, FSettings, Col, false, FWidths)};
        const auto [at, added] =
            FIndex.try_emplace(made.Style + '\0' + (made.WordWrap ? "w" : "") + '\0' + made.Width,
                               static_cast<int>(FDistinct.size()));
        if (added) FDistinct.push_back(std::move(made));
        return at->second;
    }

    THtmlTableOwner& FOwner;
    THTMLSettings& FSettings;
    bool FWidths;
    TEmptyCellLooks<int> FLooks;
    std::vector<TLook> FDistinct;
    std::unordered_map<std::string, int> FIndex;
};

// The columns and rows of the table: the body's rows follow the header row when one is written.
struct TTablePlace {
    int FirstCol;
    bool Header;
    int FirstRow;
};

TTablePlace TablePlace(THtmlTableOwner& Owner)
{
    const bool header = Owner.Lines.FixedRows() > 0 && Owner.Shape.SavesFixedRows();
    return {FirstSavedCol(Owner), header, header ? 1 : FirstSavedRow(Owner)};
}

} // namespace

std::int64_t HtmlTableCells(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings)
{
    const TTablePlace place = TablePlace(Owner);
    TEmptyHtmlCells empty(Owner, Settings, !place.Header);
    const std::int64_t header = place.Header ? std::max(0, Owner.Lines.ColCount() - place.FirstCol) : 0;
    return header + TableCellsWritten(Model, Owner, place.FirstCol, place.FirstRow,
                                      [&](int Kind, int Row, int Col, int Last) {
                                          return empty.AlikeThrough(Kind, Row, Col, Last);
                                      });
}

void PutHtmlTable(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings,
                  const TFileSettings& FileSettings, THtmlImageWriter& Images, const TPutText& Put,
                  std::string_view Encoding)
{
    // Named, not a structured binding: the lambdas below capture them, which
    // the fuzz build's clang does not allow of a binding.
    const TTablePlace place = TablePlace(Owner);
    const int firstCol = place.FirstCol;
    const bool header = place.Header;
    const int firstRow = place.FirstRow;
    const int lastCol = Owner.Lines.ColCount() - 1;
    std::vector<std::string> classes;
    // The rows come after the style block of the classes they use.
    THeldText rows;
    std::string row;
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{firstCol, lastCol, 0, Owner.Lines.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, {firstCol, area.LastCol, header ? 0 : firstRow, area.LastRow, false});
    std::string text;
    // The table cells of the cells that hold nothing, each look made once and
    // then copied wherever a cell of its column and kind of row is empty.
    TEmptyHtmlCells empty(Owner, Settings, !header);
    const auto writeCell = [&](int col, int rowIndex, bool holds, bool isHeader) {
        // A merged area is one table cell, from the first of its cells the table takes over
        // the shown columns it spans: the cells it covers have none of their own.
        if (!merged.Writes(col, rowIndex)) return;
        const TRect cellArea = merged.Area(col, rowIndex);
        const TPoint span{cellArea.Right - col, cellArea.Bottom - rowIndex};
        const int realCol = Model.Columns().DisplToReal(col);
        text.clear();
        if (holds) Owner.GetSaveCellText(realCol, rowIndex, text);
        row += HtmlCellLine(Owner, Settings, FileSettings, col, realCol, rowIndex, span, text, isHeader,
                            isHeader || !header, classes, Images);
        row += "\r\n";
    };
    auto writeRow = [&](int rowIndex, bool isHeader) {
        row = "<TR>\r\n";
        const std::vector<int>& filledColumns = saved.Columns(rowIndex);
        const std::optional<int> kind = isHeader ? std::nullopt : Owner.PlainCellLookKind(rowIndex);
        if (kind) {
            // Empty cells alike in a row go out together: a long run as one table cell spanning them.
            WalkRowCells(
                filledColumns, firstCol, lastCol,
                [&](int Col, int Last) { return empty.AlikeThrough(*kind, rowIndex, Col, Last); },
                [&](int Col) { writeCell(Col, rowIndex, true, false); },
                [&](int Col, int Last) {
                    const int count = Last - Col + 1;
                    if (RunTableCells(count) == 1)
                        row += empty.Line(*kind, rowIndex, Col, count - 1, classes);
                    else
                        for (int c = Col; c <= Last; ++c) row += empty.Line(*kind, rowIndex, c, 0, classes);
                });
        } else {
            TFilledCursor filled(filledColumns);
            for (int col = firstCol; col <= lastCol; ++col) writeCell(col, rowIndex, filled.Holds(col), isHeader);
        }
        row += "</TR>\r\n";
        rows.Append(row);
    };
    if (header) writeRow(0, true);
    Owner.ExportNotification(esExportStart, firstRow);
    int progress = -1;
    for (int r = firstRow; r < Owner.Lines.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        writeRow(r, false);
        ReportProgress(Owner, progress, double(r - firstRow) / std::max(1, Owner.Lines.RowCount() - 1 - firstRow));
    }
    Owner.ExportNotification(esExportDone, -1);

    std::string out;
    if (Settings.XHTML()) {
        out += "<?xml version=\"1.0\" encoding=\"" + std::string(Encoding) +
               "\"?>\r\n"
               "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
    }
    out += Settings.PrefixTag();
    out += "<style>\r\n";
    for (std::size_t i = 0; i < classes.size(); ++i)
        out += ".c" + std::to_string(i) + " {" + classes[i] + "}\r\n";
    out += "</style>\r\n";
    out += "<TABLE BORDER=" + Quoted(IntToStr(Settings.BorderSize())) + " CELLSPACING=" + Quoted(IntToStr(Settings.CellSpacing())) +
           " CELLPADDING=" + Quoted(IntToStr(Settings.CellPadding())) + " ";
    if (!Settings.Summary().empty()) out += "SUMMARY=" + Quoted(EscapeMarkup(Settings.Summary())) + " ";
    if (!Settings.TableStyle().empty()) out += " " + Settings.TableStyle() + " ";
    out += " WIDTH=" + Quoted(IntToStr(Settings.Width()) + "%") + ">\r\n";
    Put(out);
    rows.PutTo(Put);
    out = "</TABLE>\r\n";
    if (!Settings.SuffixTag().empty()) out += Settings.SuffixTag() + "\r\n";
    if (Settings.XHTML()) out += "</HTML>\r\n";
    Put(out);
}

std::string WriteHtmlTable(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings,
                           const TFileSettings& FileSettings, THtmlImageWriter& Images)
{
    std::string out;
    PutHtmlTable(Model, Owner, Settings, FileSettings, Images, [&out](std::string_view Piece) { out += Piece; });
    return out;
}

std::string AsciiWithReferences(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t offset = 0; offset < Text.size();) {
        // Runs of ASCII go over as they are.
        const auto beyond = std::find_if(Text.begin() + static_cast<std::ptrdiff_t>(offset), Text.end(),
                                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        const std::size_t run = static_cast<std::size_t>(beyond - Text.begin());
        out.append(Text.substr(offset, run - offset));
        offset = run;
        if (offset == Text.size()) break;
        const char32_t ch = rtl::Utf8Decode(Text, offset);
        if (ch < 0x80)
            out += static_cast<char>(ch);
        else
            out += "&#" + std::to_string(static_cast<std::uint32_t>(ch)) + ";";
    }
    return out;
}


} // namespace grid::files
