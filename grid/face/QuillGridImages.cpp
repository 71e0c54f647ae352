// Image-list images, file pictures, application-drawn cells, balloon hints
// and in-cell scroll bars in the cells of the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"

#include "grid/util/AuxLists.h"
#include "grid/util/FilePicture.h"
#include "platform/graphics/ImageList.h"

// Puts images, file pictures, application-drawn objects, balloons and scroll bars into cells and
// reads them back. Adding goes either through CreateCellGraphic(), whose result is then given its
// content, or through CellGraphicObjects(). The typed getters fetch the cell's graphic, test its
// type and then cast what it holds, so they answer null for an empty cell or one of another type.
// Single images and data images need GridImages(), the one list used for all cells here, and
// adding them does nothing without it.
TImageList* TQuillStringGrid::GetCellImageList(int, int) { return GridImages(); }

void TQuillStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    // The list is tested first, so without one no graphic is created and the cell keeps what it
    // had.
    if (GridImages()) CreateCellGraphic(ACol, ARow)->SetImageIdx(Aidx, hal, val);
}

bool TQuillStringGrid::GetImageIdx(int ACol, int ARow, int& idx)
{
    return CellGraphicObjects().GetImageIdx(ACol, ARow, idx);
}

void TQuillStringGrid::SetImageIdx(int ACol, int ARow, int Idx)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // The type test matters because CellIndex means different things by type: in a scroll bar it
    // is the position, which an image index would overwrite.
    if (GridImages() && graphic && graphic->CellType() == ctImageList) graphic->SetCellIndex(Idx);
}

void TQuillStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages()) return;
    CreateCellGraphic(ACol, ARow)->SetDataImage(Aidx, hal, val);
    // An empty cell also gets the index as its value, so adding image 3 leaves 3 in the cell. A
    // cell that already has text keeps it.
    if (Cells(ACol, ARow).empty()) SetInts(ACol, ARow, Aidx);
}

void TQuillStringGrid::RemoveDataImage(int ACol, int ARow)
{
    // Another type of graphic is left alone and nothing is repainted. RepaintCell takes a display
    // column, hence the conversion of ACol.
    if (RemoveCellGraphicOfType(ACol, ARow, ctDataImage)) RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    CellGraphicObjects().AddMultiImage(ACol, ARow, Dir, hal, val);
}

TIntList* TQuillStringGrid::CellImages(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // CellBitmap() holds a different kind of object for each cell type, so the type is tested
    // before the cast. Callers must expect null.
    return graphic && graphic->CellType() == ctImages ? dynamic_cast<TIntList*>(graphic->CellBitmap()) : nullptr;
}

void TQuillStringGrid::HandleCellImagesChange(TObject*, int ACol, int ARow)
{
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                      TStretchMode stretchmode, int padding, TCellHAlign hal, TCellVAlign val)
{
    // The caller supplies the picture here; CreateFilePicture instead returns the one it gets from
    // CellGraphicObjects().
    CreateCellGraphic(ACol, ARow)->SetFilePicture(AFilePicture, Transparent, stretchmode, padding, hal, val);
}

TFilePicture* TQuillStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    return CellGraphicObjects().CreateFilePicture(ACol, ARow, Transparent, StretchMode, padding, hal, val);
}

TFilePicture* TQuillStringGrid::GetFilePicture(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Null stands for no graphic, a graphic of another type, or a held object that is not a
    // TFilePicture.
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

void TQuillStringGrid::AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text,
                                  TBalloonIcon Icon)
{
    CellGraphicObjects().AddBalloon(ACol, ARow, Title, Text, Icon);
}

void TQuillStringGrid::RemoveBalloon(int ACol, int ARow)
{
    CellGraphicObjects().RemoveBalloon(ACol, ARow);
}

bool TQuillStringGrid::IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon)
{
    return CellGraphicObjects().IsBalloon(ACol, ARow, Title, Text, Icon);
}

// In-cell scroll bars: position in CellIndex, page size in CellAngle, range in
// CellErrFrom, automatic range in CellBoolean.

bool TQuillStringGrid::HasAutoRangeScrollBar(int ACol, int ARow)
{
    // A cell whose base cell is another one answers for the scroll bar of that base cell.
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctScrollbar && graphic->CellBoolean();
}

void TQuillStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    CellGraphicObjects().SetScrollProp(ACol, ARow, Prop.PageSize, Prop.Range);
}

TScrollProp TQuillStringGrid::GetScrollProp(int ACol, int ARow)
{
    // Both values start at -1, which is what the caller receives if ScrollProp() fills in nothing.
    TScrollProp prop{-1, -1};
    CellGraphicObjects().ScrollProp(ACol, ARow, prop.PageSize, prop.Range);
    return prop;
}

bool TQuillStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate)
{
    // Without a handler the change is allowed. A handler can refuse it by clearing allow, and it
    // is given the caller's own NewRate.
    bool allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

void TQuillStringGrid::RemoveAllMarkers()
{
    // RemoveMarker is called without first asking whether the cell has a marker.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveMarker(c, r);
}
