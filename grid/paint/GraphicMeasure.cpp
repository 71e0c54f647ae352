// The room a cell's graphic takes: on screen beside or over the cell's text,
// and for printing and export at a scale; and the width of the text beside it.
#include "grid/paint/GraphicMeasure.h"

#include <algorithm>
#include <cmath>

#include "grid/model/CellGraphic.h"
#include "grid/model/ControlLook.h"
#include "grid/model/InterfacedCell.h"
#include "grid/paint/PaintOwner.h"
#include "grid/paint/PaintSettings.h"
#include "grid/util/AuxLists.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Controls.h"
#include "render/HTMLRenderer.h"

namespace grid {

namespace {

// Sizes of the graphic's own object; (0, 0) when the slot holds none.
TPoint ObjectSize(const TCellGraphic& g)
{
    if (g.CellType() == ctIcon) {
        if (const TIcon* icon = g.CellIcon()) return {icon->Width(), icon->Height()};
        return {0, 0};
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(g.CellBitmap())) return {bitmap->Width(), bitmap->Height()};
    return {0, 0};
}

// The options of a radio group, or null when it has none.
const TStrings* RadioOptions(const TCellGraphic& g)
{
    return dynamic_cast<const TStrings*>(g.CellBitmap());
}

// A radio group's size with the canvas's font. Vertical options stand at
// least MinOptionHeight apart.
TPoint RadioGroupSize(TCanvas& Canvas, const TCellGraphic& g, int MinOptionHeight)
{
    const TStrings* options = RadioOptions(g);
    const int count = options ? options->Count() : 0;
    const int lineHeight = Canvas.TextHeight("gh");
    if (g.CellBoolean()) {
        int width = 0;
        for (int i = 0; i < count; ++i) width += 12 + Canvas.TextWidth(options->Strings(i));
        return {width, lineHeight};
    }
    int width = 12;
    for (int i = 0; i < count; ++i) width = std::max(width, Canvas.TextWidth(options->Strings(i)) + 12);
    return {width, std::max(MinOptionHeight, lineHeight) * count};
}

// The size a multi-image cell's images take together.
TPoint MultiImageSize(const TCellGraphic& g, const TImageList& Images)
{
    const auto* list = dynamic_cast<const TIntList*>(g.CellBitmap());
    const int count = list ? list->Count() : 0;
    return g.CellBoolean() ? TPoint{count * Images.Width(), Images.Height()}
                           : TPoint{Images.Width(), count * Images.Height()};
}

// The size an interfaced object asks for; (0, 0) without the interface.
TPoint PreferredSize(const TCellGraphic& g)
{
    IInterfacedCell* object = dynamic_cast<IInterfacedCell*>(g.CellBitmap());
    return object ? TPoint{object->GetWidth(), object->GetHeight()} : TPoint{0, 0};
}

} // namespace

bool IsCheckKind(TCellType Kind)
{
    switch (Kind) {
    case ctCheckBox: case ctDataCheckBox: case ctVirtCheckBox: case ctRowCheckBox: case ctTriStateCheckBox:
        return true;
    default:
        return false;
    }
}

TPoint TGraphicMeasure::GraphicSize(const TCellGraphic* g, int ACol, int ARow)
{
    if (!g || g->CellType() == ctEmpty) return {0, 0};
    const std::string text = FOwner.CellText(ACol, ARow);
    const bool beside = g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText;
    const bool over = g->CellVAlign() == vaUnderText || g->CellVAlign() == vaAboveText;
    const int displCol = FOwner.DisplColIndex(ACol);
    int w = 0, h = 0;
    bool fixed = false;
    switch (g->CellType()) {
    case ctIcon:
    case ctBitmap: {
        const TPoint size = ObjectSize(*g);
        if (beside || text.empty()) w = size.X;
        // An icon keeps its height also over a text beside it.
        if (g->CellType() == ctIcon || over || text.empty()) h = size.Y;
        break;
    }
    case ctPicture:
    case ctFilePicture: {
        const TPoint cell = FOwner.CellSize(displCol, ARow);
        const TPoint size = g->GetPictureSize(cell.X, cell.Y, !text.empty());
        w = size.X;
        h = size.Y;
        break;
    }
    case ctButton:
    case ctBitButton:
        w = g->ButtonWidth();
        h = g->ButtonHeight();
        if (!text.empty()) {
            if (g->CellHAlign() == haCenter) w = 0;
            if (g->CellHAlign() == haFull) w = FOwner.Canvas().TextWidth(g->CellText()) + 4;
            if (over) w = 0;
            else h = 0;
        } else if (g->CellHAlign() == haFull) {
            FOwner.Canvas().Font()->Assign(&FOwner.Control().Font());
            w = FOwner.Canvas().TextWidth(g->CellText()) + 4;
            fixed = !g->CellText().empty();
        }
        break;
    case ctImageList:
    case ctDataImage:
        if (const TImageList* images = FOwner.CellImageList(ACol, ARow)) {
            if (beside || text.empty()) w = images->Width();
            if (over || text.empty()) h = images->Height();
        }
        break;
    case ctImages:
        if (const TImageList* images = FOwner.CellImageList(ACol, ARow)) {
            const TPoint size = MultiImageSize(*g, *images);
            w = size.X;
            h = size.Y;
        }
        break;
    case ctInterface: {
        // An object without a size of its own takes the cell.
        const TPoint preferred = PreferredSize(*g);
        const TPoint cell = FOwner.CellSize(displCol, ARow);
        w = preferred.X;
        h = preferred.Y;
        if (w == 0 || h == 0) {
            w = cell.X;
            h = cell.Y;
        }
        break;
    }
    case ctProgressPie:
        w = h = 20;
        break;
    case ctRadioButton:
        w = h = FOwner.ControlLook().RadioSize();
        break;
    case ctRadio: {
        const TPoint size = RadioGroupSize(FOwner.Canvas(), *g, 16);
        w = size.X;
        h = size.Y;
        break;
    }
    case ctRating:
        w = g->CellAngle() * 18;
        h = 16;
        fixed = true;
        break;
    default:
        if (IsCheckKind(g->CellType())) w = h = FOwner.ControlLook().CheckSize();
        break;
    }
    if (g->CellVAlign() == vaFull || (g->CellHAlign() == haFull && !fixed)) {
        const TRect r = FOwner.CellRect(displCol, ARow);
        if (g->CellVAlign() == vaFull) h = r.Height();
        if (g->CellHAlign() == haFull) w = r.Width();
    }
    return {w, h};
}

TPoint TGraphicMeasure::GraphicExtent(const TCellGraphic* g, int ACol, int ARow, int CellWidth, int CellHeight,
                                      double Scale)
{
    if (!g || g->CellType() == ctEmpty) return {0, 0};
    const int displCol = FOwner.DisplColIndex(ACol);
    switch (g->CellType()) {
    case ctIcon:
    case ctBitmap:
        return ObjectSize(*g);
    case ctPicture:
    case ctFilePicture: {
        const TPoint size = g->GetPictureSize(CellWidth, CellHeight, !FOwner.CellText(ACol, ARow).empty());
        // A zero or negative scale leaves the size unscaled rather than dividing by it.
        const double scale = Scale > 0 ? Scale : 1.0;
        return {static_cast<int>(std::nearbyint(size.X / scale)), static_cast<int>(std::nearbyint(size.Y / scale))};
    }
    case ctButton:
    case ctBitButton:
        return {g->ButtonWidth(), g->ButtonHeight()};
    case ctImageList:
    case ctDataImage:
        if (const TImageList* images = FOwner.CellImageList(ACol, ARow)) {
            const bool beside = g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText;
            const bool widthCounts = g->CellType() == ctDataImage || beside || FOwner.CellText(ACol, ARow).empty();
            return {widthCounts ? images->Width() : 0, images->Height()};
        }
        return {0, 0};
    case ctImages:
        if (const TImageList* images = FOwner.CellImageList(ACol, ARow)) return MultiImageSize(*g, *images);
        return {0, 0};
    case ctInterface: {
        // An object without the interface prints nothing.
        if (!dynamic_cast<IInterfacedCell*>(g->CellBitmap())) return {0, 0};
        TPoint size = PreferredSize(*g);
        const TRect r = FOwner.CellRect(displCol, ARow);
        if (size.X == 0) size.X = r.Width();
        if (size.Y == 0) size.Y = r.Height();
        return size;
    }
    case ctRadioButton:
        return {FOwner.ControlLook().RadioSize(), FOwner.ControlLook().RadioSize()};
    case ctProgressPie:
    case ctNode:
        return {20, 20};
    case ctRadio:
        return RadioGroupSize(FOwner.Canvas(), *g, 0);
    case ctProgress:
    case ctXPProgress:
        return {FOwner.ColWidth(displCol), FOwner.RowHeight(ARow)};
    case ctShape: {
        const int side = FOwner.RowHeight(ARow) - 2 * FSettings.XYOffset.Y;
        return {side, side};
    }
    default:
        if (IsCheckKind(g->CellType())) return {FOwner.ControlLook().CheckSize(), FOwner.ControlLook().CheckSize()};
        return {0, 0};
    }
}

TCellGraphic* TGraphicMeasure::GraphicLayout(TCellGraphic* g, int ACol, int ARow, int& Width, int& Height,
                                             bool& TextVisible, TCellHAlign& HAlign, TCellVAlign& VAlign)
{
    Width = Height = 0;
    TextVisible = true;
    if (!g) return nullptr;
    HAlign = g->CellHAlign();
    VAlign = g->CellVAlign();
    const TImageList* images = FOwner.CellImageList(ACol, ARow);
    switch (g->CellType()) {
    case ctBitmap:
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(g->CellBitmap())) {
            Width = bitmap->Width();
            Height = bitmap->Height();
        }
        break;
    case ctIcon:
        if (const TIcon* icon = g->CellIcon()) {
            Width = icon->Width();
            Height = icon->Height();
        }
        break;
    case ctImageList:
    case ctDataImage:
        if (images) {
            Width = images->Width();
            Height = images->Height();
        }
        TextVisible = g->CellType() == ctImageList;
        break;
    case ctCheckBox:
    case ctTriStateCheckBox:
        Width = Height = FOwner.ControlLook().CheckSize();
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        Width = Height = FOwner.ControlLook().CheckSize();
        TextVisible = false;
        break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
        TextVisible = false;
        break;
    case ctImages: {
        const auto* list = dynamic_cast<const TIntList*>(g->CellBitmap());
        if (images && list) {
            Width = images->Width() * (g->CellBoolean() ? list->Count() : 1);
            Height = images->Height() * (g->CellBoolean() ? 1 : list->Count());
        }
        break;
    }
    case ctPicture:
    case ctFilePicture: {
        const TPoint cell = FOwner.CellSize(FOwner.DisplColIndex(ACol), ARow);
        const TPoint size = g->GetPictureSize(cell.X, cell.Y, false);
        Width = size.X;
        Height = size.Y;
        break;
    }
    case ctButton:
    case ctBitButton:
        Width = g->ButtonWidth();
        Height = g->ButtonHeight();
        break;
    case ctProgressPie:
        Width = Height = 20;
        break;
    case ctInterface:
        if (dynamic_cast<IInterfacedCell*>(g->CellBitmap())) {
            const TPoint size = PreferredSize(*g);
            Width = size.X;
            Height = size.Y;
        }
        break;
    case ctRadioButton:
        Width = Height = FOwner.ControlLook().RadioSize() + 4;
        break;
    case ctShape:
        Width = Height = FOwner.RowHeight(ARow) - 2 * FSettings.XYOffset.Y;
        break;
    case ctRating:
        Width = 18 * g->CellAngle();
        Height = 16;
        TextVisible = false;
        break;
    default:
        break;
    }
    return g;
}

int TGraphicMeasure::TextWidth(TCanvas& ACanvas, int ACol, int ARow, bool WW)
{
    const std::string text = FOwner.FormattedCell(ACol, ARow);
    if (text.empty()) return 0;
    if (ClassifyCellText(text, true) == grid::ctkHTML) {
        THTMLRenderParams params;
        params.MeasureOnly = true;
        params.WordWrap = WW;
        params.Images = FOwner.CellImageList(ACol, ARow);
        THTMLRenderResult result;
        const TRect cell = FOwner.CellRect(FOwner.DisplColIndex(ACol), ARow);
        RenderHTMLText(&ACanvas, text, cell, params, result);
        return result.Width + 2;
    }
    const std::size_t end = text.find_first_of("\r\n");
    return ACanvas.TextWidth(end == std::string::npos ? text : text.substr(0, end)) + 2;
}

} // namespace grid
