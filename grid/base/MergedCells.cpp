// Cell property objects in the object slots, and merged areas: merging,
// splitting and the span queries.
#include "grid/base/BaseGrid.h"

#include <algorithm>
#include <memory>

#include "grid/util/SlimCellObject.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Keeps what a cell has beyond its text in the cell's object slot, and builds merged areas out of
// the same property objects. PropsAt is the reading side and creates nothing, while
// GetCellProperties fills a slot on demand and gives the new object its default looks. MergeCells
// checks an area and LayMergedArea writes it: the base cell, top left, holds the area's extent,
// and the covered cells hold their distance from it. The span queries go from a cell to its base
// and read the extent there. When rows or columns change place, areas are collected as rectangles
// first and laid again afterwards.
std::string CellName(int ACol, int ARow) { return "(" + std::to_string(ACol) + ", " + std::to_string(ARow) + ")"; }

} // namespace

// Null stands for a cell outside the grid, an empty slot and a slim object alike, so the queries
// below treat all three as an unmerged cell. The range test comes first, so that GetGridObject is
// not asked about such cells.
TCellProperties* TBaseGrid::PropsAt(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= TotalColCount() || ARow < 0 || ARow >= RowCount()) return nullptr;
    // A slot holds a property object, a slim object or nothing; it is read once.
    TObject* object = GetGridObject(ACol, ARow);
    return grid::TSlimCellObject::From(object) ? nullptr : static_cast<TCellProperties*>(object);
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const { return PropsAt(ACol, ARow) != nullptr; }

// Makes the property object when the slot is empty or holds a slim object, so even a caller that
// only wants to look changes the cell. Use PropsAt where nothing should be created.
TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow)
{
    TObject* existing = GetGridObject(ACol, ARow);
    grid::TSlimCellObject* slim = grid::TSlimCellObject::From(existing);
    if (existing && !slim) return static_cast<TCellProperties*>(existing);
    // Owned here until the cell holds it, which a cell the grid cannot hold
    // refuses; the defaults are asked for with the object in its cell.
    auto made = std::make_unique<TCellProperties>(this, ACol, ARow);
    // What a slim object kept goes on in the graphic it stands for.
    std::unique_ptr<TObject> graphic = slim ? slim->NewGraphic() : nullptr;
    // The slot is pointed at the new object before the slim one is deleted, so it does not refer
    // to a freed object in between. Should the store throw, made still owns the new object and
    // frees it.
    SetGridObject(ACol, ARow, made.get());
    delete slim;
    TCellProperties* props = made.release();
    props->SetGraphicObject(graphic.release());
    // By now the slot is filled, so an override of GetDefaultCellProps that asks for this cell's
    // properties gets this object instead of starting another creation.
    ApplyDefaultCellProps(*props, ACol, ARow);
    return props;
}

grid::TSlimCellObject* TBaseGrid::SlimCellObject(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= TotalColCount() || ARow < 0 || ARow >= RowCount()) return nullptr;
    return grid::TSlimCellObject::From(GetGridObject(ACol, ARow));
}

// Value is taken only when the result is true. On false it is destroyed with the parameter, and
// the cell keeps what it had; a full property object is not replaced by a slim one.
bool TBaseGrid::SetSlimCellObject(int ACol, int ARow, std::unique_ptr<grid::TSlimCellObject> Value)
{
    if (ComponentState().Contains(csDestroying) || ACol < 0 || ACol >= TotalColCount() || ARow < 0 ||
        ARow >= RowCount())
        return false;
    TObject* held = GetGridObject(ACol, ARow);
    // Takes over the old slim object, which is thus freed on return, after the slot holds the new
    // one. For any other object it stays null, and the next line then refuses.
    const std::unique_ptr<grid::TSlimCellObject> replaced(grid::TSlimCellObject::From(held));
    if (held && !replaced) return false;
    // FreeCellPropertiesRect and the area queries skip their work while this flag is off, so it
    // must be set whenever a slot is filled here.
    FHasCellProps = true;
    SetGridObject(ACol, ARow, Value.get());
    Value.release();
    return true;
}

