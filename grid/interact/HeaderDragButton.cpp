/*
 * Paints the header picture in two layers, the grid's own cell background and then the caption
 * over it, so SetGrid has to come before a useful paint; without a grid a plain filled rectangle
 * appears.
 */
#include "grid/interact/HeaderDragButton.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/Messages.h"
#include "render/HTMLRenderer.h"

THeaderDragButton::THeaderDragButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetColor(clBtnFace);
    SetVisible(false);
}

void THeaderDragButton::SetCaption(const std::string& Value)
{
    if (FCaption == Value) return;
    FCaption = Value;
    Invalidate();
}

void THeaderDragButton::SetFlat(bool Value)
{
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

void THeaderDragButton::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Assigned, not added: the styles the base class set are dropped, so the window is no child
    // clipped to a parent.
    Params.Style = WS_POPUP | WS_BORDER;
}

void THeaderDragButton::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect r = ClientRect();
    if (!FGrid) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(r);
        return;
    }
    FGrid->PaintFixedCellBackground(canvas, r);
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetFont(FFixedFont);
    // Only a closing tag counts as markup; a caption with just a line-break tag is drawn as plain
    // text.
    if (FCaption.find("</") != std::string::npos) {
        THTMLRenderParams params;
        params.Images = FGrid->HeaderImages();
        THTMLRenderResult result;
        RenderHTMLText(&canvas, FCaption, r, params, result);
    } else {
        TRect text = r;
        std::string caption = FCaption;
        canvas.TextRect(text, caption, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine, tfEndEllipsis});
    }
    canvas.Brush()->SetStyle(bsSolid);
}
