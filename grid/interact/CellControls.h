// The controls embedded in a grid's cells.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

class TControl;
class TControlList;

namespace grid {

class TCellControlsOwner;
class TCellLayout;

// The controls set on cells, listed with their real column and real row:
// kept in step when rows come, go and move, and placed on their cells
// whenever the view changes. The list asks its grid through its owner;
// the controls are not owned.
class TCellControls {
public:
    // ALayout says where a cell shows; AOwner answers the rest.
    TCellControls(std::unique_ptr<TCellControlsOwner> AOwner, const TCellLayout& ALayout);
    ~TCellControls();
    TCellControls(const TCellControls&) = delete;
    TCellControls& operator=(const TCellControls&) = delete;

    // How many cells hold a control.
    int Count() const noexcept { return FCount; }
    // Sets the control of a cell (real column, display row); null removes it.
    void Set(int ACol, int ARow, TControl* Value);
    // Rows inserted before real row FromReal; display rows deleted; a column
    // or row moved (real indexes). True when listed controls changed cells and
    // want placing again by Update.
    bool RowsInserted(int FromReal, int Count);
    void RowsDeleted(int ARow, int ACount);
    bool Moved(bool Column, int FromIndex, int ToIndex);
    // Shows, hides and places every control by whether its cell is in view;
    // with RebuildList the list is first made again from the cells.
    void Update(bool RebuildList);

private:
    using TRecords = std::vector<std::tuple<int, int, TControl*>>;
    void Replace(const TRecords& Records);
    void Clear();

    std::unique_ptr<TCellControlsOwner> FOwner;
    TCellControlsOwner& Owner;
    const TCellLayout& Layout;
    std::unique_ptr<TControlList> FList;
    int FCount = 0;
};

} // namespace grid
