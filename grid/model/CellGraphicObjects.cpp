// The graphic objects a cell holds beside its text: adding, reading and
// changing them.
#include "grid/model/CellGraphicObjects.h"

#include "grid/model/CellGraphic.h"
#include "grid/util/FilePicture.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"

namespace grid {

namespace {

// Check boxes and radio buttons carry a balloon of their own besides their state.
bool TakesBalloon(TCellType Kind) { return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctRadioButton; }

} // namespace

// Looks at exactly the given cell and gives null when it has no graphic or one of another kind.
// Callers that want the base cell must resolve it first, as the scroll bar methods do.
TCellGraphic* TCellGraphicObjects::GraphicOfType(int ACol, int ARow, TCellType Type)
{
    TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    return graphic && graphic->CellType() == Type ? graphic : nullptr;
}

bool TCellGraphicObjects::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> Types)
{
    // Negative coordinates are answered here, before the owner is asked for a base cell.
    if (ACol < 0 || ARow < 0) return false;
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    return TCellGraphic::TypeIn(FOwner.CellGraphic(base.X, base.Y), Types);
}

// Radio buttons do not count, and any part of a cell group answers for its base cell.
bool TCellGraphicObjects::HasCheckBox(int ACol, int ARow)
{
    return BaseCellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

// Not the same set as HasCheckBox: ctDataImage counts here, while plain and tri-state check boxes
// do not.
bool TCellGraphicObjects::HasDataControl(int ACol, int ARow)
{
    return BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox});
}

// The list sits in the bitmap slot of a ctRadio graphic, which is a different kind from
// ctRadioButton. Null comes back for another kind and for a slot holding something other than
// strings.
TStrings* TCellGraphicObjects::RadioStrings(int ACol, int ARow)
{
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    const TCellGraphic* graphic = CellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctRadio ? dynamic_cast<TStrings*>(graphic->CellBitmap()) : nullptr;
}

// Pictures.

TBitmap* TCellGraphicObjects::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign HAlign,
                                           TCellVAlign VAlign)
{
    auto* bitmap = new TBitmap;
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetBitmap(bitmap, Transparent, HAlign, VAlign);
    // SetBitmap only stores the pointer; this flag hands the bitmap to the graphic, which deletes
    // it when it is destroyed. The caller gets the pointer to fill the bitmap, not to free it.
    graphic.SetCellCreated(true);
    return bitmap;
}

TIcon* TCellGraphicObjects::CreateIcon(int ACol, int ARow, TCellHAlign HAlign, TCellVAlign VAlign)
{
    auto* icon = new TIcon;
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetIcon(icon, HAlign, VAlign);
    // As in CreateBitmap, ownership passes to the graphic, here through the icon slot.
    graphic.SetCellCreated(true);
    return icon;
}

// Leaves the ownership flag alone, so the picture stays the caller's and has to outlive its use in
// the cell. CreatePicture builds on this and raises the flag itself.
void TCellGraphicObjects::AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent,
                                     TStretchMode StretchMode, int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctPicture);
    graphic.SetCellBitmap(APicture);
    graphic.SetCellTransparent(Transparent);
    // Mode and padding go into the slots that PictureSizeIn reads.
    graphic.SetCellAngle(StretchMode);
    graphic.SetCellIndex(Padding);
    graphic.SetCellHAlign(HAlign);
    graphic.SetCellVAlign(VAlign);
}

TPicture* TCellGraphicObjects::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                             int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    auto* picture = new TPicture;
    AddPicture(ACol, ARow, picture, Transparent, StretchMode, Padding, HAlign, VAlign);
    // AddPicture returns nothing, so the graphic it has just attached is looked up again to take
    // ownership.
    FOwner.CellGraphic(ACol, ARow)->SetCellCreated(true);
    return picture;
}

TFilePicture* TCellGraphicObjects::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                     int Padding, TCellHAlign HAlign, TCellVAlign VAlign)
{
    auto* picture = new TFilePicture;
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetFilePicture(picture, Transparent, StretchMode, Padding, HAlign, VAlign);
    graphic.SetCellCreated(true);
    return picture;
}