// The locals start with the values that hold when GetDefaultCellProps leaves an argument alone;
// word wrap starts from the grid's own setting.
void TBaseGrid::ApplyDefaultCellProps(TCellProperties& Props, int ACol, int ARow)
{
    TFont font;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool wordWrap = FWordWrap;
    TCellGradientDirection gd = GradientVertical;
    GetDefaultCellProps(ACol, ARow, font, brush, colorTo, mirror, mirrorTo, ha, va, wordWrap, gd);
    // Each look's setter repaints the cell, most of the work for a row out of
    // view: the looks go onto a copy that belongs to no grid, whose setters
    // repaint nothing, and come back in one assignment. The gradient's end
    // colour, which assigning leaves alone, is set last and repaints the
    // cell once for all of them.
    TCellProperties looks(nullptr, ACol, ARow);
    // Starting from what Props already holds lets the properties not set below survive the
    // assignment back.
    looks.Assign(&Props);
    looks.SetAlignment(ha);
    looks.SetVAlignment(va);
    looks.SetWordWrap(wordWrap);
    looks.SetFontName(font.Name());
    looks.SetFontSize(font.Size());
    looks.SetFontStyle(font.Style());
    looks.SetFontColor(font.Color());
    looks.SetBrushColor(brush.Color());
    Props.Assign(&looks);
    Props.SetCalcType(acNONE);
    Props.SetGradientDirection(gd);
    Props.SetBrushColorTo(colorTo);
    InheritCellLook(Props, ACol, ARow);
}

// The slot takes ownership of Value and the object it held is deleted. Passing the object already
// there is allowed and keeps it; passing null empties the cell.
void TBaseGrid::SetCellProperties(int ACol, int ARow, TCellProperties* Value)
{
    TObject* previous = GetGridObject(ACol, ARow);
    if (previous != Value) delete previous;
    SetGridObject(ACol, ARow, Value);
}

// The application's object is kept as an integer inside the property object, not in the slot
// itself, hence the cast here and the opposite one in SetObjectEx.
TObject* TBaseGrid::GetObjectEx(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    return props ? reinterpret_cast<TObject*>(props->CellObject()) : nullptr;
}

void TBaseGrid::SetObjectEx(int ACol, int ARow, TObject* Value)
{
    // An empty cell holds a blank while its properties are made, so that
    // text-driven defaults see a cell in use; it is emptied again after.
    const bool wasEmpty = GetGridCell(ACol, ARow).empty();
    if (wasEmpty) SetGridCell(ACol, ARow, " ");
    GetCellProperties(ACol, ARow)->SetCellObject(reinterpret_cast<std::uintptr_t>(Value));
    if (wasEmpty) SetGridCell(ACol, ARow, "");
}

TObject* TBaseGrid::GetGraphicObjectEx(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    return props ? props->GraphicObject() : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int ACol, int ARow, TObject* Value)
{
    if (ComponentState().Contains(csDestroying)) return;
    // A graphic set on the cell takes the place of the one its slim object stands for.
    if (std::unique_ptr<grid::TSlimCellObject> slim{SlimCellObject(ACol, ARow)}) SetGridObject(ACol, ARow, nullptr);
    const bool wasEmpty = GetGridCell(ACol, ARow).empty();
    if (wasEmpty) SetGridCell(ACol, ARow, " ");
    GetCellProperties(ACol, ARow)->SetGraphicObject(Value);
    if (wasEmpty) SetGridCell(ACol, ARow, "");
}

// Both corners are included. Whatever the slots hold is freed, slim objects as well as property
// objects.
void TBaseGrid::FreeCellPropertiesRect(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (!FHasCellProps) return;
    for (int c = FromCol; c <= ToCol; ++c)
        for (int r = FromRow; r <= ToRow; ++r) {
            TObject* held = GetGridObject(c, r);
            if (!held) continue;
            // Detached before it is freed, so that anything reading the cell during the
            // destruction finds an empty slot.
            SetGridObject(c, r, nullptr);
            grid::FreeCellSlotObject(held);
        }
}

void TBaseGrid::FreeCellProperties(int ACol, int ARow)
{
    delete GetGridObject(ACol, ARow);
    SetGridObject(ACol, ARow, nullptr);
}

// The result tells whether the cell is its own base, which an unmerged cell also is. BaseCol and
// BaseRow are set in either case, so a caller may use them without looking at the result.
bool TBaseGrid::ResolveBaseCell(int ACol, int ARow, int& BaseCol, int& BaseRow) const
{
    BaseCol = ACol;
    BaseRow = ARow;
    const TCellProperties* props = PropsAt(ACol, ARow);
    if (!props || props->IsBaseCell()) return true;
    const TPoint base = props->GetBaseCell(ACol, ARow);
    BaseCol = base.X;
    BaseRow = base.Y;
    return false;
}

