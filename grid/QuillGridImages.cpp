// Image-list images, file pictures, application-drawn cells, balloon hints
// and in-cell scroll bars in the cells of the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/ImageList.h"

// Stores pictures, application objects, balloons and scroll bar values in the graphic record of a
// cell, and reads them back. Adders get the record from CreateCellGraphic; readers take it from
// GetCellGraphic and check its CellType first, because CellBitmap, CellIndex and CellAngle mean
// something different for each kind. The methods that add or set image-list images do nothing
// while the grid has no image list. CellCreated marks an attached object that the record owns and
// frees.
TImageList* TQuillStringGrid::GetCellImageList(int, int) { return GridImages(); }

void TQuillStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (GridImages()) CreateCellGraphic(ACol, ARow)->SetImageIdx(Aidx, hal, val);
}

// Writes idx only when it returns true, so the caller's value survives a cell without an
// image-list image.
bool TQuillStringGrid::GetImageIdx(int ACol, int ARow, int& idx)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!GridImages() || !graphic || graphic->CellType() != ctImageList) return false;
    idx = graphic->CellIndex();
    return true;
}

// Changes the index of an image that is already there and never creates one; the alignment given
// to AddImageIdx stays as it was.
void TQuillStringGrid::SetImageIdx(int ACol, int ARow, int Idx)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (GridImages() && graphic && graphic->CellType() == ctImageList) graphic->SetCellIndex(Idx);
}

void TQuillStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages()) return;
    CreateCellGraphic(ACol, ARow)->SetDataImage(Aidx, hal, val);
    // An empty cell also gets the index as its value: Aidx 3 in an empty cell stores 3, while a
    // cell that already has text keeps it.
    if (Cells(ACol, ARow).empty()) SetInts(ACol, ARow, Aidx);
}

void TQuillStringGrid::RemoveDataImage(int ACol, int ARow)
{
    if (RemoveCellGraphicOfType(ACol, ARow, ctDataImage)) RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages()) return;
    // The callback captures this grid, so it must not be called once the grid is gone. It repaints
    // the cell through HandleCellImagesChange whenever the image list of the cell reports a
    // change.
    CreateCellGraphic(ACol, ARow)->SetMultiImage(ACol, ARow, Dir, hal, val,
                                                 [this](TObject* Sender, int C, int R) {
                                                     HandleCellImagesChange(Sender, C, R);
                                                 });
}

TIntList* TQuillStringGrid::CellImages(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic && graphic->CellType() == ctImages ? dynamic_cast<TIntList*>(graphic->CellBitmap()) : nullptr;
}

// ACol is a real column, while RepaintCell wants the displayed one, hence the conversion.
void TQuillStringGrid::HandleCellImagesChange(TObject*, int ACol, int ARow)
{
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                      TStretchMode stretchmode, int padding, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetFilePicture(AFilePicture, Transparent, stretchmode, padding, hal, val);
}

// Unlike AddFilePicture, this allocates the picture itself and sets CellCreated, so the graphic
// owns it. The caller may load or change the returned picture but must not delete it.
TFilePicture* TQuillStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    auto* picture = new TFilePicture;
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetFilePicture(picture, Transparent, StretchMode, padding, hal, val);
    graphic.SetCellCreated(true);
    return picture;
}

TFilePicture* TQuillStringGrid::GetFilePicture(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic && graphic->CellType() == ctFilePicture ? dynamic_cast<TFilePicture*>(graphic->CellBitmap())
                                                           : nullptr;
}

void TQuillStringGrid::AddInterfacedCell(int ACol, int ARow, TPersistent* AObject)
{
    CreateCellGraphic(ACol, ARow)->SetInterfacedCell(AObject);
}

TPersistent* TQuillStringGrid::GetInterfacedCell(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic && graphic->CellType() == ctInterface ? dynamic_cast<TPersistent*>(graphic->CellBitmap())
                                                         : nullptr;
}

// Balloons.

namespace {

// These kinds can carry a balloon beside their own content. For them CellAngle 1 means that a
// balloon is attached, whereas a cell with nothing but a balloon has the type ctBalloon.
bool TakesBalloon(TCellType Kind) { return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctRadioButton; }

} // namespace

void TQuillStringGrid::AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text,
                                  TBalloonIcon Icon)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // A graphic of another kind already uses its fields for itself, so the call leaves it
    // untouched.
    if (graphic && !TakesBalloon(graphic->CellType())) return;
    if (!graphic) {
        graphic = CreateCellGraphic(ACol, ARow);
        graphic->SetCellType(ctBalloon);
    } else {
        // A second balloon replaces the first one's list.
        if (graphic->CellAngle() == 1 && graphic->CellCreated()) delete graphic->CellBitmap();
        graphic->SetCellAngle(1);
    }
    auto* lines = new TStringList;
    lines->Add(Title);
    lines->Add(Text);
    graphic->SetCellBitmap(lines);
    graphic->SetCellIndex(Icon);
    // The graphic frees the list with itself.
    graphic->SetCellCreated(true);
}

// A check box or radio button loses only its balloon and keeps its graphic; for other cells the
// removal is limited to the type ctBalloon.
void TQuillStringGrid::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return;
    if (TakesBalloon(graphic->CellType())) {
        if (graphic->CellAngle() != 1) return;
        if (graphic->CellCreated()) delete graphic->CellBitmap();
        // After the delete, the pointer and the ownership flag are both cleared, or the graphic
        // would free the same list again. CellAngle 0 then tells IsBalloon that nothing is
        // attached.
        graphic->SetCellBitmap(nullptr);
        graphic->SetCellCreated(false);
        graphic->SetCellAngle(0);
        return;
    }
    RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
}

// Title, Text and Icon are written only on success. A list with fewer than two lines gives empty
// strings for what it lacks.
bool TQuillStringGrid::IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic) return false;
    const bool attached = TakesBalloon(graphic->CellType()) && graphic->CellAngle() == 1;
    if (graphic->CellType() != ctBalloon && !attached) return false;
    const auto* lines = dynamic_cast<const TStrings*>(graphic->CellBitmap());
    if (!lines) return false;
    Title = lines->Count() > 0 ? lines->Strings(0) : std::string();
    Text = lines->Count() > 1 ? lines->Strings(1) : std::string();
    Icon = static_cast<TBalloonIcon>(graphic->CellIndex());
    return true;
}

// In-cell scroll bars: position in CellIndex, page size in CellAngle, range in
// CellErrFrom, automatic range in CellBoolean.

bool TQuillStringGrid::HasAutoRangeScrollBar(int ACol, int ARow)
{
    // The values live in the graphic of the base cell, so the coordinates are mapped to it before
    // the lookup; the other scroll bar methods do the same.
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctScrollbar && graphic->CellBoolean();
}

void TQuillStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    if (!graphic || graphic->CellType() != ctScrollbar) return;
    graphic->SetCellAngle(Prop.PageSize);
    graphic->SetCellErrFrom(Prop.Range);
}

TScrollProp TQuillStringGrid::GetScrollProp(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    // The pair -1, -1 means that the cell has no scroll bar.
    if (!graphic || graphic->CellType() != ctScrollbar) return {-1, -1};
    return {graphic->CellAngle(), graphic->CellErrFrom()};
}

// The handler may refuse the change through allow or alter NewRate, which goes back to the caller
// by reference. Without a handler the rating is accepted unchanged.
bool TQuillStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate)
{
    bool allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

void TQuillStringGrid::RemoveAllMarkers()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveMarker(c, r);
}