bool TCellGraphicObjects::GetImageIdx(int ACol, int ARow, int& Idx)
{
    const TCellGraphic* graphic = GraphicOfType(ACol, ARow, ctImageList);
    // Idx is left untouched on failure, and an image index counts only while the owner has images.
    if (!FOwner.HasImages() || !graphic) return false;
    Idx = graphic->CellIndex();
    return true;
}

void TCellGraphicObjects::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign HAlign, TCellVAlign VAlign)
{
    // Without images the cell is left as it was.
    if (!FOwner.HasImages()) return;
    TCellGraphicObjectsOwner& owner = FOwner;
    // The callback captures the owner rather than this helper, so it needs only the owner to
    // outlive the list. SetMultiImage creates the list and makes the graphic own it.
    FOwner.NewCellGraphic(ACol, ARow).SetMultiImage(
        ACol, ARow, Dir, HAlign, VAlign,
        [&owner](TObject* Sender, int C, int R) { owner.CellImagesChanged(Sender, C, R); });
}

// Indicators.

void TCellGraphicObjects::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor,
                                               TColor BKColor, TColor BKTextColor, const std::string& Fmt, int Min,
                                               int Max)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctProgress);
    graphic.SetCellHAlign(haLeft);
    graphic.SetCellVAlign(vaTop);
    graphic.SetCellBitmapColor(FGColor);
    graphic.SetCellIconColor(BKColor);
    // Both colour slots are taken by the bar and the background, so the two text colours travel as
    // integers in the index and the angle.
    graphic.SetCellIndex(static_cast<int>(FGTextColor));
    graphic.SetCellAngle(static_cast<int>(BKTextColor));
    // The marker slots hold the range here: the minimum in the first, the maximum in the second.
    graphic.SetCellErrFrom(Min);
    graphic.SetCellErrLen(Max);
    graphic.SetCellText(Fmt);
    // True once either text colour is set; with both at clNone it is false.
    graphic.SetCellBoolean(FGTextColor != clNone || BKTextColor != clNone);
}

// Stores the range in the same two slots as AddProgressFormatted, but sets no colours, format or
// alignment.
void TCellGraphicObjects::AddQuillProgress(int ACol, int ARow, int Min, int Max)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctXPProgress);
    graphic.SetCellErrFrom(Min);
    graphic.SetCellErrLen(Max);
}

void TCellGraphicObjects::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctProgressPie);
    graphic.SetCellHAlign(haBeforeText);
    graphic.SetCellBitmapColor(Color);
    // The angle holds the value as given, without clamping, and SetProgressPie later overwrites
    // just this slot.
    graphic.SetCellAngle(Value);
}

// Changes an existing pie in place, keeping its colour and alignment. False means the cell shows
// no pie, and none is added.
bool TCellGraphicObjects::SetProgressPie(int ACol, int ARow, int Value)
{
    TCellGraphic* graphic = GraphicOfType(ACol, ARow, ctProgressPie);
    if (!graphic) return false;
    graphic->SetCellAngle(Value);
    return true;
}

void TCellGraphicObjects::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                            bool ShowValue)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctRangeIndicator);
    // The range sits in the index, leaving the two colour slots for the negative and positive
    // colours.
    graphic.SetCellIndex(Range);
    graphic.SetCellBitmapColor(NegColor);
    graphic.SetCellIconColor(PosColor);
    graphic.SetCellBoolean(ShowValue);
}

void TCellGraphicObjects::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctRating);
    graphic.SetCellAngle(Scale);
    // The fill colour goes into the index as an integer, the empty colour into the bitmap colour
    // slot, and the scale into the angle.
    graphic.SetCellIndex(static_cast<int>(FillColor));
    graphic.SetCellBitmapColor(EmptyColor);
    graphic.SetCellHAlign(haFull);
}

