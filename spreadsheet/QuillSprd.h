// The spreadsheet grid: a string grid whose cells may hold formulas, with their
// results kept beside the cells, recalculation along the cells' dependencies,
// references that follow inserted and removed rows and columns, cell names,
// automatic headers and help while a formula is typed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grid/QuillGrid.h"
#include "spreadsheet/CellIndexMap.h"
#include "spreadsheet/EvaluationOrder.h"
#include "spreadsheet/ParsedFormulas.h"
#include "spreadsheet/RangeIndex.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/TypedNumber.h"

class TQuillSpreadGrid;
class THintWindow;

namespace spreadsheet {
// Starts the grid module and registers TQuillSpreadGrid with the class registry, once.
void StartSpreadsheetUnit();
}

enum TCellNameMode { nmA1, nmRC };
// What a cell in error shows: its formula, ErrorText, the text of its error's kind
// (ErrorToString of its code), or the workbook's error value of that kind (#DIV/0!, #REF!,
// #NAME?, #NUM!, #VALUE!, as a saved workbook holds it); ErrorText where the kind is not known.
enum TErrorDisplay { edFormula, edErrorText, edErrorKind, edErrorValue };

using TCellFormatEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Format, bool& DateType)>;
using TFormulaErrorEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& S)>;
using TFormulaErrorInfoEvent = std::function<void(TObject* Sender, int ACol, int ARow, int ErrType, int ErrPos,
                                                  int ErrParam, const std::string& ErrStr)>;

// One dependency: the formula cell Dst of DstGrd reads the cell Src of SrcGrd, or,
// when SrcTo is set, every cell of the range from Src to SrcTo.
struct TCellRef {
    TGridCoord Src{};
    TGridCoord Dst{};
    TQuillSpreadGrid* SrcGrd = nullptr;
    TQuillSpreadGrid* DstGrd = nullptr;
    bool Dirty = false;
    TGridCoord SrcTo{-1, -1};

    bool IsRange() const noexcept { return SrcTo.X >= 0; }
    bool Reads(TGridCoord Cell) const noexcept
    {
        if (!IsRange()) return Src == Cell;
        return Cell.X >= Src.X && Cell.X <= SrcTo.X && Cell.Y >= Src.Y && Cell.Y <= SrcTo.Y;
    }
};

