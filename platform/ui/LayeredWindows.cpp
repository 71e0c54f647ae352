// Layered windows over the host: the constant opacity goes to the form's host
// window, which also keeps what it was given.
#include "platform/ui/LayeredWindows.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"

namespace {

// Only a form's own window can be layered.
TCustomForm* LayeredForm(HWND Wnd)
{
    auto* form = dynamic_cast<TCustomForm*>(FindControl(Wnd));
    return form && form->Parent() == nullptr ? form : nullptr;
}

} // namespace

bool SetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    ui::TNativeWindow* native = form ? form->NativeWindow() : nullptr;
    if (!native) return false;
    native->SetLayered({Key, Alpha, Flags & (LWA_COLORKEY | LWA_ALPHA)});
    return true;
}

bool GetLayeredWindowAttributes(HWND Wnd, TColorRef* Key, std::uint8_t* Alpha, unsigned* Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    ui::TNativeWindow* native = form ? form->NativeWindow() : nullptr;
    if (!native || !native->Layered()) return false;
    const ui::TLayeredAttributes& a = *native->Layered();
    if (Key) *Key = a.Key;
    if (Alpha) *Alpha = a.Alpha;
    if (Flags) *Flags = a.Flags;
    return true;
}

bool UpdateLayeredWindow(HWND Wnd, HDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
                         const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    if (!form || !form->NativeWindow()) return false;
    const int width = Size ? Size->cx : form->Width();
    const int height = Size ? Size->cy : form->Height();
    if (width <= 0 || height <= 0) return false;
    form->SetBounds(DestPos ? DestPos->X : form->Left(), DestPos ? DestPos->Y : form->Top(), width, height);
    if (SourceDC) {
        const TPoint from = SourcePos ? *SourcePos : TPoint{0, 0};
        HDC dc = form->GetControlDC(form, true);
        BitBlt(dc, 0, 0, width, height, SourceDC, from.X, from.Y, SRCCOPY);
        DeleteDC(dc);
        form->PresentControl(form);
    }
    unsigned layered = 0;
    if (Flags & ULW_COLORKEY) layered |= LWA_COLORKEY;
    if ((Flags & ULW_ALPHA) && Blend) layered |= LWA_ALPHA;
    if (layered) form->NativeWindow()->SetLayered({Key, Blend ? Blend->SourceConstantAlpha : std::uint8_t{255}, layered});
    return true;
}
