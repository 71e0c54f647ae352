// Gradients, the styled selection box and colour arithmetic: the fills the
// grids and the drop-down controls draw alike.
//
// Every routine draws on the caller's canvas, keeps no state, and leaves the
// canvas's pen and brush as its last drawing step set them. A rectangle's
// right and bottom edges are exclusive unless a routine says otherwise; clNone
// marks the absence of a colour.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

class TCanvas;

// R filled with Color, with no outline.
void FillRectWithColor(TCanvas& Canvas, const TRect& R, TColor Color);
// Pen and brush both solid in Color, the pen one pixel wide.
void SetSolidPenAndBrush(TCanvas& Canvas, TColor Color);

// Banded gradient from Color to ColorTo across R (left to right when
// Horizontal, else top to bottom) in Steps + 1 bands, Steps kept within
// 1..extent - 1. With one colour clNone the other fills R; with both, nothing is drawn.
// A document's page (a PDF) takes one linear gradient over R instead of the bands.
void DrawSteppedGradient(TCanvas& Canvas, TColor Color, TColor ColorTo, int Steps, TRect R, bool Horizontal);

// A two- or four-colour background (Fill) and a border (BorderColor), either
// a frame or, with SideLinesOnly, the left and right edges.
void DrawMirrorGradient(TCanvas& Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor MirrorColor,
    TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool SideLinesOnly, bool Fill);

// The gradient's colour at Pos of Min..Max; Color when ColorTo is clNone or
// the range is empty.
TColor GradientColorAt(TColor Color, TColor ColorTo, double Min, double Max, double Pos);

// One cell's piece of a rounded selection box: Part 0 a whole box, 1 its left
// end, 2 its right end, 3 a middle piece.
void DrawStyledSelection(TCanvas& Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
    TColor InnerTopColor, TColor InnerBottomColor, TColor BorderColor, TColor CornerColor, TColor BackgroundColor,
    const TRect& R, int Part);

// Each channel of the resolved colour halved.
TColor HalveColor(TColor Color);
// Each channel c of the resolved colour becomes c + c x Percent / 100,
// rounded and kept to 0..255.
TColor AdjustColorByPercent(TColor Color, int Percent);
