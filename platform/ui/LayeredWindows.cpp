// Layered windows over the host: the constant opacity, the colour key and a
// picture with its own alpha go to the form's host window, which also keeps
// what it was given.
#include "platform/ui/LayeredWindows.h"

#include <algorithm>
#include <map>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LayeredHost.h"

namespace {

// Only a form's own window can be layered.
TCustomForm* LayeredForm(HWND Wnd)
{
    // Null for an unknown handle, a control that is not a form, or a form that has a parent; each
    // caller has to test for it.
    auto* form = dynamic_cast<TCustomForm*>(FindControl(Wnd));
    return form && form->Parent() == nullptr ? form : nullptr;
}

// Null both when the form has no native window yet and when its host does not implement
// TLayeredHost.
ui::TLayeredHost* HostOf(TCustomForm& Form) { return dynamic_cast<ui::TLayeredHost*>(Form.NativeWindow()); }

constexpr std::uint8_t AC_SRC_ALPHA = 0x1;

} // namespace

namespace ui {

// Cuts each row into runs of shown pixels and matches them with the row directly above. A run with
// the same left and right edges extends that rectangle; a different one starts its own. Pixels 2
// to 4 shown on rows 0 and 1, then 2 to 5 on row 2, give {2, 0, 5, 2} and {2, 2, 6, 3}.
std::vector<TRect> ShownParts(const std::uint8_t* Pixels, int Stride, int Width, int Height,
                              std::optional<std::uint32_t> Key, bool PerPixelAlpha)
{
    std::vector<TRect> parts;
    // Rectangles still growing downwards, by their left and right edges.
    std::map<std::pair<int, int>, std::size_t> open;
    for (int y = 0; y < Height; ++y) {
        const std::uint8_t* row = Pixels + static_cast<std::ptrdiff_t>(y) * Stride;
        auto shown = [&](int x) {
            const std::uint8_t* p = row + 4 * x;
            if (PerPixelAlpha && p[3] == 0) return false;
            // Reorders the blue, green, red bytes into a COLORREF, red lowest: bytes 10, 20, 30
            // (hex) become 0x102030. The key's top byte is masked off because the pixel value has
            // none.
            const std::uint32_t colour = p[2] | p[1] << 8 | p[0] << 16;
            return !Key || colour != (*Key & 0xFFFFFF);
        };
        std::map<std::pair<int, int>, std::size_t> next;
        for (int x = 0; x < Width;) {
            if (!shown(x)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < Width && shown(x)) ++x;
            const auto found = open.find({from, x});
            if (found != open.end()) {
                parts[found->second].Bottom = y + 1;
                next.emplace(found->first, found->second);
            } else {
                parts.push_back({from, y, x, y + 1});
                next.emplace(std::pair{from, x}, parts.size() - 1);
            }
        }
        // Runs not continued on this row drop out here, so the same extent after a gap starts a
        // new rectangle instead of bridging it.
        open = std::move(next);
    }
    return parts;
}

void MakeShownPixelsOpaque(std::uint8_t* Pixels, int Stride, int Width, int Height)
{
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* p = Pixels + static_cast<std::ptrdiff_t>(y) * Stride;
        for (int x = 0; x < Width; ++x, p += 4) {
            const int alpha = p[3];
            // Alpha 0 stays hidden and would divide by zero below; at 255 the colour is already
            // unscaled.
            if (alpha == 0 || alpha == 255) continue;
            // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 becomes 128. The
            // cap holds components larger than their alpha, such as 200 at alpha 100, within a
            // byte.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + alpha / 2) / alpha));
            p[3] = 255;
        }
    }
}

void ApplyMouseTransparency(HWND Wnd, bool Transparent)
{
    TCustomForm* form = LayeredForm(Wnd);
    if (ui::TLayeredHost* host = form ? HostOf(*form) : nullptr) host->SetMouseTransparent(Transparent);
}

} // namespace ui

