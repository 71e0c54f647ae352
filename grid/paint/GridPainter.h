// The string grid's painter: draws what the grid shows from the look's
// colours and from the marks the pointer and the focus leave for one paint,
// and the cells of printed pages, each cell's graphic by its kind. It reads
// and never writes: the grid, its controllers and its model keep their
// state, and hand the painter what a paint needs.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/util/CellMirror.h"
#include "grid/util/GridEnums.h"
#include "grid/paint/GraphicMeasure.h"
#include "grid/paint/GridLooks.h"
#include "grid/paint/PaintOwner.h"
#include "grid/paint/PaintSettings.h"
#include "grid/model/ModelEnums.h"
#include "platform/ui/Buttons.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/grids/GridTypes.h"

class TBitmap;
class TBrush;
class TFont;
class TCanvas;
class TGrouping;
class TCellGraphic;
class TCellProperties;
class TPen;
class TStrings;
struct THTMLRenderParams;
struct THTMLRenderResult;

namespace grid {

class TCellLayout;
class TPageCanvas;
struct TPrintPaintState;
struct TPrintTextLook;
struct TPrintedLook;
struct TPrintedText;
struct TPlainTextLayout;

// The side of the square the pan mark takes, centred where panning began.
inline constexpr int PanMarkSize = 32;

// What interaction leaves on one paint, taken once as the paint begins:
// the cells drawn hot, pressed or hovered, the line of a border being
// dragged, the zoom, the pan mark and the fill handle.
struct TPaintMarks {
    // The fixed cell drawn pressed as a button.
    TGridCoord PushedFixedCell{-1, -1};
    // The hovered (or pressed) fixed cell of the hover looks, and whether
    // the press holds its drop-down button.
    TPoint HotFixedCell{-1, -1};
    bool HotFixedCellPressed = false;
    bool HotFixedDropDownDown = false;
    // The cell (display column) whose button is drawn hot.
    TGridCoord HoverButton{-1, -1};
    // The cell whose link HoverLink (one-based) is drawn underlined.
    TGridCoord LinkCell{-1, -1};
    int HoverLink = 0;
    // The cell (real column) whose form button is held down, and where.
    TPoint HeldCellButton{-1, -1};
    TPoint HeldCellButtonAt{};
    // Font steps every cell's text grows (shrinks) by.
    int Zoom = 0;
    // The border of a column (SizeLineColumn) or a row being dragged, drawn
    // as a line at SizeLinePos; -1 when none.
    int SizeLinePos = -1;
    bool SizeLineColumn = true;
    // Wheel panning: where it began, and the directions it may take.
    bool Panning = false;
    bool PanVertical = false;
    bool PanHorizontal = false;
    TPoint PanOrigin{};
    // The selection's frame and its fill handle, each when not empty.
    TRect FillFrame{};
    TRect FillHandle{};
    TColor SelectionFrameColor = clBlack;
};

// How a box sits in its cell on one surface: the room it keeps from the cell's leading, trailing, top
// and bottom edges, in the surface's own units; whether a box wider or taller than its cell starts
// inside it (the screen) or is centred over it (a page); and whether y grows upwards (a page).
struct TBoxPlaceRule {
    int Lead = 1;
    int Trail = 1;
    int Top = 1;
    int Bottom = 1;
    bool KeepInside = true;
    bool Upward = false;
};
// The screen's rule, and a page's at Scale page units per screen pixel.
inline constexpr TBoxPlaceRule ScreenBoxRule{};
TBoxPlaceRule PaperBoxRule(double Scale);

// Where a check box or radio button Size large stands in the room R of its cell, as laid out left to
// right: at the side HA aligns it to, before its text when TextRoom (the text's width with its gap,
// 0 for none) is beside it, at the height VA gives it, as Rule places boxes on the surface. Drawing
// and pressing place a box here by its text's alignment, printing every cell's graphic by its own.
TRect ToggleBoxPlace(const TRect& R, TPoint Size, TCellVAlign VA, TAlignment HA, int TextRoom,
                     const TBoxPlaceRule& Rule);

// How far a column's sort mark reaches left and right of the point it is drawn at.
struct TSortMarkReach {
    int Left = 4;
    int Right = 4;
};

// Where a sorted column's heading shows its text and its sort mark.
struct TSortHeadingPlaces {
    // The room the text is drawn and clipped in.
    TRect Text;
    // The point the mark is drawn at.
    int MarkX = 0;
};

// A heading Cell whose text, TextWidth wide, would stand in Room: the mark follows left-aligned
// text, precedes right-aligned text and stands at the left of centred text (HA), and however
// narrow the column it stays inside the cell, the text's room ending where the mark begins, so
// that a text longer than the room is cut short beside the mark, never drawn under it.
TSortHeadingPlaces PlaceSortHeading(const TRect& Cell, const TRect& Room, int TextWidth, TAlignment HA,
                                    TSortMarkReach Mark);

// Drawing on Canvas is clipped to R for as long as the guard lives.
class TCanvasClip {
public:
    TCanvasClip(TCanvas& Canvas, const TRect& R);
    ~TCanvasClip();
    TCanvasClip(const TCanvasClip&) = delete;
    TCanvasClip& operator=(const TCanvasClip&) = delete;

private:
    TCanvas& FCanvas;
    int FSaved;
};

class TGridPainter {
public:
    // Owner answers what the grid says of its cells, Events hears what the
    // painter announces, and Layout is where the cells lie.
    TGridPainter(TPaintOwner& Owner, TPaintEvents& Events, const TCellLayout& Layout);
    ~TGridPainter();
    TGridPainter(const TGridPainter&) = delete;
    TGridPainter& operator=(const TGridPainter&) = delete;

