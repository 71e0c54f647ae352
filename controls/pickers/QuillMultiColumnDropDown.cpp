/*
 * Shows items with several columns in a popup grid, where one column, the lookup column, supplies
 * the text for the edit. Each opening loads the grid from the drop-down; grid row r shows item r -
 * 1, as row 0 is the header. Row changes and clicks come back through SetItemIndex, which writes
 * the edit, and a cancel returns to the index noted at the opening. FShowing mutes row moves made
 * by the code, and FConfirmSelection decides whether closing takes the grid's row. Typing searches
 * the lookup column, by separate paths for the open and the closed list.
 */
#include "controls/pickers/QuillMultiColumnDropDown.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/dropdown/DropDownDrawing.h"
#include "controls/dropdown/DropDownForm.h"
#include "controls/QuillEditInput.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/TextOutput.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

// ---- The list grid

TQuillColGrid::TQuillColGrid(TComponent* AOwner)
    : TStringGrid(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions(TGridOptions{goHorzLine, goRowSelect});
    // HandleDrawCell paints the cells together with their lines, so the base grid neither draws
    // contents nor reserves room for lines.
    SetDefaultDrawing(false);
    TCustomGrid::SetGridLineWidth(0);
}

TQuillColGrid::~TQuillColGrid() = default;

// The width is kept for HandleDrawCell alone. The base stays at 0 so that the cells touch and the
// lines are drawn inside them.
void TQuillColGrid::SetGridLineWidth(int Value)
{
    FGridLineWidth = Value;
    TCustomGrid::SetGridLineWidth(0);
    Invalidate();
}

void TQuillColGrid::DoSelect()
{
    if (OnSelect) OnSelect(this);
}

// A handler in OnDropDownDrawItem replaces all the painting. Otherwise the text is settled in
// steps, a later one overriding the earlier: the grid's cell, the item's text,
// OnDropDownGetItemText, and in the header row the column's header. Then background, lines, image
// and text are painted in that order, each over the one before.
void TQuillColGrid::HandleDrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState /*AState*/)
{
    TQuillMultiColumnDropDown* drop = FQuillDropDown;
    TCanvas& c = *Canvas();
    if (drop && drop->OnDropDownDrawItem) {
        drop->OnDropDownDrawItem(drop, ACol, ARow, c, ARect);
        return;
    }
    TRect r{ARect.Left, ARect.Top, ARect.Left + ColWidths(ACol), ARect.Top + RowHeights(ARow)};
    std::string text = Cells(ACol, ARow);
    TColor background = Color();
    TAlignment alignment = taLeftJustify;
    bool wrap = false, ellipsis = false;
    int image = -1;
    const bool column = ACol < FColumns->Count();
    const int items = drop ? drop->Items().Count() : 0;
    if (column) {
        const TDropDownColumn& col = *FColumns->Items(ACol);
        background = col.Color();
        alignment = col.Alignment();
        wrap = col.Wordwrap();
        ellipsis = col.Ellipsis();
        c.Font()->Assign(&col.Font());
        // Without a drop-down items is 0, so this test also keeps drop from being used when it is
        // null.
        if (ARow >= 1 && ARow - 1 < items) {
            const TDropDownItem& item = *drop->Items().Items(ARow - 1);
            if (col.ColumnType() == ctImage) image = item.ImageIndex();
            item.TextAt(ACol, text);
        }
    } else c.Font()->Assign(FHeaderFont.get());
    if (drop && drop->OnDropDownGetItemText) drop->OnDropDownGetItemText(drop, ACol, ARow, text);
    const bool header = ARow < FixedRows();
    const bool selected = !header && ARow == Row();
    if (header) {
        text = column ? FColumns->Items(ACol)->Header() : std::string();
        image = -1;
        // A gradient needs both colours. With HeaderColorTo at clNone, as in the Office 2010
        // styles, the header gets one flat colour, and with HeaderColor at clNone the grid's own.
        if (HeaderColor != clNone && HeaderColorTo != clNone) DrawGradient(c, HeaderColor, HeaderColorTo, false, r, 80);
        else {
            c.Brush()->SetColor(HeaderColor == clNone ? Color() : HeaderColor);
            c.FillRect(r);
        }
        c.Font()->Assign(FHeaderFont.get());
    } else if (selected && drop) {
        // One box across the row: the first cell its left end, the last its right end.
        const int part = ColCount() == 1 ? 0 : ACol == 0 ? 1 : ACol == ColCount() - 1 ? 2 : 3;
        // The part is 0 for a lone column, 1 for the left end, 2 for the right end and 3 between
        // them: four columns give 1, 3, 3, 2.
        drop->DrawSelectionBackground(c, r, background, part);
    }
    else {
        c.Pen()->SetColor(background);
        c.Pen()->SetWidth(1);
        c.Brush()->SetColor(background);
        c.Rectangle(r);
    }
    // Lines.
    const int k = header ? 1 : (FGridLineWidth + 1) / 2;
    // k sets a line back from the cell's edge by half its width, so that a thick pen stays inside
    // the cell: widths 1 and 2 give 1, width 3 gives 2.
    if (header || FGridLineWidth > 0) {
        c.Pen()->SetColor(header ? FixedLineColor : LineColor);
        c.Pen()->SetWidth(header ? 1 : FGridLineWidth);
        const TGridOptions o = Options();
        if ((header && o.Contains(goFixedHorzLine)) || (!header && o.Contains(goHorzLine))) {
            c.MoveTo(r.Left - k + 1, r.Bottom - k);
            c.LineTo(r.Right - k + 1, r.Bottom - k);
        }
        if ((header && o.Contains(goFixedVertLine)) || (!header && o.Contains(goVertLine))) {
            c.MoveTo(r.Right - k, r.Bottom - k);
            c.LineTo(r.Right - k, r.Top - k);
        }
    }
    r = {r.Left + FGridLineWidth, r.Top + FGridLineWidth, r.Right - FGridLineWidth, r.Bottom - FGridLineWidth};
    int textLeft = r.Left + 2;
    if (Images && image >= 0) {
        // An image lower than the cell is centred, so 16 pixels in a height of 24 start 4 down; a
        // higher one starts at the top edge.
        const int top = Images->Height() < r.Height() ? r.Top + (r.Height() - Images->Height()) / 2 : r.Top;
        Images->Draw(&c, r.Left + 2, top, image);
        textLeft = r.Left + Images->Width() + 4;
    }
    if (text.empty()) return;
    if (selected) c.Font()->SetColor(drop ? drop->SelectionTextColor : clHighlightText);
    c.Brush()->SetStyle(bsClear);
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text begins at the top of the
    // cell. DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    unsigned flags = DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
    flags |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    if (ellipsis) flags |= DT_END_ELLIPSIS;
    TRect t{textLeft, r.Top, r.Right, r.Bottom};
    DrawText(c.Handle(), text, t, flags);
}

