// The cell graphic: its kinds, what it owns, and the size of a picture in a cell.
#include "grid/model/CellGraphic.h"

#include <algorithm>
#include <cmath>

#include "grid/util/AuxLists.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "grid/util/FilePicture.h"

// Keeps one graphic in a handful of shared slots whose meaning depends on the kind. The setters
// write the kind together with the slots it uses, so the index can be an image number, a padding
// or a packed button size, and the angle a rotation or a stretch mode. Objects are stored as bare
// pointers, and FreeOwned, run by the destructor and by SetMultiImage, deletes them only while the
// created flag is on. For pictures, GetPictureSize reads the object's own size and PictureSizeIn
// fits it to the cell by the stored mode and padding.
TCellGraphic::~TCellGraphic() { FreeOwned(); }

// A null Graphic gives false, so callers can pass the result of a lookup straight in.
bool TCellGraphic::TypeIn(const TCellGraphic* Graphic, std::initializer_list<TCellType> Types) noexcept
{
    return Graphic && std::find(Types.begin(), Types.end(), Graphic->FCellType) != Types.end();
}

std::intptr_t TCellGraphic::ImageKey() const noexcept
{
    switch (FCellType) {
    // An object's address serves as its key: cells sharing one bitmap compare equal, while the
    // order between different bitmaps means nothing.
    case ctBitmap: return reinterpret_cast<std::intptr_t>(FCellBitmap);
    case ctIcon: return reinterpret_cast<std::intptr_t>(FCellIcon);
    case ctImageList: return FCellIndex;
    default: return -1;
    }
}

void TCellGraphic::FreeOwned()
{
    // Only what the grid made is freed; a borrowed object never is, whatever
    // the kind says.
    if (!FCellCreated) return;
    // One flag covers both slots, so while it is on neither slot may hold a borrowed object.
    delete FCellBitmap;
    delete FCellIcon;
    FCellBitmap = nullptr;
    FCellIcon = nullptr;
    // Cleared along with the pointers, so a second call does nothing and the slots can be
    // refilled.
    FCellCreated = false;
}

void TCellGraphic::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TCellGraphic*>(Source);
    // A null source or one of another class ends up here and is left to the base class.
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FCellType = source->FCellType;
    FCellVAlign = source->FCellVAlign;
    FCellHAlign = source->FCellHAlign;
    FCellIndex = source->FCellIndex;
    FCellTransparent = source->FCellTransparent;
    FCellValue = source->FCellValue;
    FCellAngle = source->FCellAngle;
    FCellBoolean = source->FCellBoolean;
    FCellErrFrom = source->FCellErrFrom;
    FCellErrLen = source->FCellErrLen;
    FCellText = source->FCellText;
    FCellBitmapColor = source->FCellBitmapColor;
    FCellIconColor = source->FCellIconColor;
}

void TCellGraphic::SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctBitmap;
    FCellBitmap = ABmp;
    Place(hal, val);
    FCellTransparent = Transparent;
}

void TCellGraphic::SetIcon(TIcon* aicon, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctIcon;
    FCellIcon = aicon;
    Place(hal, val);
}

void TCellGraphic::SetImageIdx(int idx, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctImageList;
    FCellIndex = idx;
    Place(hal, val);
}

void TCellGraphic::SetDataImage(int idx, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctDataImage;
    FCellIndex = idx;
    Place(hal, val);
}

void TCellGraphic::SetMultiImage(int Col, int Row, int dir, TCellHAlign hal, TCellVAlign val,
                                 TImageChangeEvent Notifier)
{
    // Must run before the bitmap slot is overwritten, or a list owned from an earlier call would
    // be lost.
    FreeOwned();
    FCellType = ctImages;
    Place(hal, val);
    FCellBoolean = dir == 0;
    auto* list = new TIntList(Col, Row);
    list->OnChange = std::move(Notifier);
    FCellBitmap = list;
    FCellCreated = true;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = Data ? ctDataCheckBox : ctCheckBox;
    // For this kind the angle marks an attached balloon: 0 is none, and AddBalloon sets 1.
    FCellAngle = 0;
    FCellBoolean = Value;
    Place(hal, val);
    FCellTransparent = Flat;
}

void TCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctTriStateCheckBox;
    FCellCheckBoxState = Value;
    FCellBoolean = false;
    Place(hal, val);
    FCellTransparent = Flat;
}

void TCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctRadioButton;
    FCellAngle = 0;
    FCellBoolean = Value;
    Place(hal, val);
    FCellTransparent = Flat;
}