// The dependencies whose source cells lie in one grid, indexed by source cell so
// that the readers of a cell are found without a search: each source cell holds
// its latest entry, and each entry the ones before and after it with the same source. A
// range is one entry, found through an index of rectangles, whatever the cells it covers.
// The entries of one formula are chained too, so that a formula typed anew lets go of its
// own entries without a search; a removed entry leaves a hole until holes outnumber the
// entries, so that removing costs what the formula reads, not what the list holds.
class TCellRefList {
public:
    // The entries held.
    int Count() const noexcept { return static_cast<int>(FItems.size()) - FHoles; }
    // One past the highest index an entry may have.
    int Span() const noexcept { return static_cast<int>(FItems.size()); }
    // Adds a copy, except a cell reading itself in its own grid and a repeat of the
    // latest entry of the same source (a formula naming a cell twice). DstForm is
    // where the reading grid keeps the form of the formula (-1 when unknown).
    void Add(const TCellRef& Value, int DstForm = -1);
    // Where the reading grid kept the form of entry Index's formula when it was added.
    int DstForm(int Index) const noexcept { return FDstForm[static_cast<size_t>(Index)]; }
    void Delete(int Index);
    // Removes every entry whose formula cell is gc of AGrid.
    void DeleteRef(const TQuillSpreadGrid* AGrid, TGridCoord gc);
    // Removes every entry whose formula lies in AGrid.
    void DeleteGrid(const TQuillSpreadGrid* AGrid);
    // Removes every entry whose formula lies in another grid than AGrid.
    void DeleteOtherGrids(const TQuillSpreadGrid* AGrid);
    void DeleteAll();
    // Room for about Expected references, so that adding them rehashes nothing.
    void Reserve(std::size_t Expected);
    // Unmarks every entry at once.
    void ClearAll() noexcept;
    // Unmarks every entry whose formula lies in AGrid.
    void ClearGrid(const TQuillSpreadGrid* AGrid);
    void ClearCell(int ACol, int ARow);
    // Changes whenever an entry is added or removed.
    std::uint64_t Version() const noexcept { return FVersion; }
    TCellRef CellRefs(int Index) const { return GetCellRef(Index); }
    TCellRef GetCellRef(int Index) const
    {
        TCellRef ref = FItems.at(static_cast<size_t>(Index));
        ref.Dirty = FMarks[static_cast<size_t>(Index)] == FGeneration;
        return ref;
    }
    // Entry Index itself, for the evaluation order's walks (no copy, no check; its Dirty is not kept there).
    const TCellRef& Entry(int Index) const noexcept { return FItems[static_cast<size_t>(Index)]; }
    void SetDirty(int Index) { FMarks.at(static_cast<size_t>(Index)) = FGeneration; }
    // Calls Visit with the index of every entry whose source is (ACol, ARow).
    template <class TVisit>
    void ForEachReader(int ACol, int ARow, TVisit&& Visit) const
    {
        for (int k = FLatest.Find(nullptr, {ACol, ARow}); k != TCellIndexMap::None; k = FEarlier[static_cast<size_t>(k)])
            Visit(k);
        if (FRangeHoles == 0) {
            FRanges.ForEachHolding(ACol, ARow, Visit);
            return;
        }
        FRanges.ForEachHolding(ACol, ARow, [&](int k) {
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
        });
    }
    // Starts a pass of ForEachNewReader.
    void BeginPass() { FRanges.BeginPass(); }
    // ForEachReader, save that a range entry met earlier in the pass is left out: following
    // many cells of one range costs what the range is, once.
    template <class TVisit>
    void ForEachNewReader(int ACol, int ARow, TVisit&& Visit) const
    {
        for (int k = FLatest.Find(nullptr, {ACol, ARow}); k != TCellIndexMap::None; k = FEarlier[static_cast<size_t>(k)])
            Visit(k);
        FRanges.ForEachHoldingOnce(ACol, ARow, [&](int k) {
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
        });
    }
    // Calls Visit with the index of every entry whose formula cell is Dst of AGrid.
    template <class TVisit>
    void ForEachOfDst(const TQuillSpreadGrid* AGrid, TGridCoord Dst, TVisit&& Visit) const
    {
        for (int k = FByDst.Find(AGrid, Dst); k != TCellIndexMap::None; k = FDstEarlier[static_cast<size_t>(k)])
            if (FItems[static_cast<size_t>(k)].DstGrd) Visit(k);
    }
    // Entries that are ranges.
    int RangeCount() const noexcept { return static_cast<int>(FRanges.Count()) - FRangeHoles; }

private:
    void Link(int Index);
    void Unlink(int Index);
    // Tells the reading grid of Ref that this list holds Delta more of its entries.
    static void Counted(const TCellRef& Ref, int Delta);
    void Reindex();
    template <class TPred>
    void RemoveIf(TPred&& Pred)
    {
        size_t kept = 0;
        for (size_t k = 0; k < FItems.size(); ++k) {
            // Holes go with the entries removed.
            if (!FItems[k].DstGrd) continue;
            if (Pred(FItems[k])) {
                Counted(FItems[k], -1);
                continue;
            }
            FItems[kept] = FItems[k];
            FDstForm[kept] = FDstForm[k];
            FMarks[kept] = FMarks[k];
            ++kept;
        }
        if (kept == FItems.size()) return;
        ++FVersion;
        FItems.resize(kept);
        FDstForm.resize(kept);
        FMarks.resize(kept);
        Reindex();
    }