bool TQuillColGrid::HandleSelectCell(int ACol, int ARow)
{
    const bool allowed = TStringGrid::HandleSelectCell(ACol, ARow);
    // A row reached with the wheel is allowed but not reported, so turning the wheel over the open
    // list leaves the edit's text alone.
    if (allowed && OnRowChanged && !FMouseWheelSelection) OnRowChanged(ARow);
    return allowed;
}

void TQuillColGrid::KeyDown(unsigned short& Key, TShiftState Shift)
{
    // A key or a mouse press makes the current row one that closing the popup will take; a turn of
    // the wheel withdraws that.
    FConfirmSelection = true;
    if (Key == VK_TAB) {
        Key = 0;
        return;
    }
    // With Alt these keys belong to the drop-down, so they are sent on to it instead of moving the
    // row.
    if (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN) && FQuillDropDown) {
        FQuillDropDown->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN) {
        // Enter ends the choice by the same path as releasing the mouse on a row.
        DoSelect();
        Key = 0;
        return;
    }
    TStringGrid::KeyDown(Key, Shift);
}

void TQuillColGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FConfirmSelection = true;
    TStringGrid::HandleMouseDown(Button, Shift, X, Y);
}

void TQuillColGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TStringGrid::HandleMouseUp(Button, Shift, X, Y);
    int col = 0, row = 0;
    MouseToCell(X, Y, col, row);
    // A release over the header is no choice, so dragging a column's edge there does not close the
    // popup.
    if (row >= FixedRows()) DoSelect();
}

bool TQuillColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // This flag is up only during the base call, which may move the row. FConfirmSelection stays
    // off afterwards, until the next key or mouse press in the list.
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool done = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    FMouseWheelSelection = false;
    return done;
}

bool TQuillColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool done = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    FMouseWheelSelection = false;
    return done;
}

// Claiming the arrows and Tab keeps the form from moving the focus with them; KeyDown then drops
// Tab.
void TQuillColGrid::HandleGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB; }

// Gives each column with AutoSize the width of its widest item cell. An image counts its width
// plus 4 and a text its width plus 6, so an image of 16 beside a text of 50 needs 20 + 56 = 76.
// The header's text is not measured.
void TQuillColGrid::AutoSizeColumns()
{
    if (!FQuillDropDown || Parent() != FQuillDropDown->DropDownForm()) return;
    TCanvas& c = *Canvas();
    const TDropDownItems& items = FQuillDropDown->Items();
    for (int i = 0; i < FColumns->Count(); ++i) {
        TDropDownColumn& col = *FColumns->Items(i);
        if (!col.AutoSize()) continue;
        c.Font()->Assign(&col.Font());
        int widest = 0;
        for (int r = 0; r < items.Count(); ++r) {
            const TDropDownItem& item = *items.Items(r);
            std::string text;
            const bool has = item.TextAt(i, text);
            int w = 0;
            if (col.ColumnType() == ctImage && has && item.ImageIndex() >= 0 && Images) w += Images->Width() + 4;
            if (!text.empty()) {
                TRect box{0, 0, 1000, 500};
                // DT_CALCRECT draws nothing; it changes the box to the size the text needs.
                DrawText(c.Handle(), text, box, DT_CALCRECT | DT_SINGLELINE);
                w += box.Width() + 6;
            }
            widest = std::max(widest, w);
        }
        // The width also goes into the grid's own column, because AutoSizeRows wraps the text at
        // that width.
        col.SetWidth(widest);
        if (i < ColCount()) SetColWidths(i, widest);
    }
}

