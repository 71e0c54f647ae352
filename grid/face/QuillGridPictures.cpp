// Pictures, indicators, comments, markers and rotated text in the cells of
// the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModel.h"

#include "grid/model/ControlLook.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"

// Gives cells their graphics and reads them back. Bitmaps, icons and the angle of AddRotated are
// set straight on the graphic that CreateCellGraphic returns, while most other kinds go to the
// helper behind CellGraphicObjects(). Reading starts at GetCellGraphic, which may find nothing,
// and a graphic's type decides which getter answers for it. Methods that change something on show
// translate the column with DisplColIndex before they ask for a repaint.
void TQuillStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                                 TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitmap(ABmp, Transparent, hal, val);
}

TBitmap* TQuillStringGrid::CreateBitmap(int ACol, int ARow, bool transparent, TCellHAlign hal, TCellVAlign val)
{
    return CellGraphicObjects().CreateBitmap(ACol, ARow, transparent, hal, val);
}

TBitmap* TQuillStringGrid::GetBitmap(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // The type is tested before the cast, so a cell with no graphic, or with an icon or a shape,
    // gives null. The cast makes no copy: the caller gets the very object the graphic refers to.
    return graphic && graphic->CellType() == ctBitmap ? dynamic_cast<TBitmap*>(graphic->CellBitmap()) : nullptr;
}

void TQuillStringGrid::AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetIcon(AIcon, hal, val);
}

TIcon* TQuillStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    return CellGraphicObjects().CreateIcon(ACol, ARow, hal, val);
}

void TQuillStringGrid::AddPicture(int ACol, int ARow, TPicture* APicture, bool transparent, TStretchMode stretchmode,
                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    CellGraphicObjects().AddPicture(ACol, ARow, APicture, transparent, stretchmode, padding, hal, val);
}

TPicture* TQuillStringGrid::CreatePicture(int ACol, int ARow, bool transparent, TStretchMode stretchmode,
                                          int padding, TCellHAlign hal, TCellVAlign val)
{
    return CellGraphicObjects().CreatePicture(ACol, ARow, transparent, stretchmode, padding, hal, val);
}

TPicture* TQuillStringGrid::GetPicture(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Answers for ctPicture alone, just as GetBitmap answers for ctBitmap alone, so for one cell
    // at most one of the two returns an object.
    return graphic && graphic->CellType() == ctPicture ? dynamic_cast<TPicture*>(graphic->CellBitmap()) : nullptr;
}

// The pictures live in the model, and the reference lets callers change them there directly.
// InsertRows uses it to move the pictures' rows along with the inserted ones.
grid::TFloatingPictures& TQuillStringGrid::FloatingPictures() { return Model().FloatingPictures(); }

const grid::TFloatingPictures& TQuillStringGrid::FloatingPictures() const { return Model().FloatingPictures(); }

// Indicators.

void TQuillStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                            TColor BKTextColor, const std::string& Fmt, int Min, int Max)
{
    CellGraphicObjects().AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, Fmt, Min, Max);
}

void TQuillStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    // Fixes the range at 0 to 100 and passes clNone for both text colours; a bar with another
    // range has to go through AddProgressFormatted.
    AddProgressFormatted(ACol, ARow, FGColor, clNone, BKColor, clNone, "", 0, 100);
}

void TQuillStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                     TColor BKTextColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, "", 0, 100);
}

void TQuillStringGrid::AddQuillProgress(int ACol, int ARow, int Min, int Max)
{
    CellGraphicObjects().AddQuillProgress(ACol, ARow, Min, Max);
}

void TQuillStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    CellGraphicObjects().AddProgressPie(ACol, ARow, Color, Value);
}

void TQuillStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    // The helper takes the column as given, but RepaintCell counts displayed columns, hence the
    // translation. The cell is repainted only when the helper returns true.
    if (CellGraphicObjects().SetProgressPie(ACol, ARow, Value)) RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                         bool ShowValue)
{
    CellGraphicObjects().AddRangeIndicator(ACol, ARow, Range, NegColor, PosColor, ShowValue);
}

void TQuillStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    CellGraphicObjects().AddRating(ACol, ARow, Scale, FillColor, EmptyColor);
}

void TQuillStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                                TCellHAlign hal, TCellVAlign val)
{
    CellGraphicObjects().AddShape(ACol, ARow, Shape, FillColor, LineColor, hal, val);
}

void TQuillStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // A shape keeps its fill colour in the graphic's cell index, as an int. The type test matters
    // because writing the index of another kind of graphic would overwrite a value that is not a
    // colour.
    if (graphic && graphic->CellType() == ctShape) graphic->SetCellIndex(static_cast<int>(FillColor));
}

TColor TQuillStringGrid::GetShapeColor(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Reverses the cast made in SetShapeColor. clNone is also the answer for a cell without a
    // shape, so it can't be told from a shape filled with clNone.
    return graphic && graphic->CellType() == ctShape ? static_cast<TColor>(graphic->CellIndex()) : clNone;
}

void TQuillStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    CellGraphicObjects().AddScrollBar(ACol, ARow, AutoRange);
}

void TQuillStringGrid::SetScrollPosition(int ACol, int ARow, int Pos)
{
    // Repaints on the same terms as SetProgressPie: only after a true result, and by display
    // column.
    if (CellGraphicObjects().SetScrollPosition(ACol, ARow, Pos)) RepaintCell(DisplColIndex(ACol), ARow);
}

int TQuillStringGrid::GetScrollPosition(int ACol, int ARow)
{
    return CellGraphicObjects().ScrollPosition(ACol, ARow);
}

// Comments and markers.

void TQuillStringGrid::AddComment(int ACol, int ARow, const std::string& Comment)
{
    // The colour is read from the control look at each call; AddColorComment is the way to choose
    // another.
    AddColorComment(ACol, ARow, Comment, ControlLook().CommentColor());
}

void TQuillStringGrid::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color)
{
    CellGraphicObjects().AddColorComment(ACol, ARow, Comment, Color);
}

bool TQuillStringGrid::IsComment(int ACol, int ARow, std::string& comment)
{
    return CellGraphicObjects().IsComment(ACol, ARow, comment);
}

std::string TQuillStringGrid::GetComment(int ACol, int ARow)
{
    std::string comment;
    // The text counts only when IsComment returns true; whatever it left in the string otherwise
    // is dropped. An empty result therefore means either no comment or an empty one.
    return IsComment(ACol, ARow, comment) ? comment : std::string();
}

void TQuillStringGrid::SetComment(int ACol, int ARow, const std::string& value)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // There are three cases: a cell without a graphic gets a new comment in the default colour, an
    // existing comment has just its text replaced, and a cell with any other graphic is left
    // alone, so the value is not stored.
    if (!graphic) AddComment(ACol, ARow, value);
    else if (graphic->CellType() == ctComment) graphic->SetCellText(value);
}

void TQuillStringGrid::RemoveAllComments()
{
    // Covers fixed rows and columns too, since both loops start at 0. RemoveComment runs for each
    // cell whether or not it has a comment: 3 rows of 4 columns make 12 calls.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveComment(c, r);
}

void TQuillStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    CellGraphicObjects().AddMarker(ACol, ARow, ErrPos, ErrLen);
    // Asked for after the marker is stored and without a condition, unlike in SetProgressPie,
    // where the helper's result decides.
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::RemoveMarker(int ACol, int ARow)
{
    CellGraphicObjects().RemoveMarker(ACol, ARow);
}

void TQuillStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen)
{
    // A static helper that works from the graphic passed in rather than from the grid's helper
    // object; IsRotated is built the same way.
    grid::TCellGraphicObjects::GetMarker(GetCellGraphic(ACol, ARow), ErrPos, ErrLen);
}

// Rotated text.

void TQuillStringGrid::AddRotated(int ACol, int ARow, int AAngle, const std::string& s)
{
    // The graphic takes the angle while the text goes in as the cell's ordinary text. With the
    // angle set first, anything the text change sets off already finds it; SetRotated changes the
    // angle without touching the text.
    CreateCellGraphic(ACol, ARow)->SetAngle(AAngle);
    SetCells(ACol, ARow, s);
}

void TQuillStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    CellGraphicObjects().SetRotated(ACol, ARow, AAngle);
}

bool TQuillStringGrid::IsRotated(int ACol, int ARow, int& aAngle)
{
    return grid::TCellGraphicObjects::IsRotated(GetCellGraphic(ACol, ARow), aAngle);
}
