// The sort mark of a column header: a 3-D triangle or the direction's glyph,
// or with sort indexes shown the column's place in the sort order.
#include "grid/paint/GridPainter.h"

#include "grid/CellLayout.h"
#include "grid/model/SortSettings.h"
#include "grid/util/AuxLists.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

namespace grid {

namespace {

// The room left between a mark and the text or the cell's edge beside it.
constexpr int MarkGap = 2;
// How far the mark stands from the end of the text it follows or precedes.
constexpr int MarkDistance = 10;

} // namespace

// MarkX is the point the mark is drawn around, and Mark says how far it reaches to either side of
// it. MarkX is settled first, kept inside the cell's edge, because the room left for the text is
// then cut back from it.
TSortHeadingPlaces PlaceSortHeading(const TRect& Cell, const TRect& Room, int TextWidth, TAlignment HA,
                                    TSortMarkReach Mark)
{
    TSortHeadingPlaces places{Room, 0};
    switch (HA) {
    case taLeftJustify:
        // With Room.Left 2, text 40 wide, Cell.Right 60 and a reach of 7 each way, 52 is held back
        // to 51, and the text room ends at 42 at the latest.
        places.MarkX = std::min(Room.Left + TextWidth + MarkDistance, Cell.Right - Mark.Right - MarkGap);
        places.Text.Right = std::min(Room.Right, places.MarkX - Mark.Left - MarkGap);
        break;
    case taRightJustify:
        places.MarkX = std::max(Cell.Right - TextWidth - MarkDistance, Cell.Left + Mark.Left + MarkGap);
        places.Text.Left = std::max(Room.Left, places.MarkX + Mark.Right + MarkGap);
        break;
    case taCenter:
        // Centred text has its mark at the cell's left whatever the text's width: a reach of 7
        // puts it 9 pixels in, a reach of 4 puts it 8 in.
        places.MarkX = Cell.Left + std::max(8, Mark.Left + MarkGap);
        places.Text.Left = std::max(Room.Left + MarkDistance, places.MarkX + Mark.Right + MarkGap);
        break;
    }
    return places;
}

bool TGridPainter::IsSortHeader(int ACol, int ARow)
{
    const TStep taken(*this);
    const TSortSettings& sort = *FState.SortSettings;
    if (!sort.Show() || ARow != sort.Row() || FState.RowCount <= 2 || FState.FixedRows <= 0) return false;
    if (ACol < FState.FixedCols && !sort.FixedCols()) return false;
    // The sort column and the sort indexes are kept as real columns, while ACol is a displayed
    // one, so it is translated before either comparison.
    const int realCol = FLayout.RealColIndex(ACol);
    return realCol == sort.Column() || FState.SortIndexes->FindIndex(realCol) >= 0;
}

// These reaches must match the offsets DrawSortIndicator draws at, 7 left of X with indexes and 4
// for a plain glyph, or the mark would run into the text. The wider glyph of the pair counts, so
// the heading does not shift when the direction flips.
TSortMarkReach TGridPainter::SortMarkReach()
{
    const TStep taken(*this);
    TSortSettings& sort = *FState.SortSettings;
    if (sort.IndexShow()) {
        const bool glyphs = !sort.IndexUpGlyph()->Empty() && !sort.IndexDownGlyph()->Empty();
        const int width = glyphs ? std::max(sort.IndexUpGlyph()->Width(), sort.IndexDownGlyph()->Width()) : 14;
        return {7, width - 7};
    }
    if (!sort.UpGlyph()->Empty() && !sort.DownGlyph()->Empty())
        return {4, std::max(sort.UpGlyph()->Width(), sort.DownGlyph()->Width()) - 4};
    return {};
}

void TGridPainter::DrawSortIndicator(TCanvas& ACanvas, int ACol, int X, int Y)
{
    const TStep taken(*this);
    TSortSettings& sort = *FState.SortSettings;
    const TSortIndexList& indexes = *FState.SortIndexes;
    ACanvas.Pen()->SetWidth(1);
    if (sort.IndexShow()) {
        // ACol must be a real column here. IsSortHeader also accepts the sort column when the
        // indexes lack it, and such a header gets no mark in this mode.
        const int k = indexes.FindIndex(ACol);
        if (k < 0) return;
        const bool descending = !indexes.GetSortDirections(k);
        const bool glyphs = !sort.IndexUpGlyph()->Empty() && !sort.IndexDownGlyph()->Empty();
        ACanvas.Brush()->SetColor(sort.IndexColor());
        ACanvas.Pen()->SetColor(clBlack);
        if (glyphs) {
            ACanvas.Draw(X - 7, Y - 7, descending ? sort.IndexUpGlyph() : sort.IndexDownGlyph());
        } else if (descending) {
            const TPoint triangle[] = {{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}};
            ACanvas.Polygon(triangle);
        } else {
            const TPoint triangle[] = {{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}};
            ACanvas.Polygon(triangle);
        }
        // A clear brush keeps the mark visible behind the number, which counts from 1. Solid is
        // put back afterwards, but the font stays black at size 6, so text drawn later needs its
        // own font set.
        ACanvas.Brush()->SetStyle(bsClear);
        ACanvas.Font()->SetColor(clBlack);
        ACanvas.Font()->SetSize(6);
        ACanvas.Font()->SetStyle({});
        ACanvas.TextOut(X - 2, descending ? Y - 4 : Y - 2, std::to_string(k + 1));
        ACanvas.Brush()->SetStyle(bsSolid);
        return;
    }
    // Without indexes ACol is not read: whichever column is marked shows the sort's one direction.
    const bool descending = sort.Direction() == sdDescending;
    if (!sort.UpGlyph()->Empty() && !sort.DownGlyph()->Empty()) {
        ACanvas.Draw(X - 4, Y - 4, descending ? sort.DownGlyph() : sort.UpGlyph());
        return;
    }
    // Lit from the top left: white, grey and black edges.
    auto edge = [&](TColor Color, TPoint To) {
        ACanvas.Pen()->SetColor(Color);
        ACanvas.LineTo(To.X, To.Y);
    };
    if (descending) {
        // Each edge starts where the one before ended, so the order of the three calls is what
        // closes the triangle.
        ACanvas.MoveTo(X + 4, Y - 4);
        edge(clWhite, {X, Y + 4});
        edge(0x808080, {X - 4, Y - 4});
        edge(clBlack, {X + 4, Y - 4});
    } else {
        ACanvas.MoveTo(X - 4, Y + 4);
        edge(clWhite, {X + 4, Y + 4});
        edge(0x808080, {X, Y - 4});
        edge(clBlack, {X - 4, Y + 4});
    }
}

} // namespace grid
