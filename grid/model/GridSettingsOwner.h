// What the grid's settings objects ask of the grid that owns them.
#pragma once

#include "platform/graphics/Colors.h"

class TSortIndexList;

namespace grid {

// The grid's fixed-cell gradient colours that the control look hands on.
enum TFixedGradient {
    fgFrom, fgTo, fgMirrorFrom, fgMirrorTo,
    fgHoverFrom, fgHoverTo, fgHoverMirrorFrom, fgHoverMirrorTo, fgHoverBorder,
    fgDownFrom, fgDownTo, fgDownMirrorFrom, fgDownMirrorTo, fgDownBorder,
};

// What a settings object's change alters in what the grid shows.
struct TSettingsChange {
    enum class TKind {
        Look,         // anything the grid draws
        SortHeader,   // the header row, which shows the sort state
        ColumnFilter, // the header cell over Col, where the column's filter glyph is drawn
    };
    TKind Kind = TKind::Look;
    int Col = -1;

    static TSettingsChange Look() noexcept { return {TKind::Look}; }
    static TSettingsChange SortHeader() noexcept { return {TKind::SortHeader}; }
    static TSettingsChange ColumnFilter(int ACol) noexcept { return {TKind::ColumnFilter, ACol}; }
};

// The string grid implements this; its settings objects call it from their setters.
// The names differ from the grid's own operations on purpose, so that implementing
// the interface never overrides a grid operation by accident.
class TGridSettingsOwner {
public:
    // A setting changed what the grid shows; the grid repaints it.
    virtual void GridSettingsChanged(const TSettingsChange& Change) = 0;
    virtual int GridFixedRows() const = 0;

    virtual void SetGridFixedGradient(TFixedGradient Which, TColor Value) = 0;

    virtual bool GridHasParent() const = 0;
    virtual void StretchGridColumn(int Col) = 0;

    virtual bool GridDesigning() const = 0;
    // Whether the grid's window is registered as a drop target right now.
    virtual bool GridDropTargetRegistered() const = 0;
    // Creates the grid's drop target and registers the window, recording success.
    virtual void RegisterGridDropTarget() = 0;
    virtual void RevokeGridDropTarget() = 0;
    // Hands the switch on to drag and drop, whose rich-text support is process-wide.
    virtual void SetGridOleRTFSupport(bool Value) = 0;

    virtual TSortIndexList& GridSortIndexes() = 0;
    virtual void SortGridByColumn() = 0;
    virtual void SortGridByIndexes() = 0;

protected:
    ~TGridSettingsOwner() = default;
};

} // namespace grid
