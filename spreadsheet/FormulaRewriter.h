// References that follow their cells: a spreadsheet grid's formulas, and those of the grids
// bound with it, rewritten when its rows and columns are inserted or removed, when formulas
// are moved, copied or pasted, and when cut cells move.
#pragma once

#include <string>
#include <vector>

#include "grid/files/FileSettings.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"

class TQuillSpreadGrid;

namespace spreadsheet {

class TFormulaRewriter {
public:
    explicit TFormulaRewriter(TQuillSpreadGrid& Grid) : FGrid(Grid) {}

    // The references of S, a formula of the grid, that point at the cells of Target (the grid
    // when null), single cells shifted by (DCol, DRow) from (ColFrom, RowFrom) on; a reference
    // into removed cells becomes #REF!.
    std::string Shifted(const std::string& S, int ColFrom, int RowFrom, int DCol, int DRow,
                        const TQuillSpreadGrid* Target) const;
    // S copied (DCol, DRow) away: it reads the cells as far from it as before, on every sheet it names.
    std::string Translated(const std::string& S, int DCol, int DRow) const;
    // After a structure change of the grid shifting its cells from (ColFrom, RowFrom) on by
    // (DCol, DRow): every formula of the bound grids reads the cells it read, and what they
    // were told they read is forgotten.
    void RewriteAll(int ColFrom, int RowFrom, int DCol, int DRow);
    // The bound grids, the grid included, that such a change would rewrite a formula of:
    // inserting a row at r shifts (0, r) by (0, 1), removing a column at c shifts (c, 0) by (-1, 0).
    std::vector<TQuillSpreadGrid*> GridsRewrittenBy(int ColFrom, int RowFrom, int DCol, int DRow) const;
    // The grid's cell names on rows from FromRow on move by Delta; those on RemovedRows rows
    // from FromRow point nowhere.
    void MoveNamesOnRows(int FromRow, int Delta, int RemovedRows);
    // Cells were pasted into Target from Origin, from this grid's cells (an empty ClipSheet)
    // or from the sheet ClipSheet names: their formulas, names, pictures and kept results.
    void Pasted(TPoint Origin, TRect Target, TClipOperation LastOp, const std::string& ClipSheet);

private:
    static std::vector<TGridCoord> FormulaCells(const TQuillSpreadGrid& Grid);
    // Whether the change above rewrites a formula of Grid; with Write, rewrites them all.
    bool RewriteFormulasOf(TQuillSpreadGrid& Grid, int ColFrom, int RowFrom, int DCol, int DRow, bool Write) const;
    // Formulas of every bound grid that read cells of Source on From, which went by (DCol, DRow)
    // onto this grid, read them where they went.
    void FollowMovedCells(const TQuillSpreadGrid& From, const TRect& Source, int DCol, int DRow);
    // A formula moved here from the sheet formulas name Sheet: its references to that sheet's
    // cells, written without a sheet, name it.
    std::string QualifyReferences(const std::string& S, const std::string& Sheet) const;

    TQuillSpreadGrid& FGrid;
};

} // namespace spreadsheet
