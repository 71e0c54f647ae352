// The spreadsheet grid: a string grid whose cells may hold formulas, with their
// results kept beside the cells, recalculation along the cells' dependencies,
// references that follow inserted and removed rows and columns, cell names,
// automatic headers and help while a formula is typed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grid/QuillGrid.h"
#include "spreadsheet/calc/CellRefList.h"
#include "spreadsheet/QuillPars.h"
#include "spreadsheet/TypedNumber.h"

class TQuillSpreadGrid;

namespace spreadsheet {
// Starts the grid module and registers TQuillSpreadGrid with the class registry, once.
void StartSpreadsheetUnit();
class TSpreadSheetSource;
class TColumnWritings;
struct TColumnTypedNumber;
class TFormulaEditAids;
class TFormulaRewriter;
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

// The grid's sheet source is the sheet its calc engine computes: it reads the grid's formulas,
// tells the engine what each one reads and computes one when the engine asks; the engine
// decides what to compute and in which order, and the grids repaint the cells it gives back.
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
    // Whether a cell was written since the grid was last marked stored: a copy of its cells
    // taken then (its stream) still holds what it holds while none was.
    bool WrittenSinceStored() const noexcept { return FWrittenSinceStored; }
    void MarkStored() noexcept { FWrittenSinceStored = false; }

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
    // they came from it, and the formulas of every bound grid that read them follow them here.
    // A copy's formulas read cells as far from them as before.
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
    void PutRowsInOrder(int FirstRow, std::span<const int> Source) override;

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

    // Whether the grid reads its texts by how their column writes dates and decimals, as a plain
    // grid's save and sort do: a file from elsewhere, whose column of day-first dates or of decimal
    // commas means what it says. Its formulas, the looks of their results and a workbook saved
    // from it then read such a text as one number. Off, as for a sheet a person types into, they
    // read it as the locale does.
    bool TextsReadByColumn() const noexcept { return FColumnWritings != nullptr; }
    void SetTextsReadByColumn(bool Value);
    // How the grid's columns write, each found once and kept until its cells change; null while
    // the grid reads its texts as the locale does.
    spreadsheet::TColumnWritings* ColumnWritings() const noexcept { return FColumnWritings.get(); }
    // What Stored, the text of a cell of column ACol, reads as where the grid reads its texts by
    // their column and the column writes it otherwise than the locale (ColumnWay): a finite number,
    // or none, a text; nothing where the text reads as the locale reads it (a typed text after
    // an apostrophe among them).
    std::optional<spreadsheet::TColumnTypedNumber> ReadInColumnWay(int ACol, std::string_view Stored);

