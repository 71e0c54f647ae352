// What number-list functions gave over a range, kept with the grid whose cells the
// range covers: a formula typed over a range already summed takes the sum kept
// instead of reading every cell again. Every change of a cell, of a formula's
// result in a cell, of the grid's shape or of the order of its rows forgets the
// results of the ranges it touches.
#include <algorithm>

#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"

namespace {

// More ranges than this and the oldest kept results are given up: forgetting looks at each of them.
constexpr std::size_t MostKeptRanges = 64;

} // namespace

TRangeResults* TQuillSpreadGrid::KeptRangeResults(TGridRect Range, bool Create)
{
    // Hidden cells map written rows and columns elsewhere; events compose texts anew on every reading.
    if (NumHiddenRows() != 0 || NumHiddenColumns() != 0 || OnGetDisplText || OnGetDisplWideText) {
        ForgetRangeResults();
        return nullptr;
    }
    const TGridRect shape{FixedCols(), FixedRows(), ColCount(), RowCount()};
    if (shape != FKeptShape) {
        ForgetRangeResults();
        FKeptShape = shape;
    }
    for (TKeptRange& kept : FKeptRanges)
        if (kept.Rect == Range) return &kept.Results;
    if (!Create) return nullptr;
    // The oldest gives way: a running total finds the range typed just before its own.
    if (FKeptRanges.size() >= MostKeptRanges) FKeptRanges.erase(FKeptRanges.begin());
    return &FKeptRanges.emplace_back(TKeptRange{Range, {}}).Results;
}

void TQuillSpreadGrid::ForgetRangeResults(int ACol, int ARow)
{
    if (FKeptRanges.empty()) return;
    // A written row is a shown row only while no row is hidden.
    if (NumHiddenRows() != 0 || NumHiddenColumns() != 0) {
        ForgetRangeResults();
        return;
    }
    std::erase_if(FKeptRanges, [&](const TKeptRange& kept) { return kept.Rect.Contains(ACol, ARow); });
}

void TQuillSpreadGrid::ForgetRangeResults() { FKeptRanges.clear(); }

void TQuillSpreadGrid::ForgetMovedResults()
{
    ForgetRangeResults();
    // Results are kept by cell, not with the cells' texts: the cells that hold them now hold
    // other formulas. A sort swaps rows one pair at a time, so computing waits for a reader.
    if (FCalc.Values().Count() == 0) return;
    FCalc.Values().ClearAll();
    FResultsMoved = true;
}

void TQuillSpreadGrid::ComputeMovedResults()
{
    if (!FResultsMoved || FMovingRows > 0) return;
    FResultsMoved = false;
    // Every formula, each after what it reads, as the results it had would have followed it.
    std::vector<TFormulaCell> formulas;
    ListFormulas(formulas);
    ListFixedFormulas(formulas);
    EvaluateFormulas(formulas, spreadsheet::calc::TCalcEngine::AnyReadByAnother(formulas));
}

void TQuillSpreadGrid::SetGridCell(int ACol, int ARow, const std::string& Value)
{
    TQuillStringGrid::SetGridCell(ACol, ARow, Value);
    ForgetRangeResults(ACol, ARow);
    // A formula written anew is computed, even one of the same text.
    if (FKeepsResults && ACol >= 0 && ARow >= 0)
        if (auto* kept = dynamic_cast<spreadsheet::TKeptResultGraphic*>(GetGraphicObjectEx(ACol, ARow))) kept->Forget();
}

void TQuillSpreadGrid::RewriteCellText(int ACol, int ARow, const std::string& Value)
{
    // The formula reads the same cells as before: a result kept for it stays its result.
    const Variant* kept = KeptResult(ACol, ARow);
    const Variant value = kept ? *kept : Variant();
    SetGridCell(ACol, ARow, Value);
    if (kept) KeepStoredResult(ACol, ARow, value);
}

void TQuillSpreadGrid::RowMoved(int FromIndex, int ToIndex)
{
    TQuillStringGrid::RowMoved(FromIndex, ToIndex);
    ForgetMovedResults();
}

void TQuillSpreadGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TQuillStringGrid::ColumnMoved(FromIndex, ToIndex);
    ForgetMovedResults();
}

void TQuillSpreadGrid::QSort()
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QSort();
}

void TQuillSpreadGrid::QSortIndexed()
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QSortIndexed();
}

void TQuillSpreadGrid::QSortGroup()
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QSortGroup();
}

void TQuillSpreadGrid::QSortGroupIndexed()
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QSortGroupIndexed();
}

void TQuillSpreadGrid::QuickSort(int Col, int Left, int Right)
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QuickSort(Col, Left, Right);
}

void TQuillSpreadGrid::QuickSortIndexed(int Left, int Right)
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QuickSortIndexed(Left, Right);
}

void TQuillSpreadGrid::SortSwapRows(int Index, int Index2)
{
    const TMovingRows moving(*this);
    TQuillStringGrid::SortSwapRows(Index, Index2);
}

void TQuillSpreadGrid::QUnSort()
{
    const TMovingRows moving(*this);
    TQuillStringGrid::QUnSort();
}