    // A removed entry keeps its place with no reading grid.
    std::vector<TCellRef> FItems;
    // Per entry, the previous and the next entry with the same source, or None.
    std::vector<int> FEarlier;
    std::vector<int> FLater;
    // Per entry, the previous entry of the same formula, or None.
    std::vector<int> FDstEarlier;
    std::vector<int> FDstForm;
    // Per entry, the generation it was marked in: it is Dirty while that is the current one.
    std::vector<std::uint32_t> FMarks;
    std::uint32_t FGeneration = 1;
    TCellIndexMap FLatest;
    // Per formula cell of a reading grid, its latest entry.
    TCellIndexMap FByDst;
    int FHoles = 0;
    int FRangeHoles = 0;
    // The range entries by the rectangles they read; those added join it when it is next asked.
    mutable TRangeIndex FRanges;
    std::uint64_t FVersion = 0;
};

class TQuillSpreadGrid : public TQuillStringGrid {
    VISTRA_CLASS(TQuillSpreadGrid, TQuillStringGrid)

    explicit TQuillSpreadGrid(TComponent* AOwner);
    ~TQuillSpreadGrid() override;

    // Properties.
    bool ShowFormula() const noexcept { return FShowFormula; }
    void SetShowFormula(bool Value);
    bool SaveFormula() const noexcept { return FSaveFormula; }
    void SetSaveFormula(bool Value) noexcept { FSaveFormula = Value; }
    bool AutoRecalc() const noexcept { return FAutoRecalc; }
    void SetAutoRecalc(bool Value) noexcept { FAutoRecalc = Value; }
    bool EditHint() const noexcept { return FEditHint; }
    void SetEditHint(bool Value) noexcept { FEditHint = Value; }
    const std::string& CellFormat() const noexcept { return FCellFormat; }
    void SetCellFormat(const std::string& Value);
    TCellNameMode CellNameMode() const noexcept { return FCellNameMode; }
    void SetCellNameMode(TCellNameMode Value);
    bool AutoHeaders() const noexcept { return FAutoHeaders; }
    void SetAutoHeaders(bool Value);
    const std::string& ErrorText() const noexcept { return FErrorText; }
    void SetErrorText(const std::string& Value) { FErrorText = Value; }
    TErrorDisplay ErrorDisplay() const noexcept { return FErrorDisplay; }
    void SetErrorDisplay(TErrorDisplay Value);
    bool FormulaCellClick() const noexcept { return FFormulaCellClick; }
    void SetFormulaCellClick(bool Value) noexcept { FFormulaCellClick = Value; }
    TLibBinder* Libs() const noexcept { return FMathLib; }
    void SetLibs(TLibBinder* Value);
    TGridBinder* Binder() const noexcept { return FBinder; }
    void SetBinder(TGridBinder* Value);
    // Size setters that keep the headers up to date.
    void SetColCount(int Value);
    void SetRowCount(int Value);
    void SetFixedCols(int Value);
    void SetFixedRows(int Value);

    TNotifyEvent OnBeforeRecalc;
    TNotifyEvent OnAfterRecalc;
    TCellFormatEvent OnCellFormat;
    TFormulaErrorEvent OnFormulaError;
    TFormulaErrorInfoEvent OnFormulaErrorInfo;
    TIsCustomFunction& OnIsCustomFunction() noexcept { return FGridFormula->IsCustomFunction; }
    TCalcCustomFunction& OnCalcCustomFunction() noexcept { return FGridFormula->CalcCustomFunction; }

    // The stored text (the formula, not its result); writing a formula under
    // AutoRecalc computes it and what depends on it at once.
    std::string Cells(int c, int r) const { return GetGridCell(c, r); }
    void SetCells(int c, int r, const std::string& Value);
    // The result of a formula cell, computing it first when needed; the number of a plain cell.
    Variant CellValue(int c, int r) { return GetCellValue(c, r); }
    Variant GetCellValue(int c, int r);
    // The stored result of a formula cell, with no computation; the number of a plain cell.
    Variant CalculatedValue(int c, int r) { return GetCalculatedValue(c, r); }
    Variant GetCalculatedValue(int c, int r);
    std::string CellName(int c, int r) { return GetCellName(c, r); }