void TCellGraphic::SetButton(int bw, int bh, const std::string& caption, TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctButton;
    Place(hal, val);
    // Width goes in the low 16 bits and height in the high 16, as ButtonWidth and ButtonHeight
    // read them: 80 x 25 gives 25 * 65536 + 80 = 1638480. Larger sizes lose their upper bits.
    FCellIndex = static_cast<int>((static_cast<unsigned>(bw) & 0xFFFFu) | ((static_cast<unsigned>(bh) & 0xFFFFu) << 16));
    FCellBoolean = false;
    FCellText = caption;
}

void TCellGraphic::SetBitButton(int bw, int bh, const std::string& caption, TBitmap* Glyph, TCellHAlign hal,
                                TCellVAlign val)
{
    SetButton(bw, bh, caption, hal, val);
    // Set after SetButton, which writes ctButton as the kind.
    FCellType = ctBitButton;
    FCellBitmap = Glyph;
}

void TCellGraphic::SetAngle(int AAngle)
{
    FCellType = ctRotated;
    // Into 0..360 as repeated steps of 360 would bring it, in one step:
    // negative angles land in 0..359, larger ones in 1..360.
    if (AAngle < 0) {
        // The remainder keeps the sign: -450 gives -90 and then 270, while -720 gives 0 and needs
        // no step up.
        AAngle %= 360;
        if (AAngle < 0) AAngle += 360;
    } else if (AAngle > 360) {
        // 450 becomes 90; 720 gives 0 and is stored as 360.
        AAngle %= 360;
        if (AAngle == 0) AAngle = 360;
    }
    FCellAngle = AAngle;
}

void TCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                              TCellHAlign hal, TCellVAlign val)
{
    FCellType = ctPicture;
    FCellBitmap = APicture;
    Place(hal, val);
    FCellTransparent = Transparent;
    // PictureSizeIn reads the stretch mode back from the angle and the padding from the index.
    FCellAngle = StretchMode;
    FCellIndex = padding;
}

void TCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                                  TCellHAlign hal, TCellVAlign val)
{
    // Shares the slot layout of SetPicture; the kind and the object are then replaced, so they
    // must be written after this call.
    SetPicture(nullptr, Transparent, StretchMode, padding, hal, val);
    FCellType = ctFilePicture;
    FCellBitmap = APicture;
}

void TCellGraphic::SetInterfacedCell(TObject* AObject)
{
    FCellType = ctInterface;
    FCellBitmap = AObject;
}

TPoint TCellGraphic::GetPictureSize(int cw, int rh, bool) const
{
    // An empty slot or an object of another class leaves the size at 0 x 0, which still goes
    // through the stretch mode.
    int w = 0, h = 0;
    if (FCellType == ctPicture) {
        if (const auto* picture = dynamic_cast<const TPicture*>(FCellBitmap)) {
            w = picture->Width();
            h = picture->Height();
        }
    } else if (FCellType == ctFilePicture) {
        if (const auto* picture = dynamic_cast<const TFilePicture*>(FCellBitmap)) {
            w = picture->Width();
            h = picture->Height();
        }
    } else {
        return {0, 0};
    }
    return PictureSizeIn(w, h, cw, rh);
}

TPoint TCellGraphic::PictureSizeIn(int w, int h, int cw, int rh) const
{
    // The padding comes off each dimension once, not once per side.
    cw -= FCellIndex;
    rh -= FCellIndex;
    auto aspect = [&](double rx, double ry) {
        // The smaller ratio decides, so the picture stays inside the cell. A 200 x 100 picture in
        // a 104 x 104 cell with padding 4 has ratios 0.5 and 1.0 and becomes 100 x 50.
        return rx >= ry ? TPoint{static_cast<int>(std::nearbyint(w * ry)), rh}
                        : TPoint{cw, static_cast<int>(std::nearbyint(h * rx))};
    };
    // An empty dimension takes ratio 1 to avoid dividing by zero.
    const double rx = w <= 0 ? 1.0 : static_cast<double>(cw) / w;
    const double ry = h <= 0 ? 1.0 : static_cast<double>(rh) / h;
    const bool fits = w <= cw && h <= rh;
    switch (FCellAngle) {
    case Stretch: return {cw, rh};
    case StretchWithAspectRatio: return aspect(rx, ry);
    case Shrink: return fits ? TPoint{w, h} : TPoint{cw, rh};
    case ShrinkWithAspectRatio: return fits ? TPoint{w, h} : aspect(std::min(rx, 1.0), std::min(ry, 1.0));
    // Other modes draw at the picture's own size, whatever the cell and padding.
    default: return {w, h};
    }
}
