/*
 * Paints two colour pickers and turns mouse and arrow-key input into a chosen colour. The
 * honeycomb keeps a table of cell centres and colours, and hit testing, drawing and key moves all
 * work from it. The spectrum computes a colour from a pixel's position with one formula, which
 * serves the picture, the pointer and the search for the nearest pixel. A mouse press stores the
 * choice before it raises OnSelect, and the release raises OnShouldHide; key moves raise neither.
 * Setting the selected colour repaints nothing, and for the spectrum it must come before
 * ArrangeSpectrum, which derives the mark from it.
 */
#include "controls/pickers/ColorSelectorPanels.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

void TQuillCustomColorSelectorPanel::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    // Raised last, after the inherited handling, so nothing here touches the panel once the
    // handler has run. The button is not checked: any of them counts.
    if (OnShouldHide) OnShouldHide(this);
}

// ---- The honeycomb

namespace {

// Row by row, left to right: rows of 7 to 13 and back to 7 cells.
constexpr std::array<std::uint32_t, TQuillColorCubePanel::CellCount> CubeColors{
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC,
    0xCC0099,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080,
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5};

// Red is the low byte of a TColor, as the hint text in HandleMouseMove takes it apart, so this is
// pure red.
constexpr TColor HotFrame = TColor(0x0000FF);

} // namespace

TQuillColorCubePanel::TQuillColorCubePanel(TComponent* AOwner) : TQuillCustomColorSelectorPanel(AOwner)
{
    BuildCells();
    SetShowRGBHint(true);
}

void TQuillColorCubePanel::BuildCells()
{
    // Half a cell's width and a quarter of its height. The hit radius, the hexagons and the
    // invalidated rectangles all derive from it, but the row pitch of 10 is written out here and
    // again in CellInNextRow, so the two must change together.
    FCubeSize = {6, 3};
    const int w = FCubeSize.X;
    int cell = 0;
    for (int r = 1; r <= 13; ++r) {
        const int count = r <= 7 ? r + 6 : 20 - r;
        // Each row starts half a cell further left down to row 7, then half a cell further right.
        // Row 1 has 7 cells from X 55, row 7 has 13 from 19, row 8 has 12 from 25 and row 13 has 7
        // from 55: 127 in all, matching CellCount.
        const int firstX = r <= 7 ? 55 - w * (r - 1) : w * (r - 7) + 19;
        for (int i = 0; i < count; ++i, ++cell)
            FCubeCells[static_cast<size_t>(cell)] = {firstX + 2 * w * i, 20 + 10 * (r - 1), TColor(CubeColors[static_cast<size_t>(cell)])};
    }
}

void TQuillColorCubePanel::ResetHot()
{
    FHotIndex = -1;
    SetBounds(Left(), Top(), 182, 160);
}

void TQuillColorCubePanel::SetShowRGBHint(bool Value)
{
    FShowRGBHint = Value;
    SetShowHint(Value);
}

void TQuillColorCubePanel::SetSelectedColor(TColor Value)
{
    FSelectedColor = Value;
    FSelectedIndex = -1;
    // Drops the column of an earlier run of Up and Down, so that the next run aims from the newly
    // marked cell.
    FKeyColumnX = -1;
    for (int i = 1; i <= CellCount; ++i)
        if (Cell(i).Color == Value) {
            FSelectedIndex = i;
            break;
        }
}

// Tests a circle of radius 6 about each centre, not the hexagon itself. Circles of neighbouring
// rows overlap slightly (their centres are about 11.7 apart), and there the lower index wins; the
// small gaps between circles belong to no cell.
int TQuillColorCubePanel::CellAtPos(int X, int Y) const
{
    const int w = FCubeSize.X;
    for (int i = 1; i <= CellCount; ++i) {
        const int dx = X - Cell(i).X, dy = Y - Cell(i).Y;
        if (dx * dx + dy * dy <= w * w) return i;
    }
    return -1;
}

void TQuillColorCubePanel::DrawHexagon(TCanvas& Canvas, TPoint Centre, int W, int H)
{
    const int x = Centre.X, y = Centre.Y;
    const std::array<TPoint, 6> points{TPoint{x - W, y - H}, TPoint{x, y - 2 * H}, TPoint{x + W, y - H},
                                       TPoint{x + W, y + H}, TPoint{x, y + 2 * H}, TPoint{x - W, y + H}};
    Canvas.Polygon(points);
}