// The spans count cells, while the stored ones count cells beyond the first: MergeCells(2, 2, 2,
// 2) gives the area from (2, 2) to (3, 3) and a stored extent of 1 by 1. The checks all run before
// the first cell is written, so a refused merge leaves the existing areas as they were.
void TBaseGrid::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    if (SpanX >= 1 && SpanY >= 1) {
        const TRect area{ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1};
        // The area must lie in the grid: the store would take any cell, and
        // a runaway span would fill it with property objects.
        if (ACol < 0 || ARow < 0 || SpanX > TotalColCount() - ACol || SpanY > RowCount() - ARow)
            throw EListError("Merged area of " + std::to_string(SpanX) + " x " + std::to_string(SpanY) +
                             " cells at " + CellName(ACol, ARow) + " does not fit in the grid");
        // An area wholly inside the new one is absorbed; one that sticks out
        // would be left pointing into the new area, so it is refused.
        for (int c = area.Left; c <= area.Right; ++c)
            for (int r = area.Top; r <= area.Bottom; ++r) {
                // With an area from (2, 2) to (3, 3) in place, merging 2 x 2 cells at (3, 3) finds
                // old.Left 2 below area.Left 3 and throws. Merging 3 x 3 cells at (2, 2) passes,
                // as the old area lies inside the new one.
                const TRect old = FullCell(c, r);
                if (old.Left < area.Left || old.Top < area.Top || old.Right > area.Right || old.Bottom > area.Bottom)
                    throw EInvalidOperation("Cell " + CellName(c, r) + " belongs to a merged area that reaches " +
                                            "outside the area to merge; split it first");
            }
    }
    ++FMergeCount;
    LayMergedArea({ACol, ARow, ACol + SpanX - 1, ARow + SpanY - 1});
}

// Each cell of the area gets a property object if it has none, and its earlier merge state is
// overwritten. FMergeCount is left to the callers, since laying an area again after a move is no
// new merge.
void TBaseGrid::LayMergedArea(const TRect& Area)
{
    for (int c = Area.Left; c <= Area.Right; ++c)
        for (int r = Area.Top; r <= Area.Bottom; ++r) {
            TCellProperties& props = *GetCellProperties(c, r);
            const bool isBase = c == Area.Left && r == Area.Top;
            props.SetIsBaseCell(isBase);
            // The two span fields mean different things by cell. In the area from (2, 2) to (3, 3)
            // the base holds 1 and 1, the extent; cell (3, 2) holds 1 and 0, its offset from the
            // base, and cell (2, 3) holds 0 and 1.
            props.SetCellSpanX(isBase ? Area.Right - Area.Left : c - Area.Left);
            props.SetCellSpanY(isBase ? Area.Bottom - Area.Top : r - Area.Top);
        }
    RepaintArea(Area.Left, Area.Top, Area.Right, Area.Bottom);
}

// A span of -1 marks a cell outside merged areas, which CellSpan tests for. The property object
// itself stays, with its looks and its objects, and a cell without one needs no change.
void TBaseGrid::ClearMergeState(int ACol, int ARow)
{
    if (TCellProperties* props = PropsAt(ACol, ARow)) {
        props->SetIsBaseCell(true);
        props->SetCellSpanX(-1);
        props->SetCellSpanY(-1);
    }
}

// Every cell of an area leads to the same rectangle, so the search in Areas keeps it listed once
// however many of its cells are visited.
void TBaseGrid::AddMergedArea(int ACol, int ARow, std::vector<TRect>& Areas) const
{
    if (!IsMergedCell(ACol, ARow)) return;
    // An area's base cell lies in the grid; spans only reach past it in a broken stored area.
    const TRect area = FullCell(ACol, ARow);
    const TRect inGrid{area.Left, area.Top, std::min(area.Right, TotalColCount() - 1),
                       std::min(area.Bottom, RowCount() - 1)};
    // A covered cell can point to a base that has no properties; such a remnant is not an area
    // that could be laid again.
    if (PropsAt(inGrid.Left, inGrid.Top) == nullptr) return;
    if (std::find(Areas.begin(), Areas.end(), inGrid) == Areas.end()) Areas.push_back(inGrid);
}

// An area that merely crosses one of the rows is returned whole, including its rows that are not
// in the list. Row numbers outside the grid are ignored.
std::vector<TRect> TBaseGrid::MergedAreasInRows(std::span<const int> Rows) const
{
    std::vector<TRect> areas;
    if (!FHasCellProps) return areas;
    for (const int r : Rows)
        if (r >= 0 && r < RowCount())
            for (int c = 0; c < TotalColCount(); ++c) AddMergedArea(c, r, areas);
    return areas;
}

