#include "tools/common/PagePreview.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <array>
#include <string>

namespace tools {

namespace {

// The buttons' row along the top; the paper is drawn below it with this much grey around it.
constexpr int ButtonRow = 39;
constexpr int Margin = 8;
// Zooms as times the whole page, which the preview opens with.
constexpr std::array<double, 5> Zooms{1.0, 1.5, 2.0, 3.0, 4.0};
// How far an arrow key and a notch of the wheel move over an enlarged page, in pixels.
constexpr int ArrowStep = 40;
constexpr int WheelStep = 80;

class TPreviewWindow {
public:
    TPreviewWindow(TForm& Owner, const TPreviewPages& Pages) : Document(Pages), Window(&Owner)
    {
        Window.SetBounds(Owner.Left() + 30, Owner.Top() + 30, 600, 760);
        Window.SetPosition(poDesigned);
        Previous = AddButton(8, 110, "< &Previous page", [this] { ShowPage(Page - 1); });
        Next = AddButton(124, 110, "&Next page >", [this] { ShowPage(Page + 1); });
        ZoomIn = AddButton(246, 90, "Zoom &in", [this] { SetZoom(Zoom + 1); });
        ZoomOut = AddButton(342, 90, "Zoom &out", [this] { SetZoom(Zoom - 1); });
        Close = AddButton(444, 80, "&Close", {});
        Close->SetModalResult(mrCancel);
        Close->SetCancel(true);
        AcrossBar = AddScrollBar(sbHorizontal, Offset.X);
        DownBar = AddScrollBar(sbVertical, Offset.Y);
        Window.OnPaint = [this](TObject*) { Paint(); };
        Window.OnResize = [this](TObject*) { Arrange(); };
        // The preview's keys come before the dialog's own handling, which would move the keyboard
        // from button to button on an arrow key instead of moving over the page.
        Window.OnShortCut = [this](TMessage& Msg, bool& Handled) {
            Handled = KeyDown(static_cast<unsigned short>(Msg.WParam));
        };
        Window.OnMouseWheel = [this](TObject*, TShiftState Shift, int WheelDelta, TPoint, bool& Handled) {
            if (WheelDelta == 0) return;
            Handled = true;
            const int notches = WheelDelta < 0 ? 1 : -1;
            if (Zoom == 0) ShowPage(Page + notches);
            else if (Shift.Contains(ssShift)) MoveBy(notches * WheelStep, 0);
            else MoveBy(0, notches * WheelStep);
        };
        PageCount = std::max(1, Pages.Count());
        Window.SetActiveControl(PageCount > 1 ? Next : ZoomIn);
        Update();
    }

    void Show() { Window.ShowModal(); }

private:
    TButton* AddButton(int Left, int Width, const std::string& Caption, std::function<void()> Click)
    {
        auto* button = new TButton(&Window);
        button->SetParent(&Window);
        button->SetBounds(Left, 6, Width, 27);
        button->SetCaption(Caption);
        if (Click) button->OnClick = [Click = std::move(Click)](TObject*) { Click(); };
        return button;
    }

    // A bar along the view's bottom or right edge, shown while the page reaches past the view that
    // way; dragging it moves over the page as the keys do. The keyboard stays on the buttons.
    TScrollBar* AddScrollBar(TScrollBarKind Kind, int& Moved)
    {
        auto* bar = new TScrollBar(&Window);
        bar->SetKind(Kind);
        bar->SetParent(&Window);
        bar->SetTabStop(false);
        bar->SetVisible(false);
        bar->SetSmallChange(ArrowStep);
        bar->OnChange = [this, bar, &Moved](TObject*) {
            if (Moved == bar->Position()) return;
            Moved = bar->Position();
            Window.Invalidate();
        };
        return bar;
    }

    bool KeyDown(unsigned short Key)
    {
        const bool zoomed = Zoom > 0;
        switch (Key) {
        case VK_NEXT: ShowPage(Page + 1); break;
        case VK_PRIOR: ShowPage(Page - 1); break;
        case VK_HOME: ShowPage(1); break;
        case VK_END: ShowPage(PageCount); break;
        case VK_ADD:
        case VK_OEM_PLUS: SetZoom(Zoom + 1); break;
        case VK_SUBTRACT:
        case VK_OEM_MINUS: SetZoom(Zoom - 1); break;
        // On the whole page Left and Right turn it; enlarged, the arrows move over it.
        case VK_LEFT: zoomed ? MoveBy(-ArrowStep, 0) : ShowPage(Page - 1); break;
        case VK_RIGHT: zoomed ? MoveBy(ArrowStep, 0) : ShowPage(Page + 1); break;
        case VK_UP: MoveBy(0, -ArrowStep); break;
        case VK_DOWN: MoveBy(0, ArrowStep); break;
        case VK_ESCAPE: Window.SetModalResult(mrCancel); break;
        default: return false;
        }
        return true;
    }

