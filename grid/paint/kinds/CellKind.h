// The kinds of cell graphic, one table of them: what each kind is, the room
// it takes, and how it draws, on the screen and on a page. The kinds come in
// families, each in a file of its own: checks, images, progress, buttons, marks.
#pragma once

#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/graphics/ControlEnums.h"

class TCanvas;
class TCellGraphic;
class TControlLook;

namespace grid {

class TCellKindOwner;
class TGridPainter;
class TPageCanvas;

enum class TKindFamily { None, Checks, Images, Progress, Buttons, Marks };

// What a kind is, read wherever the grid treats kinds alike.
struct TKindTraits {
    TKindFamily Family = TKindFamily::None;
    // A check box of any kind: its own, the cell's data's, a row's, a tri-state one.
    bool Check = false;
    // A check box or a radio button: a press on it toggles it, it keeps to its
    // text's line and follows the text's alignment.
    bool Toggle = false;
    // Of the toggles, those whose text shows beside them.
    bool TextBeside = false;
    // A press works it rather than opening an editor.
    bool Clickable = false;
    // The cell's text shows beside or over it.
    bool TextVisible = true;
    // It fills the cell by its own margins rather than inside the text offset.
    bool KeepsCellRect = false;
    // Sizing a row to its contents gives its row the default height.
    bool DefaultRowHeight = false;
    // Its state is the cell's text: sizing a row counts its box, not the text.
    bool StateInText = false;
    // On a page it takes the whole cell, or it prints instead of the cell's text.
    bool FillsPrintedCell = false;
    bool HidesPrintedText = false;
};

// One cell's graphic being measured (real column).
struct TKindMeasure {
    TCellKindOwner& Owner;
    const TCellGraphic& Graphic;
    int Col = 0;
    int Row = 0;
    // The room between a cell's edges and its text.
    TPoint XYOffset{};
};

// One cell's graphic being drawn, and what differs between the screen and a
// page: the units (a page's tenths of a millimetre, y upwards), the scale of
// screen pixels, and that nothing is hovered, pressed or selected on paper.
struct TKindPaint {
    // The steps kinds share with the rest of a cell: check boxes, radio
    // groups, nodes, and the state of the paint under way.
    TGridPainter& Painter;
    TCellKindOwner& Owner;
    // On screen the canvas in its own pixels, y downwards.
    TPageCanvas& Page;
    const TCellGraphic& Graphic;
    // The real column, the display column and the row.
    int Col = 0;
    int DisplayCol = 0;
    int Row = 0;
    // On screen the room drawing gives the graphic; on a page the cell.
    TRect Room{};
    // Where the graphic sits.
    TRect Box{};
    // What shows around and under the graphic.
    TColor Background = clWhite;
    bool Paper = false;
    // Page units per screen pixel: 1 on the screen.
    double ResFactor = 1.0;
    // On screen: whether the cell shows the selection, whether it is drawn in
    // the selected state, and whether it may be edited.
    bool ShownSelected = false;
    bool DrawnSelected = false;
    bool Enabled = true;
};

// What a hit test may ask of the grid about the pressed cell, asked only by
// the kinds that need it.
class TKindPressOwner {
public:
    // Where drawing places the cell's graphic, in the grid's client pixels.
    virtual TRect DrawnPlace() = 0;
    // A canvas in the cell's font, which measures a group's items.
    virtual TCanvas& TextCanvas() = 0;

protected:
    ~TKindPressOwner() = default;
};

// A press on one cell's graphic: the cell's rectangle (a merged cell's whole
// area) and the press, both in the grid's client pixels.
struct TKindPress {
    TKindPressOwner& Owner;
    const TCellGraphic& Graphic;
    // The sizes of the boxes the grid draws.
    const TControlLook& Look;
    TRect Cell{};
    TPoint At{};
    // The grid is laid out right to left: the graphic stands at its mirror place.
    bool Mirrored = false;
};

// What a press works: whether it falls on the graphic's box or button, the
// item of a group under it (-1 for none), the value a rating takes from it.
struct TKindHit {
    bool On = false;
    int Item = -1;
    double Value = 0;
};

class TCellKind {
public:
    // The room the graphic takes on screen beside the cell's text or over
    // it, before a graphic that fills the cell takes the cell's width or
    // height; KeepsWidth when it keeps its own width while filling the cell.
    virtual TPoint Size(const TKindMeasure& M, bool& KeepsWidth) const;
    // The room it takes in a cell of CellWidth x CellHeight printed or
    // exported at Scale.
    virtual TPoint Extent(const TKindMeasure& M, int CellWidth, int CellHeight, double Scale) const;
    // Its own width and height, as drawing lays it out.
    virtual TPoint Layout(const TKindMeasure& M) const;
    // Draws it at P.Box; a kind that has no look on paper draws nothing there.
    virtual void Draw(const TKindPaint& P) const;
    // Where a press falls on it; a kind that takes no press answers nothing.
    virtual TKindHit Hit(const TKindPress& P) const;

protected:
    ~TCellKind() = default;
};

const TKindTraits& KindTraits(TCellType Type);
const TCellKind& CellKind(TCellType Type);

// Where a cell's expand button lies in Cell: at its far top corner.
TRect ExpandButtonBox(const TRect& Cell, bool Mirrored);

} // namespace grid