std::vector<TRect> TBaseGrid::MergedAreasInCols(std::span<const int> Cols) const
{
    std::vector<TRect> areas;
    if (!FHasCellProps) return areas;
    for (const int c : Cols)
        if (c >= 0 && c < TotalColCount())
            for (int r = 0; r < RowCount(); ++r) AddMergedArea(c, r, areas);
    return areas;
}

// ColAfter and RowAfter give an old index its new place, or a negative number if it is gone. Areas
// holds the rectangles as they were before the change, while the cells are written at their new
// places.
void TBaseGrid::RelayMergedAreas(const std::vector<TRect>& Areas, const TIndexAfter& ColAfter,
                                 const TIndexAfter& RowAfter)
{
    // The places after a change keep their order: an area's kept first and
    // last index bound it, with the indexes inserted between them.
    const auto span = [](int First, int Last, const TIndexAfter& After) -> std::optional<std::pair<int, int>> {
        int from = -1, to = -1;
        // For columns 2 to 4 with one inserted at 3, the places become 2, 4 and 5, and the area
        // grows to 2 to 5. With column 2 removed they are -1, 2 and 3, and it shrinks to 2 to 3.
        for (int i = First; i <= Last; ++i)
            if (const int now = After(i); now >= 0) {
                if (from < 0) from = now;
                to = now;
            }
        if (from < 0) return std::nullopt;
        return std::pair{from, to};
    };
    for (const TRect& old : Areas) {
        const auto cols = span(old.Left, old.Right, ColAfter);
        const auto rows = span(old.Top, old.Bottom, RowAfter);
        if (!cols || !rows) continue;
        const TRect area{cols->first, rows->first, std::min(cols->second, TotalColCount() - 1),
                         std::min(rows->second, RowCount() - 1)};
        // An area shrunk to one cell is not laid again, so this clearing is what turns it back
        // into an ordinary cell. In a larger one LayMergedArea then writes each cell anew.
        for (int c = area.Left; c <= area.Right; ++c)
            for (int r = area.Top; r <= area.Bottom; ++r) ClearMergeState(c, r);
        if (area.Right > area.Left || area.Bottom > area.Top) LayMergedArea(area);
        else RepaintArea(area.Left, area.Top, area.Right, area.Bottom);
    }
}

// For changes of order, where each old index still has a place. An area survives only if its
// columns and its rows are still neighbours in the same order; otherwise it is dissolved.
void TBaseGrid::RelayMovedAreas(const std::vector<TRect>& Areas, const TIndexAfter& ColAfter,
                                const TIndexAfter& RowAfter)
{
    const auto together = [](int First, int Last, const TIndexAfter& After) {
        // Rows 2 and 3 moved to 5 and 6 stay together. Moved to 2 and 7 they do not, as 7 is not 2
        // + 1. A single row or column passes without a test.
        for (int i = First; i < Last; ++i)
            if (After(i + 1) != After(i) + 1) return false;
        return true;
    };
    for (const TRect& old : Areas) {
        for (int c = old.Left; c <= old.Right; ++c)
            for (int r = old.Top; r <= old.Bottom; ++r) ClearMergeState(ColAfter(c), RowAfter(r));
        const TRect area{ColAfter(old.Left), RowAfter(old.Top), ColAfter(old.Right), RowAfter(old.Bottom)};
        if (together(old.Left, old.Right, ColAfter) && together(old.Top, old.Bottom, RowAfter)) LayMergedArea(area);
        else {
            --FMergeCount;
            // The cells of a dissolved area may now lie far apart, so the whole grid is repainted
            // instead of a rectangle.
            Invalidate();
        }
    }
}

// Works from any cell of the area, since the extent is read at the base.
void TBaseGrid::SplitCells(int ACol, int ARow)
{
    const TCellProperties& props = *GetCellProperties(ACol, ARow);
    const TPoint base = props.GetBaseCell(ACol, ARow);
    const TCellProperties* baseProps = PropsAt(base.X, base.Y);
    // Without a usable extent the -1 puts the last column and row before the base, so the loops
    // below touch no cell.
    const int spanX = baseProps ? baseProps->CellSpanX() : -1;
    const int spanY = baseProps ? baseProps->CellSpanY() : -1;
    // Spans come from merges that fit in the grid; the bounds only guard
    // against spans written directly into a property object.
    const int lastCol = std::min(base.X + spanX, TotalColCount() - 1);
    const int lastRow = std::min(base.Y + spanY, RowCount() - 1);
    for (int c = base.X; c <= lastCol; ++c)
        for (int r = base.Y; r <= lastRow; ++r) ClearMergeState(c, r);
    RepaintArea(base.X, base.Y, lastCol, lastRow);
    --FMergeCount;
}

