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
    std::vector<std::string> declarations;
    if (Settings.SaveColor() && look.Background != clNone)
        declarations.push_back("background-color: #" + HtmlHexColor(look.Background));
    if (Settings.SaveColor() && look.FontColor != clNone) declarations.push_back("color: #" + HtmlHexColor(look.FontColor));
    declarations.push_back("font-size:" + IntToStr(look.FontSize) + "pt");
    if (look.Italic) declarations.push_back("font-style: italic");
    if (look.Bold) declarations.push_back("font-weight: bold");
    declarations.push_back("font-family: " + CssFontFamily(look.FontName));
    if (look.Align == TTextAlign::Right) declarations.push_back("text-align: right");
    if (look.Align == TTextAlign::Center) declarations.push_back("text-align: center");
    declarations.push_back(look.Vertical == THtmlCellLook::Top      ? "vertical-align: top"
                           : look.Vertical == THtmlCellLook::Middle ? "vertical-align: middle"
                                                                    : "vertical-align: bottom");
    std::string css;
    for (const std::string& d : declarations)
        css += (css.empty() ? "" : ";") + d;
    auto found = std::find(Classes.begin(), Classes.end(), css);
    if (found == Classes.end()) found = Classes.insert(Classes.end(), css);

    std::string line = "<TD class=" + Quoted("c" + IntToStr(found - Classes.begin()));
    if (Span.X > 0) line += " COLSPAN=" + Quoted(IntToStr(Span.X + 1));
    if (Span.Y > 0) line += " ROWSPAN=" + Quoted(IntToStr(Span.Y + 1));
    if (!look.WordWrap) line += " nowrap";
    if (Widths) {
        const int firstCol = FirstSavedCol(Owner);
        const std::size_t index = static_cast<std::size_t>(Header ? ACol : ACol - firstCol);
        TIntList& widths = *Settings.ColWidths();
        if (index < static_cast<std::size_t>(widths.Count()))
            line += (Header ? " WIDTH=" : " width=") + IntToStr(widths.GetInteger(static_cast<int>(index)));
    }
    return line + ">" + content + "</td>";
}

// A run of empty cells of one row and one table cell line (an index into the lines made).
struct TEmptyRun {
    int FirstCol = 0;
    int Line = 0;
    int Count = 0;
};

} // namespace

void PutHtmlTable(const TGridModel& Model, THtmlTableOwner& Owner, THTMLSettings& Settings,
                  const TFileSettings& FileSettings, THtmlImageWriter& Images, const TPutText& Put,
                  std::string_view Encoding)
{
    const int firstCol = FirstSavedCol(Owner);
    const bool header = Owner.FixedRows() > 0 && Owner.SavesFixedRows();
    const int firstRow = header ? 1 : FirstSavedRow(Owner);
    std::vector<std::string> classes;
    // The rows come after the style block of the classes they use.
    THeldText rows;
    std::string row;
    // Every cell is a table cell, but only the filled ones are asked for a text.
    const TSaveArea area{firstCol, Owner.ColCount() - 1, 0, Owner.RowCount() - 1, false};
    TSavedCells saved(Model, area, !Owner.SaveTextFollowsStore());
    const TMergedTexts merged(Owner, Model, {firstCol, area.LastCol, header ? 0 : firstRow, area.LastRow, false});
    std::string text;
    // The table cells of the cells that hold nothing, each written once and
    // then copied wherever a cell of its column and kind of row is empty.
    TEmptyCellLooks<int> emptyLooks(Owner.ColCount());
    std::vector<std::string> emptyLines;
    std::unordered_map<std::string, int> emptyLineIndex;
    // Empty cells alike in a row go out together: a long run as one table cell spanning them.
    TEmptyRun run;
    auto endRun = [&](int row0) {
        if (run.Count == 0) return;
        if (run.Count < kLeastSpannedEmptyCells) {
            for (int i = 0; i < run.Count; ++i) {
                row += emptyLines[static_cast<std::size_t>(run.Line)];
                row += "\r\n";
            }
        } else {
            row += HtmlCellLine(Owner, Settings, FileSettings, run.FirstCol, Model.Columns().DisplToReal(run.FirstCol),
                                row0, {run.Count - 1, 0}, {}, false, !header, classes, Images);
            row += "\r\n";
        }
        run = {};
    };
    auto writeRow = [&](int rowIndex, bool isHeader) {
        row = "<TR>\r\n";
        TFilledCursor filled(saved.Columns(rowIndex));
        const std::optional<int> kind = isHeader ? std::nullopt : Owner.PlainCellLookKind(rowIndex);
        for (int col = firstCol; col < Owner.ColCount(); ++col) {
            // A merged area is one table cell, from the first of its cells the table takes over
            // the shown columns it spans: the cells it covers have none of their own.
            if (!merged.Writes(col, rowIndex)) continue;
            const TRect cellArea = merged.Area(col, rowIndex);
            const TPoint span{cellArea.Right - col, cellArea.Bottom - rowIndex};
            const bool holds = filled.Holds(col);
            const int realCol = Model.Columns().DisplToReal(col);
            // An empty merged area's table cell spans its cells: it is no column's empty cell.
            if (!holds && kind && span == TPoint{}) {
                const int line = emptyLooks.At(*kind, col, [&] {
                    const std::string made = HtmlCellLine(Owner, Settings, FileSettings, col, realCol, rowIndex, span,
                                                          {}, false, !header, classes, Images);
                    const auto [at, added] = emptyLineIndex.try_emplace(made, static_cast<int>(emptyLines.size()));
                    if (added) emptyLines.push_back(made);
                    return at->second;
                });
                if (run.Count > 0 && (run.Line != line || run.FirstCol + run.Count != col)) endRun(rowIndex);
                if (run.Count == 0) run = {col, line, 0};
                ++run.Count;
                continue;
            }
            endRun(rowIndex);
            text.clear();
            if (holds) Owner.GetSaveCellText(realCol, rowIndex, text);
            row += HtmlCellLine(Owner, Settings, FileSettings, col, realCol, rowIndex, span, text, isHeader,
                                isHeader || !header, classes, Images);
            row += "\r\n";
        }
        endRun(rowIndex);
        row += "</TR>\r\n";
        rows.Append(row);
    };
    if (header) writeRow(0, true);
    Owner.ExportNotification(esExportStart, firstRow);
    int progress = -1;
    for (int r = firstRow; r < Owner.RowCount(); ++r) {
        Owner.ExportNotification(esExportNextRow, r);
        writeRow(r, false);
        Owner.ReportFileProgress(progress, double(r - firstRow) / std::max(1, Owner.RowCount() - 1 - firstRow));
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
