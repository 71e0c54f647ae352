// The look a cell shows: its own property object, which the base grid keeps
// by real column, else its column's or the sheet's look, which the grid's
// model keeps; fixed cells are headers and keep the grid's fixed look. Read
// by the grid's own members and by its painter and controllers alike.
#pragma once

class TBaseGrid;
class TCellProperties;

namespace grid {

class TColumnLooks;
class TGridLines;

class TCellLookOf {
public:
    TCellLookOf(const TBaseGrid& Grid, const TGridLines& Lines, const TColumnLooks& Looks) noexcept
        : FGrid(Grid), FLines(Lines), FLooks(Looks)
    {
    }
    // The cell's own look (real column); null when it has no property object.
    const TCellProperties* Own(int ACol, int ARow) const;
    // The look its column or the sheet gives it; null for a fixed cell or when none is set.
    const TCellProperties* Inherited(int ACol, int ARow) const;
    // The look it shows: its own, else the inherited one.
    const TCellProperties* Shown(int ACol, int ARow) const;
    // Whether the look it shows makes it read-only; a cell of no look is not.
    bool ReadOnly(int ACol, int ARow) const;

private:
    const TBaseGrid& FGrid;
    const TGridLines& FLines;
    const TColumnLooks& FLooks;
};

} // namespace grid