void TBaseGrid::RepaintArea(int FromCol, int FromRow, int ToCol, int ToRow)
{
    // The merge state is kept in the cells whether or not there is a window; without one there is
    // nothing to repaint.
    if (!HandleAllocated()) return;
    for (int c = FromCol; c <= ToCol; ++c)
        for (int r = FromRow; r <= ToRow; ++r) RepaintRealCell(c, r);
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    return props ? props->GetBaseCell(ACol, ARow) : TPoint{ACol, ARow};
}

// True for unmerged cells too, so it does not show by itself that an area starts here;
// IsMergedNonBaseCell therefore asks IsMergedCell as well.
bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    return !props || props->IsBaseCell();
}

// Gives the extent of the whole area for any of its cells, counted beyond the first cell: {1, 1}
// for 2 x 2 cells. {0, 0} means a cell standing alone, so adding the span to the base is valid in
// both cases.
TPoint TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    if (!props || props->CellSpanX() == -1 || props->CellSpanY() == -1) return {0, 0};
    const TPoint base = props->GetBaseCell(ACol, ARow);
    const TCellProperties* baseProps = PropsAt(base.X, base.Y);
    if (!baseProps) return {0, 0};
    return {baseProps->CellSpanX(), baseProps->CellSpanY()};
}

// How far the area goes on to the right of and below this cell. In the area from (2, 2) to (3, 3),
// cell (3, 2) gives 2 + 1 - 3 = 0 columns and 2 + 1 - 2 = 1 row.
TPoint TBaseGrid::CellExt(int ACol, int ARow) const
{
    const TPoint span = CellSpan(ACol, ARow);
    const TPoint base = BaseCell(ACol, ARow);
    return {base.X + span.X - ACol, base.Y + span.Y - ARow};
}

TRect TBaseGrid::FullCell(int ACol, int ARow) const
{
    const TPoint base = BaseCell(ACol, ARow);
    const TPoint span = CellSpan(ACol, ARow);
    return {base.X, base.Y, base.X + span.X, base.Y + span.Y};
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties* props = PropsAt(ACol, ARow);
    // One positive span is enough: a covered cell in the base's row or column has an offset of 0
    // in the other direction. A merge of a single cell stores 0 and 0 and does not count as
    // merged.
    return props && (props->CellSpanX() > 0 || props->CellSpanY() > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const
{
    return IsMergedCell(ACol, ARow) && !IsBaseCell(ACol, ARow);
}

// Reads the base's extent, because a covered cell in the area's first column has a column offset
// of 0 although the area is several columns wide.
bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    if (!PropsAt(ACol, ARow)) return false;
    const TPoint base = BaseCell(ACol, ARow);
    const TCellProperties* baseProps = PropsAt(base.X, base.Y);
    return baseProps && baseProps->CellSpanX() > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    if (!PropsAt(ACol, ARow)) return false;
    const TPoint base = BaseCell(ACol, ARow);
    const TCellProperties* baseProps = PropsAt(base.X, base.Y);
    return baseProps && baseProps->CellSpanY() > 0;
}

// Cells without a row span are left out, so a row with none gives RowCount(), not 0. The result
// counts rows beyond the first.
int TBaseGrid::MinRowSpan(int ARow) const
{
    int smallest = RowCount();
    for (int c = 0; c < ColCount(); ++c)
        if (const int span = CellSpan(c, ARow).Y; span > 0) smallest = std::min(smallest, span);
    return smallest;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int largest = 0;
    for (int c = 0; c < ColCount(); ++c) largest = std::max(largest, CellSpan(c, ARow).Y);
    return largest;
}

// Columns where either row has no row span are skipped, and at least one column must share an area
// for the answer to be true. With only the area from (2, 2) to (3, 3), rows 2 and 3 give true,
// rows 1 and 3 false.
bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool shared = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y <= 0 || CellSpan(c, ARow2).Y <= 0) continue;
        shared = true;
        if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
    }
    return shared;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool shared = false;
    for (int r = 0; r < RowCount(); ++r) {
        const int span1 = CellSpan(ACol1, r).X, span2 = CellSpan(ACol2, r).X;
        if (span1 > 0 && span2 > 0) {
            shared = true;
            if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X) return false;
        } else if (span1 != span2) {
            return false;
        }
    }
    return shared;
}