    // 2.2.5.0, one byte each for major, minor, release and build.
    int GetVersionNr() override;
    std::string GetVersionString() override;

    // SaveToBinStream with formula cells written as files receive them (the formula while
    // SaveFormula is on), so that a sheet saved and loaded again keeps its formulas.
    void SaveFormulasToBinStream(TStream& Stream);

    // Recalculation.
    void Recalc();
    // Recalculates this grid and every grid bound with it (the sheets of a workbook) as one:
    // each formula once, after the cells it reads in whichever grid they lie.
    void RecalcBoundGrids();
    // Recalculates these grids as one, each formula once, after the cells it reads in whichever
    // grid; the formulas of other grids are not computed again (their results stand).
    static void RecalcTogether(const std::vector<TQuillSpreadGrid*>& Grids);
    // The formula in (ACol, ARow) finds the cells it reads anew: its binder names another grid
    // by a name it reads (a sheet now shown in place of the grid that held it, or the reverse).
    void ReadCellsAgain(int ACol, int ARow);
    void RecalcCell(int ACol, int ARow);
    bool ValidateCell(const std::string& NewValue) override;
    bool ValidateCellWide(const std::string& NewValue) override;
    void StoreOldCellValue(int ACol, int ARow) override;

    // Structure changes that keep formulas pointing at their cells.
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override;
    void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true) override;
    void RemoveRows(int RowIndex, int RCount) override;
    void InsertCols(int ColIndex, int CCount) override;
    void RemoveCols(int ColIndex, int CCount) override;
    void RemoveRowRange(int ARow, int ACount) override;
    void MoveFormula(TGridCoord FromCell, TGridCoord ToCell);
    // Where the cells on the clipboard were cut or copied: from this grid's cells (an empty name)
    // or from another sheet the grid showed before, named as formulas name it. Cut cells pasted
    // are moved either way: their formulas keep reading the cells they read, that sheet's when
    // they came from it (and a cut of this grid's own cells has the formulas reading them
    // follow them). A copy's formulas read cells as far from them as before.
    void SetClipSheet(std::string Name) { FClipSheet = std::move(Name); }
    void Group(int Colindex) override;
    void UnGroup() override;
    // A cell written changes what the ranges holding it give.
    void SetGridCell(int ACol, int ARow, const std::string& Value) override;
    // Sorting moves cells no formula is told of: what was kept of ranges goes.
    void QSort() override;
    void QSortIndexed() override;
    void QSortGroup() override;
    void QSortGroupIndexed() override;
    void QuickSort(int Col, int Left, int Right) override;
    void QuickSortIndexed(int Left, int Right) override;
    void SortSwapRows(int Index, int Index2) override;
    void QUnSort() override;

    // Names and headers.
    void AutoSpreadHeaders();
    std::string GetCellName(int c, int r);
    void SetCellName(int c, int r, const std::string& Value);
    TGridCoord FindCellName(const std::string& Value) const;

    // Cell naming in A1 or R1C1 form, counted from the first non-fixed cell.
    std::string CellToName(int Col, int Row) const;
    void CellToNameParts(int Col, int Row, std::string& ColPart, std::string& RowPart) const;
    TGridCoord NameToCell(std::string_view s) const;
    std::string RangeToName(TGridRect gr) const;
    TGridRect NameToRange(std::string_view s) const;

    bool HasFormula(int ACol, int ARow) const;
    // The look of the numbers a formula reads (a currency, a percentage, a date), which its
    // number is shown and saved with; none when they have none of these looks, or when it
    // subtracts dates. Kept with the formula from the first time it is asked after the
    // formula was computed until it is computed again: showing it again reads nothing more.
    std::optional<spreadsheet::TTypedNumber> ResultLook(int ACol, int ARow);
    // A formula's number as it shows in that look (a date as a date); none without one.
    std::optional<std::string> NumberInResultLook(int ACol, int ARow, double Number);
    // Headers are centred.
    void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override;
    bool HasError(int ACol, int ARow);
    virtual void HandleError(int ACol, int ARow, int ErrType, int ErrPos, int ErrParam);
    virtual std::string ErrorToString(int ErrType);
    // What a cell's error says to a person: the text of its kind, with the name of a sheet its
    // formula reads that no bound grid carries, or of a function it calls that the grid does not
    // compute; ErrorText where the kind is not known.
    std::string ErrorMessage(int ACol, int ARow);
    // The workbook's error value a cell in error shows ("#DIV/0!"), as a workbook written from
    // the grid holds it; ErrorText where the kind is not known.
    std::string ErrorValue(int ACol, int ARow);
    // Whether the grid computes a function of that name (any case): a built-in or one of its libraries'.
    bool ComputesFunction(const std::string& Name);
    void ShowCellRefs() {}

    // Formula editing aids.
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart);
    std::string GetFunctionHint(const std::string& Name, int ParamIndex);
    bool SetCellSelectMode(bool Value);
    bool CellSelectMode() const noexcept { return FCellSelectorMode; }
    void EditCellClick(int ACol, int ARow);
    // Inserts the name of a clicked cell at the editor's selection (Ctrl+click while editing).
    bool InsertClickedCellName(int ACol, int ARow);
    void ApplyEditText(int ACol, int ARow, const std::string& Value) override;
    // The hint shown while a formula is typed; empty while none shows.
    const std::string& EditHintText() const noexcept { return FShownHint; }

    // A formula text: "=" first, or a wide-encoded text whose first character is "=".
    static bool IsFormulaText(std::string_view S);
    // Rewrites the references of S that point at the cells of Target, shifting
    // single cells by (DLeft, DTop) from (ColFrom, RowFrom) on and range bounds by
    // the four deltas; a reference into removed cells becomes #REF!.
    std::string RewriteFormula(const std::string& S, int ColFrom, int RowFrom, int DLeft, int DTop, int DRight,
                               int DBottom, const TQuillSpreadGrid* Target = nullptr);
    // The grids bound to this one, itself included, whose formulas a structure change of this
    // grid shifting its cells from (ColFrom, RowFrom) on by (DCol, DRow) would rewrite: inserting
    // a row at r shifts (0, r) by (0, 1), removing a column at c shifts (c, 0) by (-1, 0).
    std::vector<TQuillSpreadGrid*> GridsRewrittenBy(int ColFrom, int RowFrom, int DCol, int DRow);

    // Cell state kept in the cell's graphic object.
    void ClearCellState(int ACol, int ARow);
    void StoreCellValue(int ACol, int ARow, const Variant& Value);
    void StoreCellError(int ACol, int ARow, int ErrFrom, int ErrLen);
    // The code of the error of a formula cell in error; 0 when it is not in error or its
    // error was stored without a code.
    int CellErrorKind(int ACol, int ARow);
    // A copy of the stored result; 0 when the cell has no graphic object.
    Variant GetStoredValue(int ACol, int ARow);
    // The result a workbook stored for the cell's formula, which the grid does not compute as
    // the workbook does (a function it has not, arguments it takes otherwise): the cell gives
    // that result (an error value as an error of its kind) in place of computing, for as long
    // as it holds the text it holds now. A workbook saved from the grid writes it back.
    void KeepStoredResult(int ACol, int ARow, const Variant& Value);
    // The result kept for the cell's formula; null when it is computed here.
    const Variant* KeptResult(int ACol, int ARow) const;
    // 0 not computed, 1 computed, 2 in error.
    int GetCellState(int ACol, int ARow);
    // The string grid's, with the usual object known by its class rather than by a type search.
    TCellGraphic* GetCellGraphic(int ACol, int ARow) override;

    TGridFormula& GridFormula() const noexcept { return *FGridFormula; }
    TCellRefList& CellRefList() noexcept { return FCellRefList; }

