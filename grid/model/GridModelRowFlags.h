// What the row flags ask of the grid: how its mouse settings keep a row's
// selection flag, and whether a flag may change. The grid answers through
// its own members, so that the grid's events take part as they always did.
#pragma once

#include "grid/model/GridLines.h"

namespace grid {

// What writing a row's selection flag did: nothing (refused, or the same
// value within the flags kept), set it to the value it had, or changed it.
enum class TFlagWritten { No, Unchanged, Changed };

// Rows are display rows unless a name says otherwise.
class TRowFlagOwner {
public:
    // The grid's shown lines: counts, fixed lines, sizes and the column map.
    const TGridLines& Lines;

    explicit TRowFlagOwner(const TGridLines& ALines) noexcept : Lines(ALines) {}
    // Row selection flags are kept by real row.
    virtual bool RowSelectPersistent() const = 0;
    // Whether the selection flag at AFlagIndex may become Value (asked only
    // when it changes).
    virtual bool AllowRowSelect(int AFlagIndex, bool Value) = 0;

protected:
    ~TRowFlagOwner() = default;
};

} // namespace grid