void TQuillColorCubePanel::DrawCell(TCanvas& Canvas, int I)
{
    if (I < 1 || I > CellCount) return;
    const TCubeCell& c = Cell(I);
    const int w = FCubeSize.X, h = FCubeSize.Y;
    Canvas.Pen()->SetColor(c.Color);
    // Must be set for each cell, because the frame of a hot or selected cell leaves the brush
    // clear.
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(c.Color);
    DrawHexagon(Canvas, {c.X, c.Y}, w, h);
    auto frame = [&](TColor Outer) {
        Canvas.Brush()->SetStyle(bsClear);
        Canvas.Pen()->SetColor(Outer);
        DrawHexagon(Canvas, {c.X, c.Y}, w - 1, h);
        Canvas.Pen()->SetColor(clWhite);
        DrawHexagon(Canvas, {c.X, c.Y}, w - 2, h - 1);
    };
    if (I == FHotIndex) frame(HotFrame);
    // Comes after the hot frame and has the same outline, so a cell that is both hot and selected
    // shows black, not red.
    if (I == FSelectedIndex) frame(clBlack);
}

void TQuillColorCubePanel::RedrawCell(int I)
{
    if (I < 1 || I > CellCount) return;
    const TCubeCell& c = Cell(I);
    // Covers the hexagon with a pixel to spare, right and bottom being exclusive: for the centre
    // cell at (91, 80) it is (84, 73) to (99, 88).
    const TRect r{c.X - FCubeSize.X - 1, c.Y - 2 * FCubeSize.Y - 1, c.X + FCubeSize.X + 2, c.Y + 2 * FCubeSize.Y + 2};
    // No background erase is asked for, since Paint fills the client area itself.
    InvalidateRect(&r, false);
}

void TQuillColorCubePanel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ClientRect());
    for (int i = 1; i <= CellCount; ++i) DrawCell(canvas, i);
    // The frames lie over the neighbours' edges: drawn again on top.
    if (FHotIndex > 0) DrawCell(canvas, FHotIndex);
    if (FSelectedIndex > 0) DrawCell(canvas, FSelectedIndex);
}

void TQuillColorCubePanel::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQuillCustomColorSelectorPanel::HandleMouseDown(Button, Shift, X, Y);
    const int i = CellAtPos(X, Y);
    if (i < 1) return;
    SelectCell(i);
    FKeyColumnX = -1;
    if (OnSelect) OnSelect(this);
}

// Leaves FKeyColumnX alone, because MoveByKey comes through here and must keep its column between
// steps; a mouse press resets it separately. An old index of -1 is fine, as RedrawCell ignores
// anything outside 1 to 127.
void TQuillColorCubePanel::SelectCell(int I)
{
    const int old = FSelectedIndex;
    FSelectedColor = Cell(I).Color;
    FSelectedIndex = I;
    RedrawCell(old);
    RedrawCell(I);
}

int TQuillColorCubePanel::CellInNextRow(int I, int Step, int X) const
{
    // Past the top or bottom row no cell has this Y, so the search ends with -1 and the key does
    // nothing.
    const int y = Cell(I).Y + 10 * Step;
    int best = -1;
    // Ties go to the left cell, so that a run of Up or Down keys zigzags
    // about one column.
    for (int c = 1; c <= CellCount; ++c)
        if (Cell(c).Y == y && (best < 0 || std::abs(Cell(c).X - X) < std::abs(Cell(best).X - X))) best = c;
    // For example, Up from the centre cell 64 at X 91 finds 85 and 97 equally near and takes 85
    // (cell 51); Up again, still aiming at 91, lands on 91 (cell 40).
    return best;
}

bool TQuillColorCubePanel::MoveByKey(unsigned short Key)
{
    constexpr int Centre = 64;
    if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN) return false;
    if (FSelectedIndex < 1) {
        SelectCell(Centre);
        return true;
    }
    const int from = FSelectedIndex;
    int to = -1;
    if (Key == VK_LEFT || Key == VK_RIGHT) {
        const int next = from + (Key == VK_LEFT ? -1 : 1);
        // Indices run on from row to row, so the Y test is what stops Right at a row's end: cell 7
        // closes row 1 and cell 8 opens row 2.
        if (next >= 1 && next <= CellCount && Cell(next).Y == Cell(from).Y) to = next;
        FKeyColumnX = -1;
    } else {
        // Remembered only on the first Up or Down of a run; later steps aim at this X and not at
        // the cell they have reached.
        if (FKeyColumnX < 0) FKeyColumnX = Cell(from).X;
        to = CellInNextRow(from, Key == VK_UP ? -1 : 1, FKeyColumnX);
    }
    if (to < 1) return false;
    SelectCell(to);
    return true;
}