    // The look settings the grid's properties read and write.
    TPaintSettings& Settings() noexcept { return FSettings; }
    const TPaintSettings& Settings() const noexcept { return FSettings; }

    // A cell's own font (name, size, style, colour) loaded into a scratch
    // font the painter keeps; the next call overwrites it.
    TFont& CellFont(const TCellProperties& Props);
    // The one check box column 0 shows on every row while rows are checked
    // there, set up flat with the flat control style. Cells share it; none
    // owns it. A row's box is checked when the row is selected; the
    // header's box is checked when all Rows normal rows are selected and
    // grayed while only some are.
    TCellGraphic& RowCheckGraphic(bool Flat, bool Grayed, bool Checked);
    TCellGraphic& HeaderRowCheckGraphic(bool Flat, int Selected, int Rows);

    // What measures a cell's graphic and text as the painter lays them out.
    TGraphicMeasure& Measure() noexcept { return FMeasure; }

    // The marks of the paint under way; a paint's cell steps read only these.
    const TPaintMarks& Marks() const noexcept { return FMarks; }
    // The grid's state as the step under way took it; read inside a step only.
    const TPaintState& State() const noexcept { return FState; }

    // A paint of the grid on Canvas: takes the marks and the grid's state once
    // as it begins, has PaintCells draw the cells (the grid base, which calls
    // back DrawCellContent for each), then draws what lies around them: the
    // edited cell's frame, the background, the looks' border, the design-time
    // panel, the fill handle, the pan mark and the border being dragged.
    void Paint(TCanvas& Canvas, const TPaintMarks& Marks, const std::function<void()>& PaintCells);

    // Everything inside one cell (display column) after the grid base has
    // filled its background: the fixed cells' look (hovered, pressed,
    // active, sorted), the row indicator, the editor buttons, the cell
    // graphic, the text, the edges of the older looks and the focus rectangle.
    void DrawCellContent(TCanvas& Canvas, int ACol, int ARow, const TRect& R, TGridDrawState AState);
    // The border outside the client area, on the whole window's device
    // context: one pixel in, ringed in the parent's colour, when the
    // settings fit the cells in the grid.
    void DrawNonClientFrame(HDC WindowDC);
    // The dotted line that follows the mouse while a column (at X) or a row
    // (at Y) is sized, drawn with XOR so that drawing it again takes it away.
    void DrawColSizeLine(TCanvas& Canvas, int X);
    void DrawRowSizeLine(TCanvas& Canvas, int Y);