// Gives each item's row the height of its tallest wrapping cell, with 24 as the least. It has to
// run after AutoSizeColumns, since the height depends on the final widths. When no column wraps,
// the rows keep the default height.
void TQuillColGrid::AutoSizeRows()
{
    if (!FQuillDropDown || Parent() != FQuillDropDown->DropDownForm()) return;
    bool any = false;
    for (int i = 0; i < FColumns->Count(); ++i) any = any || FColumns->Items(i)->Wordwrap();
    if (!any) return;
    TCanvas& c = *Canvas();
    const TDropDownItems& items = FQuillDropDown->Items();
    for (int r = 0; r < items.Count(); ++r) {
        int height = 24;
        const TDropDownItem& item = *items.Items(r);
        for (int i = 0; i < FColumns->Count(); ++i) {
            const TDropDownColumn& col = *FColumns->Items(i);
            if (!col.Wordwrap()) continue;
            std::string text;
            const bool has = item.TextAt(i, text);
            int h = 0;
            if (col.ColumnType() == ctImage && has && item.ImageIndex() >= 0 && Images) h = Images->Height() + 6;
            if (!text.empty()) {
                c.Font()->Assign(&col.Font());
                TRect box{0, 0, col.Width(), 500};
                DrawText(c.Handle(), text, box, DT_CALCRECT | DT_WORDBREAK);
                // Image and text stand side by side, so the higher one counts: an image of 16 asks
                // for 22, a text of 39 for 45, and the row becomes 45.
                h = std::max(h, box.Height() + 6);
            }
            height = std::max(height, h);
        }
        if (r + 1 < RowCount()) SetRowHeights(r + 1, height);
    }
}

// ---- The drop-down

TQuillMultiColumnDropDown::TQuillMultiColumnDropDown(TComponent* AOwner)
    : TQuillCustomDropDown(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)),
      FItems(std::make_unique<TDropDownItems>(this)), FLookupItems(std::make_unique<TStringList>()),
      FHeaderFont(std::make_unique<TFont>())
{
    HeaderColorTo = 0x808080;
    HeaderColor = 0xFFFFFF;
    LineColor = 0xC0C0C0;
    SetDropDownColor(0xFFFFFF);
    SetDropDownHeight(200);
    SetAutoSelect(true);
    // The popup comes after the colour, because the new grid takes over DropDownColor when it is
    // made.
    CreateDropDownForm();
    SetSelectionColorStyle(scOffice2007);
    SelectionTextColor = clBlack;
}

TQuillMultiColumnDropDown::~TQuillMultiColumnDropDown() = default;

void TQuillMultiColumnDropDown::SetHeaderFont(const TFont& Value) { FHeaderFont->Assign(&Value); }

// Gives an empty text for an index out of range or without a lookup column, so callers may pass
// -1.
std::string TQuillMultiColumnDropDown::LookupText(int Index) const
{
    std::string text;
    if (Index >= 0 && Index < FItems->Count() && FLookupColumn >= 0) FItems->Items(Index)->TextAt(FLookupColumn, text);
    return text;
}

// An index past the last item is ignored and a negative one clears both the selection and the
// edit. With three items, 2 selects the last, 3 does nothing and -1 empties the edit.
void TQuillMultiColumnDropDown::SetItemIndex(int Value)
{
    if (Value >= FItems->Count()) return;
    FItemIndex = Value;
    ApplyText(Value < 0 ? std::string() : LookupText(Value));
}

int TQuillMultiColumnDropDown::GetItemIndex(const std::string& Value) const
{
    if (FLookupColumn < 0) return -1;
    return FItems->IndexInColumn(FLookupColumn, Value);
}

// Entry i holds the lookup text of item i. KeyDown and Change rely on this when they use a
// position in the list as an item index.
void TQuillMultiColumnDropDown::RebuildLookupList()
{
    if (FLookupColumn < 0 || FItems->Count() == 0) return;
    FLookupItems->Clear();
    for (int i = 0; i < FItems->Count(); ++i) FLookupItems->Add(LookupText(i));
}

void TQuillMultiColumnDropDown::Loaded()
{
    TQuillCustomDropDown::Loaded();
    RebuildLookupList();
}

void TQuillMultiColumnDropDown::Assign(const TPersistent* Source)
{
    TQuillCustomDropDown::Assign(Source);
    const auto* s = dynamic_cast<const TQuillMultiColumnDropDown*>(Source);
    // A source of another class gives no more than what the base has copied.
    if (!s) return;
    CaseSensitive = s->CaseSensitive;
    DropDownAutoWidth = s->DropDownAutoWidth;
    DropDownRowHeight = s->DropDownRowHeight;
    LineColor = s->LineColor;
    FixedLineColor = s->FixedLineColor;
    ColumnSizing = s->ColumnSizing;
    ColumnSizeWithDropDown = s->ColumnSizeWithDropDown;
    FColumns->Assign(s->FColumns.get());
    HeaderColor = s->HeaderColor;
    HeaderColorTo = s->HeaderColorTo;
    HeaderHeight = s->HeaderHeight;
    FHeaderFont->Assign(s->FHeaderFont.get());
    FLookupColumn = s->FLookupColumn;
    SelectionTextColor = s->SelectionTextColor;
    FItems->Assign(s->FItems.get());
    // The index comes last: SetItemIndex checks it against the items and reads the text through
    // the lookup column, so both must already be copied.
    SetItemIndex(s->FItemIndex);
}