void TQuillColorCubePanel::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TQuillCustomColorSelectorPanel::HandleMouseMove(Shift, X, Y);
    const int i = CellAtPos(X, Y);
    // Moves inside the hot cell match neither branch, so the hint is rebuilt only when the cell
    // changes. In a gap between cells the last hot cell keeps its frame and only the hint is
    // emptied.
    if (i > 0 && i != FHotIndex) {
        const int old = FHotIndex;
        FHotIndex = i;
        RedrawCell(old);
        RedrawCell(i);
        if (FShowRGBHint) {
            const TColor c = Cell(i).Color;
            SetHint(Format("Red: %d,  Green: %d,  Blue: %d",
                                {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                 static_cast<int>((c >> 16) & 0xFF)}));
            if (Application) Application->CancelHint();
        }
    } else if (i < 1 && FShowRGBHint) {
        SetHint("");
        if (Application) Application->CancelHint();
    }
}

// ---- The spectrum

TColor TQuillColorSpectrumPanel::SpectrumColor(int X, int Y)
{
    // Hue from red round to red across the 128 columns.
    const double hue = std::clamp(X, 0, 127) * 6.0 / 128.0;
    // The whole part of the hue picks one of six ramps and the fraction is the place within it.
    // Column 32 gives 1.5, so red is 0.5 and green 1; column 64 gives 3.0, which is cyan. Clamping
    // X to 127 keeps the hue below 6.
    const double f = hue - std::floor(hue);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1, g = f; break;
    case 1: r = 1 - f, g = 1; break;
    case 2: g = 1, b = f; break;
    case 3: g = 1 - f, b = 1; break;
    case 4: r = f, b = 1; break;
    default: r = 1, b = 1 - f; break;
    }
    // White at the top, the full hue at row 64, black at the bottom.
    const int y = std::clamp(Y, 0, 127);
    auto channel = [y](double c) {
        // Both halves meet at row 64, where each returns the channel unchanged. In column 64 at
        // row 32, red is 1 - 32 / 64 = 0.5 and rounds to 128, while green and blue stay 255.
        const double v = y < 64 ? 1 + (c - 1) * y / 64.0 : c * (127 - y) / 63.0;
        return static_cast<std::uint8_t>(std::lround(v * 255));
    };
    return RGB(channel(r), channel(g), channel(b));
}

TQuillColorSpectrumPanel::TQuillColorSpectrumPanel(TComponent* AOwner)
    : TQuillCustomColorSelectorPanel(AOwner), FSpectrumImage(new TImage(this))
{
    FSpectrumImage->SetParent(this);
    FSpectrumImage->SetBounds(0, 0, 128, 128);
    ShowPicture();
    // The image lies over the panel and takes the mouse there, so its handlers do the panel's
    // work, including raising OnShouldHide on release.
    FSpectrumImage->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) {
        FHotColor = SpectrumColor(X, Y);
        InvalidateRect(&FHotRect, false);
    };
    FSpectrumImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        // Takes the colour that the last move over the picture stored, not one looked up from the
        // press's own coordinates.
        FSelectedColor = FHotColor;
        InvalidateRect(&FSelectedRect, false);
        if (OnSelect) OnSelect(this);
    };
    FSpectrumImage->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (OnShouldHide) OnShouldHide(this);
    };
    // The platform has no eyedropper shape: a cross marks the picked pixel.
    if (Screen) Screen->SetCursors(crEyeDropper, crCross);
    FSpectrumImage->SetCursor(static_cast<TCursor>(crCross));
}

void TQuillColorSpectrumPanel::ArrangeSpectrum()
{
    SetBounds(Left(), Top(), 150, 174);
    const int left = (150 - FSpectrumImage->Width()) / 2;
    FSpectrumImage->SetBounds(left, 10, FSpectrumImage->Width(), FSpectrumImage->Height());
    const int bottom = FSpectrumImage->Top() + FSpectrumImage->Height();
    // With the 128-pixel picture, left is 11 and bottom 138, so the swatches are (10, 146, 73,
    // 166) and (77, 146, 140, 166): equally wide, 4 pixels apart and flush with the picture's
    // frame.
    FSelectedRect = {left - 1, bottom + 8, left + FSpectrumImage->Width() / 2 - 2, bottom + 28};
    FHotRect = {FSelectedRect.Right + 4, FSelectedRect.Top, left + FSpectrumImage->Width() + 1, FSelectedRect.Bottom};
    FHotColor = clNone;
    // The mark shows where the chosen colour lies (its nearest pixel).
    FKeyPoint = FSelectedColor == clNone ? TPoint{-1, -1} : NearestPoint(FSelectedColor);
    // Must follow the assignment of FKeyPoint, because the mark is painted into the picture
    // itself.
    ShowPicture();
    Invalidate();
}

