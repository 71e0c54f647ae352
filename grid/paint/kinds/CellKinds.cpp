// The table of cell kinds: each type's family, traits and kind.
#include "grid/paint/kinds/CellKind.h"

#include <cassert>
#include <iterator>

#include "grid/paint/kinds/KindFamilies.h"

namespace grid {

// Answers, for a cell type, how the grid should treat its graphic and which object measures, draws
// and hit-tests it. KindTraits and CellKind both go through RowOf, which uses the type's number as
// an index into Rows. The kind objects are shared by all cells, and what belongs to one cell
// reaches them through the measure, paint or press passed in. The base methods here answer for
// whatever a kind does not override.
TPoint TCellKind::Size(const TKindMeasure&, bool&) const { return {0, 0}; }
TPoint TCellKind::Extent(const TKindMeasure&, int, int, double) const { return {0, 0}; }
// The expand button keeps all three zero sizes, since its Hit and Draw place it by fixed offsets
// from the cell's far top corner.
TPoint TCellKind::Layout(const TKindMeasure&) const { return {0, 0}; }
void TCellKind::Draw(const TKindPaint&) const {}
TKindHit TCellKind::Hit(const TKindPress&) const { return {}; }

namespace {

// A type that draws nothing of its own: no graphic, or what the cell's text
// step draws (a turned text, a scroll bar, a summary).
class TNoKind final : public TCellKind {
};
// One object serves every row without a graphic of its own, so callers can use the kind they get
// without testing for a missing one.
const TNoKind NoKind;

using F = TKindFamily;

struct TKindRow {
    TCellType Type;
    TKindTraits Traits;
    const TCellKind& Kind;
};

// Rows must stand in the order of TCellType's values, because RowOf indexes by value. Traits left
// out keep their defaults: text visible, everything else off. Types may share a kind and still
// differ in traits, as ctCheckBox and ctRowCheckBox do, where only the first shows its text beside
// the box.
const TKindRow Rows[] = {
    {ctBitmap, {.Family = F::Images}, kinds::Bitmap},
    {ctIcon, {.Family = F::Images}, kinds::Icon},
    {ctNone, {}, NoKind},
    {ctImageList, {.Family = F::Images}, kinds::ImageListImage},
    {ctCheckBox,
     {.Family = F::Checks, .Check = true, .Toggle = true, .TextBeside = true, .Clickable = true,
      .DefaultRowHeight = true},
     kinds::CheckBox},
    {ctDataCheckBox,
     {.Family = F::Checks, .Check = true, .Toggle = true, .Clickable = true, .TextVisible = false,
      .DefaultRowHeight = true, .StateInText = true},
     kinds::DataCheckBox},
    // A turned text is the cell's text, drawn by the text step.
    {ctRotated, {.TextVisible = false}, NoKind},
    {ctDataImage, {.Family = F::Images, .TextVisible = false}, kinds::DataImage},
    {ctNode, {.Family = F::Marks, .KeepsCellRect = true}, kinds::Node},
    {ctRadio, {.Family = F::Checks, .Clickable = true, .TextVisible = false, .HidesPrintedText = true},
     kinds::RadioGroup},
    {ctEmpty, {}, NoKind},
    {ctImages, {.Family = F::Images}, kinds::Images},
    {ctPicture, {.Family = F::Images}, kinds::Picture},
    {ctFilePicture, {.Family = F::Images}, kinds::FilePicture},
    {ctValue, {}, NoKind},
    {ctProgress, {.Family = F::Progress, .TextVisible = false, .KeepsCellRect = true, .FillsPrintedCell = true},
     kinds::Progress},
    {ctComment, {.Family = F::Marks}, kinds::Comment},
    {ctButton, {.Family = F::Buttons, .Clickable = true}, kinds::Button},
    {ctBitButton, {.Family = F::Buttons, .Clickable = true}, kinds::Button},
    {ctVirtCheckBox,
     {.Family = F::Checks, .Check = true, .Toggle = true, .Clickable = true, .TextVisible = false,
      .DefaultRowHeight = true, .StateInText = true},
     kinds::DataCheckBox},
    {ctRowCheckBox, {.Family = F::Checks, .Check = true, .Toggle = true, .Clickable = true, .TextVisible = false},
     kinds::CheckBox},
    {ctProgressPie, {.Family = F::Progress}, kinds::ProgressPie},
    {ctSummary, {}, NoKind},
    {ctRangeIndicator, {.Family = F::Progress, .TextVisible = false, .KeepsCellRect = true}, kinds::RangeIndicator},
    {ctXPProgress, {.Family = F::Progress, .TextVisible = false, .KeepsCellRect = true}, kinds::LevelProgress},
    {ctInterface, {.Family = F::Images}, kinds::Interface},
    // An in-cell scroll bar is drawn beside the text by the cell's step.
    {ctScrollbar, {}, NoKind},
    {ctRadioButton,
     {.Family = F::Checks, .Toggle = true, .TextBeside = true, .Clickable = true, .DefaultRowHeight = true},
     kinds::RadioButton},
    {ctBalloon, {}, NoKind},
    {ctShape, {.Family = F::Marks}, kinds::Shape},
    {ctRating, {.Family = F::Marks, .TextVisible = false, .HidesPrintedText = true}, kinds::Rating},
    {ctTriStateCheckBox,
     {.Family = F::Checks, .Check = true, .Toggle = true, .TextBeside = true, .Clickable = true},
     kinds::TriStateCheckBox},
    {ctExpand, {.Family = F::Buttons}, kinds::Expand},
};
// This catches a missing or extra row but not two rows swapped, which only the assert in RowOf
// notices.
static_assert(std::size(Rows) == CellTypeCount, "one row for every cell type");

const TKindRow& RowOf(TCellType Type)
{
    const int i = static_cast<int>(Type);
    // A number outside the table, such as -1 or CellTypeCount itself, gets the ctEmpty row, with
    // default traits and a kind that draws nothing, rather than a read past the array.
    const TKindRow& row = Rows[i >= 0 && i < CellTypeCount ? i : static_cast<int>(ctEmpty)];
    // The second test lets that fallback through; in builds with NDEBUG the order of the rows is
    // not checked at all.
    assert(row.Type == Type || row.Type == ctEmpty);
    return row;
}

} // namespace

// The reference points into the static table, so callers may keep it.
const TKindTraits& KindTraits(TCellType Type) { return RowOf(Type).Traits; }
const TCellKind& CellKind(TCellType Type) { return RowOf(Type).Kind; }

} // namespace grid