// ---- Stepping

void TQuillMultiColumnDropDown::StepTo(int Index)
{
    // std::clamp needs a lower bound that is not above the upper one, and with no items the bounds
    // would be 0 and -1.
    if (FItems->Count() == 0) return;
    SetItemIndex(std::clamp(Index, 0, FItems->Count() - 1));
}

void TQuillMultiColumnDropDown::SelectFirst() { StepTo(0); }
void TQuillMultiColumnDropDown::SelectLast() { StepTo(FItems->Count() - 1); }
// With nothing selected, each relative step, a backward one too, lands on the first item.
void TQuillMultiColumnDropDown::SelectNext() { StepTo(FItemIndex < 0 ? 0 : FItemIndex + 1); }
void TQuillMultiColumnDropDown::SelectPrevious() { StepTo(FItemIndex < 0 ? 0 : FItemIndex - 1); }
void TQuillMultiColumnDropDown::SelectNextPage() { StepTo(FItemIndex < 0 ? 0 : FItemIndex + 10); }
// A page is 10 items, and StepTo stops it at the ends: from index 3 this asks for -7 and gets 0.
void TQuillMultiColumnDropDown::SelectPreviousPage() { StepTo(FItemIndex < 0 ? 0 : FItemIndex - 10); }

// ---- The popup

void TQuillMultiColumnDropDown::CreateDropDownForm()
{
    TQuillCustomDropDown::CreateDropDownForm();
    // The grid is made once and kept; later calls find it and leave it as it is.
    if (FQuillColGrid) return;
    FQuillColGrid = new TQuillColGrid(this);
    FQuillColGrid->SetParent(DropDownForm());
    FQuillColGrid->SetDropDown(this);
    FQuillColGrid->SetBounds(0, 0, Width(), 180);
    FQuillColGrid->SetColor(DropDownColor());
}

// Copies the layout, colours and sizes into the grid, but not the items' texts, which
// HandleDrawCell reads from the items while painting. Later changes to the drop-down's columns or
// colours therefore show from the next opening on.
void TQuillMultiColumnDropDown::LoadGrid()
{
    TQuillColGrid& g = *FQuillColGrid;
    g.FColumns->Assign(FColumns.get());
    // The grid keeps one column even when none is defined.
    g.SetColCount(std::max(1, FColumns->Count()));
    g.SetRowCount(FItems->Count() + 1);
    // Without items there is only the header row, and no row 1 to go to.
    if (g.RowCount() > 1) {
        g.SetFixedRows(1);
        g.SetRow(1);
    }
    for (int i = 0; i < FColumns->Count(); ++i) g.SetColWidths(i, FColumns->Items(i)->Width());
    g.LineColor = LineColor;
    g.FixedLineColor = FixedLineColor;
    g.HeaderColor = HeaderColor;
    g.HeaderColorTo = HeaderColorTo;
    g.HeaderHeight = HeaderHeight;
    g.FHeaderFont->Assign(FHeaderFont.get());
    g.Images = Images();
    g.SetDefaultRowHeight(DropDownRowHeight);
    // The header's height is set after the default for all rows, so that it has the last word for
    // row 0.
    g.SetRowHeights(0, HeaderHeight);
    TGridOptions options = g.Options();
    if (ColumnSizing) options.Include(goColSizing);
    else options.Exclude(goColSizing);
    options.Include(goThumbTracking);
    g.SetOptions(options);
    g.AutoSizeColumns();
    g.AutoSizeRows();
}

void TQuillMultiColumnDropDown::BeforeDropDown()
{
    TQuillCustomDropDown::BeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    // Raised before LoadGrid, which moves the row to 1. From the second opening on OnRowChanged is
    // already connected, and that move could otherwise select the first item. DoShowDropDown
    // lowers the flag again.
    FShowing = true;
    LoadGrid();
    TQuillColGrid& g = *FQuillColGrid;
    g.SetColor(DropDownColor());
    g.OnRowChanged = [this](int Row) { HandleGridSelectCell(Row); };
    g.OnSelect = [this](TObject*) { HandleGridSelect(); };
    // Nothing is chosen yet, so closing the popup right away keeps the present index.
    g.FConfirmSelection = false;
    // Index 4 goes to row 5; with nothing selected, -1 gives row 0, which is the header, so it is
    // raised to 1.
    if (g.RowCount() > 1) g.SetRow(std::max(FItemIndex + 1, 1));
    FOldItemIndex = FItemIndex;
}

void TQuillMultiColumnDropDown::PlaceDropDownControl()
{
    // The base places the control it has been told of, so the grid is named first.
    SetDropDownControl(FQuillColGrid);
    TQuillCustomDropDown::PlaceDropDownControl();
}

void TQuillMultiColumnDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    TQuillCustomDropDown::AdaptDropDownSize(Width, Height);
    if (!DropDownAutoWidth) return;
    TQuillColGrid& g = *FQuillColGrid;
    int w = 0;
    // Columns of 80 and 120 with a border of 1 make the popup 202 wide, plus the width of a scroll
    // bar when not all rows are visible.
    for (int i = 0; i < FColumns->Count(); ++i) w += FColumns->Items(i)->Width();
    if (g.VisibleRowCount() < g.RowCount() - g.FixedRows()) w += GetSystemMetrics(SM_CXVSCROLL);
    // An aligned grid would not keep a width of its own, so the alignment is lifted while the
    // width is set and then restored to fill the popup.
    g.SetAlign(alNone);
    g.SetWidth(w);
    Width = w + 2 * DropDownBorderWidth();
    g.SetAlign(alClient);
}

void TQuillMultiColumnDropDown::DoShowDropDown()
{
    TQuillCustomDropDown::DoShowDropDown();
    // The popup may have stayed closed. The flag must come down even so, or later row changes
    // would be ignored.
    if (!DroppedDown()) {
        FShowing = false;
        return;
    }
    SizeColumnsToDropDown();
    TQuillColGrid& g = *FQuillColGrid;
    if (g.RowCount() > 1) {
        const int row = FItemIndex < 0 ? 1 : FItemIndex + 1;
        g.SetRow(row);
        const int visible = g.VisibleRowCount();
        // Scrolls just far enough to make the selected row the last visible one: row 30 with 8
        // visible rows gives a top row of 23, showing 23 to 30.
        if (row >= g.TopRow() + visible) g.SetTopRow(std::max(1, row - visible + 1));
    }
    FShowing = false;
}

void TQuillMultiColumnDropDown::DoHideDropDown(bool Cancel)
{
    // With the popup closed there is no grid row to take and no index to restore.
    if (!DroppedDown()) {
        TQuillCustomDropDown::DoHideDropDown(Cancel);
        return;
    }
    TQuillCustomDropDown::DoHideDropDown(Cancel);
    if (Cancel) SetItemIndex(FOldItemIndex);
    else if (FQuillColGrid->FConfirmSelection) SetItemIndex(FQuillColGrid->Row() - 1);
    FOldItemIndex = FItemIndex;
}

// Scales the widths in proportion and carries the rounding error e from column to column; once it
// exceeds 1, that column gets the extra pixel. For 33, 33, 33 and 180 available, total is 100 and
// each share 59.4: the error grows to 0.4, 0.8 and 1.2, which gives 59, 59, 60.
std::vector<int> TQuillMultiColumnDropDown::ScaledWidths(const std::vector<int>& Widths, int Available)
{
    // Starting at 1 keeps the division valid when the widths are all 0 or the list is empty.
    int total = 1;
    for (int w : Widths) total += w;
    const double ratio = static_cast<double>(Available) / total;
    double e = 0;
    std::vector<int> out;
    for (int w : Widths) {
        const double x = w * ratio;
        const double r = std::nearbyint(x);
        e += x - r;
        if (e > 1) {
            out.push_back(static_cast<int>(r) + 1);
            e -= 1;
        } else out.push_back(static_cast<int>(r));
    }
    return out;
}

void TQuillMultiColumnDropDown::SizeColumnsToDropDown()
{
    if (!ColumnSizeWithDropDown || FColumns->Count() == 0) return;
    TQuillColGrid& g = *FQuillColGrid;
    g.SetScrollBars(ssVertical);
    std::vector<int> widths;
    // The widths come from the drop-down's columns and not from the grid, so repeated resizing of
    // the popup does not pile up rounding.
    for (int i = 0; i < FColumns->Count(); ++i) widths.push_back(FColumns->Items(i)->Width());
    int available = DropDownForm()->Width();
    // When not all items are visible, the vertical scroll bar takes its share of the width.
    if (g.VisibleRowCount() < FItems->Count()) available -= GetSystemMetrics(SM_CXVSCROLL);
    const std::vector<int> scaled = ScaledWidths(widths, available);
    for (int i = 0; i < static_cast<int>(scaled.size()) && i < g.ColCount(); ++i) g.SetColWidths(i, scaled[i]);
}

void TQuillMultiColumnDropDown::FormSizing()
{
    TQuillCustomDropDown::FormSizing();
    SizeColumnsToDropDown();
}

void TQuillMultiColumnDropDown::HandleGridSelectCell(int Row)
{
    // While the flag is up, the row follows a text the edit already shows, so writing it again
    // would only disturb the edit.
    if (FShowing) return;
    SetItemIndex(Row - 1);
}

void TQuillMultiColumnDropDown::HandleGridSelect()
{
    // The index is set before the popup closes and OnSelect comes last, so its handler meets a
    // closed popup and the new item.
    if (FQuillColGrid->FConfirmSelection) SetItemIndex(FQuillColGrid->Row() - 1);
    DoHideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TQuillMultiColumnDropDown::SelectionWheelDown() { SelectNext(); }
void TQuillMultiColumnDropDown::SelectionWheelUp() { SelectPrevious(); }

bool TQuillMultiColumnDropDown::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // On an open list the wheel is left to the base; on a closed one it steps from item to item.
    if (DroppedDown()) return TQuillCustomDropDown::DoMouseWheelDown(Shift, MousePos);
    SelectNext();
    return true;
}

