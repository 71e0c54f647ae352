/*
 * Runs the strips above and below a popup's content: their buttons, their painting and the
 * footer's drag resizing. SetDropDown takes the image list and copies the strip settings, after
 * which UpdateButtons makes one button for each item of the drop-down's own collection. Painting
 * and button alignment read the copy, while captions, sizes and enabled states come from the
 * collection. A click goes back to the drop-down with the item's index. In the footer, mouse down,
 * move and up share a start point and start size, from which a drag computes the new popup bounds.
 */
#include "controls/dropdown/DropDownPanels.h"

#include <algorithm>

#include "controls/dropdown/DropDownForm.h"
#include "controls/dropdown/QuillDropDown.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "render/HTMLRenderer.h"
#include "platform/ui/Screen.h"

namespace controls {

TDropDownPanel::TDropDownPanel(TComponent* AOwner, bool Footer) : TCustomControl(AOwner), FFooter(Footer)
{
    SetAlign(Footer ? alBottom : alTop);
}

// Only the list of pointers is emptied here; the buttons were created with the panel as their
// owner and are freed with it.
TDropDownPanel::~TDropDownPanel() { FButtonList.Clear(); }

void TDropDownPanel::SetDropDown(TQuillCustomDropDown* DropDown)
{
    FDropDown = DropDown;
    SetImages(DropDown ? DropDown->Images() : nullptr);
}

void TDropDownPanel::SetImages(const TImageList* Value)
{
    FImages = Value;
    Invalidate();
}

void TDropDownPanel::AppearanceChanged()
{
    const TPanelAppearance& a = Appearance();
    SetVisible(a.Visible());
    SetHeight(a.Height);
}

void TDropDownPanel::UpdateButtons()
{
    if (FDropDown) CreateButtons();
}

// The space buttons may fill. In a footer 200 wide it runs from 2 to 186 when the grip shows and
// from 2 to 198 otherwise, so buttons stay off the grip. The header leaves one pixel more at the
// bottom, where its border line runs.
TRect TDropDownPanel::ButtonArea() const
{
    const TRect r = ClientRect();
    if (!FFooter) return {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 3};
    return {r.Left + 2, r.Top + 2, r.Right - (ShowsGrip() ? 14 : 2), r.Bottom - 2};
}

void TDropDownPanel::ClearButtons()
{
    // Deleting a button can take it out of the list through HandleNotification. Going from the
    // last to the first keeps the remaining indexes valid when that happens.
    for (int i = FButtonList.Count() - 1; i >= 0; --i) delete ButtonAt(i);
    FButtonList.Clear();
}

void TDropDownPanel::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::HandleNotification(AComponent, Operation);
    // A button freed by its owner leaves the list.
    if (auto* button = dynamic_cast<TQuillButton*>(AComponent); button && Operation == opRemove)
        FButtonList.Remove(button);
}

void TDropDownPanel::CreateButtons()
{
    // DropDownAppearance dereferences the drop-down, so this check must come before it.
    if (!FDropDown) return;
    ClearButtons();
    const TPanelAppearance& items = DropDownAppearance();
    const TQuillButtonAppearance& look = FDropDown->ButtonAppearance();
    const int maxHeight = ButtonArea().Height();
    // The tiny bitmap only lends a canvas for measuring captions in the buttons' font; nothing is
    // drawn on it.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&look.Font());
    for (int i = 0; i < items.ButtonCount(); ++i) {
        const THeaderButton& item = items.ButtonItem(i);
        auto* button = new TQuillButton(this, look);
        button->SetParent(this);
        button->SetCaption(item.Caption());
        button->SetImages(FImages, item.ImageIndex());
        button->SetEnabled(item.Enabled());
        if (const auto* footer = dynamic_cast<const TFooterButton*>(&item))
            button->SetModalResult(footer->ModalResult(), FDropDown);
        int w = probe.Canvas()->TextWidth(item.Caption()), h = probe.Canvas()->TextHeight(item.Caption());
        if (FImages && item.ImageIndex() >= 0) {
            w = std::max(w, FImages->Width());
            h = std::max(h, FImages->Height());
        }
        // A size above 0 set on the item wins; otherwise the larger of caption and image counts,
        // plus padding. A caption 30 wide and 13 high with a 16 by 16 image gives 38 by 20. The
        // height is then capped to the button area.
        w = item.Width() > 0 ? item.Width() : w + 8;
        h = std::min(item.Height() > 0 ? item.Height() : h + 4, maxHeight);
        button->SetBounds(0, 0, w, h);
        // The tag ties the button to its place in the collection, and the click handler reports
        // that number.
        button->SetTag(i);
        button->OnClick = [this](TObject* Sender) {
            if (!FDropDown) return;
            const int index = static_cast<TQuillButton*>(Sender)->Tag();
            // The event is looked up at the click, not when the button is built, so a handler
            // assigned later is still called.
            auto& event = FFooter ? FDropDown->OnDropDownFooterButtonClick : FDropDown->OnDropDownHeaderButtonClick;
            if (event) event(FDropDown, index);
        };
        FButtonList.Add(button);
    }
    ArrangeButtons();
}