    // The glow around the edited cell: a window of its own placed around the
    // cell's client rectangle, following the cell as it moves or resizes.
    void ShowFocusGlow(const TRect& Cell);
    void PlaceFocusGlow();
    void HideFocusGlow();
    bool FocusGlowShown() const noexcept { return FFocusGlowShown; }
    // The grid's Height when its bounds are set: with IntegralHeight cut to
    // whole rows of RowHeight, keeping room for the horizontal scroll bar
    // while not every column shows.
    int WholeRowsHeight(int Height, int RowHeight);
    const TRect& FocusGlowRect() const noexcept { return FFocusGlowRect; }

    // Upper half From..To, lower half MirrorFrom..MirrorTo when the mirror
    // is set, framed in Border when that is set.
    static void DrawCellGradient(TCanvas& Canvas, const TRect& R, const TCellGradient& G);
    // Whether a look paints its fixed cells as gradients.
    static bool LookHasGradientHeaders(TGridLook Look);

    // The hovered or pressed gradient of a fixed cell, or the active cell's.
    void DrawHotFixedCell(TCanvas& Canvas, TRect R, bool Pressed) const;
    void DrawActiveFixedCell(TCanvas& Canvas, const TRect& R) const;
    // Vista headers add a white line on their left side.
    static void DrawVistaHeaderEdge(TCanvas& Canvas, const TRect& R);
    // The edges the older looks give their fixed cells.
    static void DrawFixedCellEdges(TCanvas& Canvas, TGridLook Look, TColor FixedColor, TGridOptions Options,
                                   TRect R);
    // A fixed cell pressed as a button: sunken edges all round.
    static void DrawPushedFixedCell(TCanvas& Canvas, TRect R);
    // The dotted focus rectangle inside a cell's grid lines.
    static void DrawCellFocus(TCanvas& Canvas, TRect R, int GridLineWidth);

    // Over the whole grid after its cells: the selection's fill handle and
    // the pan mark, each when its marks say so.
    static void DrawFillHandle(TCanvas& Canvas, const TPaintMarks& Marks);
    static void DrawPanIndicator(TCanvas& Canvas, const TPaintMarks& Marks);
    // The one-pixel border of the modern looks on the client's outermost pixels.
    void DrawBorderFrame(TCanvas& Canvas);
    // The border of the modern looks at the edge of Window; with Fit one
    // pixel in and ringed in ParentColor (when not clNone).
    static void DrawWindowFrame(TCanvas& Canvas, TGridLook Look, TColor Border, bool Flat, bool Fit,
                                TColor ParentColor, const TRect& Window);
    // A hot fixed cell with a drop-down button: the part held down takes
    // the pressed gradient, the other the hover gradient; a separator and
    // an arrow mark the button. R loses the button's room.
    // A header of the list-view look: the theme's header item, normal, hot
    // or pressed, under a white top line; unthemed a face with a white frame.
    static void DrawListViewHeader(TCanvas& Canvas, HWND Window, TRect R, bool Hot, bool Pressed);
    void DrawFixedDropDownCell(TCanvas& Canvas, TRect& R, bool Pressed, bool ButtonPressed) const;