bool TQuillMultiColumnDropDown::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (DroppedDown()) return TQuillCustomDropDown::DoMouseWheelUp(Shift, MousePos);
    SelectPrevious();
    return true;
}

// ---- Keys of the open list

void TQuillMultiColumnDropDown::ControlKeyDown(unsigned short& Key, TShiftState Shift)
{
    const bool inGrid = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    // Without Alt these keys belong to the grid, so the base must not act on them as well.
    if (inGrid && !Shift.Contains(ssAlt)) return;
    TQuillCustomDropDown::ControlKeyDown(Key, Shift);
}

void TQuillMultiColumnDropDown::ControlKeyUp(unsigned short& Key, TShiftState Shift)
{
    const bool inGrid = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (inGrid && !Shift.Contains(ssAlt)) return;
    TQuillCustomDropDown::ControlKeyUp(Key, Shift);
}

// Selects the first item whose lookup text begins with Entry, shows that text and marks the part
// not yet typed, so "Be" finding "Berlin" puts the selection at 2 with length 4. Lengths are
// counted in characters, because a character can take several bytes in UTF-8. Returns the item's
// index, or -1.
int TQuillMultiColumnDropDown::FindLookupItem(const std::string& Entry)
{
    const std::string key = CaseKey(Entry, CaseSensitive);
    // An empty key is a prefix of any text and would always find an item.
    if (key.empty()) return -1;
    for (int i = 0; i < FItems->Count(); ++i) {
        std::string text;
        if (FLookupColumn < 0 || !FItems->Items(i)->TextAt(FLookupColumn, text)) continue;
        // rfind with position 0 looks at the start alone, which makes it a test for a prefix.
        if (CaseKey(text, CaseSensitive).rfind(key, 0) == 0) {
            FItemIndex = i;
            SetRawText(text);
            SetSelStart(static_cast<int>(rtl::Utf8Length(Entry)));
            SetSelLength(static_cast<int>(rtl::Utf8Length(text) - rtl::Utf8Length(Entry)));
            return i;
        }
    }
    return -1;
}

// Adds the character to FLookupEntry and searches for the whole entry, then for the character
// alone. After "Be", an "r" looks for "Ber"; if no item begins so, the search starts over with
// "r". Returns the item's index, or -1 when nothing fits.
int TQuillMultiColumnDropDown::LookupKey(char32_t Ch)
{
    if (Ch == 8) {
        if (SelLength() == 0) {
            // The text is edited as UTF-32 so that a whole character goes, not a single byte of
            // it.
            std::u32string e = rtl::Utf8ToUtf32(FLookupEntry);
            if (!e.empty()) e.pop_back();
            FLookupEntry = rtl::Utf32ToUtf8(e);
            SetRawText(FLookupEntry);
        } else {
            std::u32string t = rtl::Utf8ToUtf32(Text());
            t.erase(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
            SetRawText(rtl::Utf32ToUtf8(t));
        }
        SetSelStart(static_cast<int>(rtl::Utf8Length(Text())));
        return -1;
    }
    if (Ch != U'\t') FLookupEntry += rtl::Utf32ToUtf8(std::u32string(1, Ch));
    if (int found = FindLookupItem(FLookupEntry); found >= 0) return found;
    // Not found: the search starts again with the typed character alone.
    const std::string single = rtl::Utf32ToUtf8(std::u32string(1, Ch));
    if (int found = FindLookupItem(single); found >= 0) {
        FLookupEntry = single;
        return found;
    }
    FLookupEntry.clear();
    return -1;
}

void TQuillMultiColumnDropDown::ControlKeyPress(char32_t& Key)
{
    // Enter and Escape end the search instead of being searched for; a GetKeyState of 0 or more
    // means Alt is up.
    if ((Key == U'\r' || Key == 27) && GetKeyState(VK_MENU) >= 0) {
        FLookupEntry.clear();
        return;
    }
    const int found = LookupKey(Key);
    if (found == -1) {
        FLookupEntry.clear();
        return;
    }
    TQuillColGrid& g = *FQuillColGrid;
    // Item 4 stands in row 5, below the one header row.
    int p = found + g.FixedRows();
    if (p < g.TopRow() || p > g.TopRow() + g.VisibleRowCount()) g.SetTopRow(p);
    FShowing = true;  // the edit already shows the found text
    g.SetRow(p);
    g.SetCol(0);
    FShowing = false;
    // A row found by typing counts as chosen, so closing the popup takes it.
    g.FConfirmSelection = true;
}

// ---- Keys of the edit

void TQuillMultiColumnDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    if (DroppedDown() && !Shift.Contains(ssAlt)) {
        // The edit keeps the focus while the list is open: the list's keys
        // move its row.
        TQuillColGrid& g = *FQuillColGrid;
        // The header takes one row, so this is both the number of items and the row of the last
        // one.
        const int rows = g.RowCount() - 1;
        int row = g.Row();
        switch (Key) {
        case VK_UP: row = std::max(1, row - 1); break;
        case VK_DOWN: row = std::min(rows, row + 1); break;
        case VK_PRIOR: row = std::max(1, row - 10); break;
        case VK_NEXT: row = std::min(rows, row + 10); break;
        default: row = -1; break;
        }
        // Other keys have set row to -1 and go on to the handling below. For a list key, SetRow
        // reports the move through HandleGridSelectCell, which brings the edit up to date.
        if (row >= 1) {
            g.FConfirmSelection = true;
            g.SetRow(row);
            Key = 0;
            return;
        }
    }
    if (FLookupColumn >= 0 && FItems->Count() > 0) {
        // workmode lets Change complete the typed text. It is off after a deleting key, because
        // completion would at once put back what was deleted; Enter leaves it unchanged.
        if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) workmode = false;
        else if (Key != VK_RETURN) workmode = true;
        if (Key == VK_RETURN && !DroppedDown()) {
            const std::string text = Text();
            // Enter on a closed list takes the first entry equal to the whole text, ignoring case.
            // A text that matches none leaves the index as it is.
            for (int i = 0; i < FLookupItems->Count(); ++i)
                if (AnsiUpperCase(FLookupItems->Strings(i)) == AnsiUpperCase(text)) {
                    SetItemIndex(i);
                    break;
                }
            if (ReturnIsTab()) {
                Key = 0;
                // WM_NEXTDLGCTL with two zeros moves the focus to the next control, as Tab does.
                if (TCustomForm* form = GetParentForm()) form->Perform(WM_NEXTDLGCTL, 0, 0);
                return;
            }
        }
    }
    // The base may set Key to 0, so the tests after it need the original key.
    const unsigned short key = Key;
    TQuillCustomDropDown::KeyDown(Key, Shift);
    if (key == VK_ESCAPE && !DroppedDown() && FLookupColumn >= 0 && FItems->Count() > 0)
        FItemIndex = FLookupItems->IndexOf(Text());
    // Stepping is for a closed, enabled control and for keys the base has not used up.
    if (DroppedDown() || !IsEnabledWithParents() || Shift.Contains(ssAlt) || Key == 0) return;
    switch (key) {
    case VK_PRIOR: SelectPreviousPage(); break;
    case VK_NEXT: SelectNextPage(); break;
    case VK_END:
        // In an edit that can be typed in, Home and End are left to the caret.
        if (!EditorEnabled()) SelectLast();
        break;
    case VK_HOME:
        if (!EditorEnabled()) SelectFirst();
        break;
    case VK_UP: SelectPrevious(); break;
    case VK_DOWN: SelectNext(); break;
    default: return;
    }
    Key = 0;
}