// Buttons and items are matched by position. A button past the end of the collection, or without a
// drop-down, only loses its picture. Sizes stay as they are and new items get no button; both need
// CreateButtons.
void TDropDownPanel::RefreshButtons()
{
    const TPanelAppearance* items = FDropDown ? &DropDownAppearance() : nullptr;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TQuillButton* button = ButtonAt(i);
        const bool listed = items && i < items->ButtonCount();
        button->SetImages(FImages, listed ? items->ButtonItem(i).ImageIndex() : -1);
        if (!listed) continue;
        button->SetCaption(items->ButtonItem(i).Caption());
        button->SetEnabled(items->ButtonItem(i).Enabled());
    }
    ArrangeButtons();
}

void TDropDownPanel::ArrangeButtons()
{
    if (FButtonList.Count() == 0) return;
    const TRect area = ButtonArea();
    const bool fromRight = Appearance().ButtonAlignment == baRight;
    int x = fromRight ? area.Right : area.Left;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TQuillButton* button = ButtonAt(i);
        const int top = std::max(area.Top, (area.Bottom - button->Height()) / 2);
        // From the right, the first item ends up outermost: with the area ending at 186 and widths
        // of 40 and 30, the left edges are 146 and 116. From the left, x advances after each
        // button instead.
        if (fromRight) {
            x -= button->Width();
            button->SetBounds(x, top, button->Width(), button->Height());
        } else {
            button->SetBounds(x, top, button->Width(), button->Height());
            x += button->Width();
        }
    }
}

void TDropDownPanel::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    // Right-aligned positions depend on the strip's width, so each change of bounds lays the
    // buttons out again.
    ArrangeButtons();
}

void TDropDownPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    // A handler replaces the whole painting: border, picture, caption and grip are left to it as
    // well.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, canvas, r);
        return;
    }
    const TPanelAppearance& a = Appearance();
    DrawRectangle(canvas, r, a.Color, a.ColorTo, a.GradientDirection, clNone, 0);
    if (a.BorderColor != clNone && a.BorderWidth > 0) PaintBorder(canvas, r, a);

    TRect content{r.Left + a.BorderWidth, r.Top + a.BorderWidth, r.Right - a.BorderWidth, r.Bottom - a.BorderWidth};
    const TImageList* images = FImages;
    int textLeft = content.Left + 4;
    // An index outside the image list draws nothing and reserves no room. With a border of 1 and
    // an image 16 wide, the picture starts at 5 and the text at 25.
    if (images && a.ImageIndex >= 0 && a.ImageIndex < images->Count()) {
        images->Draw(&canvas, content.Left + 4, content.Top + (content.Height() - images->Height()) / 2, a.ImageIndex);
        textLeft += images->Width() + 4;
    }
    std::string text = a.Caption;
    // The handler receives the caption and may replace it, so a strip with an empty caption can
    // still show text.
    if (OnGetText) OnGetText(this, text);
    if (!text.empty()) {
        // The caption may carry markup: measured first, then drawn centred
        // in the strip's height.
        canvas.Font()->Assign(&a.Font());
        canvas.Brush()->SetStyle(bsClear);
        TRect bounds{textLeft, content.Top, content.Right, content.Bottom};
        // The caption stops short of the buttons.
        if (FButtonList.Count() > 0) bounds.Right = ButtonAt(FButtonList.Count() - 1)->Left() - 2;
        THTMLRenderParams params;
        params.Images = images;
        params.MeasureOnly = true;
        THTMLRenderResult measured;
        RenderHTMLText(&canvas, text, bounds, params, measured);
        // Text 14 high in a space of 24 moves down by 5; text taller than the space stays at the
        // top instead of moving above it.
        bounds.Top += std::max(0, (bounds.Height() - measured.Height) / 2);
        params.MeasureOnly = false;
        THTMLRenderResult drawn;
        RenderHTMLText(&canvas, text, bounds, params, drawn);
    }
    if (ShowsGrip()) PaintGrip(canvas, {r.Right - a.BorderWidth - 16, 1, r.Right - a.BorderWidth - 1, r.Bottom}, a);
}