    bool HasFormula(int ACol, int ARow) const;
    // The look of the numbers a formula reads (a currency, a percentage, a date), which its
    // number is shown and saved with; none when they have none of these looks, or when it
    // subtracts dates. Kept with the formula from the first time it is asked after the
    // formula was computed until it is computed again: showing it again reads nothing more.
    std::optional<spreadsheet::TTypedNumber> ResultLook(int ACol, int ARow);
    // A formula's number as it shows in that look (a date as a date); none without one.
    std::optional<std::string> NumberInResultLook(int ACol, int ARow, double Number);
    // A number as it shows in the format kept for the cell; none without one.
    std::optional<std::string> NumberInKeptFormat(int ACol, int ARow, double Number) const;
    // Headers are centred.
    void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) override;
    // Its own answers about looks (the headers' alignment, a formula's error mark) are the same
    // down a column or are of cells that hold something: empty cells look as a string grid's do.
    bool LooksDifferCellByCell() const override;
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
    // A cell's error as its hint and the programs' messages say it: its error value, then what
    // went wrong in a person's words ("#VALUE! ROUND takes 1 argument, got 3").
    std::string ErrorHint(int ACol, int ARow);
    // Whether the grid computes a function of that name (any case): a built-in or one of its libraries'.
    bool ComputesFunction(const std::string& Name);
    void ShowCellRefs() {}

    // Formula editing aids.
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart);
    std::string GetFunctionHint(const std::string& Name, int ParamIndex);
    bool SetCellSelectMode(bool Value);
    bool CellSelectMode() const noexcept;
    void EditCellClick(int ACol, int ARow);
    void ApplyEditText(int ACol, int ARow, const std::string& Value) override;
    std::string ProvideEditText(int ACol, int ARow) override;
    // The hint shown while a formula is typed; empty while none shows.
    const std::string& EditHintText() const noexcept;

    // A formula text: "=" first, or a wide-encoded text whose first character is "=".
    static bool IsFormulaText(std::string_view S);
    // Rewrites the references of S that point at the cells of Target, shifting
    // single cells by (DLeft, DTop) from (ColFrom, RowFrom) on and range bounds by
    // the four deltas; a reference into removed cells becomes #REF!.
    std::string RewriteFormula(const std::string& S, int ColFrom, int RowFrom, int DLeft, int DTop, int DRight,
                               int DBottom, const TQuillSpreadGrid* Target = nullptr);

    // Cell state, kept by the calc engine.
    void ClearCellState(int ACol, int ARow);
    void StoreCellValue(int ACol, int ARow, const Variant& Value);
    // An error at ErrFrom of ErrLen characters of the formula, with its code (0: none known).
    void StoreCellError(int ACol, int ARow, int ErrFrom, int ErrLen, int Kind = 0);
    // The code of the error of a formula cell in error; 0 when it is not in error or its
    // error was stored without a code.
    int CellErrorKind(int ACol, int ARow);
    // A copy of the stored result; 0 when none was stored.
    Variant GetStoredValue(int ACol, int ARow);
    // The result a workbook stored for the cell's formula, which the grid does not compute as
    // the workbook does (a function it has not, arguments it takes otherwise): the cell gives
    // that result (an error value as an error of its kind) in place of computing, for as long
    // as it holds the text it holds now. A workbook saved from the grid writes it back.
    void KeepStoredResult(int ACol, int ARow, const Variant& Value);
    // The result kept for the cell's formula; none when it is computed here.
    std::optional<Variant> KeptResult(int ACol, int ARow) const;
    // Writes Formula, the cell's formula rewritten to read the cells it read (a sheet renamed,
    // rows inserted), keeping the result kept for it; it is computed again.
    void RewriteKeepingResult(int ACol, int ARow, const std::string& Formula);
    // The result kept for a formula of this text in the cell (one cut stays known for its paste,
    // one erased for Undo), else the one last kept for it in any cell; none when none was.
    std::optional<Variant> StoredResultOf(int ACol, int ARow, const std::string& Formula) const;
    // The formula texts results were kept for, rewritten as Rewrite gives them (a sheet renamed):
    // Undo and Redo writing a rewritten formula back find its result.
    void RewriteStoredResultTexts(const std::function<std::string(const std::string&)>& Rewrite);
    // The number format a workbook gave the cell, which the number it holds or computes shows
    // and is saved with (53.6% for 0.536 under 0.0%), in place of the look of what it reads. It
    // is the cell's own: it goes with the cell's object, also when the cell is typed over.
    void KeepNumberFormat(int ACol, int ARow, const std::string& Format);
    std::optional<std::string> KeptNumberFormat(int ACol, int ARow) const override;
    // Undo and Redo give the cell the format it held, or none.
    void RestoreNumberFormat(int ACol, int ARow, const std::optional<std::string>& Format) override;
    // While on (Undo and Redo writing back what cells held), a formula written with a text that a
    // result was kept for takes that result again, as it held it before, instead of being computed
    // anew as a formula typed is.
    void SetRestoringCells(bool Value) noexcept { FRestoringCells = Value; }
    // 0 not computed, 1 computed, 2 in error.
    int GetCellState(int ACol, int ARow);
    // A formula in error is marked where its error lies, as well as a marker set on the cell.
    void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) override;
    // The string grid's, with the usual object known by its class rather than by a type search.
    TCellGraphic* GetCellGraphic(int ACol, int ARow) override;

    TGridFormula& GridFormula() const noexcept { return *FGridFormula; }
    TCellRefList& CellRefList() noexcept;
    // The grid as its calc engine's sheet: what its formulas read, their evaluation and results.
    spreadsheet::TSpreadSheetSource& SheetSource() const noexcept { return *FSheet; }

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
    // one that would read as a formula without it ('=1+2) is marked a text by the file's
    // quotes instead.
    bool GetExchangeCellText(int ACol, int ARow, std::string& Value) override;
    // A CSV field is what it says: an apostrophe it begins with is part of its text, and a field
    // beginning with "=" is a formula unless the file marked it a text.
    void DoLoadExchangeCell(int ACol, int ARow, const std::string& Value, bool MarkedText) override;
    bool ExchangesStoredText(std::string_view Stored) const override;
    // A text typed after an apostrophe shows without it.
    std::string GetFormattedCell(int ACol, int ARow) override;
    void CellsChanged(TRect R) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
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
    void ClearRefFlags();

