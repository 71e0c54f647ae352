// One column of a sort over the model's rows: the keys of the rows it must
// decide, made once from the stored texts, and the stable order they give;
// and a whole sort pass, whose owner answers what the texts cannot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/model/PackedSort.h"
#include "grid/model/SortKey.h"

namespace grid {

using TSortRuns = std::vector<TSortRun>;

// How one column decides.
struct TSortColumn {
    int Col = 0;
    bool Descending = false;
    TSortStyle Style = ssAutomatic;
    TSortKeyOptions Options;
    // Where blank cells go whatever the direction: -1 first, 1 last, 0 among the others.
    int BlankOrder = 0;
};

// The key of a display row that the owner decides (a cell holding an
// object, or every cell when the owner shows texts of its own). The key's
// text may view CellText or KeyText, which the sort keeps.
using TOwnerSortKey = std::function<TSortKeyRef(int Row, std::string& CellText, std::string& KeyText)>;

// A sort of the display rows First .. Last by its columns in turn.
struct TSortPass {
    struct TColumn {
        int Col = 0;
        bool Descending = false;
        // Asked of the owner when the pass starts.
        TSortStyle Style = ssAutomatic;
        std::string Prefix;
        std::string Suffix;
    };
    std::vector<TColumn> Columns;
    // Ties in a column go on to the next one; otherwise they keep their order.
    bool Full = true;
    int First = 0;
    int Last = -1;
    bool IgnoreCase = false;
    // Where blank cells go whatever the direction: -1 first, 1 last, 0 among the others.
    int BlankOrder = 0;
    // Keys of cells without an object come from the stored texts; otherwise
    // the owner gives every key.
    bool Direct = true;
    // The pairs of cells compared so far.
    std::size_t Compares = 0;

    // Column Index as the keys read it; its options view this pass's texts.
    TSortColumn Column(std::size_t Index) const;
};

// What a sort asks of the grid that owns the model. The grid's events and
// virtuals answer, so a derived grid still decides what it overrides.
class TSortOwner {
public:
    virtual ~TSortOwner() = default;
    // The style of column Col, and the prefix and suffix its texts carry.
    virtual TSortStyle ColumnSortStyle(int Col, std::string& Prefix, std::string& Suffix) = 0;
    // A column that never decides.
    virtual bool IsIgnoredSortColumn(int Col) = 0;
    // The key of display row Row's cell in Column; its text may view
    // CellText or KeyText.
    virtual TSortKeyRef CellSortKey(const TSortPass::TColumn& Column, int Row, std::string& CellText,
                                    std::string& KeyText) = 0;
    // The comparison an event decides for the styles no key decides
    // (ssCustom, ssRaw): below, at or above 0.
    virtual int EventCompare(const TSortPass::TColumn& Column, int Row1, int Row2) = 0;
};

// What moving sorted rows asks of the grid: the heights of its shown rows,
// which its scroll axis keeps.
class TRowHeightOwner {
public:
    virtual ~TRowHeightOwner() = default;
    virtual int ShownRowHeight(int Row) = 0;
    virtual void SetShownRowHeight(int Row, int Height) = 0;
};

// Styles that an event decides pair by pair instead of a key.
inline bool IsEventSortStyle(TSortStyle Style) { return Style == ssCustom || Style == ssRaw; }

} // namespace grid
