// TLayeredDemoForm: the counting window and its four layered windows.
#include "tools/uidemo/LayeredDemoForm.h"

#include <cmath>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/LayeredWindows.h"
#include "platform/ui/Timer.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowLongs.h"

namespace {

const std::string TitlePrefix = "Corvanta Vistra - Layered - clicks ";
constexpr TColor Magenta = static_cast<TColor>(0xFF00FF);
constexpr int PopupTop = 100;

// A square of 120 pixels over the owner, Left pixels from its left edge.
TCustomForm* NewPopup(TCustomForm* Owner, int Left, TColor Color)
{
    auto* form = new TForm(Owner);
    form->SetPopup(true);
    form->SetBorderStyle(bsNone);
    form->SetBounds(Owner->Left() + Left, Owner->Top() + PopupTop, 120, 120);
    form->SetColor(Color);
    return form;
}

// A disc of 120 pixels: opaque red inside 40 pixels, half-transparent red
// out to 58, nothing beyond. Premultiplied, as a layered picture wants it.
void PaintDisc(TBitmap& Picture)
{
    Picture.SetPixelFormat(pf32bit);
    Picture.SetSize(120, 120);
    for (int y = 0; y < 120; ++y) {
        TRGBQuad* row = Picture.ScanLine(y);
        for (int x = 0; x < 120; ++x) {
            const double r = std::hypot(x - 59.5, y - 59.5);
            const std::uint8_t alpha = r < 40 ? 255 : r < 58 ? 128 : 0;
            row[x] = {0, 0, alpha, alpha};
        }
    }
    Picture.PixelsChanged();
}

} // namespace

TLayeredDemoForm::TLayeredDemoForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption(TitlePrefix + "0");
    SetBorderStyle(bsNone);
    SetBounds(0, 0, 640, 320);
    // Where a person looks: the layered windows then lie over it.
    SetPosition(poScreenCenter);
    SetColor(static_cast<TColor>(0x008000));
    // The window has no title bar: the count shows on the window itself
    // (above the layered windows), and in the title for the window list.
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        SetCaption(TitlePrefix + std::to_string(++FClicks));
        Invalidate();
    };
    OnPaint = [this](TObject*) {
        TCanvas& c = *Canvas();
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetColor(clBlack);
        c.Font()->SetSize(14);
        c.Font()->SetStyle({fsBold});
        c.TextOut(20, 20, "Clicks: " + std::to_string(FClicks));
        c.Font()->SetSize(9);
        c.Font()->SetStyle({});
        c.TextOut(20, 56, "Click the windows below; Esc or Alt+F4 closes.");
    };
    // Without a title bar to close it by, Esc and Alt+F4 close the window.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) {
        if (Key == VK_ESCAPE || (Key == VK_F4 && Shift.Contains(ssAlt))) {
            Key = 0;
            Close();
        }
    };
    // Shown once this window is on the screen, so that they lie above it.
    auto* later = new TTimer(this);
    later->SetInterval(200);
    later->OnTimer = [this, later](TObject*) {
        later->SetEnabled(false);
        ShowLayeredWindows();
    };
}

void TLayeredDemoForm::ShowLayeredWindows()
{
    Disc = NewPopup(this, 20, clBlack);
    Disc->Show();
    TBitmap disc;
    PaintDisc(disc);
    HDC dc = CreateBitmapDC(disc);
    const TSize size{120, 120};
    const TPoint origin{0, 0}, place{Left() + 20, Top() + PopupTop};
    const BLENDFUNCTION blend{0, 0, 255, 1};
    UpdateLayeredWindow(Disc->Handle(), nullptr, &place, &size, dc, &origin, 0, &blend, ULW_ALPHA);
    DeleteDC(dc);

    Keyed = NewPopup(this, 180, Magenta);
    Keyed->OnPaint = [this](TObject*) {
        Keyed->Canvas()->Brush()->SetColor(clBlue);
        Keyed->Canvas()->FillRect({40, 40, 80, 80});
    };
    Keyed->Show();
    SetLayeredWindowAttributes(Keyed->Handle(), 0xFF00FF, 255, LWA_COLORKEY);

    HalfOpaque = NewPopup(this, 340, clWhite);
    HalfOpaque->Show();
    SetLayeredWindowAttributes(HalfOpaque->Handle(), 0, 128, LWA_ALPHA);

    ClickThrough = NewPopup(this, 500, clYellow);
    ClickThrough->Show();
    SetWindowLong(ClickThrough->Handle(), GWL_EXSTYLE,
                  GetWindowLong(ClickThrough->Handle(), GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}
