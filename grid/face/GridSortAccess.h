// The grid's part in the model's sorts: what the model cannot read from its
// texts (each column's format, the ignored columns, the texts the grid
// shows, its check boxes and images, the comparison events) and the grid's
// cells and rows a sort of its rows moves, answered through its events and
// virtuals so that a derived grid still decides what it overrides.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <typeinfo>

#include "grid/QuillGrid.h"
#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/model/GridModelSort.h"
#include "grid/settings/MouseActions.h"

class TQuillStringGrid::TSortAccess final : public grid::TRowSortOwner, public grid::TSortCellOwner {
public:
    explicit TSortAccess(TQuillStringGrid& AGrid)
        : TRowSortOwner(*AGrid.FLayout, *AGrid.FShape, *AGrid.FNodes), Grid(AGrid)
    {
    }

    // A sort pass's questions.
    void SortFormat(int Col, TSortStyle& Style, std::string& Prefix, std::string& Suffix) override
    {
        Grid.DoGetFormat(Col, Style, Prefix, Suffix);
    }
    grid::TSortKeyRef CellSortKey(const grid::TSortPass::TColumn& Column, int Row, std::string& CellText,
                                  std::string& KeyText) override;
    int EventCompare(const grid::TSortPass::TColumn& Column, int Row1, int Row2) override;
    grid::TSortReading SortReading() override { return Reading(); }
    grid::TRowHeightOwner& ShownRowHeights() override { return Heights; }

    // The cells the model's keys read from the grid.
    bool StoredTextsShown() const override { return Reading().StoredShown; }
    std::string ShownSortText(int ACol, int ARow) override { return Grid.GetCellEx(ACol, ARow); }
    TCellType SortCellType(int ACol, int ARow) override { return Grid.GetCellType(ACol, ARow); }
    bool CheckBoxTicked(int ACol, int Row) override
    {
        bool state = false;
        (void)Grid.GetCheckBoxState(ACol, Row, state);
        return state;
    }
    std::intptr_t CellImageKey(int ACol, int ARow) override { return Grid.GetCellImageKey(ACol, ARow); }

    // The rows and cells a sort of the grid's rows moves.
    void SetGridCell(int ACol, int ARow, const std::string& Value) override { Grid.SetGridCell(ACol, ARow, Value); }
    void SetGridObject(int ACol, int ARow, TObject* Value) override { Grid.SetGridObject(ACol, ARow, Value); }
    bool RowSelectPersistent() override { return Grid.MouseActions().RowSelectPersistent(); }
    void SwapSortRows(int Row1, int Row2) override { Grid.SortSwapRows(Row1, Row2); }
    void CountSortWork(std::size_t PairsCompared, std::size_t RowsMoved) override
    {
        Grid.Compares += static_cast<int>(PairsCompared);
        Grid.Swaps += static_cast<int>(RowsMoved);
    }

    // The heights of the grid's shown rows, which its scroll axis keeps: an
    // object of their own, which the model's calls for every row reach
    // without adjusting the access, and which a swap of two rows builds
    // alone.
    struct TRowHeights final : grid::TRowHeightOwner {
        explicit TRowHeights(TQuillStringGrid& AGrid) : Grid(AGrid) {}
        int ShownRowHeight(int Row) override { return Grid.RowHeights(Row); }
        void SetShownRowHeight(int Row, int Height) override { Grid.SetRowHeights(Row, Height); }
        TQuillStringGrid& Grid;
    };

private:
    // Taken on the first pass, after a sort of the rows has closed the
    // editor: the edit's commit events may change how the grid shows texts.
    const grid::TSortReading& Reading() const
    {
        if (!FReading) FReading = grid::TSortReading{typeid(Grid) == typeid(TQuillStringGrid), Grid.ShowsStoredTexts()};
        return *FReading;
    }

    TQuillStringGrid& Grid;
    mutable std::optional<grid::TSortReading> FReading;
    TRowHeights Heights{Grid};
};
