// The quick-configuration panel a grid in design mode shows in its
// bottom-right corner. Nothing of it shows or answers outside design mode.
#include "grid/QuillGrid.h"
#include "grid/paint/DesignPanel.h"
#include "grid/paint/PaintSettings.h"
#include "grid/paint/GridLooks.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* GridVersionText = "1.0";

// The panel's font: its metrics place every item.
void UsePanelFont(TCanvas& Canvas)
{
    Canvas.Font()->SetName("Tahoma");
    Canvas.Font()->SetSize(8);
    // Paint calls HitTest with the title's underline still set, and both may work on one canvas,
    // so the style is cleared along with name and size.
    Canvas.Font()->SetStyle({});
}

// The looks in the order the panel's menu lists them.
constexpr TGridLook MenuLooks[] = {glStandard, glSoft,  glClassic, glQOR, glListView,
                                   glOffice2007, glXP, glVista, glWin7};
// Runs parallel to MenuLooks: Click indexes both with one counter bounded by MenuLooks, so a look
// added there needs its caption at the same position here.
constexpr const char* MenuCaptions[] = {"Standard",   "Soft",       "Classic",       "QOR",      "ListView",
                                        "Office 2007", "Windows XP", "Windows Vista", "Windows 7"};

} // namespace

bool TQuillStringGrid::DesignMode() const { return ComponentState().Contains(csDesigning); }

// The panel's Shown reads this state flag, so the repaint is what makes the panel appear or go.
void TQuillStringGrid::SetDesignMode(bool Value)
{
    SetComponentState(csDesigning, Value);
    Invalidate();
}

namespace grid {

void TDesignPanel::SetVisible(bool Value)
{
    FVisible = Value;
    FGrid.Invalidate();
}

bool TDesignPanel::Shown() const { return FGrid.DesignMode() && FVisible; }

// Draws the panel from the bottom-right corner of the client area upwards. The offsets here and
// the bands in HitTest are worked out separately from the same text height, so a row moved in one
// must be moved in the other.
void TDesignPanel::Paint(TCanvas& Canvas)
{
    if (!Shown()) return;
    UsePanelFont(Canvas);
    const int h = Canvas.TextHeight("gh"), p = h + 2;
    // Four text lines plus 18 pixels of spacing: with h = 13, p is 15, the panel starts 70 pixels
    // above the bottom, and the item texts lie 19, 34 and 49 pixels below its top.
    const int r = FGrid.ClientWidth(), b = FGrid.ClientHeight(), top = b - 4 * h - 18;
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clInfoBk);
    Canvas.Pen()->SetColor(0x808080);
    Canvas.Pen()->SetWidth(1);
    Canvas.Rectangle(r - 150, top, r, b);
    Canvas.Font()->SetColor(0x800000);
    // With a clear brush the texts leave the panel's background as it is; the solid style comes
    // back at the end.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetStyle({fsUnderline});
    Canvas.TextOut(r - 146, top + 4, std::string("Quick config [v") + GridVersionText + "]");
    // The close button: a cross in the top-right corner.
    Canvas.Pen()->SetColor(0x800000);
    Canvas.MoveTo(r - 13, top + 5);
    Canvas.LineTo(r - 5, top + 13);
    Canvas.MoveTo(r - 5, top + 5);
    Canvas.LineTo(r - 13, top + 13);

    // The pointer's present position decides the underlined item, so a repaint is enough to move
    // the underline.
    const TPoint mouse = FGrid.ScreenToClient(Mouse->CursorPos());
    const int hot = HitTest(mouse.X, mouse.Y);
    auto itemFont = [&](int Item) { Canvas.Font()->SetStyle(Item == hot ? TFontStyles{fsUnderline} : TFontStyles{}); };
    auto checkBox = [&](int Y, bool Checked) {
        TRect box{r - 146, Y, r - 130, Y + 16};
        DrawFrameControl(Canvas.Handle(), box, DFC_BUTTON, DFCS_BUTTONCHECK | (Checked ? DFCS_CHECKED : 0));
    };
    checkBox(top + p + 2, FGrid.Options().Contains(goEditing));
    itemFont(AllowEdit);
    Canvas.TextOut(r - 128, top + p + 4, "Allow edit");
    checkBox(top + 2 * p + 2, FSettings.ShowColNrs);
    itemFont(ColumnNumbers);
    Canvas.TextOut(r - 128, top + 2 * p + 4, "Column numbers");
    itemFont(Look);
    Canvas.TextOut(r - 146, top + 3 * p + 4, "Set look: " + LookCaption(FSettings.Look));
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Font()->SetStyle({});
}