void TDropDownPanel::PaintBorder(TCanvas& Canvas, TRect R, const TPanelAppearance& A)
{
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(A.BorderColor);
    Canvas.Pen()->SetWidth(A.BorderWidth);
    // Without a frame of the popup's own, the strip closes its outer sides.
    bool outer = !FDropDown || FDropDown->DropDownBorderWidth() <= 0 || FDropDown->DropDownBorderColor() == clNone;
    // The inner side faces the popup's content: the header's last row or the footer's first.
    int inner = FFooter ? R.Top : R.Bottom - 1;
    int edge = FFooter ? R.Bottom - 1 : R.Top;
    Canvas.MoveTo(R.Left, inner);
    Canvas.LineTo(R.Right, inner);
    if (outer) {
        Canvas.MoveTo(R.Left, inner);
        Canvas.LineTo(R.Left, edge);
        Canvas.LineTo(R.Right - 1, edge);
        Canvas.LineTo(R.Right - 1, inner);
    }
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(BlendColor(A.BorderColor, clWhite, 20));
    // The clear brush lets this second, thinner outline be drawn without filling over the
    // background.
    Canvas.Brush()->SetStyle(bsClear);
    if (FFooter) Canvas.Rectangle(R.Left, R.Top + A.BorderWidth, R.Right, R.Bottom);
    else Canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom - A.BorderWidth);
}

void TDropDownPanel::PaintGrip(TCanvas& Canvas, TRect R, const TPanelAppearance& A)
{
    const TPoint dots[] = {{R.Left + 5, R.Bottom - 2},  {R.Left + 9, R.Bottom - 2}, {R.Left + 13, R.Bottom - 2},
                           {R.Left + 13, R.Bottom - 6}, {R.Left + 13, R.Bottom - 10}, {R.Left + 9, R.Bottom - 6}};
    // Paint leaves the brush clear after a caption, so it has to be solid again before the dots
    // are filled.
    Canvas.Brush()->SetStyle(bsSolid);
    // A light copy, then the dots themselves one pixel up and left: an engraved look.
    for (int pass = 0; pass < 2; ++pass) {
        Canvas.Brush()->SetColor(pass == 0 ? clWhite : A.BorderColor);
        // Each dot is a square of 2 by 2 pixels. The columns hold one, two and three dots from
        // left to right, forming a triangle in the corner.
        for (TPoint p : dots) Canvas.FillRect({p.X - pass, p.Y - 2 - pass, p.X + 2 - pass, p.Y - pass});
    }
}

// ---- Header and footer

TQuillHeader::TQuillHeader(TComponent* AOwner) : TDropDownPanel(AOwner, false)
{
    FAppearance.OnChange = [this](TObject*) { AppearanceChanged(); };
}

void TQuillHeader::SetDropDown(TQuillCustomDropDown* DropDown)
{
    TDropDownPanel::SetDropDown(DropDown);
    // Without a drop-down the strip keeps its last copied settings, including visibility and
    // height.
    if (!DropDown) return;
    FAppearance.Assign(DropDown->DropDownHeader());
    AppearanceChanged();
}

THeaderButtons* TQuillHeader::Buttons() const
{
    return QuillDropDown() ? &QuillDropDown()->DropDownHeader().Buttons() : nullptr;
}

