// One column of a sort over the model's rows: the keys of the rows it must
// decide, made once from the stored texts, and the stable order they give;
// a whole sort pass, whose owner answers what the texts cannot; and what
// the grid answers around a sort of its rows and for the cells it shows.
#pragma once

#include "grid/model/GridLines.h"
#include "grid/model/GridNodeRows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grid/model/PackedSort.h"
#include "grid/model/SortKey.h"
#include "grid/util/GridEnums.h"

class TObject;

namespace grid {

class TGridShape;
class TRowStore;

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
        // How the column's texts write dates and decimals, read while the
        // automatic style first keys them; the owner adds the texts it reads
        // to Scan while it is set.
        TColumnWriting Writing{};
        TColumnWritingScan* Scan = nullptr;
        // Read when the pass is made, for all the column's texts.
        TSortLocale Locale{};
    };
    std::vector<TColumn> Columns;
    // Ties in a column go on to the next one; otherwise they keep their order.
    bool Full = true;
    int First = 0;
    int Last = -1;
    // The grid's columns, hidden ones counted: a column whose dates tell no order of day and month
    // reads them in the one the others tell.
    int Cols = 0;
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
    // The grid's shape, whose ignored columns never decide.
    const TGridShape& Shape;

    explicit TSortOwner(const TGridShape& AShape) noexcept : Shape(AShape) {}
    virtual ~TSortOwner() = default;
    // The style of column Col and the prefix and suffix its texts carry:
    // Style comes in as the settings choose it, the two texts empty.
    virtual void SortFormat(int Col, TSortStyle& Style, std::string& Prefix, std::string& Suffix) = 0;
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

// How the grid reads its cells, asked once per sort pass.
struct TSortReading {
    // The grid's cell store is the model's, read by no derived grid's own
    // accessors.
    bool OwnStore = false;
    // Every cell without an object shows its stored text.
    bool StoredShown = false;
};

// What sorting the grid's rows asks of the grid around the model's work:
// its rows, scroll position and current row, its editor, the fixed column
// a sort may keep in place, the node glyphs of its groups, the settings of
// its navigation and mouse, its swap virtual and row-update event, and the
// counts of compared pairs and moved rows it keeps. Rows are display rows.
class TRowSortOwner : public TSortOwner {
public:
    // The grid's shown lines (counts, fixed lines, sizes and the column
    // map), and its node rows: a contracted node hides its rows.
    const TGridLines& Lines;
    const TGridNodeRows& Nodes;

    TRowSortOwner(const TGridLines& ALines, const TGridShape& AShape, const TGridNodeRows& ANodes) noexcept
        : TSortOwner(AShape), Lines(ALines), Nodes(ANodes)
    {
    }
    virtual TSortReading SortReading() = 0;
    // The heights of the shown rows, asked for every row a sort moves.
    virtual TRowHeightOwner& ShownRowHeights() = 0;
    // A cell's text and object written as the grid stores them (read off the
    // model's rows).
    virtual void SetGridCell(int ACol, int ARow, const std::string& Value) = 0;
    virtual void SetGridObject(int ACol, int ARow, TObject* Value) = 0;
    // Row selection flags are kept by real row.
    virtual bool RowSelectPersistent() = 0;
    // The grid's swap of two rows for a sort, which a derived grid may
    // override.
    virtual void SwapSortRows(int Row1, int Row2) = 0;
    virtual void CountSortWork(std::size_t Compares, std::size_t Moves) = 0;
};

// Column 0's texts and objects, held while a sort that keeps the fixed
// column in its order moves the rows. They go back into their rows when the
// hold ends, also when the sort fails; a caller that moves the current row
// after the sort keeps the hold until it has.
class TFixedColumnHold {
public:
    TFixedColumnHold() = default;
    // Takes column 0's texts and objects off the model's rows.
    TFixedColumnHold(TRowSortOwner& AOwner, const TRowStore& Rows);
    TFixedColumnHold(TFixedColumnHold&& Other) noexcept;
    TFixedColumnHold& operator=(TFixedColumnHold&&) = delete;
    ~TFixedColumnHold();

private:
    TRowSortOwner* Owner = nullptr;
    std::vector<std::string> Texts;
    std::vector<TObject*> Objects;
};

// What a sort of the normal rows did: the display row the current row's
// data went to (the current row itself when it lies outside the sorted
// rows), and the fixed column held until the caller lets it go.
struct TSortedRows {
    int FollowedRow = -1;
    TFixedColumnHold FixedColumn;
};

// The cells a sort reads from the grid where the model's texts do not
// tell, asked by the model's ShownSortKey. Rows are display rows.
class TSortCellOwner {
public:
    // Every cell without an object shows its stored text (TSortReading).
    virtual bool StoredTextsShown() const = 0;
    // A cell's text as the grid shows it (its stored text is the model's).
    virtual std::string ShownSortText(int ACol, int ARow) = 0;
    virtual TCellType SortCellType(int ACol, int ARow) = 0;
    // Row is a real row once rows are hidden.
    virtual bool CheckBoxTicked(int ACol, int Row) = 0;
    virtual std::intptr_t CellImageKey(int ACol, int ARow) = 0;

protected:
    ~TSortCellOwner() = default;
};

// The check boxes a sort by style ssAutomatic orders by their state.
inline bool IsSortCheckBox(TCellType Type)
{
    return Type == ctCheckBox || Type == ctDataCheckBox || Type == ctVirtCheckBox || Type == ctRowCheckBox;
}

// Styles that an event decides pair by pair instead of a key.
inline bool IsEventSortStyle(TSortStyle Style) { return Style == ssCustom || Style == ssRaw; }

} // namespace grid