void TQuillMultiColumnDropDown::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    // With ReturnIsTab, KeyDown has already used Enter to move the focus, so its release is kept
    // from the base.
    if (!(Key == VK_RETURN && ReturnIsTab())) TQuillCustomDropDown::HandleKeyUp(Key, Shift);
    if (!FItemChange) return;
    FItemChange = false;
    // Completes what Change began: typing "be" for "Berlin" shows "berlin" until the key is
    // released, then SetItemIndex writes the item's own spelling and "rlin" is selected again. The
    // flag is lowered and the position copied first, since Change writes both fields and new text
    // can lead back to it.
    const int sel = FItemSel;
    SetItemIndex(FItemIdx);
    SetSelStart(sel);
    SetSelLength(static_cast<int>(rtl::Utf8Length(Text())) - sel);
}

void TQuillMultiColumnDropDown::KeyPress(char32_t& Key)
{
    // The character of an Enter that KeyDown has turned into Tab is swallowed here.
    if (Key == U'\r' && ReturnIsTab()) {
        Key = 0;
        return;
    }
    TQuillCustomDropDown::KeyPress(Key);
}

void TQuillMultiColumnDropDown::WMChar(TMessage& Message)
{
    if (DroppedDown()) {
        // Typed on the open list: the list's incremental search.
        auto key = static_cast<char32_t>(Message.WParam);
        ControlKeyPress(key);
        return;
    }
    TQuillCustomDropDown::WMChar(Message);
}

// Completes the typed text from the lookup list: the first entry that begins with the text up to
// the caret supplies the rest, which is left selected so that the next character replaces it. It
// notes the item for HandleKeyUp, which finishes the job.
void TQuillMultiColumnDropDown::Change()
{
    FItemChange = false;
    TQuillCustomDropDown::Change();
    // Setting the completed text can lead back into this method; FCompleting ends that inner call
    // before it completes again.
    if (ComponentState().Contains(csDesigning) || FCompleting) return;
    if (workmode) SetModified(!Text().empty());
    if (!workmode || FLookupColumn < 0) return;
    const std::string text = Text();
    // The prefix is not typed text, so its length is taken off: with a prefix of 3 characters and
    // the caret at 5, 2 were typed.
    const int caret = std::max(0, SelStart() - static_cast<int>(rtl::Utf8Length(Prefix())));
    const std::string typed = rtl::Utf8Copy(text, 1, caret);
    const std::string key = CaseKey(typed, MatchCase);
    if (typed.empty()) return;
    for (int i = 0; i < FLookupItems->Count(); ++i) {
        const std::string entry = FLookupItems->Strings(i);
        if (CaseKey(entry, MatchCase).rfind(key, 0) != 0) continue;
        const int typedLength = static_cast<int>(rtl::Utf8Length(typed));
        // The typed letters stay as they are and only the rest comes from the entry. Positions
        // count from 1, so after 2 typed characters the copy starts at the third and takes at most
        // 255.
        const std::string completed = typed + rtl::Utf8Copy(entry, typedLength + 1, 255);
        FCompleting = true;
        SetRawText(completed);
        FCompleting = false;
        FItemIndex = FItemIdx = i;
        FItemSel = typedLength;
        FItemChange = true;
        SetSelStart(typedLength);
        SetSelLength(static_cast<int>(rtl::Utf8Length(completed)) - typedLength);
        return;
    }
    // No entry fits: the edit keeps the text up to the caret, so the rest of an earlier completion
    // does not remain.
    FCompleting = true;
    SetRawText(typed);
    FCompleting = false;
    SetSelStart(static_cast<int>(rtl::Utf8Length(typed)));
}