// Callers must make sure a drop-down is set, as it is dereferenced unchecked.
const TPanelAppearance& TQuillHeader::DropDownAppearance() const { return QuillDropDown()->DropDownHeader(); }

TQuillFooter::TQuillFooter(TComponent* AOwner) : TDropDownPanel(AOwner, true)
{
    FAppearance.OnChange = [this](TObject*) { AppearanceChanged(); };
}

void TQuillFooter::SetDropDown(TQuillCustomDropDown* DropDown)
{
    TDropDownPanel::SetDropDown(DropDown);
    if (!DropDown) return;
    FAppearance.Assign(DropDown->DropDownFooter());
    AppearanceChanged();
}

TFooterButtons* TQuillFooter::Buttons() const
{
    return QuillDropDown() ? &QuillDropDown()->DropDownFooter().Buttons() : nullptr;
}

const TPanelAppearance& TQuillFooter::DropDownAppearance() const { return QuillDropDown()->DropDownFooter(); }

bool TQuillFooter::ShowsGrip() const
{
    const TQuillCustomDropDown* drop = QuillDropDown();
    const auto* popup = drop ? drop->DropDownForm() : nullptr;
    // The strip's settings, the drop-down and the popup must all allow resizing; any one of them
    // can switch the grip off.
    return FAppearance.SizeGrip && drop && drop->DropDownSizeable() && popup && popup->Sizeable();
}

bool TQuillFooter::InGrip(int X, int Y) const
{
    // In a footer of 200 by 24 the zone starts at X 189 and Y 10.
    return ShowsGrip() && X > Width() - GripZoneWidth && Y > Height() - GripZoneHeight;
}

void TQuillFooter::HandleMouseEnter(TMessage& Message)
{
    TDropDownPanel::HandleMouseEnter(Message);
    // The resize cursor is never remembered, or it would later be restored as the normal one.
    if (Cursor() != crSizeNWSE) FOldCursor = Cursor();
}

void TQuillFooter::HandleMouseLeave(TMessage& Message)
{
    TDropDownPanel::HandleMouseLeave(Message);
    // During a drag the pointer may leave the footer, so the resize cursor stays until the button
    // is released.
    if (!FSizing) SetCursor(FOldCursor);
}

void TQuillFooter::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TDropDownPanel::HandleMouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !InGrip(X, Y)) return;
    TCustomForm* popup = GetParentForm();
    FSizing = true;
    // Screen coordinates are needed because the footer itself moves while the popup is resized,
    // which would shift client coordinates under a resting pointer.
    FSizeStart = ClientToScreen({X, Y});
    FStartSize = {popup->Width(), popup->Height()};
    SetMouseCapture(true);
}

void TQuillFooter::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TDropDownPanel::HandleMouseMove(Shift, X, Y);
    SetCursor(FSizing || InGrip(X, Y) ? crSizeNWSE : FOldCursor);
    if (!FSizing) return;
    TPoint now = ClientToScreen({X, Y});
    TCustomForm* popup = GetParentForm();
    // The size is worked out from the start of the drag, not from the previous move, so steps held
    // back by the minimum do not add up to an offset. From 200 by 150, a move of 30 right and 10
    // up gives 230 by 140, unless a minimum is larger.
    popup->SetBounds(popup->Left(), popup->Top(),
                     std::max(TQuillCustomDropDown::MinPopupWidth, FStartSize.cx + now.X - FSizeStart.X),
                     std::max(TQuillCustomDropDown::MinPopupHeight, FStartSize.cy + now.Y - FSizeStart.Y));
    // Raised after the new bounds are set, so a handler reads the popup's current size.
    if (auto* form = dynamic_cast<TDropDownForm*>(popup); form && form->OnSizing) form->OnSizing(form);
}

void TQuillFooter::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TDropDownPanel::HandleMouseUp(Button, Shift, X, Y);
    if (!FSizing) return;
    FSizing = false;
    SetMouseCapture(false);
    // The pointer may be anywhere by now, so the cursor is chosen afresh from its position.
    SetCursor(InGrip(X, Y) ? crSizeNWSE : FOldCursor);
}

} // namespace controls
