// Pictures, indicators, comments, markers and rotated text in the cells of
// the string grid.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include "grid/model/ControlLook.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"

// Puts bitmaps, icons, pictures, progress bars, shapes, scroll bars, comments, error markers and
// rotated text into cells. A cell's content is a TCellGraphic whose cell type tells how its
// general fields are to be read, so one field holds an angle for one type and a colour or a value
// for another. Adding goes through CreateCellGraphic and fills the fields; the getters and later
// setters go through GetCellGraphic, where null means the cell has no graphic. Most of these check
// the type before they touch a field.
void TQuillStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                                 TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitmap(ABmp, Transparent, hal, val);
}

TBitmap* TQuillStringGrid::CreateBitmap(int ACol, int ARow, bool transparent, TCellHAlign hal, TCellVAlign val)
{
    auto* bitmap = new TBitmap;
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetBitmap(bitmap, transparent, hal, val);
    // Marks the bitmap as made here and not handed in by the caller. SetRotated reads this mark
    // and leaves such a graphic alone. AddBitmap does not set it.
    graphic.SetCellCreated(true);
    return bitmap;
}

TBitmap* TQuillStringGrid::GetBitmap(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Bitmaps and pictures come out of the same CellBitmap field, so the cell type is tested
    // before the cast. A cell without a graphic, or with another type, gives nullptr.
    return graphic && graphic->CellType() == ctBitmap ? dynamic_cast<TBitmap*>(graphic->CellBitmap()) : nullptr;
}

void TQuillStringGrid::AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetIcon(AIcon, hal, val);
}

TIcon* TQuillStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    auto* icon = new TIcon;
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetIcon(icon, hal, val);
    // The same mark as in CreateBitmap: this icon was made here, while AddIcon takes one from the
    // caller.
    graphic.SetCellCreated(true);
    return icon;
}

void TQuillStringGrid::AddPicture(int ACol, int ARow, TPicture* APicture, bool transparent, TStretchMode stretchmode,
                                  int padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctPicture);
    graphic.SetCellBitmap(APicture);
    graphic.SetCellTransparent(transparent);
    // A picture has no angle, so that field carries the stretch mode, and the index field below
    // carries the padding.
    graphic.SetCellAngle(stretchmode);
    graphic.SetCellIndex(padding);
    graphic.SetCellHAlign(hal);
    graphic.SetCellVAlign(val);
}

TPicture* TQuillStringGrid::CreatePicture(int ACol, int ARow, bool transparent, TStretchMode stretchmode,
                                          int padding, TCellHAlign hal, TCellVAlign val)
{
    auto* picture = new TPicture;
    // AddPicture fills in the graphic first. That is why the lookup on the next line can be used
    // without a null test, and why the mark for an object made here is set after it.
    AddPicture(ACol, ARow, picture, transparent, stretchmode, padding, hal, val);
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return picture;
}

TPicture* TQuillStringGrid::GetPicture(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    return graphic && graphic->CellType() == ctPicture ? dynamic_cast<TPicture*>(graphic->CellBitmap()) : nullptr;
}

// Indicators.

void TQuillStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                            TColor BKTextColor, const std::string& Fmt, int Min, int Max)
{
    // The parameters are spread over fields with other names: the bar's colours go to the bitmap
    // and icon colours, the text colours to index and angle, and the format to the cell text. Code
    // that reads a ctProgress cell must use the same mapping.
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctProgress);
    graphic.SetCellHAlign(haLeft);
    graphic.SetCellVAlign(vaTop);
    graphic.SetCellBitmapColor(FGColor);
    graphic.SetCellIconColor(BKColor);
    graphic.SetCellIndex(static_cast<int>(FGTextColor));
    graphic.SetCellAngle(static_cast<int>(BKTextColor));
    // The range's ends sit in the two fields that hold position and length for a marker.
    graphic.SetCellErrFrom(Min);
    graphic.SetCellErrLen(Max);
    graphic.SetCellText(Fmt);
    // True as soon as one text colour is given. AddProgress passes clNone twice and gets false;
    // AddProgressEx with a single real colour gets true.
    graphic.SetCellBoolean(FGTextColor != clNone || BKTextColor != clNone);
}

void TQuillStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    // No text colours, an empty format and the range 0 to 100.
    AddProgressFormatted(ACol, ARow, FGColor, clNone, BKColor, clNone, "", 0, 100);
}

void TQuillStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                     TColor BKTextColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, "", 0, 100);
}

void TQuillStringGrid::AddQuillProgress(int ACol, int ARow, int Min, int Max)
{
    // Only the type and the range are set here; there are no colour parameters, and the other
    // fields stay as CreateCellGraphic leaves them.
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctXPProgress);
    graphic.SetCellErrFrom(Min);
    graphic.SetCellErrLen(Max);
}

void TQuillStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctProgressPie);
    graphic.SetCellHAlign(haBeforeText);
    graphic.SetCellBitmapColor(Color);
    // The pie's value is kept in the angle field, which SetProgressPie overwrites later.
    graphic.SetCellAngle(Value);
}

void TQuillStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // A cell that holds no pie is left as it is; this method does not create one.
    if (!graphic || graphic->CellType() != ctProgressPie) return;
    graphic->SetCellAngle(Value);
    // The graphic is looked up with ACol as given, but repainting needs the column's displayed
    // index, hence the conversion.
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                         bool ShowValue)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctRangeIndicator);
    // The index field holds the range, the bitmap colour stands for negative and the icon colour
    // for positive values.
    graphic.SetCellIndex(Range);
    graphic.SetCellBitmapColor(NegColor);
    graphic.SetCellIconColor(PosColor);
    graphic.SetCellBoolean(ShowValue);
}

void TQuillStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctRating);
    // Scale goes to the angle field, the fill colour to the index and the empty colour to the
    // bitmap colour.
    graphic.SetCellAngle(Scale);
    graphic.SetCellIndex(static_cast<int>(FillColor));
    graphic.SetCellBitmapColor(EmptyColor);
    graphic.SetCellHAlign(haFull);
}

void TQuillStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                                TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctShape);
    // The angle field tells which shape is drawn. The fill colour is in the index, where
    // SetShapeColor and GetShapeColor find it, and the line colour is in the bitmap colour.
    graphic.SetCellAngle(Shape);
    graphic.SetCellIndex(static_cast<int>(FillColor));
    graphic.SetCellBitmapColor(LineColor);
    graphic.SetCellHAlign(hal);
    graphic.SetCellVAlign(val);
}

void TQuillStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Only a shape's index holds a fill colour. Without the type test this would overwrite, for
    // example, a picture's padding or a scroll bar's position.
    if (graphic && graphic->CellType() == ctShape) graphic->SetCellIndex(static_cast<int>(FillColor));
}

TColor TQuillStringGrid::GetShapeColor(int ACol, int ARow)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // clNone is the answer for a cell without a shape, and equally for a shape that was given
    // clNone as its fill.
    return graphic && graphic->CellType() == ctShape ? static_cast<TColor>(graphic->CellIndex()) : clNone;
}

void TQuillStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctScrollbar);
    graphic.SetCellAngle(0);
    graphic.SetCellErrFrom(100);
    graphic.SetCellBoolean(AutoRange);
    // With AutoRange the cell is reported as changed right away, without waiting for the next edit
    // of its text.
    if (AutoRange) CellTextChanged(ACol, ARow);
}

void TQuillStringGrid::SetScrollPosition(int ACol, int ARow, int Pos)
{
    // The scroll bar is looked up at the base cell, so the position can be set through whichever
    // cell BaseCell leads back to it.
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    if (!graphic || graphic->CellType() != ctScrollbar) return;
    graphic->SetCellIndex(Pos);
    RepaintCell(DisplColIndex(ACol), ARow);
}

int TQuillStringGrid::GetScrollPosition(int ACol, int ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    // -1 tells that the cell has no scroll bar.
    return graphic && graphic->CellType() == ctScrollbar ? graphic->CellIndex() : -1;
}

