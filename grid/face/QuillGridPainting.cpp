// The grid's painting steps that its painter (and its design-time panel)
// does, each handing on to it; and the grid's own answers to what painting asks.
#include "grid/QuillGrid.h"
#include "grid/model/GridShape.h"

#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "grid/interact/HoverState.h"
#include "grid/face/GridPaintAccess.h"
#include "grid/interact/EditController.h"
#include "grid/paint/ContentSizer.h"
#include "grid/paint/DesignPanel.h"
#include "grid/paint/GridPainter.h"
#include "platform/graphics/Canvas.h"

#include <typeinfo>

// Hands the grid's drawing and measuring to its painter, and the design-time helper to its panel,
// so that callers and derived grids still reach them as methods of the grid. The platform's own
// painting goes to the painter as a call to make at its place among its steps, and OnPainted comes
// after all of it. In the other direction the painter asks the grid about fonts, colours, borders
// and fixed cells; several of those answers pass through the painter again, and the border one
// ends with an event of the application.
void TQuillStringGrid::Paint()
{
    FPainter->Paint(*Canvas(), PaintMarks(), [this] { TBaseGrid::Paint(); });
    if (OnPainted) OnPainted(this);
}

void TQuillStringGrid::DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect,
                                       TGridDrawState AState)
{
    FPainter->DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
}

// The frame outside the client area, where the platform gives the grid one.
void TQuillStringGrid::HandleNCPaint(TMessage& Message)
{
    // The platform's frame comes first, so that the painter's goes over it. While updates are
    // locked, the painter's frame is left out.
    TBaseGrid::HandleNCPaint(Message);
    if (LockUpdate()) Message.Result = 0;
    else if (Message.WParam) FPainter->DrawNonClientFrame(reinterpret_cast<HDC>(Message.WParam));
}

void TQuillStringGrid::DrawColSizeLine(int X) { FPainter->DrawColSizeLine(*Canvas(), X); }
void TQuillStringGrid::DrawRowSizeLine(int Y) { FPainter->DrawRowSizeLine(*Canvas(), Y); }

// FocusFrameGrid is shared between grids and names the one that showed its glow last.
void TQuillStringGrid::ShowFocusWindow(const TRect& Rect)
{
    FocusFrameGrid = this;
    FPainter->ShowFocusGlow(Rect);
}

void TQuillStringGrid::PlaceFocusWindow() { FPainter->PlaceFocusGlow(); }

void TQuillStringGrid::HideFocusWindow()
{
    // Cleared only by the grid it names: when grid A shows its glow, then grid B, and A hides
    // late, the mark stays with B.
    if (FocusFrameGrid == this) FocusFrameGrid = nullptr;
    FPainter->HideFocusGlow();
}

bool TQuillStringGrid::FocusWindowShown() const noexcept { return FPainter->FocusGlowShown(); }
TRect TQuillStringGrid::FocusWindowRect() const noexcept { return FPainter->FocusGlowRect(); }

// Whether the helper shows is kept by the panel alone; the grid holds no copy that could differ
// from it.
bool TQuillStringGrid::ShowDesignHelper() const noexcept { return FDesignPanel->Visible(); }
void TQuillStringGrid::SetShowDesignHelper(bool Value) { FDesignPanel->SetVisible(Value); }
void TQuillStringGrid::PaintDesignHelper(TCanvas& ACanvas) { FDesignPanel->Paint(ACanvas); }
int TQuillStringGrid::DesignHitTest(int X, int Y) { return FDesignPanel->HitTest(X, Y); }
bool TQuillStringGrid::HandleDesignHitTest(TPoint P) { return FDesignPanel->HandleHitTest(P); }
void TQuillStringGrid::DesignHelperClick(int X, int Y) { FDesignPanel->Click(X, Y); }

void TQuillStringGrid::DrawSortIndicator(TCanvas& ACanvas, int ACol, int X, int Y)
{
    FPainter->DrawSortIndicator(ACanvas, ACol, X, Y);
}

void TQuillStringGrid::DrawFilterButton(TCanvas& ACanvas, int ACol, const TRect& ARect)
{
    FPainter->DrawFilterButton(ACanvas, ACol, ARect);
}

void TQuillStringGrid::DrawCheckBox(TCanvas& ACanvas, TRect R, bool Checked, TCheckBoxState State, bool TriState,
                                    grid::TControlStyle Style, bool Grayed, bool Enabled)
{
    FPainter->DrawCheckBox(ACanvas, R, Checked, State, TriState, Style, Grayed, Enabled);
}

void TQuillStringGrid::DrawRadioGroup(TCanvas& ACanvas, TRect R, bool Upward, double Scale,
                                      grid::TControlStyle Style, int ARow, int ACol, bool Selected,
                                      const TStrings* Items, bool Disabled, bool Horizontal, int Index, int Count)
{
    FPainter->DrawRadioGroup(ACanvas, R, Upward, Scale, Style, ARow, ACol, Selected, Items, Disabled, Horizontal, Index,
                             Count);
}