    void ShowPage(int Number)
    {
        const int wanted = std::clamp(Number, 1, PageCount);
        if (wanted == Page) return;
        Page = wanted;
        Offset = {0, 0};
        Update();
    }

    // From the whole page the enlarged view starts at the page's top left, where its text starts
    // (the page's middle may hold no text at all). From an enlarged view, zooming keeps a point of
    // the page where it is in the window: the top left of what the page prints (the corner of a
    // grid's headings and row numbers) while it is in view, so that the headings and the first
    // rows a person reads stay in view however far the page is enlarged; after moving away from
    // it, the page's point at the view's top left.
    void SetZoom(int Index)
    {
        const int wanted = std::clamp(Index, 0, static_cast<int>(Zooms.size()) - 1);
        if (wanted == Zoom) return;
        Offset = Zoom == 0 ? TPoint{0, 0} : KeptOffset(Zooms[wanted] / Zooms[Zoom]);
        Zoom = wanted;
        Update();
    }

    // The offset that keeps the point of the page zooming keeps where it is, the page enlarged
    // Ratio times.
    TPoint KeptOffset(double Ratio)
    {
        const TRect sheet = SheetRect();
        const TSize view = Layout().View;
        const TPoint printed = PrintedCorner();
        const double scale = Zooms[Zoom];
        const auto keep = [Ratio, scale](int SheetStart, int Printed, int ViewStart, int ViewSize) {
            const int at = SheetStart + static_cast<int>(Printed * scale);
            const int kept = at >= ViewStart && at < ViewStart + ViewSize ? at : ViewStart;
            // The sheet starts Margin - Offset into the view.
            return Margin - (kept - ViewStart) + static_cast<int>((kept - SheetStart) * Ratio);
        };
        return {keep(sheet.Left, printed.X, 0, view.cx), keep(sheet.Top, printed.Y, ButtonRow, view.cy)};
    }

    // The top left of what the page shown prints, on the whole page's sheet: the first column and
    // row of its drawing that is not paper white; the sheet's corner for a blank page. Measured
    // once a page.
    TPoint PrintedCorner()
    {
        const TSize size = Layout(0).Sheet;
        if (MeasuredPage == Page && MeasuredSize == size) return Printed;
        MeasuredPage = Page;
        MeasuredSize = size;
        Printed = {0, 0};
        if (size.cx <= 0 || size.cy <= 0) return Printed;
        TBitmap drawn(size.cx, size.cy);
        drawn.SetPixelFormat(pf32bit);
        drawn.Canvas()->Brush()->SetColor(clWhite);
        drawn.Canvas()->FillRect({0, 0, size.cx, size.cy});
        Document.Draw(*drawn.Canvas(), {0, 0, size.cx, size.cy}, Page);
        TPoint corner{size.cx, size.cy};
        for (int y = 0; y < size.cy; ++y) {
            const TRGBQuad* line = drawn.ScanLine(y);
            for (int x = 0; x < std::min(corner.X, size.cx); ++x)
                if (line[x].rgbRed != 255 || line[x].rgbGreen != 255 || line[x].rgbBlue != 255) {
                    corner.X = x;
                    corner.Y = std::min(corner.Y, y);
                    break;
                }
        }
        if (corner.X < size.cx) Printed = corner;
        return Printed;
    }

    void MoveBy(int Dx, int Dy)
    {
        Offset.X += Dx;
        Offset.Y += Dy;
        Arrange();
    }

    // The part of the window below the buttons that shows the paper, and the paper's size there:
    // the whole page fits the window, in the paper's proportions, times the zoom. A page larger
    // than the window that way takes a scroll bar's width from the view across it.
    struct TViewLayout {
        TSize View;
        TSize Sheet;
        bool Across = false;
        bool Down = false;
    };
    TViewLayout Layout() const { return Layout(Zoom); }
    TViewLayout Layout(int ZoomIndex) const
    {
        const TSize whole{std::max(1, Window.ClientWidth()), std::max(1, Window.ClientHeight() - ButtonRow)};
        const double fit = std::max(0.0, std::min((whole.cx - 2.0 * Margin) / Document.Paper.cx,
                                                  (whole.cy - 2.0 * Margin) / Document.Paper.cy));
        TViewLayout layout;
        layout.Sheet = {static_cast<int>(Document.Paper.cx * fit * Zooms[ZoomIndex]),
                        static_cast<int>(Document.Paper.cy * fit * Zooms[ZoomIndex])};
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        // A bar one way narrows the view the other way, which may then need its bar too.
        for (int pass = 0; pass < 2; ++pass) {
            layout.Across = layout.Sheet.cx + 2 * Margin > whole.cx - (layout.Down ? bar : 0);
            layout.Down = layout.Sheet.cy + 2 * Margin > whole.cy - (layout.Across ? bar : 0);
        }
        layout.View = {std::max(1, whole.cx - (layout.Down ? bar : 0)), std::max(1, whole.cy - (layout.Across ? bar : 0))};
        return layout;
    }