TPoint TQuillColorSpectrumPanel::NearestPoint(TColor Color)
{
    // Turns a system colour into plain red, green and blue, so that the bytes can be compared.
    const TColor want = ColorToRGB(Color);
    auto distance = [want](TColor c) {
        const int r = int(c & 0xFF) - int(want & 0xFF), g = int((c >> 8) & 0xFF) - int((want >> 8) & 0xFF),
                  b = int((c >> 16) & 0xFF) - int((want >> 16) & 0xFF);
        return r * r + g * g + b * b;
    };
    TPoint at{64, 64};
    int best = distance(SpectrumColor(at.X, at.Y));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (const int d = distance(SpectrumColor(x, y)); d < best) best = d, at = {x, y};
    // Only a strictly smaller squared distance replaces the best so far, so ties go to the first
    // pixel in row order: white lands on (0, 0) though the whole top row is white, and black on
    // (0, 127).
    return at;
}

// Recomputes all 128 x 128 pixels on each call, which is also what removes the previous mark.
void TQuillColorSpectrumPanel::ShowPicture()
{
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(128, 128);
    TCanvas& canvas = *picture.Canvas();
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) canvas.SetPixels(x, y, SpectrumColor(x, y));
    if (FKeyPoint.X >= 0) {
        // A black ring inside a white one shows on every colour.
        const auto [x, y] = FKeyPoint;
        canvas.Brush()->SetStyle(bsClear);
        canvas.Pen()->SetColor(clWhite);
        canvas.Rectangle({x - 4, y - 4, x + 5, y + 5});
        canvas.Pen()->SetColor(clBlack);
        canvas.Rectangle({x - 3, y - 3, x + 4, y + 4});
    }
    FSpectrumImage->Picture().Assign(&picture);
}

bool TQuillColorSpectrumPanel::MoveByKey(unsigned short Key)
{
    TPoint step;
    switch (Key) {
    case VK_LEFT: step = {-KeyStep, 0}; break;
    case VK_RIGHT: step = {KeyStep, 0}; break;
    case VK_UP: step = {0, -KeyStep}; break;
    case VK_DOWN: step = {0, KeyStep}; break;
    default: return false;
    }
    // From no colour the keys start in the middle of the picture.
    TPoint at = FKeyPoint.X < 0 ? TPoint{64, 64} : FKeyPoint;
    // The step is added even to the starting point, so the first Right from no colour gives (68,
    // 64). Near an edge the step is cut short: from X 126, Right goes to 127, and the next press
    // returns false.
    at = {std::clamp(at.X + step.X, 0, 127), std::clamp(at.Y + step.Y, 0, 127)};
    if (at == FKeyPoint) return false;
    FKeyPoint = at;
    FSelectedColor = SpectrumColor(at.X, at.Y);
    ShowPicture();
    InvalidateRect(&FSelectedRect, false);
    return true;
}

void TQuillColorSpectrumPanel::DrawSwatch(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(TColor(0x808080));
    Canvas.Rectangle({R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1});
    Canvas.Pen()->SetColor(clWhite);
    // No colour means outlines only, so the background that Paint has just filled shows through.
    if (Color == clNone) {
        Canvas.Rectangle(R);
        return;
    }
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Color);
    Canvas.Rectangle(R);
}

void TQuillColorSpectrumPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    // Must come first: it wipes the old colour from a swatch that is now drawn empty.
    canvas.FillRect(ClientRect());
    const TRect image = FSpectrumImage->BoundsRect();
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetColor(clWhite);
    canvas.Rectangle({image.Left - 1, image.Top - 1, image.Right + 1, image.Bottom + 1});
    canvas.Pen()->SetColor(TColor(0x808080));
    canvas.Rectangle({image.Left - 2, image.Top - 2, image.Right + 2, image.Bottom + 2});
    DrawSwatch(canvas, FSelectedRect, FSelectedColor);
    DrawSwatch(canvas, FHotRect, FHotColor);
}

} // namespace controls