void TQuillStringGrid::DrawCellGraphic(TCanvas& ACanvas, int ACol, int ARow, TRect R, TCellGraphic& Graphic,
                                       TGridDrawState AState, TAlignment HA, TVAlignment VA, int TextWidth)
{
    FPainter->DrawCellGraphic(ACanvas, ACol, ARow, R, Graphic, AState, HA, VA, TextWidth);
}

// The cell's graphic is looked up here and handed on with its column and row, as in the two
// methods below, so the measuring itself does not search for it.
TPoint TQuillStringGrid::GetCellGraphicSize(int ACol, int ARow)
{
    return FPainter->Measure().GraphicSize(GetCellGraphic(ACol, ARow), ACol, ARow);
}

TPoint TQuillStringGrid::GetCellGraphicExtent(int ACol, int ARow, int CellWidth, int CellHeight, double Scale)
{
    return FPainter->Measure().GraphicExtent(GetCellGraphic(ACol, ARow), ACol, ARow, CellWidth, CellHeight, Scale);
}

// Returns the graphic the measuring settles on and gives the size, the alignments and whether the
// text shows through the reference parameters.
TCellGraphic* TQuillStringGrid::GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                                     TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    return FPainter->Measure().GraphicLayout(GetCellGraphic(ACol, ARow), ACol, ARow, Width, Height, TextVisible,
                                             HAlign, VAlign);
}

bool TQuillStringGrid::CellShownSelected(int ACol, int ARow, TGridDrawState AState)
{
    return FPainter->CellShownSelected(ACol, ARow, AState);
}

void TQuillStringGrid::PaintGridBackground(TCanvas& ACanvas) { FPainter->PaintGridBackground(ACanvas); }

void TQuillStringGrid::DrawPlacedBackground(TCanvas& ACanvas, const TRect& R)
{
    FPainter->DrawPlacedBackground(ACanvas, R);
}

void TQuillStringGrid::TileBackground(TCanvas& ACanvas, const TRect& R) { FPainter->TileBackground(ACanvas, R); }

// Whether a cell shows a combo or spin button is for the edit controller to say, since it knows
// the cell's editor.
bool TQuillStringGrid::DoHasComboBox(int ACol, int ARow) { return EditController().ShowsComboButton(ACol, ARow); }
bool TQuillStringGrid::DoHasSpinEdit(int ACol, int ARow) { return EditController().ShowsSpinButtons(ACol, ARow); }

// A cell for which no look is found uses the grid's own font. The result is a reference, so
// changing that font there changes it for the grid.
TFont& TQuillStringGrid::GetCellFont(int ACol, int ARow)
{
    const TCellProperties* props = FindLook(ACol, ARow);
    return props ? FPainter->CellFont(*props) : Font();
}

// Rows after the first get a box for their own selection; row 0 gets the header's box, which goes
// by the whole grid.
TCellGraphic* TQuillStringGrid::RowCheckGraphic(int ARow)
{
    const bool flat = ControlLook().ControlStyle() == grid::csFlat;
    // The row is checked against RowCount() before RowSelect is asked, so a row past the end gets
    // an unselected box.
    if (ARow > 0) return &FPainter->RowCheckGraphic(flat, false, ARow < RowCount() && RowSelect(ARow));
    // The header's box is given the selected rows and the rows that are not fixed: with 10 rows, 1
    // of them fixed and 4 selected, it gets 4 and 9.
    return &FPainter->HeaderRowCheckGraphic(flat, RowSelectCount(), RowCount() - FixedRows());
}

// Only column 0 is repainted for this setting, while changed bands repaint the whole grid.
void TQuillStringGrid::ShowModifiedChanged(TObject*) { InvalidateCol(0); }

void TQuillStringGrid::BandsChanged(TObject*) { Invalidate(); }

void TQuillStringGrid::DrawCellBorders(TCanvas& ACanvas, int RCol, int ARow, const TRect& ARect)
{
    FPainter->DrawCellBorders(ACanvas, RCol, ARow, ARect);
}

// The lines of grouping are set first, so that the event sees them in the pen and borders and can
// still change them. The pen is dereferenced and must not be null.
void TQuillStringGrid::DoGetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    FPainter->GroupLines(Grouping(), ACol, ARow, *APen, Borders);
    if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

bool TQuillStringGrid::HasCustomBorders() { return OnGetCellBorder != nullptr; }

// Gives its answers through the reference parameters, the state included, so the caller must go on
// with the state it gets back.
void TQuillStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                           bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                           TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                           bool& WW, TCellGradientDirection& GD)
{
    FPainter->ResolveVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo, AMirrorColor,
                                      AMirrorColorTo, AFont, HA, VA, WW, GD);
}

// typeid looks at the object's real class, so any derived grid answers true, even one that
// overrides nothing about looks.
bool TQuillStringGrid::LooksDifferCellByCell() const { return typeid(*this) != typeid(TQuillStringGrid); }

