// Finding and replacing over the owner's cells, with the state a search
// keeps between calls.
#include "grid/model/GridSearch.h"

#include "grid/settings/SearchFooter.h"
#include "platform/rtl/Strings.h"

namespace grid {

// Builds the range in steps whose order matters: bounds, then selection, then hidden lines, then
// pins. Each later step overrides or extends what the earlier ones set, and Result is filled even
// when the range turns out empty.
bool TGridSearch::Area(TFindParams FindParams, const TSearchBounds& Bounds, TSearchArea& Result) const
{
    const TSearchBounds& b = Bounds;
    // The row test counts hidden rows, so a grid showing only its fixed rows still passes while
    // normal rows are hidden.
    if (b.ColCount == b.FixedCols || b.ColCount == 0 || b.RowCount + b.HiddenRows == b.FixedRows || b.RowCount == 0)
        return false;
    // Bounds, then the restrictions that pin a row or a column.
    const bool fixed = FindParams.Contains(fnIncludeFixed);
    int c0 = fixed ? 0 : b.FixedCols;
    // With 10 columns, 1 fixed on the left and 2 on the right, c0 is 1 and c1 is 7.
    int c1 = fixed ? b.ColCount - 1 : b.ColCount - b.RightCols - 1;
    int r0 = fixed ? 0 : b.FixedRows;
    int r1 = fixed ? b.RowCount - 1 : b.RowCount - b.FooterRows - 1;
    if (FindParams.Contains(fnSelectedCells)) {
        c0 = b.SelLeft;
        c1 = b.SelRight;
        r0 = b.SelTop;
        r1 = b.SelBottom;
    }
    // With hidden lines included the range runs over real indexes, so its end grows by the hidden
    // count: 20 rows, 1 footer row and 5 hidden rows give an r1 of 18 + 5 = 23.
    if (FindParams.Contains(fnIncludeHiddenColumns)) c1 += b.HiddenCols;
    if (FindParams.Contains(fnIncludeHiddenRows)) r1 += b.HiddenRows;
    const auto pin = [](int& From, int& To, int Value) { From = To = Value; };
    // Pins come last so that they also undo the widening for hidden lines. Where both are asked
    // for, the preset row or column wins over the current one.
    if (FindParams.Contains(fnFindInCurrentRow)) pin(r0, r1, b.Row);
    if (FindParams.Contains(fnFindInPresetRow)) pin(r0, r1, FFindRow);
    if (FindParams.Contains(fnFindInCurrentCol)) pin(c0, c1, b.Col);
    if (FindParams.Contains(fnFindInPresetCol)) pin(c0, c1, FFindCol);
    Result = {c0, c1, r0, r1, FindParams.Contains(fnDirectionLeftRight), FindParams.Contains(fnBackward)};
    return c0 <= c1 && r0 <= r1;
}

TCellPos TGridSearch::Find(TCellPos Start, std::string_view Text, TFindParams FindParams, TSearchOwner& Owner)
{
    const TTextSearch search(Text, {FindParams.Contains(fnMatchCase), FindParams.Contains(fnIgnoreHTMLTags),
                                    FindParams.Contains(fnMatchFull), FindParams.Contains(fnMatchStart),
                                    FindParams.Contains(fnMatchRegular)});
    // Text must not view FCache, which is overwritten here; FindNext passes a copy for that
    // reason.
    FCache = search.Compared();
    FCacheWide = rtl::Utf8ToUtf16(FCache);
    FFindParams = FindParams;
    // Start came by value, so clearing the hit does not disturb a FindNext that passed FHit. After
    // a miss the hit stays empty, and the next FindNext starts over from the first cell.
    FHit = {};
    TSearchArea area;
    // Leaves before SearchStarted, so an empty area raises no export notices, yet the text and
    // options are already kept for FindNext.
    if (!Area(FindParams, Owner.SearchBounds(), area)) return FHit;
    const bool hiddenCols = FindParams.Contains(fnIncludeHiddenColumns);
    const bool hiddenRows = FindParams.Contains(fnIncludeHiddenRows);
    TSearchWalk walk(area, Start);
    Owner.SearchStarted(walk.Line());
    FHit = walk.Run([&](int c, int r) {
        const int realCol = Owner.SearchedColumn(c, hiddenCols);
        // A column left out counts as no match and raises no visit; the other cells each report
        // their row, so one row can be reported several times.
        if (realCol < 0) return false;
        Owner.SearchVisits(r);
        return search.Matches(Owner.SearchCellText(realCol, r, hiddenRows));
    });
    Owner.SearchEnded(walk.Line());
    return FHit;
}

// The cache is already in the case the options compare in.
TCellPos TGridSearch::FindNext(TSearchOwner& Owner) { return Find(FHit, std::string(FCache), FFindParams, Owner); }

// FindParams only tells how At's indexes are to be read, display or real; its matching options,
// such as match case, have no effect on the replacement.
bool TGridSearch::ReplaceAt(TCellPos At, const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams,
                            TSearchOwner& Owner)
{
    // Hits are found as the cells show; the replacement goes into the stored
    // texts, so shown decoration never becomes data.
    const int col = Owner.SearchedColumn(At.Col, FindParams.Contains(fnIncludeHiddenColumns));
    if (col < 0) return false;
    const bool hiddenRows = FindParams.Contains(fnIncludeHiddenRows);
    const std::string stored = Owner.StoredCellText(col, At.Row, hiddenRows);
    // Every occurrence in the cell is replaced, not just the first: "Red red" with "red" to "blue"
    // becomes "blue blue".
    const std::string replaced = StringReplace(stored, OrigStr, NewStr, rfReplaceAll | rfIgnoreCase);
    // An unchanged text is not written back, so the owner sees no write when OrigStr occurs only
    // in the shown text.
    if (replaced == stored) return false;
    Owner.WriteStoredCellText(col, At.Row, hiddenRows, replaced);
    return true;
}

TFindParams TGridSearch::PanelParams(const TSearchFooter& Footer, bool Typing, int ColCount)
{
    TFindParams params;
    params.Include(fnAutoGoto);
    if (FPanel.HighlightDown) params.Include(fnIgnoreHTMLTags);
    if (FPanel.MatchCase) params.Include(fnMatchCase);
    if (Footer.SearchActiveColumnOnly()) params.Include(fnFindInCurrentCol);
    if (Footer.SearchMatchStart()) params.Include(fnMatchStart);
    // Fixed cells and hidden rows are taken in only while typing; a search with Typing false
    // leaves both out whatever the footer says.
    if (Typing && Footer.SearchFixedCells()) params.Include(fnIncludeFixed);
    if (Typing && Footer.SearchHiddenRows()) params.Include(fnIncludeHiddenRows);
    if (Footer.SearchDirection() == sdLeftRight) params.Include(fnDirectionLeftRight);
    // With 5 columns, 0 to 4 are accepted; -1 or 5 leaves FFindCol as it was and pins nothing. An
    // accepted column overrides the active-column option, since Area applies the preset pin later.
    if (Footer.SearchColumn() >= 0 && Footer.SearchColumn() < ColCount) {
        FFindCol = Footer.SearchColumn();
        params.Include(fnFindInPresetCol);
    }
    return params;
}

} // namespace grid
