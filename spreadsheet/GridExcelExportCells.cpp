// The export of one cell: its text or number, its format, its formula and its graphic.
#include "spreadsheet/QuillGridExcelIO.h"

#include "grid/QuillGrid.h"
#include "grid/base/CellProperties.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/paint/RichText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ExactDigits.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "render/HTMLUtils.h"
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/GridExcelExportShared.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedNumber.h"
#include "spreadsheet/WorkbookCellValues.h"
#include "spreadsheet/WorkbookSheetRoom.h"
#include "xlsAdapter/qorUExcelAdapter.h"
#include "xlsAdapter/qorUVyxMessages.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using spreadsheet::excel_export::CellInError;
using spreadsheet::excel_export::HasSpan;
using spreadsheet::excel_export::SheetVAlignment;

// Every occurrence of From, compared without case, becomes To.
std::string ReplaceNoCase(const std::string& Text, const std::string& From, const std::string& To)
{
    const std::string upperText = UpperCase(Text), upperFrom = UpperCase(From);
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = upperText.find(upperFrom, pos)) != std::string::npos; pos = hit + From.size())
        out.append(Text, pos, hit - pos).append(To);
    return out.append(Text, pos, std::string::npos);
}

bool HasPictureOrComment(const TCellGraphic* Graphic)
{
    return TCellGraphic::TypeIn(Graphic, {ctBitmap, ctPicture, ctImageList, ctInterface, ctComment});
}

} // namespace

bool TQuillGridExcelIO::IsRTFText(const std::string& Text) const
{
    return !FOptions->ExportRawRTF() && Text.starts_with("{\\rtf");
}

std::string TQuillGridExcelIO::RTFToPlainText(const std::string& Text)
{
    if (Text.empty()) return {};
    std::string plain;
    try {
        for (const grid::TRichRun& run : grid::ReadRichText(Text)) plain += run.Text;
    } catch (const EReadError&) {
        return Text;
    }
    return plain;
}

std::string TQuillGridExcelIO::CellTextForExport(const std::string& Text)
{
    // Most texts are neither RTF nor broken by a CR: they go out as they are.
    if (Text.find('\r') == std::string::npos && !IsRTFText(Text)) return Text;
    const std::string source = IsRTFText(Text) ? RTFToPlainText(Text) : Text;
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r') {
            out += '\n';
            if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
        } else {
            out += source[i];
        }
    }
    return out;
}

