// Cells written, moved and sorted: what the sheet source kept of them (results of ranges and
// of cells) and how their columns write go, and a result a workbook stored stays with its formula
// only while it holds it.
#include "spreadsheet/ColumnTypedNumber.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"

void TQuillSpreadGrid::SetGridCell(int ACol, int ARow, const std::string& Value)
{
    TQuillStringGrid::SetGridCell(ACol, ARow, Value);
    FWrittenSinceStored = true;
    FSheet->RangeResults().Forget(ACol, ARow);
    if (FColumnWritings) FColumnWritings->Forget(ACol);
    if (ACol < 0 || ARow < 0) return;
    // A formula written anew is computed, even one of the same text; one written back by Undo or
    // Redo takes the result it had again. (A grid whose cells never held an object, as a CSV
    // file read, looks nothing up: FormulaGraphic answers at once.)
    if (TCellGraphic* graphic = FormulaGraphic(ACol, ARow)) {
        // A formula cut leaves its result known by its text and cell, for the paste that puts it
        // back, as one erased does for Undo.
        if (const auto kept = spreadsheet::ResultKeptIn(graphic); kept && kept->Text != Value) {
            TStoredResults& stored = FStoredResults[kept->Text];
            stored.Last = kept->Value;
            stored.ByCell.insert_or_assign({ACol, ARow}, kept->Value);
        }
        spreadsheet::ForgetResultIn(*graphic);
    }
    if (!FRestoringCells) return;
    if (const auto stored = StoredResultOf(ACol, ARow, Value)) KeepStoredResult(ACol, ARow, *stored);
}

void TQuillSpreadGrid::RowMoved(int FromIndex, int ToIndex)
{
    TQuillStringGrid::RowMoved(FromIndex, ToIndex);
    FSheet->ForgetMovedResults();
}

void TQuillSpreadGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TQuillStringGrid::ColumnMoved(FromIndex, ToIndex);
    if (FColumnWritings) FColumnWritings->ForgetAll();
    FSheet->ForgetMovedResults();
}

void TQuillSpreadGrid::QSort()
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QSort();
}

void TQuillSpreadGrid::QSortIndexed()
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QSortIndexed();
}

void TQuillSpreadGrid::QSortGroup()
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QSortGroup();
}

void TQuillSpreadGrid::QSortGroupIndexed()
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QSortGroupIndexed();
}

void TQuillSpreadGrid::QuickSort(int Col, int Left, int Right)
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QuickSort(Col, Left, Right);
}

void TQuillSpreadGrid::QuickSortIndexed(int Left, int Right)
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::QuickSortIndexed(Left, Right);
}

void TQuillSpreadGrid::SortSwapRows(int Index, int Index2)
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, true);
    TQuillStringGrid::SortSwapRows(Index, Index2);
}

void TQuillSpreadGrid::PutRowsInOrder(int FirstRow, std::span<const int> Source)
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, false);
    TQuillStringGrid::PutRowsInOrder(FirstRow, Source);
}

void TQuillSpreadGrid::QUnSort()
{
    const spreadsheet::TSpreadSheetSource::TMovingRows moving(*FSheet, false);
    TQuillStringGrid::QUnSort();
}
