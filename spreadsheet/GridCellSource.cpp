// The string grid answering what the formula evaluator reads of it.
#include "spreadsheet/GridCellSource.h"

#include <unordered_map>

#include "grid/QuillGrid.h"
#include "spreadsheet/FilledCells.h"

namespace spreadsheet {

namespace {

class TGridCellSource final : public TFormulaCellSource {
public:
    explicit TGridCellSource(TQuillStringGrid& Grid) noexcept : FGrid(Grid) {}

    TBaseGrid* Grid() const override { return &FGrid; }
    int FixedCols() const override { return FGrid.FixedCols(); }
    int FixedRows() const override { return FGrid.FixedRows(); }
    int ColCount() const override { return FGrid.ColCount(); }
    int RowCount() const override { return FGrid.RowCount(); }
    int TotalRowCount() const override { return FGrid.TotalRowCount(); }
    int DisplRowIndex(int ARow) const override { return FGrid.DisplRowIndex(ARow); }
    std::string GetCellEx(int ACol, int ARow) const override { return FGrid.GetCellEx(ACol, ARow); }
    bool IsCoveredCell(int ACol, int ARow) const override { return FGrid.IsMergedNonBaseCell(ACol, ARow); }
    bool ComposesDisplayText() const override { return FGrid.OnGetDisplText || FGrid.OnGetDisplWideText; }
    bool StoredCells(TGridRect Area, std::vector<TGridCoord>& Out) const override
    {
        // Events may give an empty cell a text of their own.
        if (ComposesDisplayText()) return false;
        FilledCells(FGrid, Area, Out);
        return true;
    }

    const TFormulaCellSource* SourceOf(TBaseGrid* Named) const override
    {
        auto* grid = dynamic_cast<TQuillStringGrid*>(Named);
        if (!grid) return nullptr;
        if (grid == &FGrid) return this;
        // A source holds nothing but its grid, so one kept for an address
        // serves whichever string grid is found there later.
        std::unique_ptr<TGridCellSource>& kept = FNamed[grid];
        if (!kept) kept = std::make_unique<TGridCellSource>(*grid);
        return kept.get();
    }

private:
    TQuillStringGrid& FGrid;
    mutable std::unordered_map<const TQuillStringGrid*, std::unique_ptr<TGridCellSource>> FNamed;
};

} // namespace

std::unique_ptr<TFormulaCellSource> MakeGridCellSource(TQuillStringGrid& Grid)
{
    return std::make_unique<TGridCellSource>(Grid);
}

} // namespace spreadsheet