    // A picture whose top-left corner sits at Place, clipped to R.
    static void DrawPlacedPicture(TCanvas& Canvas, const TBitmap& Picture, TPoint Place, const TRect& R);
    // Copies of a picture side by side from Origin on, clipped to R.
    static void TilePicture(TCanvas& Canvas, const TBitmap& Picture, TPoint Origin, const TRect& R);
    // The background inside one cell: the picture placed at Place, tiles of
    // it from Origin on, or the cell's part of a gradient From..To running
    // across Extent pixels of the grid (left to right when Horizontal).
    static void DrawCellBackgroundBitmap(TCanvas& Canvas, const TBitmap& Picture, TPoint Place, const TRect& R)
    {
        DrawPlacedPicture(Canvas, Picture, Place, R);
    }
    static void TileCellBackground(TCanvas& Canvas, const TBitmap& Picture, TPoint Origin, const TRect& R)
    {
        TilePicture(Canvas, Picture, Origin, R);
    }
    static void DrawCellBackgroundGradient(TCanvas& Canvas, TColor From, TColor To, bool Horizontal, int Extent,
                                           const TRect& R);
    // The row indicator at the left of R, placed vertically by VA, its corner
    // colour showing Background; answers the room it takes (width + 2).
    static int DrawRowIndicator(TCanvas& Canvas, const TBitmap& Indicator, const TRect& R, TVAlignment VA,
                                TColor Background);
    // The bar at the right edge of column 0 that marks a modified row.
    static void DrawModifiedMark(TCanvas& Canvas, const TRect& R, TColor Color);
    // A cell's own border lines, each side in its own pen; R is the cell
    // grown by one pixel beyond the rectangle its content had.
    static void DrawCellBorders(TCanvas& Canvas, TRect R, TCellBorders Borders, const TPen* const Pens[4],
                                TGridOptions Options, int GridLineWidth);

    // Tree nodes in column 0: the node's box or glyph by its type in R (the
    // cell), and the lines that join a row to its node.
    void DrawNode(TCanvas& Canvas, int ACol, int ARow, TRect R, const TCellGraphic& Graphic, bool Selected);
    void DrawTreeLines(TCanvas& Canvas, int ARow, TRect R);
    // How deep a row lies in the tree: its indent in node indents.
    int RowNodeLevel(int ARow);

    // Whether the cell (display column) is a header that shows the sort
    // mark, and the mark of real column ACol centred on (X, Y).
    bool IsSortHeader(int ACol, int ARow);
    void DrawSortIndicator(TCanvas& Canvas, int ACol, int X, int Y);
    // How far the sort mark reaches either side of its point, as DrawSortIndicator draws it.
    TSortMarkReach SortMarkReach();
    // The filter button at the right of a header cell of real column ACol.
    void DrawFilterButton(TCanvas& Canvas, int ACol, const TRect& R);

    // A cell's colours, gradient, font, alignment and word wrap in their
    // order of precedence: the grid's defaults, the cell's properties, the
    // bands, the fixed cells' look, the grid's colour hooks and events, the
    // selection, disabled rows. Print takes the printing fonts and hooks;
    // Remap maps ACol from a display to a real column.
    void ResolveVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                                 TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                                 TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW, TCellGradientDirection& GD);

    // The kind of row ARow is for the printed look (Print, no selection) of
    // its cells that hold nothing, neither text nor properties: apart from
    // the grid's hooks and events, which the grid rules out itself, such a
    // cell's look follows its column, the band and whether the row is
    // disabled, so cells of one column look alike in rows of one kind. None
    // for the fixed and footer rows, and the current row when the heading of
    // the current cell is shown.
    std::optional<int> PlainPrintedRowKind(int ARow);

