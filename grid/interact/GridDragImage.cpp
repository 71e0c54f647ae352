// The drag image of cells: a snapshot of a cell range in a small translucent
// window that never takes the focus, shown while the cells are dragged out
// and kept just below and right of the pointer.
#include "grid/interact/DragImage.h"

#include <algorithm>
#include <utility>

#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ControlPainting.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/LayeredWindows.h"
#include "platform/ui/Screen.h"

namespace {

// How opaque the drag image is, of 255.
constexpr std::uint8_t DragImageAlpha = 192;
// The image keeps this far right of and below the pointer, out of its way.
constexpr int PointerGap = 4;

} // namespace

TNoActiveForm::TNoActiveForm(TComponent* AOwner) : TForm(AOwner)
{
    SetPopup(true);
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetEnabled(false);
    // The thin frame: the window's colour around the content.
    SetBorderWidth(1);
    SetColor(clWindowFrame);
}

void TNoActiveForm::CreateParams(TCreateParams& Params)
{
    TForm::CreateParams(Params);
    // Replaces the style the base class worked out instead of adding to it; the other fields of
    // Params stay as the base left them.
    Params.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
}

void TNoActiveForm::WMActivate(TMessage& Message)
{
    TForm::WMActivate(Message);
    // Set after the base handler has run, so that its result does not stand.
    Message.Result = 0;
}

void TNoActiveForm::Dispatch(TMessage& Message)
{
    // Answered here without the base class: a click on the window must not activate it.
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    TForm::Dispatch(Message);
}

TForm* grid::DragImageForm(TComponent* Owner, const TBitmap& Image)
{
    auto* form = new TNoActiveForm(Owner);
    form->SetBounds(0, 0, Image.Width() + 2, Image.Height() + 2);
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetAlign(alClient);
    image->Picture().Bitmap()->Assign(&Image);
    // Only LWA_ALPHA is passed, so the colour key 0 plays no part; 192 of 255 is about three
    // quarters opaque.
    SetLayeredWindowAttributes(form->Handle(), 0, DragImageAlpha, LWA_ALPHA);
    return form;
}

// Paints the whole control into one bitmap, then cuts out the rectangle spanned by the range's two
// corner cells, so the image shows the cells as the control draws them at this moment.
TForm* grid::TPointerController::SelectionToForm(TGridRect ARect)
{
    TBitmap whole;
    whole.SetSize(Owner.Control.Width(), Owner.Control.Height());
    {
        // A bitmap can be selected into only one device context at a time, so this one is deleted
        // before the copy below opens another on the same bitmap.
        HDC dc = CreateBitmapDC(whole);
        ui::PaintControlTo(Owner.Control, dc, {0, 0});
        DeleteDC(dc);
    }
    TRect first = Owner.Base.ComputeCellRect(ARect.Left, ARect.Top);
    TRect second = Owner.Base.ComputeCellRect(ARect.Right, ARect.Bottom);
    // Afterwards first holds the left edge and second the right one. The next test exchanges only
    // tops and bottoms, which keeps that horizontal order.
    if (second.Left < first.Left) std::swap(first, second);
    if (second.Bottom < first.Bottom) {
        std::swap(first.Top, second.Top);
        std::swap(first.Bottom, second.Bottom);
    }
    const int width = std::max(1, second.Right - first.Left + 1);
    const int height = std::max(1, second.Bottom - first.Top + 1);
    TBitmap image;
    image.SetSize(width, height);
    {
        HDC from = CreateBitmapDC(whole);
        HDC to = CreateBitmapDC(image);
        // The copy starts one pixel inside the first cell: with Left 20 and Right 99 the width is
        // 80 and the pixels 21 to 100 are taken.
        BitBlt(to, 0, 0, width, height, from, first.Left + 1, first.Top + 1, SRCCOPY);
        DeleteDC(to);
        DeleteDC(from);
    }
    TCanvas& canvas = *image.Canvas();
    canvas.Pen()->SetColor(Owner.Base.GridFixedLineColor());
    if (ARect.Left == 0 && Owner.Layout.FixedCols() > 0 && Owner.Base.Options().Contains(goFixedHorzLine)) {
        canvas.MoveTo(0, 0);
        canvas.LineTo(0, height);
    }
    if (ARect.Top == 0 && Owner.Layout.FixedRows() > 0 && Owner.Base.Options().Contains(goFixedVertLine)) {
        canvas.MoveTo(0, 0);
        canvas.LineTo(width, 0);
    }
    return grid::DragImageForm(&Owner.Control, image);
}

void grid::TPointerController::ShowDragImage(TGridRect Cells)
{
    // While a form exists a further call does nothing; HideDragImage has to run before a new range
    // can be shown.
    if (!Prefs().DragDropSettings.ShowCells() || FDragOut.DragForm) return;
    // The picture shows the cells as they are, not as selected.
    const bool shown = Owner.Base.ShowSelection();
    Owner.Base.SetShowSelection(false);
    FDragOut.DragForm.reset(SelectionToForm(Cells));
    Owner.Base.SetShowSelection(shown);
    // Placed before it is shown, since DragImageForm leaves the form at 0, 0. Where the host
    // carries the picture, the form stays hidden and only serves DragPicture as its source.
    PlaceDragImage();
    if (!ui::HostCarriesDragPictures()) FDragOut.DragForm->Show();
}

void grid::TPointerController::PlaceDragImage()
{
    TForm* form = FDragOut.DragForm.get();
    if (!form || !Mouse) return;
    const TPoint at = Mouse->CursorPos();
    form->SetBounds(at.X + PointerGap, at.Y + PointerGap, form->Width(), form->Height());
}

// Also frees the bitmap that DragPicture handed out by pointer, so this must wait until the drag
// has returned.
void grid::TPointerController::HideDragImage()
{
    FDragOut.DragForm.reset();
    FDragOut.DragPicture.reset();
}

// Gives an empty picture when there is no form. Otherwise the bitmap stays owned by FDragOut and
// is valid until the next call or HideDragImage.
TDragPicture grid::TPointerController::DragPicture()
{
    TForm* form = FDragOut.DragForm.get();
    if (!form) return {};
    auto& picture = FDragOut.DragPicture;
    picture = std::make_unique<TBitmap>();
    picture->SetSize(form->Width(), form->Height());
    HDC dc = CreateBitmapDC(*picture);
    ui::PaintControlTo(*form, dc, {0, 0});
    DeleteDC(dc);
    // The pointer's place relative to the picture's corner, matching PlaceDragImage: a pointer at
    // 300, 200 puts the form at 304, 204, so the pointer lies at -4, -4.
    return {picture.get(), {-PointerGap, -PointerGap}};
}