// ---- Styles

void TQuillMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    // These styles bring their own line colours; with any other value the present ones stay.
    if (Value == scOffice2007) {
        LineColor = 0xF1EDEB;
        FixedLineColor = 0xD1BBA4;
    } else if (Value == scWindowsVista || Value == scWindows7) {
        LineColor = 0xECECF0;
        FixedLineColor = 0xD4D2D1;
    }
    TQuillCustomDropDown::SetSelectionColorStyle(Value);
}

namespace {

// Marks a table entry that leaves the present colour alone. SetComponentStyle tests for it in
// HeaderFont and Selection, so the other columns need real colours.
constexpr TColor Same = TColor(0x7FFFFFFF);

struct TListStyle {
    TQORStyle Style;
    TColor Header, HeaderTo;
    int SelectionStyle;  // -1: unchanged
    TColor HeaderFont, SelectionText, Line, FixedLine, Selection;
};

constexpr std::array<TListStyle, 15> ListStyles{{
    {tsOffice2003Blue, 0xD68759, 0x933803, scOffice2007, 0xFFFFFF, clBlack, 0x962D00, 0x962D00, Same},
    {tsOffice2003Silver, 0xBDA4A5, 0x957475, scOffice2007, Same, clBlack, 0x947C7C, 0x947C7C, Same},
    {tsOffice2003Olive, 0x82C0AF, 0x447A63, scOffice2007, Same, clBlack, 0x588060, 0x588060, Same},
    {tsOffice2003Classic, 0x808080, 0x808080, scOffice2007, Same, clBlack, 0x808080, 0x808080, Same},
    {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, scOffice2007, 0x723708, clBlack, 0xFFD2AF, 0xFFD2AF, Same},
    {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, scOffice2007, 0x433C37, clBlack, 0x5C534C, 0x5C534C, Same},
    {tsWindowsXP, clBtnFace, clBtnFace, scCustom, clBlack, clHighlightText, 0xC0C0C0, clBlack, clHighlight},
    {tsWhidbey, 0xEBEEEF, 0x7E9898, scOffice2007, 0xFFFFFF, clBlack, 0x962D00, 0x962D00, Same},
    {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, scOffice2007, 0x8B4215, clBlack, 0x74706F, 0x74706F, Same},
    {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, scWindowsVista, clBlack, clBlack, 0xFCF2DA, 0xFCF2DA, Same},
    {tsWindows7, 0xFDFBFA, 0xFDF3EB, scWindows7, clBlack, clBlack, 0xFBD6B8, 0xFBD6B8, Same},
    {tsTerminal, clBtnFace, clBtnFace, scCustom, clBlack, clHighlightText, 0x808080, 0x808080, clHighlight},
    {tsOffice2010Blue, 0xEDDBCD, clNone, scCustom, 0x5B391E, clBlack, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF},
    {tsOffice2010Silver, 0xEDE9E5, clNone, scCustom, 0x5B391E, clBlack, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF},
    {tsOffice2010Black, 0x828282, clNone, scCustom, 0xD7D7D6, clBlack, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF},
}};

} // namespace

void TQuillMultiColumnDropDown::SetComponentStyle(TQORStyle AStyle)
{
    TQuillCustomDropDown::SetComponentStyle(AStyle);
    // A style without a row in the table gets no more than the base call.
    for (const TListStyle& s : ListStyles) {
        if (s.Style != AStyle) continue;
        HeaderColor = s.Header;
        HeaderColorTo = s.HeaderTo;
        SetSelectionColorStyle(static_cast<TSelectionColorStyle>(s.SelectionStyle));
        if (s.HeaderFont != Same && FHeaderFont) FHeaderFont->SetColor(s.HeaderFont);
        SelectionTextColor = s.SelectionText;
        // The line colours must follow SetSelectionColorStyle, which writes its own for some
        // styles and would replace these.
        LineColor = s.Line;
        FixedLineColor = s.FixedLine;
        // In the table these are the scCustom rows. Both ends get the same colour, so the
        // selection is flat.
        if (s.Selection != Same) {
            SetSelectionColor(s.Selection);
            SetSelectionColorTo(s.Selection);
        }
    }
}

} // namespace controls
