// The graphic objects a cell holds beside its text: pictures and icons,
// progress bars and the other indicators, shapes, ratings, comments, error
// markers, balloons, rotated text and in-cell scroll bars; adding them to a
// cell, reading them back and changing them.
#pragma once

#include <initializer_list>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

class TBitmap;
class TCellGraphic;
class TFilePicture;
class TIcon;
class TObject;
class TPicture;
class TStrings;

namespace grid {

// What the cells' graphic objects ask of the grid that stores them.
class TCellGraphicObjectsOwner {
public:
    // The cell's graphic as the grid answers it (a derived grid may answer
    // its own); null when the cell has none.
    virtual TCellGraphic* CellGraphic(int ACol, int ARow) = 0;
    // A new, empty graphic in the cell in place of what it held.
    virtual TCellGraphic& NewCellGraphic(int ACol, int ARow) = 0;
    // Takes the cell's graphic away when it is of kind Type; whether it did.
    virtual bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType Type) = 0;
    // The top-left cell of the merged area the cell lies in.
    virtual TPoint BaseCell(int ACol, int ARow) = 0;
    // The cell's text is taken as changed.
    virtual void CellTextChanged(int ACol, int ARow) = 0;
    // The image list of a cell of several images (Sender) changed.
    virtual void CellImagesChanged(TObject* Sender, int ACol, int ARow) = 0;
    // Whether the grid has the image list that image cells show.
    virtual bool HasImages() = 0;
    // The height of display row ARow, and the height the cell's text takes
    // beside a scroll bar.
    virtual int RowHeight(int ARow) = 0;
    virtual int TextHeight(int ACol, int ARow) = 0;

protected:
    ~TCellGraphicObjectsOwner() = default;
};

class TCellGraphicObjects {
public:
    explicit TCellGraphicObjects(TCellGraphicObjectsOwner& Owner) : FOwner(Owner) {}

    // The cell's graphic as the grid answers it, null when none.
    TCellGraphic* CellGraphic(int ACol, int ARow) { return FOwner.CellGraphic(ACol, ARow); }
    // Whether the merged area the cell lies in holds a graphic of one of
    // Types at its top-left cell (false for a cell left of or above the grid).
    bool BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> Types);
    // Whether that graphic is a check box of any kind.
    bool HasCheckBox(int ACol, int ARow);
    // Whether the cell's text is the value of its control.
    bool HasDataControl(int ACol, int ARow);
    // The options of the radio group the cell's merged area holds; null when it holds none.
    TStrings* RadioStrings(int ACol, int ARow);

    // Pictures the cell makes and frees with its graphic, and pictures it shows.
    TBitmap* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign HAlign, TCellVAlign VAlign);
    TIcon* CreateIcon(int ACol, int ARow, TCellHAlign HAlign, TCellVAlign VAlign);
    void AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                    TCellHAlign HAlign, TCellVAlign VAlign);
    TPicture* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                            TCellHAlign HAlign, TCellVAlign VAlign);
    TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                    TCellHAlign HAlign, TCellVAlign VAlign);
    // Image-list images: the index a single image shows (false without
    // one), and several images side by side (Dir 0) or one under another,
    // the cell repainted as their list changes.
    bool GetImageIdx(int ACol, int ARow, int& Idx);
    void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign HAlign, TCellVAlign VAlign);

    // Indicators: progress bars, pies, ranges, ratings, shapes.
    void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const std::string& Fmt, int Min, int Max);
    void AddQuillProgress(int ACol, int ARow, int Min, int Max);
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    // Whether the cell holds a pie, whose look changed.
    [[nodiscard]] bool SetProgressPie(int ACol, int ARow, int Value);
    void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
    void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    void AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign HAlign,
                  TCellVAlign VAlign);

    // In-cell scroll bars, found at the merged area's base cell: position in
    // CellIndex, page size in CellAngle, range in CellErrFrom, an automatic
    // range in CellBoolean. ScrollProp leaves PageSize and Range alone and
    // answers false where the cell has no scroll bar.
    void AddScrollBar(int ACol, int ARow, bool AutoRange);
    // Whether the merged area holds a scroll bar, whose look changed.
    [[nodiscard]] bool SetScrollPosition(int ACol, int ARow, int Pos);
    void SetScrollProp(int ACol, int ARow, int PageSize, int Range);
    bool ScrollProp(int ACol, int ARow, int& PageSize, int& Range);
    // The merged area's scroll bar position, -1 without a scroll bar.
    int ScrollPosition(int ACol, int ARow);
    // A scroll bar of automatic range follows its cell's text: a page of the
    // row's height over a range of the text's height.
    void FitScrollRange(int ACol, int ARow);

    // Comments, error markers and rotated text.
    void AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color);
    bool IsComment(int ACol, int ARow, std::string& Comment);
    // The cell's look changes.
    void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void RemoveMarker(int ACol, int ARow);
    void SetRotated(int ACol, int ARow, int AAngle);
    // Read for every cell a paint or a sizing visits, from the graphic the
    // grid found there (null when none): the marker's start and length,
    // (0, 0) without one; the angle of rotated text, false for other text.
    static void GetMarker(const TCellGraphic* Graphic, int& ErrPos, int& ErrLen);
    static bool IsRotated(const TCellGraphic* Graphic, int& AAngle);

    // Balloon hints: a cell of its own, or attached to a check box or radio
    // button (CellAngle 1), its title and text in a list the graphic owns.
    void AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text, TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon);

private:
    // The cell's graphic when it is of kind Type, else null.
    TCellGraphic* GraphicOfType(int ACol, int ARow, TCellType Type);

    TCellGraphicObjectsOwner& FOwner;
};

} // namespace grid