    // Whether a cell (display column) drawn in AState shows the selection:
    // selected cells, or with disjunct row selection the selected rows.
    bool CellShownSelected(int ACol, int ARow, TGridDrawState AState);
    // A cell's looks as painting, measuring, printing and the editors ask
    // them, each asking the grid's virtuals and events in the grid's order.
    // The defaults a new property object starts from: the grid's font with
    // no colour of its own and no brush colour, so that the grid's and the
    // look's colours keep showing through it; the default alignments and
    // the grid's word wrap.
    void DefaultCellProps(const TFont& GridFont, bool WordWrap, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                          TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                          TCellGradientDirection& GD) const;
    // A cell's (real column) colours and font before the selection: the
    // active cell's headers, the cell's own brush and font, OnGetCellColor.
    void CellColors(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush, TFont& AFont);
    // The font (and brush) a cell's text is measured with: the fixed cells'
    // or the grid's font, the cell's own (real column RCol), its colours,
    // and the zoom's steps. ACol is the display column.
    void CellTextFont(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont, TBrush& ABrush);
    // Whether a cell is fixed inside the grid: under a merged area's base,
    // footer rows and right fixed columns, or what OnIsFixedCell names.
    bool IsFixedCell(int ACol, int ARow);
    // Fixed rows and columns, footers and right fixed columns; otherwise
    // OnIsFixedCell decides (ACol a real column). A cell already fixed stays.
    void ResolveFixedCell(int ACol, int ARow, bool& IsFixed);
    // A cell's (real column) alignments: the defaults, numbers to the right
    // when the grid aligns them, the cell's own, the grid's hook last.
    std::pair<TAlignment, TVAlignment> CellAlignment(int ACol, int ARow);
    // How Text aligns in a cell under a look of LookAlignment that is not its own.
    TAlignment InheritedAlignment(TAlignment LookAlignment, std::string_view Text) const;
    // A cell's text as shown: a number in the format OnGetFloatFormat gives,
    // the stored text when it cannot be formatted.
    std::string FormattedCellText(int ACol, int ARow);
    // The room a cell's text takes, laid out as painting lays it out, with
    // the cell's font left on Canvas: wrapped in the cell's width when VS,
    // less a scroll bar's width when SB. A plain line is measured no further
    // than MostWidth: past it the width is at least MostWidth.
    TSize MeasureCellText(TCanvas& Canvas, int RealCol, int DisplCol, int ARow, bool VS, bool SB,
                          int MostWidth = INT_MAX);