private:
    // The sheet source computes formulas as the grid composes their texts and reports their
    // errors; the rewriter moves the objects of pasted cells with them.
    friend class spreadsheet::TSpreadSheetSource;
    friend class spreadsheet::TFormulaRewriter;

    // What ends a recalculation of the grid: the after-event and the change told.
    void RecalcDone();
    void HandleFormulaError(int ACol, int ARow, int ErrType, int ErrPos, const std::string& ErrStr);
    std::string FormatResult(int ACol, int ARow, const Variant& V, bool Events);
    TCellGraphic* EnsureGraphic(int ACol, int ARow, TCellType Kind);
    // Text, a number, as it shows in the format kept for the cell.
    void ShowInKeptFormat(int ACol, int ARow, std::string& Text) const;
    // What a person typed into the cell, as the cell holds it: read under the workbook format the
    // cell keeps when that format shows it (ReadInFormat then tells so), else as typed.
    std::string TypedIntoCell(int ACol, int ARow, const std::string& Typed, bool& ReadInFormat) const;
    // A cell typed into no longer holds Before: the format a workbook gave it goes, unless the
    // typed text was read in it.
    void ForgetFormatOfTyped(int ACol, int ARow, const std::string& Before, bool ReadInFormat);
    // The graphic object of the cell itself (a picture, a name, a result kept from a workbook).
    TCellGraphic* FormulaGraphic(int ACol, int ARow);
    void AfterStructureChange();

    std::unique_ptr<TGridFormula> FGridFormula;
    // The grid as its calc engine's sheet; made after the evaluator, which it computes with.
    std::unique_ptr<spreadsheet::TSpreadSheetSource> FSheet;
    // Set while the grid reads its texts by their column.
    std::unique_ptr<spreadsheet::TColumnWritings> FColumnWritings;
    bool FShowFormula = false;
    bool FSaveFormula = true;
    bool FAutoRecalc = true;
    std::string FClipSheet;
    bool FEditHint = false;
    std::string FCellFormat = "%.2f";
    // Every formula text a result was kept for, with the result each cell that held it kept and
    // the one last kept, for Undo, Redo and a paste to write back: two cells of one text (an
    // external reference in two places) may have stored two values.
    struct TStoredResults {
        Variant Last;
        std::map<std::pair<int, int>, Variant> ByCell;
    };
    std::unordered_map<std::string, TStoredResults> FStoredResults;
    bool FRestoringCells = false;
    std::string FErrorText = "Error";
    TCellNameMode FCellNameMode = nmA1;
    bool FAutoHeaders = false;
    TLibBinder* FMathLib = nullptr;
    TGridBinder* FBinder = nullptr;
    TErrorDisplay FErrorDisplay = edFormula;
    bool FFormulaCellClick = true;
    bool FInStructureChange = false;
    bool FInEdit = false;
    // Set while cells are written into a binary grid stream.
    bool FWritingStream = false;
    bool FWrittenSinceStored = false;
    // Help while a formula is typed.
    std::unique_ptr<spreadsheet::TFormulaEditAids> FEditAids;
};