// Comments and markers.

void TQuillStringGrid::AddComment(int ACol, int ARow, const std::string& Comment)
{
    // Same as AddColorComment, with the colour taken from the control look at the time of the
    // call.
    AddColorComment(ACol, ARow, Comment, ControlLook().CommentColor());
}

void TQuillStringGrid::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color)
{
    TCellGraphic& graphic = *CreateCellGraphic(ACol, ARow);
    graphic.SetCellType(ctComment);
    graphic.SetCellText(Comment);
    // The index field holds the comment's colour.
    graphic.SetCellIndex(static_cast<int>(Color));
}

bool TQuillStringGrid::IsComment(int ACol, int ARow, std::string& comment)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // On false the caller's string is left untouched.
    if (!graphic || graphic->CellType() != ctComment) return false;
    comment = graphic->CellText();
    return true;
}

std::string TQuillStringGrid::GetComment(int ACol, int ARow)
{
    std::string comment;
    // An empty result can mean no comment or a comment with empty text; IsComment tells the two
    // apart.
    return IsComment(ACol, ARow, comment) ? comment : std::string();
}

void TQuillStringGrid::SetComment(int ACol, int ARow, const std::string& value)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // Three cases: a cell without a graphic gets a new comment in the default colour, an existing
    // comment gets the new text and keeps its colour, and a cell with another graphic stays
    // unchanged.
    if (!graphic) AddComment(ACol, ARow, value);
    else if (graphic->CellType() == ctComment) graphic->SetCellText(value);
}

void TQuillStringGrid::RemoveAllComments()
{
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) RemoveComment(c, r);
}

void TQuillStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // A marker can sit on a graphic that is already there, which keeps its type. A cell without
    // one gets a ctEmpty graphic that serves only to carry the marker.
    if (!graphic) {
        graphic = CreateCellGraphic(ACol, ARow);
        graphic->SetCellType(ctEmpty);
    }
    graphic->SetCellErrFrom(ErrPos);
    graphic->SetCellErrLen(ErrLen);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TQuillStringGrid::RemoveMarker(int ACol, int ARow)
{
    // A ctEmpty graphic was there just for the marker, so it goes altogether. Another graphic
    // stays, and only its two marker fields are set to zero.
    if (RemoveCellGraphicOfType(ACol, ARow, ctEmpty)) return;
    if (TCellGraphic* graphic = GetCellGraphic(ACol, ARow)) {
        graphic->SetCellErrFrom(0);
        graphic->SetCellErrLen(0);
    }
}

void TQuillStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen)
{
    // Zeroes are set first, so a cell without a graphic reports position 0 and length 0, the same
    // as after RemoveMarker.
    ErrPos = 0;
    ErrLen = 0;
    if (const TCellGraphic* graphic = GetCellGraphic(ACol, ARow)) {
        ErrPos = graphic->CellErrFrom();
        ErrLen = graphic->CellErrLen();
    }
}

// Rotated text.

void TQuillStringGrid::AddRotated(int ACol, int ARow, int AAngle, const std::string& s)
{
    // The angle is set on the graphic first, then the text goes in as ordinary cell text.
    CreateCellGraphic(ACol, ARow)->SetAngle(AAngle);
    SetCells(ACol, ARow, s);
}

void TQuillStringGrid::SetRotated(int ACol, int ARow, int AAngle)
{
    TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    // A cell without a graphic gets one, so an unrotated cell can be turned without AddRotated and
    // without changing its text.
    if (!graphic) graphic = CreateCellGraphic(ACol, ARow);
    // Turning a node would lose it while the node count and levels still
    // hold it, and an owned object would never be freed.
    if (graphic->CellType() == ctNode || graphic->CellCreated()) return;
    graphic->SetAngle(AAngle);
}

bool TQuillStringGrid::IsRotated(int ACol, int ARow, int& aAngle)
{
    const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
    if (!graphic || graphic->CellType() != ctRotated) return false;
    // Written only for rotated text; otherwise the caller's variable keeps its value.
    aAngle = graphic->CellAngle();
    return true;
}