    // A cell's text in R (display column) with its selection colours, the
    // background picture or gradient under it, the sort mark beside it.
    void DrawCellText(TCanvas& Canvas, int ACol, int ARow, const TRect& R, TGridDrawState AState, TAlignment HA,
                      TVAlignment VA, bool WW, const TCellGraphic* Graphic);
    // Where a cell's text is laid out inside R.
    TRect CellTextRect(int ACol, int ARow, TRect R);
    // What lies at (X, Y) in the HTML cell (display column), as it is drawn;
    // and Text laid out as that cell draws it, for the hit test Params asks
    // (a point or a control's ID). True when something was hit.
    bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result);
    bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                         THTMLRenderResult& Result);
    // A rich-text cell (real column) laid out in R of any canvas: the
    // screen's, a page's or a preview's.
    void DrawRichTextCell(int RCol, int ARow, const TRect& R, TCanvas& Canvas);

    // The lines the grid gives a cell (real column) inside its grid lines.
    void DrawCellBorders(TCanvas& Canvas, int RCol, int ARow, const TRect& R);
    // The lines grouped rows give a cell (real column) before the grid's
    // event has its say: under a group's header row and over a summary row,
    // in the pen the grouping sets; the first column has none.
    void GroupLines(const TGrouping& Grouping, int ACol, int ARow, TPen& Pen, TCellBorders& Borders);
    // The client area that no cell covers: the background picture or
    // gradient; the picture placed, or tiled, within R.
    void PaintGridBackground(TCanvas& Canvas);
    void DrawPlacedBackground(TCanvas& Canvas, const TRect& R);
    void TileBackground(TCanvas& Canvas, const TRect& R);

    // Places and draws a cell's graphic in R; ACol is a display column, HA
    // and VA the text's alignment and TextWidth the width its text took.
    void DrawCellGraphic(TCanvas& Canvas, int ACol, int ARow, TRect R, const TCellGraphic& Graphic,
                         TGridDrawState AState, TAlignment HA, TVAlignment VA, int TextWidth);
    // A cell's graphic (real column) on a page: in Box, its cell being Cell,
    // in page units of ResFactor per screen pixel, over Background.
    void PrintCellGraphic(TPageCanvas& Page, int ACol, int ARow, const TCellGraphic& Graphic, const TRect& Box,
                          const TRect& Cell, TColor Background, double ResFactor);

    // Cells on a printed page, laid out by the page engine; Context says what
    // differs from the screen. A cell (real column ACol, display column
    // DisplayCol) whose first row is Space high: its background clear of the
    // lines drawn around it, its graphic and its text, in its own look; the
    // canvas's font and brush kept.
    void PaintPageCell(const TPrintPaintState& Context, int ACol, int DisplayCol, int ARow, const TRect& Cell,
                       int Space, bool HasLeft, bool HasTop, int PenWidth, bool GradientDrawn);
    // The background of Cell in the canvas's brush, clear of the lines that
    // are drawn, running into ColorTo at the bottom when it has one (unless
    // GradientDrawn: its row drew that already).
    static void PaintPageBackground(const TPrintPaintState& Context, const TRect& Cell, bool HasLeft, bool HasTop,
                                    int PenWidth, TColor ColorTo, bool GradientDrawn);
    // HasLeft: the cell has the line a left-to-right page draws at its left;
    // a mirrored cell (right to left) has it at its right.
    static TRect PageBackgroundRect(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth, bool Mirrored);
    // A cell's look for print (display column): the printing fonts and hooks, no selection.
    void AskPageLook(int DisplayCol, int ARow, TPrintedLook& Look);
    // The grid's text settings a printed cell reads.
    TPrintTextLook PageTextLook();
    // The text a cell (real column) prints: none where the text is its
    // control's value, a formula's shown text, a rich text's runs joined.
    // StoredKind, when given, gets the ClassifyCellText kind of the text the
    // cell holds (plain where it is its control's value).
    std::string PageCellText(int ACol, int ARow, int* StoredKind = nullptr);
    // How an HTML cell (real column) is laid out on a page, measured or drawn:
    // its pictures scaled by PictureScale, no hover and no selection.
    THTMLRenderParams PageHTMLParams(int ACol, int ARow, const TPrintTextLook& Look, double PictureScale);
    // A text's lines, split as the grid splits multi-line cells.
    static std::vector<std::string> PageTextLines(std::string Text, bool Multiline);
    // An in-cell scroll bar at R's right when its page is smaller than its
    // range; answers where the text's room ends.
    static constexpr int CellScrollBarWidth = 12;
    static int DrawCellScrollBar(TCanvas& Canvas, const TCellGraphic& Graphic, const TRect& R);
    // Where a cell's graphic (display column) sits in R, the room drawing
    // gives it, beside a text TextWidth wide aligned by HA and VA: what
    // drawing the graphic and finding its button both read.
    TRect CellGraphicPlace(int ACol, int ARow, const TRect& R, const TCellGraphic& Graphic, TAlignment HA,
                           TVAlignment VA, int TextWidth);
    // Where a cell's button (display column) lies as the cell is drawn,
    // taking the cell's width or height where it fills them; empty without
    // a graphic.
    TRect CellButtonRect(int ACol, int ARow);

    // One check box, and Count radio buttons with captions, in the control style asked.
    void DrawCheckBox(TCanvas& Canvas, TRect R, bool Checked, TCheckBoxState State, bool TriState,
                      TControlStyle Style, bool Grayed, bool Enabled);
    void DrawRadioGroup(TCanvas& Canvas, TRect R, bool Upward, double Scale, TControlStyle Style, int ARow, int ACol,
                        bool Selected, const TStrings* Items, bool Disabled, bool Horizontal, int Index, int Count);

private:
    // Every public step that reads the grid's state begins with one: outside
    // a paint and outside an outer step it takes the state for as long as
    // the step lasts; inside, the state taken as they began serves.
    class TStep {
    public:
        explicit TStep(TGridPainter& Painter) : FPainter(Painter)
        {
            if (FPainter.FSteps++ == 0) {
                FPainter.FState = FPainter.FOwner.State();
                FPainter.FLineHeight.reset();
            }
        }
        ~TStep() { --FPainter.FSteps; }
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        TGridPainter& FPainter;
    };