protected:
    void Loaded() override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    void UpdateFooterValues(int ACol) override;
    void AfterPasteCells() override;
    void BeforePasteCells() override {}
    void PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp) override;
    void DoGetDisplText(int ACol, int ARow, std::string& Value) override;

    void GetSaveCellText(int ACol, int ARow, std::string& Value) override;
    // A text forced by a leading apostrophe ('007, '25%) is the text alone to other programs;
    // one that would read as a formula without it ('=1+2) keeps it.
    void GetExchangeCellText(int ACol, int ARow, std::string& Value) override;
    // A text typed after an apostrophe shows without it.
    std::string GetFormattedCell(int ACol, int ARow) override;
    void CellsChanged(TRect R) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    TInplaceEdit* HandleCreateEditor() override;
    virtual void DoBeforeRecalc();
    virtual void DoAfterRecalc();
    // After a validated edit of a cell: its references, its value and its dependents.
    void CellValueChanged(int ACol, int ARow) override;
    // What a formula cell shows or saves: the formula (Raw) or its formatted result.
    void ComposeCellText(int ACol, int ARow, std::string& S, bool Raw);
    void GetDisplayCellText(int ACol, int ARow, std::string& S) { ComposeCellText(ACol, ARow, S, FShowFormula); }
    // A number too wide for its cell shows rounded to the decimals that fit, or ### when its
    // whole part does not: digits cut at the edge would read as another number.
    void FitShownText(int ACol, int ARow, std::string& Text, int Room,
                      const std::function<int(const std::string&)>& Width) override;

    // Dependencies.
    void AddCellRefs(int ACol, int ARow, const std::string& Formula);
    void RebuildCellRefs();
    void RemoveCellRefs(int ACol, int ARow);
    void UpdateDependents(int ACol, int ARow);
    void ClearRefFlags() { FCellRefList.ClearAll(); }
    bool HasDirtyDependent(int ACol, int ARow) const;

