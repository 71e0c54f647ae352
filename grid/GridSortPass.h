// The grid's part in a sort of its rows: a pass over the model's rows that
// answers what the model cannot read from its texts (each column's style,
// the keys of cells with objects or shown texts, the comparisons of events
// and the ignored columns), through the grid's own events and virtuals.
#pragma once

#include <string>
#include <typeinfo>

#include "grid/QuillGrid.h"
#include "grid/model/GridModelSort.h"
#include "grid/model/SortSettings.h"

struct TQuillStringGrid::TSortPass : grid::TSortPass, grid::TSortOwner {
    TSortPass(TQuillStringGrid& AGrid, int Left, int Right) : Grid(AGrid)
    {
        const TSortSettings& settings = Grid.SortSettings();
        Full = settings.Full();
        First = Left;
        Last = Right;
        IgnoreCase = settings.IgnoreCase();
        BlankOrder = settings.IgnoreBlanks() ? (settings.BlankPos() == blFirst ? -1 : 1) : 0;
        // A cell without an object in a grid that shows its stored texts is
        // read straight from the model.
        Direct = (!settings.SortOnVirtualCells() || Grid.ShowsStoredTexts()) &&
                 typeid(Grid) == typeid(TQuillStringGrid);
    }
    TSortStyle ColumnSortStyle(int Col, std::string& Prefix, std::string& Suffix) override
    {
        return Grid.ColumnSortStyle(Col, Prefix, Suffix);
    }
    bool IsIgnoredSortColumn(int Col) override { return Grid.IsIgnoredColumn(Col); }
    grid::TSortKeyRef CellSortKey(const TColumn& Column, int Row, std::string& CellText, std::string& KeyText) override
    {
        return Grid.CellSortKey(Column.Col, Row, Column.Style, Column.Prefix, Column.Suffix, CellText, KeyText);
    }
    int EventCompare(const TColumn& Column, int Row1, int Row2) override;
    // Adds the pairs this pass compared to the grid's count, once its work
    // is done, and hands Result on.
    template <class T>
    T Counted(T Result)
    {
        Grid.Compares += static_cast<int>(Compares);
        return Result;
    }

    TQuillStringGrid& Grid;
};
