// The grid's binary cell stream: a header record with the rectangle's size,
// widths and heights, then a record per cell with its text and, when it has
// them, its property, graphic and resource records.
#pragma once

#include <string>

#include "grid/files/GridFileOwner.h"
#include "platform/graphics/Types.h"

class TCellProperties;
class TStream;

namespace grid::files {

class TStreamWindow;

// What a cell stream asks of the grid beyond its texts and its base grid
// (row heights, shown texts, property objects): the cells' looks and
// graphics, and a clear grid for a whole-grid load.
class TBinStreamOwner : public virtual TBaseGridOwner {
public:
    // Whether the base grid's GetCellEx gives a cell that holds no object its
    // stored text as it is (no display-text event, no derived grid's texts of
    // its own), so that a writer may read such cells off the store.
    virtual bool ShowsStoredTexts() const = 0;
    // A cell whose slim object keeps values (SlimCellObject.h) carries the look and the graphic a
    // property object of its own would hold, made for its records and kept until the next call:
    // that look, or null for any other cell.
    virtual const TCellProperties* SlimCellLook(int ACol, int ARow) const = 0;
    // The graphic a cell's record carries: its own, or the one its slim object stands for.
    virtual const TCellGraphic* SavedCellGraphic(int ACol, int ARow) = 0;
    virtual TCellGraphic& CreateCellGraphic(int ACol, int ARow) = 0;
    virtual void ClearGrid() = 0;
    // A load holds the grid's repaints back from BeginUpdate to EndUpdate,
    // so that it repaints once at the end rather than once a cell.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

protected:
    ~TBinStreamOwner() = default;
};

// Which cells a stream holds: every cell of its rectangle (a block pasted
// over cells clears them), or for a file of the whole grid, which a load
// clears first, the cells with a text or properties only, so that a file
// follows what the grid holds rather than the size it declares.
enum class TBinCells { Every, Filled };

// Refuses a rectangle larger than a cell stream can hold, naming Where (the
// file) and the size, before anything is written.
void CheckBinStreamSize(const TRect& Rect, const std::string& Where);

// Writes the cells of Rect (display positions within the grid; EQuillGridError
// otherwise), flushing to Stream as it goes.
void WriteBinStream(const TGridModel& Model, TBinStreamOwner& Owner, const TRect& Rect, TStream& Stream,
                    TBinCells Cells = TBinCells::Every);

// The place of the first cell a stream names (its rectangle's first cell, where
// the writer's saved cells began), read from Stream's position on, which it is
// left at; (0, 0) for a stream of no cell. A bad header or cell record fails
// as a load would.
TPoint ReadCellStreamOrigin(TStream& Stream);

// Loads a cell stream. A whole-grid stream (unless AsBlock) clears the grid
// and sizes it from Place's first cell; otherwise the stream's first cell
// goes to Point and cells past the grid's edge are dropped. Errors name the
// record and its offset from the stream's start.
void ReadBinStream(TGridModel& Model, TBinStreamOwner& Owner, const TLoadPlace& Place, const TPoint& Point,
                   TStreamWindow& Source, bool AsBlock);

} // namespace grid::files