public:
    // Held by a caller that asks about many cells in a row (sizing to
    // contents): the grid's state is taken once, for as long as it lives.
    using TStateHold = TStep;

private:
    // Whether a row (display index) or a column is picked, as the model keeps
    // the picks with the selection the step began with.
    bool RowPicked(int ARow) const;
    // Whether a cell (display column) lies in the selection.
    bool CellSelected(int ACol, int ARow) const;
    bool ColPicked(int ACol) const;
    void PaintAroundCells(TCanvas& Canvas);
    // The pictures floating over the scrolling cells, over what the cells drew.
    void DrawFloatingPictures(TCanvas& Canvas);
    // The height of a line of text in the canvas's font. Sizing to contents
    // measures cell after cell in one font or a few: while a step lasts the
    // line is measured again only when the font is another than the last.
    int LineHeight(TCanvas& Canvas);
    // The room a graphic takes in the rectangle drawing gives it: inside the
    // text's offsets but for the kinds that fill the cell by their own margins.
    TRect CellGraphicRoom(const TCellGraphic& Graphic, TRect R) const;
    // Whether a cell shows its text beside a graphic that leaves it TextVisible.
    bool CellTextShown(const TCellGraphic* Graphic, bool TextVisible) const;
    // Steps of PaintPageCell: the cell's (real column) text, aligned
    // vertically by VA; the text in TextCell, clipped to Cell, whose first
    // row is Space high, in the canvas's font (turned as the text asks); a
    // plain text's room on the page, clipped to Cell: the cell's first row
    // (or the rows it spans), kept Inset clear of the side it is aligned to,
    // wrapped in the whole cell, drawn as the screen draws plain text; and the
    // text as the page shows it: its lines (or Whole), links without their
    // scheme where the grid hides it. A long plain text is taken no further
    // than the most Room, the cell's place on Page, shows.
    TPrintedText PageText(const TPrintPaintState& Context, int ACol, int ARow, TVAlignment VA, const TRect& Room);
    // How a cell's plain text is laid out on the page.
    static TPlainTextLayout PagePlainLayout(const TPrintPaintState& Context, const TPrintedText& Text);
    void PaintPageText(const TPrintPaintState& Context, int ACol, int DisplayCol, int ARow, const TRect& Cell,
                       const TRect& TextCell, int Space, const TPrintedText& Text);
    void PaintPagePlainText(const TPrintPaintState& Context, int DisplayCol, int ARow, const TRect& Cell,
                            const TRect& TextCell, int Space, const TPrintedText& Text);
    static std::string PageShownText(const TPrintedText& Text, bool Whole);
    // Steps of DrawCellContent: a fixed cell's look of the gradient looks,
    // the combo or spin buttons a cell shows without an editor (R loses their
    // room), and the design-time column number.
    void DrawFixedCellLook(TCanvas& Canvas, int ACol, int ARow, TRect R);
    void DrawEditorButtons(TCanvas& Canvas, int ACol, int ARow, TRect& R);
    void DrawColumnNumber(TCanvas& Canvas, int ACol, const TRect& R);

    TPaintOwner& FOwner;
    TPaintEvents& FEvents;
    const TCellLayout& FLayout;
    TPaintSettings FSettings;
    TGraphicMeasure FMeasure;
    TPaintMarks FMarks;
    TPaintState FState;
    int FSteps = 0;
    // The last line height LineHeight measured, with the canvas and font it
    // was measured in.
    struct TLineHeight {
        const TCanvas* Canvas;
        std::string Face;
        int Height;
        bool Bold, Italic;
        int Orientation;
        int Value;
    };
    std::optional<TLineHeight> FLineHeight;
    TRect FFocusGlowRect{};
    bool FFocusGlowShown = false;
    std::unique_ptr<TFont> FCellFont;
    std::unique_ptr<TCellGraphic> FRowCheckGraphic;
};

} // namespace grid