// No value means that the row's cells must be asked one by one; otherwise the painter names the
// kind of look for the row. A caller that asks the alignment or the text of each cell itself says
// so, and those events then no longer stand in the way: with only OnGetAlignment set, the answer
// is empty when AlignmentAskedPerCell is false, and comes from the painter when it is true.
std::optional<int> TQuillStringGrid::PlainCellLookKind(int ARow, bool AlignmentAskedPerCell, bool TextAskedPerCell)
{
    // A derived grid may answer looks per cell through its own virtuals; the
    // events may colour, align, wrap, fix or fill any cell, the row check
    // boxes of HotmailRowSelect are every row's first cell, and cells picked
    // one by one show selected on the screen and in a saved workbook. With
    // columns hidden, looks are asked cell by cell, as they always were.
    const bool perCell = OnGetCellColor || OnGetCellPrintColor || OnGetValueColor || OnGetCellGradient ||
                         OnIsFixedCell || (OnGetAlignment && !AlignmentAskedPerCell) || OnGetWordWrap ||
                         ((OnGetDisplText || OnGetDisplWideText) && !TextAskedPerCell) ||
                         MouseActions().HotmailRowSelect() || MouseActions().DisjunctCellSelect() ||
                         NumHiddenColumns() > 0 || LooksDifferCellByCell();
    // This must come before the painter is asked, as its answer covers a whole row and cannot take
    // account of a single cell.
    if (perCell) return std::nullopt;
    return FPainter->PlainPrintedRowKind(ARow);
}

void TQuillStringGrid::DrawRichTextCell(int RCol, int ARow, const TRect& ARect, TCanvas& Canvas)
{
    FPainter->DrawRichTextCell(RCol, ARow, ARect, Canvas);
}

TRect TQuillStringGrid::CellTextRect(int ACol, int ARow, TRect ARect)
{
    return FPainter->CellTextRect(ACol, ARow, ARect);
}

bool TQuillStringGrid::HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result)
{
    return FPainter->HitTestHTMLCell(ACol, ARow, X, Y, Result);
}

bool TQuillStringGrid::HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                                       THTMLRenderResult& Result)
{
    return FPainter->HitTestHTMLText(ACol, ARow, Text, Params, Result);
}

void TQuillStringGrid::DrawCellText(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState,
                                    TAlignment HA, TVAlignment VA, bool WW, const TCellGraphic* Graphic)
{
    FPainter->DrawCellText(ACanvas, ACol, ARow, ARect, AState, HA, VA, WW, Graphic);
}

// The grid's own answers about a cell's look, which its painter and its
// printing ask: the painter resolves each, asking back the grid's virtuals
// and events.
void TQuillStringGrid::GetDefaultCellProps(int, int, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                           TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                           TVAlignment& VA, bool& WW, TCellGradientDirection& GD)
{
    FPainter->DefaultCellProps(Font(), WordWrap(), AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW,
                               GD);
}

// The brush and font are changed in place; neither may be null.
void TQuillStringGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    FPainter->CellColors(ACol, ARow, AState, *ABrush, *AFont);
}

bool TQuillStringGrid::IsFixed(int ACol, int ARow) { return FPainter->IsFixedCell(ACol, ARow); }

// IsFixed comes in with an answer that the chosen lines can only turn from false to true; the
// painter resolves it last.
void TQuillStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // A grid cut down to its chosen fixed rows (columns) keeps them fixed
    // when they are always wanted, though the platform then fixes fewer.
    const grid::TFixedLines& rows = FShape->FixedRowLines();
    const grid::TFixedLines& cols = FShape->FixedColLines();
    if (!IsFixed && rows.Always() && ARow <= rows.Chosen() && RowCount() == rows.Chosen()) IsFixed = true;
    // With 2 chosen fixed columns that are always wanted, in a grid cut down to 2 columns, column
    // 1 counts as fixed too.
    if (!IsFixed && cols.Always() && ACol < cols.Chosen() && ColCount() == cols.Chosen()) IsFixed = true;
    FPainter->ResolveFixedCell(ACol, ARow, IsFixed);
}

std::pair<TAlignment, TVAlignment> TQuillStringGrid::ResolveCellAlignment(int ACol, int ARow)
{
    return FPainter->CellAlignment(ACol, ARow);
}

std::string TQuillStringGrid::GetFormattedCell(int ACol, int ARow) { return FPainter->FormattedCellText(ACol, ARow); }

void TQuillStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                         TBrush& ABrush)
{
    FPainter->CellTextFont(ACol, RCol, ARow, AState, AFont, ABrush);
}

// Takes a real column and works out the displayed one. MeasureCellText wants both, so a caller
// that already has them can go there directly.
TSize TQuillStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    return MeasureCellText(ACol, DisplColIndex(ACol), ARow, VS, SB);
}

TSize TQuillStringGrid::MeasureCellText(int RealCol, int DisplCol, int ARow, bool VS, bool SB)
{
    // Text is measured on the grid's own canvas, so the widths fit what the grid paints on the
    // screen.
    return FPainter->MeasureCellText(*Canvas(), RealCol, DisplCol, ARow, VS, SB);
}

// Made on each call over this grid and its painter; the grid keeps none.
grid::TContentSizer TQuillStringGrid::Sizer() { return grid::TContentSizer(*this, *FPainter); }