// Works for a hidden panel too, answering None. It sets the panel's font on the grid's canvas and
// leaves it there, because the item widths and row heights come from that font's metrics.
int TDesignPanel::HitTest(int X, int Y)
{
    if (!Shown()) return None;
    TCanvas& canvas = *FGrid.Canvas();
    UsePanelFont(canvas);
    const int h = canvas.TextHeight("gh");
    const int r = FGrid.ClientWidth(), b = FGrid.ClientHeight();
    int item = None;
    if (X > r - 16 && Y > b - 4 * h - 18 && Y < b - 4 * h - 2) item = Close;
    // The band begins where Paint puts this item's text: top + p + 4 equals b - 3h - 12. The
    // strict comparisons keep neighbouring bands apart, so a point exactly on the shared edge
    // belongs to neither.
    if (X > r - 150 && X < r - 132 + canvas.TextWidth("Allow edit") && Y > b - 3 * h - 12 && Y < b - 2 * h - 10)
        item = AllowEdit;
    if (X > r - 150 && X < r - 132 + canvas.TextWidth("Column numbers") && Y > b - 2 * h - 10 && Y < b - h - 8)
        item = ColumnNumbers;
    if (X > r - 150 && X < r - 150 + canvas.TextWidth("Set look: " + LookCaption(FSettings.Look)) && Y > b - h - 8 &&
        Y < b - 6)
        item = Look;
    return item;
}

bool TDesignPanel::HandleHitTest(TPoint P)
{
    if (!Shown()) return false;
    const int item = HitTest(P.X, P.Y);
    // Repaints only when the pointer passes from one item to another or off them, not for each
    // move within an item.
    if (item != FLastItem) {
        const TRect panel{FGrid.ClientWidth() - 150, FGrid.ClientHeight() - 70, FGrid.ClientWidth(),
                          FGrid.ClientHeight()};
        FGrid.InvalidateRect(&panel, false);
    }
    FLastItem = item;
    // None is 255, above Close, so the range test turns it away together with anything below
    // AllowEdit.
    return item >= AllowEdit && item <= Close;
}

void TDesignPanel::Click(int X, int Y)
{
    switch (HitTest(X, Y)) {
    case AllowEdit: {
        TGridOptions options = FGrid.Options();
        if (options.Contains(goEditing)) options.Exclude(goEditing);
        else options.Include(goEditing);
        FGrid.SetOptions(options);
        break;
    }
    case ColumnNumbers:
        // The setting is a plain field shared with the painter, so changing it repaints nothing by
        // itself.
        FSettings.ShowColNrs = !FSettings.ShowColNrs;
        FGrid.Invalidate();
        break;
    case Look: {
        if (!FLookMenu) FLookMenu = new TPopupMenu(&FGrid);
        // The menu is made once but refilled on each click, so that the check mark follows the
        // present look. The loop relies on a deleted item leaving its parent's list; otherwise it
        // would not end.
        TMenuItem& items = *FLookMenu->Items();
        while (items.Count() > 0) delete items.Items(0);
        for (size_t i = 0; i < std::size(MenuLooks); ++i) {
            auto* item = new TMenuItem(FLookMenu);
            item->SetCaption(MenuCaptions[i]);
            item->SetTag(MenuLooks[i] + 1);
            item->SetChecked(MenuLooks[i] == FSettings.Look);
            // The handler may run after this loop has moved on, so it takes the look by value, and
            // it refers to the grid itself rather than to the panel.
            const TGridLook look = MenuLooks[i];
            TQuillStringGrid& grid = FGrid;
            item->OnClick = [&grid, look](TObject*) { grid.SetLook(look); };
            items.Add(item);
        }
        const TPoint screen = FGrid.ClientToScreen({X, Y});
        FLookMenu->Popup(screen.X, screen.Y);
        break;
    }
    case Close:
        SetVisible(false);
        break;
    default:
        break;
    }
}

} // namespace grid
