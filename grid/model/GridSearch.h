// A grid's search: the options, text and hit of the last find, the preset
// row and column, the find panel's state, and finding and replacing over
// the cells the owner shows.
#pragma once

#include "grid/model/GridLines.h"
#include "grid/model/GridNodeRows.h"

#include <string>
#include <string_view>

#include "grid/model/FindParams.h"
#include "grid/model/GridModelSearch.h"
#include "grid/model/SearchPanelState.h"

class TCellGraphic;
class TSearchFooter;

namespace grid {

// The grid's shape as a search sees it: display columns and rows, the
// fixed ones on each side, the hidden ones, the selection and the current cell.
struct TSearchBounds {
    int ColCount = 0;
    int FixedCols = 0;
    int RightCols = 0;
    int RowCount = 0;
    int FixedRows = 0;
    int FooterRows = 0;
    int HiddenCols = 0;
    int HiddenRows = 0;
    int SelLeft = 0;
    int SelTop = 0;
    int SelRight = 0;
    int SelBottom = 0;
    int Col = 0;
    int Row = 0;
};

// What a search asks of the grid that owns the model: its shape, the texts
// its cells show (through its virtuals and events), its export notices, and
// its stored texts for a replacement. Moving to a hit is the grid's.
class TSearchOwner {
public:
    virtual ~TSearchOwner() = default;
    virtual TSearchBounds SearchBounds() = 0;
    // The real column of display column Col, or -1 when the grid leaves the
    // column out of searches.
    virtual int SearchedColumn(int Col, bool HiddenColumns) = 0;
    // The text the cell shows, by display row or, with HiddenRows, real row.
    virtual std::string SearchCellText(int RealCol, int Row, bool HiddenRows) = 0;
    // The export notices around a walk: its start and end line, each row
    // visited.
    virtual void SearchStarted(int Line) = 0;
    virtual void SearchVisits(int Row) = 0;
    virtual void SearchEnded(int Line) = 0;
    virtual std::string StoredCellText(int RealCol, int Row, bool HiddenRows) = 0;
    virtual void WriteStoredCellText(int RealCol, int Row, bool HiddenRows, const std::string& Text) = 0;
};

// What bringing a search hit into view asks of the grid: its display rows
// and columns, its nodes by display row, opening a node (by real row), and
// the display column of a real one.
class TSearchHitOwner {
public:
    // The grid's shown lines (counts, fixed lines, sizes and the column map)
    // and its node rows.
    const TGridLines& Lines;
    const TGridNodeRows& Nodes;

    TSearchHitOwner(const TGridLines& ALines, const TGridNodeRows& ANodes) noexcept : Lines(ALines), Nodes(ANodes) {}
    virtual void ExpandNode(int AReal) = 0;

protected:
    ~TSearchHitOwner() = default;
};

class TGridSearch {
public:
    // Finds the cell after Start (none: the first) whose text matches Text
    // under FindParams; a miss is not Found(). The text, the options and
    // the hit are kept for FindNext. Going to the hit (fnAutoGoto) is the
    // caller's.
    TCellPos Find(TCellPos Start, std::string_view Text, TFindParams FindParams, TSearchOwner& Owner);
    TCellPos FindNext(TSearchOwner& Owner);
    // Replaces OrigStr by NewStr, ignoring case, in the stored text of the
    // cell of hit At; whether the cell changed.
    bool ReplaceAt(TCellPos At, const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams,
                   TSearchOwner& Owner);
    // The cells a search with these options visits; false when there are none.
    bool Area(TFindParams FindParams, const TSearchBounds& Bounds, TSearchArea& Result) const;

    int FindCol() const noexcept { return FFindCol; }
    void SetFindCol(int Value) noexcept { FFindCol = Value; }
    int FindRow() const noexcept { return FFindRow; }
    void SetFindRow(int Value) noexcept { FFindRow = Value; }
    TCellPos Hit() const noexcept { return FHit; }
    void SetHit(TCellPos Value) noexcept { FHit = Value; }
    // The last search text, in the case its options compare in.
    const std::string& Cache() const noexcept { return FCache; }
    const std::u16string& CacheWide() const noexcept { return FCacheWide; }
    TFindParams FindParams() const noexcept { return FFindParams; }

    // The find panel under the grid: its state, and the options its search
    // takes from Footer's settings (Typing: as the user types).
    TSearchPanelState& Panel() noexcept { return FPanel; }
    TFindParams PanelParams(const TSearchFooter& Footer, bool Typing, int ColCount);

private:
    TFindParams FFindParams;
    std::string FCache;
    std::u16string FCacheWide;
    TCellPos FHit;
    int FFindCol = 0;
    int FFindRow = 0;
    TSearchPanelState FPanel;
};

} // namespace grid
