// The painter's steps for a cell on a printed page: its background, its text
// by its kind and its graphic by its type, laid out in the page's tenths of a
// millimetre with y upwards.
#pragma once

#include "grid/paint/PlainCellText.h"
#include "grid/paint/PrintedCellOwner.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ExtCtrls.h"
#include "render/HTMLRenderer.h"

#include <string>
#include <vector>

class TCanvas;
class TCellGraphic;

namespace grid {

class TPageCanvas;

// The height of a font of PointSize points on a page, scaled by Scale (a
// negative height: the characters' height, in tenths of a millimetre).
int PrintFontHeight(int PointSize, double Scale);

// A cell's look as the grid answers it for print (its brush, font, colours and
// alignment), asked once; Font starts as the caller sets it, which the answer changes.
struct TPrintedLook {
    TBrush Brush;
    TFont Font;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection Gradient{};
    TGridDrawState State;

    void Ask(TPrintedCellOwner& Owner, int DisplayCol, int ARow)
    {
        Owner.GetVisualProperties(DisplayCol, ARow, State, Brush, ColorTo, Mirror, MirrorTo, Font, HA, VA, WordWrap,
                                  Gradient);
    }
};

// How cells are painted on a printed page: in the page's units (tenths of a
// millimetre, y upwards), nothing hovered, pressed or selected, an aligned
// text kept Inset clear of its side.
struct TPrintPaintState {
    TPageCanvas* Page = nullptr;
    // Half the width of a "g" in the print font.
    int Inset = 0;
    // Tenths of a millimetre per screen pixel, and the page's resolution against the screen's.
    double ResFactor = 1.0;
    double FontRatio = 1.0;
    // The size HTML cells print in: the print font's at the layout's scale.
    int HTMLFontSize = 8;
    // Where the band's last column ends: no text runs past it.
    int BandRight = 0;
    int RowSpacing = 0;
    // Columns keep the widths they are given: a wrapped text wraps in them.
    bool NoAutoSize = false;
    bool PrintGraphics = true;
    // The print font's size, and the scale of the layout's fonts.
    int PrintFontSize = 8;
    double FontScale = 1.0;
    // How plain texts are laid out on the page.
    TTextPaintState Text;
};

// A cell's text as it prints.
struct TPrintedText {
    std::string Text;
    int Kind = 0; // a ClassifyCellText kind: plain, HTML or rich text
    std::vector<std::string> Lines;
    TPrintTextLook Look;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    int Angle = 0; // 0: not turned
};

class TPrintedCellPainter {
public:
    TPrintedCellPainter(TPrintedCellOwner& Owner, const TPrintPaintState& State) noexcept
        : FOwner(Owner), FState(State)
    {
    }

    // The text a cell (real column) prints: none where the text is its
    // control's value, a formula's shown text, a rich text's runs joined.
    static std::string CellText(TPrintedCellOwner& Owner, int ACol, int ARow);
    // How an HTML cell (real column) is laid out on a page, measured or drawn:
    // its pictures scaled by PictureScale, no hover and no selection.
    static THTMLRenderParams HTMLParams(TPrintedCellOwner& Owner, int ACol, int ARow, const TPrintTextLook& Look,
                                        double PictureScale);
    // A text's lines, split as the grid splits multi-line cells.
    static std::vector<std::string> TextLines(std::string Text, bool Multiline);

    // A cell (real column ACol, display column DisplayCol) whose first row is
    // Space high: its background clear of the lines drawn around it, its
    // graphic and its text, in its own look; the canvas's font and brush kept.
    void PaintCell(int ACol, int DisplayCol, int ARow, const TRect& Cell, int Space, bool HasLeft, bool HasTop,
                   int PenWidth, bool GradientDrawn);
    // The background of Cell in the canvas's brush, clear of the lines that
    // are drawn, running into ColorTo at the bottom when it has one (unless
    // GradientDrawn: its row drew that already).
    void PaintBackground(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth, TColor ColorTo,
                         bool GradientDrawn);
    static TRect BackgroundRect(const TRect& Cell, bool HasLeft, bool HasTop, int PenWidth);

private:
    // The cell's (real column) text, aligned vertically by VA.
    TPrintedText Text(int ACol, int ARow, TVAlignment VA);
    // Text in TextCell, clipped to Cell, whose first row is Space high; in the
    // canvas's font (turned as the text asks), over the background drawn.
    void PaintText(int ACol, int DisplayCol, int ARow, const TRect& Cell, const TRect& TextCell, int Space,
                   const TPrintedText& Text);
    // A plain text's room on the page, clipped to Cell: the cell's first row
    // (or the rows it spans), kept Inset clear of the side it is aligned to;
    // wrapped in the whole cell; drawn as the screen draws plain text.
    void PaintPlainText(int DisplayCol, int ARow, const TRect& Cell, const TRect& TextCell, int Space,
                        const TPrintedText& Text);
    // The text as the page shows it: its lines (or Whole), links without
    // their scheme where the grid hides it.
    static std::string ShownText(const TPrintedText& Text, bool Whole);

    TPrintedCellOwner& FOwner;
    const TPrintPaintState& FState;
};

} // namespace grid
