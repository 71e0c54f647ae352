// The grid's settings objects its pointer and edit controllers read: handed
// once when a controller is made and read directly, not asked for each time.
#pragma once

class TBalloonSettings;
class TCellNode;
class TColumnSize;
class TControlLook;
class TDragDropSettings;
class TFilter;
class TFilterDropDown;
class TFloatingFooter;
class TGrouping;
class TMouseActions;
class TNavigation;
class TQuillHintInfo;
class TSearchFooter;
class TShowModified;
class TSortIndexList;
class TSortSettings;
class TStringList;
class TSyncGrid;

namespace grid {

struct TFileSettings;
class TFixedLines;
struct TPaintSettings;

// Each object lives as long as the grid; the grid's Assign copies into it.
struct TGridSettingsObjects {
    TMouseActions& MouseActions;
    TNavigation& Navigation;
    TGrouping& Grouping;
    TDragDropSettings& DragDropSettings;
    // The office hint a cell's hint fills.
    TQuillHintInfo& OfficeHint;
    TFloatingFooter& FloatingFooter;
    TSearchFooter& SearchFooter;
    TColumnSize& ColumnSize;
    TBalloonSettings& Balloon;
    // The partner grid this grid's view and moves pass on to.
    TSyncGrid& SyncGrid;
    TShowModified& ShowModified;
    TSortSettings& SortSettings;
    TSortIndexList& SortIndexes;
    // The filter lists under header cells: their look, the conditions set,
    // and the entries of the column whose list is filled.
    TFilterDropDown& FilterDropDown;
    TFilter& Filter;
    TStringList& FilterList;
    // What the grid paints with: its look, the hover of fixed cells, the
    // selection's frame colour, the active cell shown, HTML in cells.
    const TPaintSettings& Paint;
    // The files' settings: plain texts that are addresses show as links (URLShow).
    const TFileSettings& Files;
    // The fixed rows: one stays even when no normal row is left (Always).
    const TFixedLines& FixedRows;
    // The cell controls' look: their sizes, and whether they work in a cell
    // that may not be edited.
    const TControlLook& ControlLook;
    // The node rows' look: their indent and expand glyphs, where a press on
    // a node's button falls.
    TCellNode& CellNode;
};

} // namespace grid