    // Keeps Offset within the page, and the scroll bars showing where the view is on it.
    void Arrange()
    {
        const TViewLayout layout = Layout();
        const auto follow = [](TScrollBar& Bar, bool Shown, int Size, int Room, int& Scroll, const TRect& Place) {
            const int content = Size + 2 * Margin;
            // Taken first: the bar reports each position it passes through on the way.
            const int wanted = Shown ? std::clamp(Scroll, 0, content - Room) : 0;
            if (Shown) {
                Bar.SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
                Bar.SetPageSize(Room);
                Bar.SetLargeChange(Room);
                Bar.SetParams(wanted, 0, content - 1);
            }
            Bar.SetVisible(Shown);
            Scroll = wanted;
        };
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        follow(*AcrossBar, layout.Across, layout.Sheet.cx, layout.View.cx, Offset.X,
            {0, ButtonRow + layout.View.cy, layout.View.cx, ButtonRow + layout.View.cy + bar});
        follow(*DownBar, layout.Down, layout.Sheet.cy, layout.View.cy, Offset.Y,
            {layout.View.cx, ButtonRow, layout.View.cx + bar, ButtonRow + layout.View.cy});
        Window.Invalidate();
    }

    // The paper's place: centred in a view larger than it, else from Offset on.
    TRect SheetRect() const
    {
        const TViewLayout layout = Layout();
        const auto place = [](int Size, int Room, int Scroll) {
            return Size + 2 * Margin <= Room ? (Room - Size) / 2 : Margin - Scroll;
        };
        const int left = place(layout.Sheet.cx, layout.View.cx, Offset.X);
        const int top = ButtonRow + place(layout.Sheet.cy, layout.View.cy, Offset.Y);
        return {left, top, left + layout.Sheet.cx, top + layout.Sheet.cy};
    }

    void Paint()
    {
        TCanvas& canvas = *Window.Canvas();
        canvas.Brush()->SetColor(clGray);
        canvas.FillRect({0, 0, Window.ClientWidth(), Window.ClientHeight()});
        const TRect sheet = SheetRect();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(sheet);
        Document.Draw(canvas, sheet, Page);
        // An enlarged page stays out of the buttons' row, and out of the square where the two
        // scroll bars meet.
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect({0, 0, Window.ClientWidth(), ButtonRow});
        if (AcrossBar->Visible() && DownBar->Visible())
            canvas.FillRect({DownBar->Left(), AcrossBar->Top(), DownBar->Left() + DownBar->Width(),
                             AcrossBar->Top() + AcrossBar->Height()});
        const int counted = std::max(1, Document.Count());
        if (counted != PageCount) {
            PageCount = counted;
            Update();
        }
    }

    // The caption and the buttons as the page and the zoom now stand; a button that can do
    // nothing more is disabled, and the keyboard leaves it for Close.
    void Update()
    {
        Window.SetCaption("Print preview - page " + std::to_string(Page) + " of " + std::to_string(PageCount));
        Previous->SetEnabled(Page > 1);
        Next->SetEnabled(Page < PageCount);
        ZoomOut->SetEnabled(Zoom > 0);
        ZoomIn->SetEnabled(Zoom + 1 < static_cast<int>(Zooms.size()));
        if (TWinControl* focused = Window.ActiveControl(); focused && !focused->Enabled())
            Window.SetActiveControl(Close);
        Arrange();
    }

    const TPreviewPages& Document;
    TForm Window;
    TButton* Previous = nullptr;
    TButton* Next = nullptr;
    TButton* ZoomIn = nullptr;
    TButton* ZoomOut = nullptr;
    TButton* Close = nullptr;
    TScrollBar* AcrossBar = nullptr;
    TScrollBar* DownBar = nullptr;
    int Page = 1;
    int PageCount = 1;
    int Zoom = 0;
    TPoint Offset{0, 0};
    // PrintedCorner's answer for the page MeasuredPage on a whole page of MeasuredSize.
    int MeasuredPage = 0;
    TSize MeasuredSize{0, 0};
    TPoint Printed{0, 0};
};

} // namespace

void ShowPagePreview(TForm& Owner, const TPreviewPages& Pages)
{
    TPreviewWindow window(Owner, Pages);
    window.Show();
}

} // namespace tools