private:
    struct TCellKey {
        TQuillSpreadGrid* Grid;
        TGridCoord Cell;
        // Where the grid's kept form of the cell's formula was last found; -1 when unknown.
        int Parsed = -1;
        bool operator==(const TCellKey& o) const noexcept { return Grid == o.Grid && Cell == o.Cell; }
    };
    // The cells of Area that hold a text or an object, column by column, top to bottom:
    // only these are visited, however large the grid is declared. With Texts, only the
    // cells whose text it accepts (the formulas): a sheet of values lists none.
    void FilledCells(TGridRect Area, std::vector<TGridCoord>& Out, bool (*Texts)(std::string_view) = nullptr) const;
    // RebuildCellRefs, listing the formula cells of the non-fixed area, column by column.
    void RebuildCellRefs(std::vector<TCellKey>& Formulas);
    // AddCellRefs of the cell's stored text (wide-encoded or not); gives the index of
    // the form kept for the formula, or -1. Near is where that form may be found without a search.
    // Fragile is set when what was read may change without the text changing (a
    // grid name, a cell name) or was reported (a cycle).
    int AddFormulaRefs(int ACol, int ARow, const std::string& Stored, int Near = -1, bool* Fragile = nullptr);
    // Whether the references of the last rebuild are still those of the grid's formulas
    // (then Formulas receives them as the rebuild listed them).
    bool RefsStillRead(std::vector<TCellKey>& Formulas);
    // Evaluates Cells (formula cells, in any order) after the cells they read;
    // cells on a cycle are reported as circular. Without ReadEachOther, no cell of Cells
    // reads another and they are evaluated in the order given.
    void EvaluateInOrder(const std::vector<TCellKey>& Cells, bool ReportCycles, bool ReadEachOther = true);
    // Computes a formula cell; its caller repaints it.
    void EvaluateCell(int ACol, int ARow, int Parsed = -1);
    // Whether a formula of Cells may read another of them (false: none is read by any formula).
    static bool AnyReadByAnother(const std::vector<TCellKey>& Cells);
    // Repaints cells evaluated together.
    static void RepaintEvaluated(const std::vector<TCellKey>& Cells);
    // Every formula cell reached from the readers of (ACol, ARow), in this and other
    // grids, into Found in the order reached; each reference is followed once. True when
    // a cell found reads another one found.
    bool DependentsOf(int ACol, int ARow, std::vector<TCellKey>& Found);
    std::vector<TQuillSpreadGrid*> BoundGrids();
    // Whether the binder holds a grid other than this one.
    bool BoundToOthers() const;
    // The grids whose lists hold entries of this grid's formulas (this one among them when its
    // formulas read its own cells): what they read is found in these lists alone.
    std::vector<TQuillSpreadGrid*> ListsRead() const;
    // The formula cells of the fixed rows and columns, column by column, to be computed after
    // the others (which cannot read them).
    void ListFixedFormulas(std::vector<TCellKey>& Formulas);
    // What ends a recalculation of the grid: the after-event and the change told.
    void RecalcDone();
    void HandleFormulaError(int ACol, int ARow, int ErrType, int ErrPos, const std::string& ErrStr);
    bool StoredValueOf(int ACol, int ARow, Variant& Value);
    // StoreCellError that keeps the error's code with the cell (0: none known).
    void StoreCellError(int ACol, int ARow, int ErrFrom, int ErrLen, int Kind);
    // What a cell in error shows by the error display; Formula is what edFormula shows.
    std::string ShownError(int ACol, int ARow, const std::string& Formula);
    std::string FormatResult(int ACol, int ARow, const Variant& V, bool Events);
    // The look of a cell (of the formula in it when Follow is set) and of a formula, looking
    // at no more than Budget cells more.
    std::optional<spreadsheet::TTypedNumber> CellLook(int ACol, int ARow, bool Follow, int& Budget);
    std::optional<spreadsheet::TTypedNumber> FormulaLook(int ACol, int ARow, int& Budget);
    // Computes the formula (its text without "=") of the cell holding the text Cell
    // through the steps the evaluator compiled from it, compiling them first when the
    // cell's text or what its reading depends on changed; the evaluator reports what fails.
    // Parsed is where the kept form was last found, or -1.
    bool ComputeFormula(int ACol, int ARow, const std::string& Cell, std::string_view Formula, Variant& Value,
                        int Parsed = -1);
    // What number-list functions gave over this grid's ranges, kept between evaluations
    // while none of the range's cells changes: for the evaluator, the results kept for
    // Range (none while cells are hidden or texts come from events).
    TRangeResults* KeptRangeResults(TGridRect Range, bool Create);
    // Forgets the results of the ranges holding the cell, or of every range.
    void ForgetRangeResults(int ACol, int ARow);
    void ForgetRangeResults();
    static void ClearState(TCellGraphic& Graphic);
    static void StoreValue(TCellGraphic& Graphic, const Variant& Value);
    TCellGraphic* EnsureGraphic(int ACol, int ARow, TCellType Kind);
    // The graphic object of the cell itself, which keeps a formula's result and state.
    TCellGraphic* FormulaGraphic(int ACol, int ARow);
    // Rewrites every formula of this grid and of the bound grids after a structure change.
    void RewriteAll(int ColFrom, int RowFrom, int DLeft, int DTop, int DRight, int DBottom);
    // Writes a formula rewritten to read the cells it read, keeping a result kept for it.
    void RewriteCellText(int ACol, int ARow, const std::string& Value);
    // Whether a structure change of this grid shifting its cells from (ColFrom, RowFrom) on by
    // (DCol, DRow) rewrites a formula of Grid; with Write, rewrites them all.
    bool RewriteFormulasOf(TQuillSpreadGrid& Grid, int ColFrom, int RowFrom, int DCol, int DRow, bool Write);
    void AfterStructureChange();
    void MoveNamesOnRows(int FromRow, int Delta, int RemovedRows);
    // Formulas of every bound grid that read cells of Source, which went by (DCol, DRow) on
    // this grid, read them where they went.
    void FollowMovedCells(const TRect& Source, int DCol, int DRow);
    // A formula moved here from the sheet formulas name Sheet: its references to that sheet's
    // cells, written without a sheet, name it.
    std::string QualifyReferences(const std::string& S, const std::string& Sheet);
    void HideEditHint();
    void EditorChanged();

    std::unique_ptr<TGridFormula> FGridFormula;
    bool FShowFormula = false;
    bool FSaveFormula = true;
    bool FAutoRecalc = true;
    std::string FClipSheet;
    bool FEditHint = false;
    std::string FCellFormat = "%.2f";
    TCellRefList FCellRefList;
    // Set once a result was kept for a formula read from a workbook (KeepStoredResult): until
    // then no cell's object is asked for one.
    bool FKeepsResults = false;
    // Per grid whose list holds entries of this grid's formulas, how many it holds.
    std::unordered_map<TQuillSpreadGrid*, int> FListsRead;
    friend class TCellRefList;
    // What reading each formula found, kept while its cell holds the same text. Its steps
    // are neither read nor changed by a computation started while another one runs.
    TParsedFormulas FParsed;
    int FComputing = 0;
    // The number the last formula computed among formulas computed one after another;
    // it stands for the cell's stored result while the evaluator's epoch is the same.
    struct TLastResult {
        int Col = -1;
        int Row = -1;
        std::uint64_t Epoch = 0;
        double Number = 0;
    };
    TLastResult FLastResult;
    // What the last rebuild of the references read them from.
    struct TRefsRead {
        bool Valid = false;
        std::uint64_t ListVersion = 0;
        int FixedCols = 0;
        int FixedRows = 0;
        int ColCount = 0;
        int RowCount = 0;
        TCellNameMode NameMode = nmA1;
        // Where the formula cells, in reading order, have their kept forms (which know their cells).
        std::vector<int> Forms;
    };
    TRefsRead FRefsRead;
    // The ranges whose results are kept, a few at most, and the grid's shape they were kept under.
    struct TKeptRange {
        TGridRect Rect;
        TRangeResults Results;
    };
    std::vector<TKeptRange> FKeptRanges;
    TGridRect FKeptShape{};
    // The evaluation order and its arrays, kept between evaluations for their room.
    struct TOrderScratch {
        TEvaluationOrder Order;
        std::vector<TEvaluationOrder::TCell> Cells;
        std::vector<int> Evaluate;
        std::vector<int> Circular;
    };
    TOrderScratch FOrderScratch;
    bool FOrderScratchInUse = false;
    // The dependents a propagation reached, kept likewise.
    std::vector<TCellKey> FDependents;
    bool FDependentsInUse = false;
    // The cells a search for dependents has met, empty between searches: its room stays for
    // the next one, which then does not take and fault in a table of its own.
    TCellIndexMap FDependentsMet;
    std::string FErrorText = "Error";
    TCellNameMode FCellNameMode = nmA1;
    bool FAutoHeaders = false;
    TLibBinder* FMathLib = nullptr;
    TGridBinder* FBinder = nullptr;
    TErrorDisplay FErrorDisplay = edFormula;
    // The code of each error stored with one, by cell; read only while the cell is in error.
    TCellIndexMap FErrorKinds;
    bool FFormulaCellClick = true;
    bool FSetCV = false;
    bool FCellSelectorMode = false;
    bool FInStructureChange = false;
    bool FInEdit = false;
    // The edited cell's text when its edit began: a number typed over it takes its look.
    std::string FTextBeforeEdit;
    std::string InLookBeforeEdit(const std::string& Typed) const;
    // Set while cells are written into a binary grid stream.
    bool FWritingStream = false;
    std::string FShownHint;
    std::unique_ptr<THintWindow> FHintWindow;
};