void TCellGraphicObjects::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                                   TCellHAlign HAlign, TCellVAlign VAlign)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctShape);
    // The angle holds which shape to draw, not a rotation; fill and line colours are split between
    // index and bitmap colour as for a rating.
    graphic.SetCellAngle(Shape);
    graphic.SetCellIndex(static_cast<int>(FillColor));
    graphic.SetCellBitmapColor(LineColor);
    graphic.SetCellHAlign(HAlign);
    graphic.SetCellVAlign(VAlign);
}

// In-cell scroll bars.

void TCellGraphicObjects::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctScrollbar);
    // For a scroll bar the angle is the page size, the first marker slot the range and the index
    // the position. It starts with page 0 and range 100 until SetScrollProp replaces them.
    graphic.SetCellAngle(0);
    graphic.SetCellErrFrom(100);
    graphic.SetCellBoolean(AutoRange);
    // Called last, so the owner finds a complete scroll bar when it reacts.
    if (AutoRange) FOwner.CellTextChanged(ACol, ARow);
}

// The scroll bar belongs to the base cell, so any cell of the group may be named. Pos is stored
// without a check against the range; false means there is no scroll bar.
bool TCellGraphicObjects::SetScrollPosition(int ACol, int ARow, int Pos)
{
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    TCellGraphic* graphic = GraphicOfType(base.X, base.Y, ctScrollbar);
    if (!graphic) return false;
    graphic->SetCellIndex(Pos);
    return true;
}

void TCellGraphicObjects::SetScrollProp(int ACol, int ARow, int PageSize, int Range)
{
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    TCellGraphic* graphic = GraphicOfType(base.X, base.Y, ctScrollbar);
    // Without a scroll bar the call quietly does nothing, so FitScrollRange needs no check of its
    // own.
    if (!graphic) return;
    graphic->SetCellAngle(PageSize);
    graphic->SetCellErrFrom(Range);
}

// Makes the row height the page and the text height the range: a row of 20 with text 60 high gives
// page 20 and range 60.
void TCellGraphicObjects::FitScrollRange(int ACol, int ARow)
{
    const int page = FOwner.RowHeight(ARow);
    SetScrollProp(ACol, ARow, page, FOwner.TextHeight(ACol, ARow));
}

// Reads back what SetScrollProp stored; on false, PageSize and Range keep the caller's values.
bool TCellGraphicObjects::ScrollProp(int ACol, int ARow, int& PageSize, int& Range)
{
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GraphicOfType(base.X, base.Y, ctScrollbar);
    if (!graphic) return false;
    PageSize = graphic->CellAngle();
    Range = graphic->CellErrFrom();
    return true;
}

int TCellGraphicObjects::ScrollPosition(int ACol, int ARow)
{
    const TPoint base = FOwner.BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GraphicOfType(base.X, base.Y, ctScrollbar);
    // -1 stands for a cell without a scroll bar.
    return graphic ? graphic->CellIndex() : -1;
}

// Comments, markers and rotated text.

void TCellGraphicObjects::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color)
{
    TCellGraphic& graphic = FOwner.NewCellGraphic(ACol, ARow);
    graphic.SetCellType(ctComment);
    graphic.SetCellText(Comment);
    // The comment's colour is kept in the index as an integer.
    graphic.SetCellIndex(static_cast<int>(Color));
}

bool TCellGraphicObjects::IsComment(int ACol, int ARow, std::string& Comment)
{
    const TCellGraphic* graphic = GraphicOfType(ACol, ARow, ctComment);
    // On false, Comment keeps what the caller had in it.
    if (!graphic) return false;
    Comment = graphic->CellText();
    return true;
}

void TCellGraphicObjects::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    // A cell without a graphic gets an empty one to hold the marker.
    if (!graphic) {
        graphic = &FOwner.NewCellGraphic(ACol, ARow);
        graphic->SetCellType(ctEmpty);
    }
    // Only these two slots change, so an existing graphic keeps its kind and its other values.
    graphic->SetCellErrFrom(ErrPos);
    graphic->SetCellErrLen(ErrLen);
}