bool SetLayeredWindowAttributes(HWND Wnd, TColorRef Key, std::uint8_t Alpha, unsigned Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    ui::TNativeWindow* native = form ? form->NativeWindow() : nullptr;
    if (!native) return false;
    // The form's own painting shows again, under the attributes given.
    if (ui::TLayeredHost* host = HostOf(*form)) host->ShowLayeredPicture(nullptr);
    // Flag bits other than the colour key and alpha ones are dropped before the host keeps them.
    native->SetLayered({Key, Alpha, Flags & (LWA_COLORKEY | LWA_ALPHA)});
    return true;
}

bool GetLayeredWindowAttributes(HWND Wnd, TColorRef* Key, std::uint8_t* Alpha, unsigned* Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    ui::TNativeWindow* native = form ? form->NativeWindow() : nullptr;
    // Without stored attributes the call fails and leaves the outputs untouched; each output
    // pointer may also be null.
    if (!native || !native->Layered()) return false;
    const ui::TLayeredAttributes& a = *native->Layered();
    if (Key) *Key = a.Key;
    if (Alpha) *Alpha = a.Alpha;
    if (Flags) *Flags = a.Flags;
    return true;
}

// Moves and sizes the form, then replaces its picture, then sets the key and opacity. A null
// DestPos, Size or SourcePos means the present position, the present size or the source's origin;
// with a null SourceDC the picture stays and just the bounds and attributes are handled.
bool UpdateLayeredWindow(HWND Wnd, HDC, const TPoint* DestPos, const TSize* Size, HDC SourceDC,
                         const TPoint* SourcePos, TColorRef Key, const BLENDFUNCTION* Blend, unsigned Flags)
{
    TCustomForm* form = LayeredForm(Wnd);
    if (!form || !form->NativeWindow()) return false;
    const int width = Size ? Size->cx : form->Width();
    const int height = Size ? Size->cy : form->Height();
    if (width <= 0 || height <= 0) return false;
    // Comes before the copying so that the window already has the picture's size when the picture
    // reaches it.
    form->SetBounds(DestPos ? DestPos->X : form->Left(), DestPos ? DestPos->Y : form->Top(), width, height);
    ui::TLayeredHost* host = HostOf(*form);
    if (SourceDC) {
        const TPoint from = SourcePos ? *SourcePos : TPoint{0, 0};
        // A picture with its own alpha goes to a host that shows it as it is;
        // elsewhere the picture becomes the form's (opaque) painting.
        const bool perPixel = (Flags & ULW_ALPHA) && Blend && Blend->AlphaFormat == AC_SRC_ALPHA;
        if (perPixel && host) {
            TBitmap picture;
            picture.SetPixelFormat(pf32bit);
            picture.SetSize(width, height);
            HDC dc = CreateBitmapDC(picture);
            BitBlt(dc, 0, 0, width, height, SourceDC, from.X, from.Y, SRCCOPY);
            DeleteDC(dc);
            host->ShowLayeredPicture(&picture);
        } else {
            // An earlier per-pixel picture would otherwise remain the window's content and cover
            // what is drawn on the surface next.
            if (host) host->ShowLayeredPicture(nullptr);
            HDC dc = form->GetControlDC(form, true);
            BitBlt(dc, 0, 0, width, height, SourceDC, from.X, from.Y, SRCCOPY);
            DeleteDC(dc);
            // The copy above went to the form's surface outside painting, so it has to be handed
            // to the host explicitly.
            form->PresentControl(form);
        }
    }
    unsigned layered = 0;
    if (Flags & ULW_COLORKEY) layered |= LWA_COLORKEY;
    if ((Flags & ULW_ALPHA) && Blend) layered |= LWA_ALPHA;
    // With neither flag in effect, including ULW_ALPHA without a Blend, the attributes set earlier
    // stay. A colour key alone with no Blend stores opacity 255.
    if (layered) form->NativeWindow()->SetLayered({Key, Blend ? Blend->SourceConstantAlpha : std::uint8_t{255}, layered});
    return true;
}