bool TQuillGridExcelIO::ExportCell(TExcelFile& File, TQuillStringGrid& g, TFormatCache& Formats, int s, int q,
                                   int ARow, TRowBorderArray& Borders, std::vector<bool>& UsedColors,
                                   TBlankFormats* Blank, spreadsheet::TColumnWritings& Writings)
{
    const int ACol = FOptions->ExportHiddenColumns() ? s : g.RealColIndex(s);
    const int xr = q + FXlsStartRow - FGridStartRow;
    const int xc = s + FXlsStartCol - FGridStartCol;
    const auto* props = dynamic_cast<TCellProperties*>(g.GetGridObject(ACol, ARow));
    if (props && !props->IsBaseCell()) return false;
    if (HasSpan(props))
        File.MergeCells(xr, xc, xr + std::max(props->CellSpanY(), 0), xc + std::max(props->CellSpanX(), 0));

    // The cell's format in the file before the cell is written.
    const int fileFormat = Formats.EffectiveIndex(File, xr, xc);
    TVyxFormat fmt = Formats.Get(File, fileFormat);

    TFont font;
    TBrush brush;
    brush.SetColor(g.Color());
    TGridDrawState state;
    if (ARow < g.FixedRows() || ACol < g.FixedCols()) state.Include(gdFixed);
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    // A cell with no vertical alignment of its own stands as the grid draws it, by the grid's.
    TVAlignment va = g.VAlignment();
    bool ww = false;
    TCellGradientDirection gd{};
    g.GetVisualProperties(ACol, ARow, state, false, false, false, brush, colorTo, mirror, mirrorTo, font, ha, va, ww,
                          gd);

    ExportFont(File, font, fmt, UsedColors);
    ExportCellBorders(ACol, ARow, Borders, props ? props->CellSpanY() : 0, props ? props->CellSpanX() : 0, fmt, File,
                      UsedColors);
    ExportFill(File, brush.Color(), fmt, UsedColors);
    // The cell's graphic holds its rotation, picture and comment: most cells have none, and are asked once.
    const TCellGraphic* graphic = g.GetCellGraphic(ACol, ARow);
    int angle = 0;
    if (graphic && grid::TCellGraphicObjects::IsRotated(graphic, angle)) {
        angle = angle < 0 ? 360 - (-angle % 360) : angle % 360;
        if (angle == 360) angle = 0;
        if (angle <= 90)
            fmt.Rotation = static_cast<std::uint8_t>(angle);
        else if (angle >= 270)
            fmt.Rotation = static_cast<std::uint8_t>(450 - angle);
    }

    std::string saveText;
    g.GetSaveCellText(ACol, ARow, saveText);
    std::string formula = CellTextForExport(saveText);
    std::string text = FUseUnicode ? CellTextForExport(rtl::Utf16ToUtf8(g.WideCells(ACol, ARow))) : formula;
    if (OnGetCellFormula) OnGetCellFormula(&g, ACol, ARow, text, formula);
    if (FOptions->ExportReadonlyCellsAsLocked()) fmt.Locked = g.ReadOnly(ACol, ARow);
    if (!FOptions->ExportHTMLTags()) text = ReplaceNoCase(text, "<br>", "\r\n");
    if (text.find('\n') != std::string::npos || (g.WordWrap() && FOptions->ExportWordWrapped())) fmt.WrapText = true;
    if (text.find("</") != std::string::npos && !FOptions->ExportHTMLTags()) {
        text = StripHTMLMarkup(text);
        text = ReplaceNoCase(text, "&nbsp;", " ");
        text = ReplaceNoCase(text, "&amp;", "&");
        text = ReplaceNoCase(text, "&quot;", "\"");
    }
    switch (ha) {
    case taLeftJustify: fmt.HAlignment = fha_left; break;
    case taRightJustify: fmt.HAlignment = fha_right; break;
    case taCenter: fmt.HAlignment = fha_center; break;
    default: fmt.HAlignment = fha_general;
    }
    // A cell with no look of its own, and a formula (whose look the grid never reads for its
    // alignment), is aligned by the grid's default, which says nothing of the cell: it is written
    // with the general alignment, so that a spreadsheet aligns a number right and a text left, as
    // it aligns what is typed into it. So is one showing a column's or the sheet's look aligned
    // as the default is: the grid aligns it by its value, as a spreadsheet's general alignment does.
    const bool ownAlignment = props && !formula.starts_with('=');
    const TCellProperties* inherited = props ? nullptr : g.InheritedLook(ACol, ARow);
    // A formula in error is shown in the middle as a spreadsheet's general alignment shows an error
    // value: so it is written, and a formula saved as its text (one the workbook cannot hold)
    // reads back standing where a text stands.
    auto* shownSheet = dynamic_cast<TQuillSpreadGrid*>(&g);
    const bool errorInMiddle = shownSheet && formula.starts_with('=') && ha == taCenter &&
                               shownSheet->GetCellState(ACol, ARow) == CellInError;
    if (!ownAlignment && (errorInMiddle || ha == g.DefaultAlignment() ||
                          (inherited && inherited->Alignment() == g.DefaultAlignment())))
        fmt.HAlignment = fha_general;
    fmt.VAlignment = SheetVAlignment(va);

    if (OnCellFormat) OnCellFormat(&g, ACol, ARow, xc, xr, text, fmt);
    bool asString = !FOptions->ExportCellFormats();
    if (OnExportColumnFormat) OnExportColumnFormat(&g, ACol, ARow, xc, xr, text, asString);
    const bool isFormula = !formula.empty() && formula[0] == '=' && FOptions->ExportFormulas();
    // A spreadsheet's text forced by a leading apostrophe ('123) is saved as the text alone.
    auto* spread = dynamic_cast<TQuillSpreadGrid*>(&g);
    // Made only for a cell written as text: most cells hold numbers.
    const auto textValue = [&] { return Variant(std::string(spread ? spreadsheet::WithoutTextMark(text) : text)); };

    // An empty cell that looks as every cell of the grid, of its column or of the sheet does is
    // left to the sheet's or the column's default.
    if (Blank && text.empty() && formula.empty() && !HasSpan(props) && !HasPictureOrComment(graphic) &&
        !(ACol == FFarthestRead.X && ARow == FFarthestRead.Y) &&
        LeftToBlankFormat(File, g, *Blank, ACol, ARow, xr, xc, props, fmt)) {
        ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
        return true;
    }
    // A longer text would be cut or refused by another program: the save is refused, naming it.
    constexpr auto mostChars = static_cast<size_t>(spreadsheet::WorkbookCellTextChars);
    if (!isFormula && text.size() > mostChars)
        if (const size_t chars = rtl::Utf8ToUtf16(text).size(); chars > mostChars)
            throw Exception(Format("%s!%s%d: a text of %s characters is longer than the %s a workbook cell holds",
                                   {spreadsheet::SheetNameInFormulas(FExportSheetName), ColNumberToLetters(xc), xr,
                                    FormatFloat("#,##0", static_cast<double>(chars)),
                                    FormatFloat("#,##0", spreadsheet::WorkbookCellTextChars)}));
    if (asString) {
        if (isFormula)
            WriteFormula(File, g, ACol, ARow, xr, xc, formula, text);
        else
            File.SetCellValue(xr, xc, textValue());
        if (FOptions->ExportCellProperties()) {
            File.SetCellFormat(xr, xc, File.AddFormat(fmt));
            FormatMergedBlock(File, props, fmt, xr, xc);
        }
    } else {
        std::string dateFormat = FDateFormat, timeFormat = FTimeFormat;
        if (OnDateTimeFormat) OnDateTimeFormat(&g, ACol, ARow, xc, xr, text, dateFormat, timeFormat);
        if (isFormula) {
            WriteFormula(File, g, ACol, ARow, xr, xc, formula, text);
            // A result is saved with the format it shows in: the one its workbook gave the cell,
            // else the look of what it reads (a sum of euro amounts in euros).
            std::optional<std::string> shownFormat = spread ? spread->KeptNumberFormat(ACol, ARow) : std::nullopt;
            if (!shownFormat)
                if (const std::optional<spreadsheet::TTypedNumber> look =
                        spread ? spread->ResultLook(ACol, ARow) : std::nullopt)
                    shownFormat = spreadsheet::NumberFormatOfLook(*look);
            if (shownFormat) {
                // Writing the formula may have given the cell a format of its own: it is asked again.
                if (!FOptions->ExportCellProperties()) fmt = Formats.Get(File, Formats.EffectiveIndex(File, xr, xc));
                fmt.Format = *shownFormat;
            }
            if (FOptions->ExportCellProperties() || shownFormat) File.SetCellFormat(xr, xc, File.AddFormat(fmt));
        } else {
            if (!FOptions->ExportCellProperties()) fmt = Formats.Get(File, fileFormat);
            // A text that reads as a number is saved as that number, shown as the text showed it. A
            // spreadsheet's text is read as its formulas read it, whatever its neighbours hold, so that
            // the file computes as the sheet does: 1,200 is 1200 beside 1.234,5, which is a text.
            // A plain grid's text is read as its column writes dates and decimals (as the grid's
            // sort reads it): 02/03/2024 among day-first dates is 2 March; one whose texts a
            // workbook gave it in the locale's way (TextsWritten) reads them as the locale does. One past a double's range
            // (an overflow to formulas) stays text: no file holds an infinity. A string grid's times
            // are read by the file's typed-text reading below, as they always were, unless their
            // date is written the column's way, which that reading does not know.
            if (const auto kept = spreadsheet::KeptWorkbookValue(g, ACol, ARow)) {
                // A logical, an error value or a number shown otherwise, read from a workbook and
                // not typed over, is one again, in the format it was read with.
                if (std::optional<std::string> format = spreadsheet::KeptWorkbookFormat(g, ACol, ARow))
                    fmt.Format = *std::move(format);
                File.SetCellValueX(xr, xc, TXlsCellValue{*kept, File.AddFormat(fmt), false});
            } else if (IsIntegerBeyondDouble(text)) {
                // Digits a workbook's number would round (a database's 64-bit key:
                // 9007199254740993) are kept whole, as a text.
                File.SetCellValueX(xr, xc, TXlsCellValue{textValue(), File.AddFormat(fmt), false});
            } else if (const std::optional<spreadsheet::TNumberInFormat> typed =
                           spreadsheet::TypedInKeptFormat(g, ACol, ARow, text);
                       typed && std::isfinite(typed->Value)) {
                // A text typed over a workbook's cell that its format shows (50:30 in an [h]:mm
                // cell, 3/4/2025 in a dd/mm/yyyy one) is that number, and keeps the cell's format.
                fmt.Format = typed->Format;
                File.SetCellValueX(xr, xc, TXlsCellValue{Variant(typed->Value), File.AddFormat(fmt), false});
            } else if (const spreadsheet::TColumnTypedNumber read =
                           spreadsheet::ReadAsSaved(Writings, ACol, text,
                                                    !spread                    ? spreadsheet::TSavedReading::PlainGrid
                                                    : FSheetTextsReadByColumn || spread->TextsReadByColumn()
                                                        ? spreadsheet::TSavedReading::SheetByColumn
                                                                              : spreadsheet::TSavedReading::AsFormulasRead);
                       read.Number) {
                const spreadsheet::TTypedNumber& number = *read.Number;
                if (std::optional<std::string> kept = spread ? spread->KeptNumberFormat(ACol, ARow) : std::nullopt)
                    fmt.Format = *std::move(kept);
                else if (std::string look = spreadsheet::NumberFormatOfLook(number); !look.empty())
                    fmt.Format = std::move(look);
                File.SetCellValueX(xr, xc, TXlsCellValue{Variant(number.Value), File.AddFormat(fmt), false});
            } else if ((spread || read.ColumnWay) && !text.empty()) {
                // Any other text is a text to the spreadsheet's formulas ("3/4", "TRUE"), and
                // stays one in the file, so that a reopened workbook computes as this one; so does
                // one written the column's way that the column's reading refused (31/02/2024), which
                // the file's reading in the locale's way would make another date.
                File.SetCellValueX(xr, xc, TXlsCellValue{textValue(), File.AddFormat(fmt), false});
            } else {
                File.SetCellString(xr, xc, text, fmt, dateFormat, timeFormat);
            }
        }
        FormatMergedBlock(File, props, fmt, xr, xc);
    }
    // Writing a formula may have given the cell a graphic to mark its error: the cell is asked again.
    if (g.GetCellGraphic(ACol, ARow)) {
        if (FOptions->ExportImages()) ExportCellGraphic(File, g, ACol, ARow, xr, xc);
        ExportComment(File, g, ACol, ARow, xr, xc);
    }
    ReportProgress(q - FGridStartRow, g.RowCount() - FGridStartRow - 1);
    return false;
}