void TCellGraphicObjects::RemoveMarker(int ACol, int ARow)
{
    // A ctEmpty graphic exists just to carry the marker, so it goes altogether; a graphic of any
    // other kind stays and has its marker zeroed below.
    if (FOwner.RemoveCellGraphicOfType(ACol, ARow, ctEmpty)) return;
    if (TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow)) {
        graphic->SetCellErrFrom(0);
        graphic->SetCellErrLen(0);
    }
}

// A missing graphic reads as 0 and 0, the same as a graphic whose marker was removed.
void TCellGraphicObjects::GetMarker(const TCellGraphic* Graphic, int& ErrPos, int& ErrLen)
{
    ErrPos = Graphic ? Graphic->CellErrFrom() : 0;
    ErrLen = Graphic ? Graphic->CellErrLen() : 0;
}

void TCellGraphicObjects::SetRotated(int ACol, int ARow, int AAngle)
{
    TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    if (!graphic) graphic = &FOwner.NewCellGraphic(ACol, ARow);
    // Turning a node would lose it while the node count and levels still
    // hold it, and an owned object would never be freed.
    if (graphic->CellType() == ctNode || graphic->CellCreated()) return;
    // Turns any remaining kind into ctRotated and normalises the angle, so -90 is stored as 270.
    graphic->SetAngle(AAngle);
}

bool TCellGraphicObjects::IsRotated(const TCellGraphic* Graphic, int& AAngle)
{
    // Other kinds use the angle slot for other things, so the kind must be checked before it is
    // read as a rotation. AAngle is untouched on false.
    if (!Graphic || Graphic->CellType() != ctRotated) return false;
    AAngle = Graphic->CellAngle();
    return true;
}

// Balloons.

void TCellGraphicObjects::AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text,
                                     TBalloonIcon Icon)
{
    TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    // A balloon is either a ctBalloon graphic of its own or an attachment to a check box or radio
    // button. A cell with any other graphic is left unchanged, and that includes one that is
    // already ctBalloon.
    if (graphic && !TakesBalloon(graphic->CellType())) return;
    if (!graphic) {
        graphic = &FOwner.NewCellGraphic(ACol, ARow);
        graphic->SetCellType(ctBalloon);
    } else {
        // A second balloon replaces the first one's list.
        if (graphic->CellAngle() == 1 && graphic->CellCreated()) delete graphic->CellBitmap();
        // Marks the control as carrying a balloon; RemoveBalloon and IsBalloon test for this 1. A
        // ctBalloon graphic needs no mark, as its kind says it.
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

void TCellGraphicObjects::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    if (!graphic) return;
    if (TakesBalloon(graphic->CellType())) {
        // A control without a balloon is left alone, so removing twice is harmless.
        if (graphic->CellAngle() != 1) return;
        // The control itself stays. Its list is freed here, and the slot and flag are cleared with
        // it so that the graphic's destructor does not delete the list again.
        if (graphic->CellCreated()) delete graphic->CellBitmap();
        graphic->SetCellBitmap(nullptr);
        graphic->SetCellCreated(false);
        graphic->SetCellAngle(0);
        return;
    }
    // Reached for kinds that cannot carry an attached balloon; naming ctBalloon spares a cell
    // showing something else.
    FOwner.RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
}

bool TCellGraphicObjects::IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon)
{
    const TCellGraphic* graphic = FOwner.CellGraphic(ACol, ARow);
    if (!graphic) return false;
    // The kind is tested along with the angle, because 1 in that slot means something else for
    // other kinds, such as a pie's value.
    const bool attached = TakesBalloon(graphic->CellType()) && graphic->CellAngle() == 1;
    if (graphic->CellType() != ctBalloon && !attached) return false;
    const auto* lines = dynamic_cast<const TStrings*>(graphic->CellBitmap());
    // An empty slot or an object that is not a string list counts as no balloon, and the three
    // outputs stay untouched.
    if (!lines) return false;
    // A list that is too short gives empty strings instead of reading past its end.
    Title = lines->Count() > 0 ? lines->Strings(0) : std::string();
    Text = lines->Count() > 1 ? lines->Strings(1) : std::string();
    Icon = static_cast<TBalloonIcon>(graphic->CellIndex());
    return true;
}

} // namespace grid
