// The base of the string grid: the framework's string grid plus per-cell
// property objects, merged cells, display-text hooks, its own cell painter,
// merge-aware keys and wheel, and an undo hook.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "grid/base/CellProperties.h"
#include "grid/util/GridEvents.h"
#include "grid/util/SlimCellObject.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/ui/grids/StringGrid.h"

class TQuillGridUndoRedo;

// What a grid's headers show of the order its rows are in: the sort column (-1 for none), its
// direction, and the columns of the sort indexes with theirs (true ascending).
struct TSortMark {
    int Column = -1;
    bool Ascending = true;
    std::vector<std::pair<int, bool>> Indexes;
    friend bool operator==(const TSortMark&, const TSortMark&) = default;
};

// The framework's string grid under the name the grid family builds on.
class TObjStringGrid : public TStringGrid {
    VISTRA_CLASS(TObjStringGrid, TStringGrid)

    explicit TObjStringGrid(TComponent* AOwner) : TStringGrid(AOwner) {}
};

class TBaseGrid : public TObjStringGrid {
    VISTRA_CLASS(TBaseGrid, TObjStringGrid)

    explicit TBaseGrid(TComponent* AOwner);
    ~TBaseGrid() override;

    bool ActiveRowShow() const noexcept { return FActiveRowShow; }
    void SetActiveRowShow(bool Value);
    TColor ActiveRowColor() const noexcept { return FActiveRowColor; }
    void SetActiveRowColor(TColor Value);
    TColor ActiveRowColorTo() const noexcept { return FActiveRowColorTo; }
    void SetActiveRowColorTo(TColor Value);
    TColor ActiveRowMirrorColor() const noexcept { return FActiveRowMirrorColor; }
    void SetActiveRowMirrorColor(TColor Value);
    TColor ActiveRowMirrorColorTo() const noexcept { return FActiveRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(TColor Value);
    // What was written; the framework's own default drawing stays off.
    bool DefaultDrawing() const noexcept { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    // The painter's line width; the framework's own stays 0.
    int GridLineWidth() const noexcept { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TColor GridLineColor() const noexcept { return FGridLineColor; }
    void SetGridLineColor(TColor Value);
    TColor GridFixedLineColor() const noexcept { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor Value);
    bool HoverRow() const noexcept { return FHoverRow; }
    void SetHoverRow(bool Value) noexcept { FHoverRow = Value; }
    TColor HoverRowColor() const noexcept { return FHoverRowColor; }
    void SetHoverRowColor(TColor Value) noexcept { FHoverRowColor = Value; }
    TColor HoverRowColorTo() const noexcept { return FHoverRowColorTo; }
    void SetHoverRowColorTo(TColor Value) noexcept { FHoverRowColorTo = Value; }
    TGridSelectionStyle SelectionStyle() const noexcept { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle Value);
    // Word wrap handed to new cell property objects.
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value) noexcept { FWordWrap = Value; }
    // Referenced, not owned; the component learns its grid from here and the
    // grid forgets it when it is freed.
    TQuillGridUndoRedo* UndoRedo() const noexcept { return FUndoRedo; }
    void SetUndoRedo(TQuillGridUndoRedo* Value);

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // Paints a cell with its merged area and content.
    void PaintCell(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Paints exactly ARect with the cell's background and lines, no content;
    // a selected cell takes the active-row colours. For cell pictures drawn
    // outside the grid.
    void PaintCellExt(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

    // The text as shown (base cell of a merged area, display-text events)
    // and the write that goes with it.
    std::string GetCellEx(int ACol, int ARow);
    void SetCellEx(int ACol, int ARow, const std::string& Value);
    // The stored cell text and object slot: no merging, no events, no repaint.
    // Virtual because the string grid keeps its cells in its own model.
    virtual const std::string& GetGridCell(int ACol, int ARow) const { return Cells(ACol, ARow); }
    virtual void SetGridCell(int ACol, int ARow, const std::string& Value) { StoreCellText(ACol, ARow, Value); }
    virtual TObject* GetGridObject(int ACol, int ARow) const { return Objects(ACol, ARow); }
    virtual void SetGridObject(int ACol, int ARow, TObject* Value) { SetObjects(ACol, ARow, Value); }

    // Property objects, made on first use with the defaults of GetDefaultCellProps.
    TCellProperties* GetCellProperties(int ACol, int ARow);
    // Frees the cell's property object and stores Value (owned from now on).
    void SetCellProperties(int ACol, int ARow, TCellProperties* Value);
    // The user object; null without one (nothing is created to answer).
    TObject* GetObjectEx(int ACol, int ARow) const;
    void SetObjectEx(int ACol, int ARow, TObject* Value);
    TObject* GetGraphicObjectEx(int ACol, int ARow) const;
    void SetGraphicObjectEx(int ACol, int ARow, TObject* Value);
    // The slim object a cell with no property object keeps values in (SlimCellObject.h); null
    // for none. Setting one frees the one held; a cell with a property object refuses it
    // (false), as its graphic holds what it keeps.
    grid::TSlimCellObject* SlimCellObject(int ACol, int ARow) const;
    bool SetSlimCellObject(int ACol, int ARow, std::unique_ptr<grid::TSlimCellObject> Value);

    // The cell's rectangle in client coordinates; a merged area's whole
    // rectangle, also where it is scrolled out of view.
    TRect CellRect(int ACol, int ARow);
    // Width and height in pixels of the cell or its merged area.
    TPoint CellSize(int ACol, int ARow);
    // The room DrawCellContent gets in a cell (a merged area's base): its
    // CellRect inside the grid lines the cell's painting leaves round it.
    TRect CellContentRect(int ACol, int ARow);
    // Invalidates the cell's rectangle while the window exists.
    void RepaintCell(int ACol, int ARow);
    // A cell's rectangle wherever it lies, in view or not.
    TRect ComputeCellRect(int ACol, int ARow) const;

    // Whether selected cells show as selected; a change repaints the grid.
    bool ShowSelection() const noexcept { return FShowSel; }
    void SetShowSelection(bool Value);

    // Blocks of rows in and out (display indexes), as a paste that inserted
    // rows is undone and redone; this grid moves rows with their cells.
    virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
    virtual void RemoveRows(int RowIndex, int RCount);
    // Columns inserted before (removed from) the real column ColIndex.
    virtual void InsertCols(int ColIndex, int CCount);
    virtual void RemoveCols(int ColIndex, int CCount);
    // Rows going back where they were removed from: before the shown row RowIndex, at the real
    // row AReal among rows hidden there (a grid that hides no rows has them at RowIndex).
    virtual void ReinsertRows(int RowIndex, int AReal, int RCount) { (void)AReal, InsertRows(RowIndex, RCount); }
    // The real row of a shown one; a grid that hides no rows counts them alike.
    virtual int RealRowIndex(int ARow) const { return ARow; }
    // The shown rows above real row AReal (its display row when it is shown), whether it is
    // shown, and every row, hidden ones too.
    virtual int ShownRowsBefore(int AReal) const { return AReal; }
    virtual bool IsRealRowShown(int AReal) const { return (void)AReal, true; }
    virtual int TotalRowCount() const { return RowCount(); }
    // Lasting names of rows, by which the undo history finds the rows it changed: a name goes
    // with its row through sorts, moves, hides and filters, and 0 names no row. A grid that
    // keeps its rows in their places names each by its place.
    virtual int RowKey(int AReal) { return AReal + 1; }
    // Gives a row put back the name it had.
    virtual void SetRowKey(int AReal, int Key) { (void)AReal, (void)Key; }
    // The real row named Key; -1 when the grid has no such row.
    virtual int RealRowOfKey(int Key) const { return Key > 0 && Key <= RowCount() ? Key - 1 : -1; }
    // A cell's text read and written by real row, hidden rows too, as an undo gives it back.
    virtual std::string RealCellText(int ACol, int AReal) { return GetCellEx(ACol, AReal); }
    virtual void SetRealCellText(int ACol, int AReal, const std::string& Value) { SetCellEx(ACol, AReal, Value); }
    // Whether the last row is the floating footer's, which holds no row of data.
    bool LastRowIsFooter() const noexcept { return FHideLastRow; }
    // Shows a hidden row again, as an undo that takes it away or moves it needs it shown.
    virtual void ShowRealRow(int AReal) { (void)AReal; }
    // The rows a node row's fold spans (0 for a row that is no node), and giving it a span again,
    // as an undo gives a node back a child row a step took from it.
    virtual int NodeSpanOf(int ARow) { return (void)ARow, 0; }
    virtual void RestoreNodeSpan(int ARow, int Span) { (void)ARow, (void)Span; }
    // Moves by real index: the column (row) at real place AFrom goes to real place ATo, hidden
    // ones too, as an undo puts a moved one back among columns (rows) hidden since.
    virtual void MoveRealColumn(int AFrom, int ATo) { MoveColumn(AFrom, ATo); }
    virtual void MoveRealRow(int AFrom, int ATo) { MoveRow(AFrom, ATo); }
    // Rows put in another order, as an undone sort goes back and a redone one comes again: the
    // row at FirstRow + Source[k] goes to FirstRow + k, with its cells. Rows count as the grid
    // stores them: a grid that hides rows counts the hidden ones too and starts at row 0.
    virtual void PutRowsInOrder(int FirstRow, std::span<const int> Source);
    // The sort mark the headers show, and showing another, so that the mark follows the rows
    // when a sort is undone or redone; a grid that marks no sort has none.
    virtual TSortMark SortMark() { return {}; }
    virtual void ShowSortMark(const TSortMark& Mark) { (void)Mark; }
    // Gives a check box that keeps its state of its own (not in its cell's text) the state an
    // undone or redone click left it in; a grid without such boxes has none to set.
    virtual void RestoreCheckBoxState(int ACol, int ARow, TCheckBoxState State) { (void)ACol, (void)ARow, (void)State; }
    // The number format a grid keeps for a cell beside its text (one a workbook gave it), and
    // giving it back: the undo history takes it with each change of the cell's text, so that
    // a cell undone or redone shows its value as it did. A grid that keeps none has none.
    virtual std::optional<std::string> KeptNumberFormat(int ACol, int ARow) const { return (void)ACol, (void)ARow, std::nullopt; }
    virtual void RestoreNumberFormat(int ACol, int ARow, const std::optional<std::string>& Format)
    {
        (void)ACol, (void)ARow, (void)Format;
    }

    // The displayed column of a real column (hidden columns shift it), and the real column of a
    // displayed one. Cells and their merged areas are kept by real column.
    virtual int DisplColIndex(int ACol);
    virtual int RealColIndex(int ACol) const { return ACol; }
    // ColCount plus any hidden columns.
    virtual int TotalColCount() const;

    // Merges the area of SpanX columns and SpanY rows whose top-left cell is
    // (ACol, ARow); splits the area a cell belongs to.
    virtual void MergeCells(int ACol, int ARow, int SpanX, int SpanY);
    virtual void SplitCells(int ACol, int ARow);

    // Merged-area queries; cells without properties or outside the grid
    // answer as plain cells and nothing is created.
    TPoint BaseCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    TPoint CellSpan(int ACol, int ARow) const;
    TPoint CellExt(int ACol, int ARow) const;
    TRect FullCell(int ACol, int ARow) const;
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    // Whether the vertical merges of two rows (the horizontal merges of two
    // columns) agree wherever both are merged.
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    // Makes the current cell's base cell current.
    void SnapToBaseCell();
    // Runs the select-cell check on the current cell.
    void Select() { (void)HandleSelectCell(Col(), Row()); }

    // The grid's own steps that its collaborators run, each reaching the
    // string grid's override and a derived grid's: whether the program draws
    // the cells' sides itself, the text an editor opens on, and a typed
    // character its editor did not keep.
    virtual bool HasCustomBorders();
    // What the string grid and a derived grid answer themselves, which their
    // collaborators ask here: whether a cell is fixed (display column) beyond
    // the fixed lines, whether the rows form nodes, and a row's node indent.
    virtual bool IsFixed(int ACol, int ARow);
    virtual bool HasNodes();
    virtual int GetNodeIndent(int ARow);
    using TObjStringGrid::ProvideEditText;
    using TObjStringGrid::KeyPress;

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void HandleDrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool HandleSelectCell(int ACol, int ARow) override;
    void HandleTopLeftChanged() override;
    void HandleKeyDown(unsigned short& Key, TShiftState Shift) override;
    bool HandleWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool HandleWheelUp(TShiftState Shift, TPoint MousePos) override;

    // Operations the string grid overrides to plug in its model.
    // GetVisualProperties, like IsFixed, HasNodes and HasCustomBorders
    // (above), is asked for every cell painted and must not change the grid.
    virtual void DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Called when the hidden footer row's text is written.
    virtual void UpdateFooterRow();
    virtual void DoGetDisplText(int ACol, int ARow, std::string& Value);
    virtual void DoGetDisplWideText(int ACol, int ARow, std::u16string& Value);
    // The looks a new property object starts with.
    virtual void GetDefaultCellProps(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                     TVAlignment& VA, bool& WW, TCellGradientDirection& GD);
    // Gives a new property object the look the cell showed without one (its
    // column's or the sheet's), after the defaults; the base has none such.
    virtual void InheritCellLook(TCellProperties& Props, int ACol, int ARow) { (void)Props, (void)ACol, (void)ARow; }
    // Called after the text of a cell with properties was stored.
    virtual void CellTextChanged(int ACol, int ARow);
    // Stores a plain cell's text for SetCellEx, repainting it and reloading
    // the editor that shows it.
    virtual void WriteCellText(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }
    // Fills the looks of a cell for painting; the base leaves them as given.
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                     bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                     TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                     bool& WW, TCellGradientDirection& GD);

    // Drop the object slots and empty the texts of a column, row or cell
    // after a structural move; nothing is freed (the objects moved on).
    void ResetColumn(int ACol);
    void ResetRow(int ARow);
    void ResetCell(int ACol, int ARow);
    // Free the property objects (and the string grid's cell graphics they
    // hold) of a block of cells, or one property object alone.
    void FreeCellPropertiesRect(int FromCol, int FromRow, int ToCol, int ToRow);
    void FreeCellProperties(int ACol, int ARow);
    bool HasCellProperties(int ACol, int ARow) const;
    // A merged area keeps each covered cell's offset to its base cell, which
    // rows or columns coming or going inside the area would leave pointing at
    // other cells. The areas with a cell in the given display rows (real
    // columns) are taken before such a change and laid again after it over
    // the rows and columns they keep, grown by those inserted inside them;
    // After gives an index's place after the change, -1 for one removed.
    std::vector<TRect> MergedAreasInRows(std::span<const int> Rows) const;
    std::vector<TRect> MergedAreasInCols(std::span<const int> Cols) const;
    using TIndexAfter = std::function<int(int)>;
    void RelayMergedAreas(const std::vector<TRect>& Areas, const TIndexAfter& ColAfter, const TIndexAfter& RowAfter);
    // The same after a move: an area whose cells still stand side by side goes with them; one a
    // move took a column or row out of, or into, is split, each cell showing its own text.
    void RelayMovedAreas(const std::vector<TRect>& Areas, const TIndexAfter& ColAfter, const TIndexAfter& RowAfter);
    // Takes the cell out of any merged area, whole or left broken by a stored file.
    void ClearMergeState(int ACol, int ARow);
    // True when the cell is plain or a base cell; BaseCol and BaseRow get its base.
    bool ResolveBaseCell(int ACol, int ARow, int& BaseCol, int& BaseRow) const;
    TObject* GetPropsGraphic(const TCellProperties& Props) const noexcept { return Props.GraphicObject(); }
    int FixedColsWidth() const;
    int FixedRowsHeight() const;

    // ShowSelection.
    bool FShowSel = true;
    // Maintained by the string grid.
    int FHoverRowIdx = -1;
    // The last row is the footer and is not painted as a cell.
    bool FHideLastRow = false;
    // Rows below this get display-text events.
    int FNormalRowCount = 0;
    // Merges minus splits.
    int FMergeCount = 0;

    // The looks of GetDefaultCellProps on Props, then those InheritCellLook gives.
    void ApplyDefaultCellProps(TCellProperties& Props, int ACol, int ARow);

private:
    // The property object in the slot, if any; null outside the grid.
    TCellProperties* PropsAt(int ACol, int ARow) const;
    // Writes the merge state of every cell of the area; its cells' former areas are the caller's.
    void LayMergedArea(const TRect& Area);
    void AddMergedArea(int ACol, int ARow, std::vector<TRect>& Areas) const;
    // The rectangle of the merged area of a shown cell.
    TRect MergedAreaRect(int ACol, int ARow);
    // Repaint where cells of real columns are shown.
    void RepaintRealCell(int ACol, int ARow);
    void RepaintArea(int FromCol, int FromRow, int ToCol, int ToRow);
    void PaintGridCell(TCanvas& ACanvas, int ACol, int ARow, TRect ARect, TGridDrawState AState,
                       bool UseCellRect);
    void PaintStyledSelection(TCanvas& ACanvas, int ACol, const TRect& ARect);
    void PaintCellLines(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, bool Fixed);
    TRect ContentInside(TRect ARect, bool Fixed) const;
    // Moves the current cell to the last column (row) of its merged area so
    // that the framework's next step leaves the area; where the select check
    // keeps covered cells from becoming current, past the area at once.
    void StepToAreaEnd(bool Horizontal);
    void StepToAreaStart(bool Horizontal);
    void RepaintMergedFixedCells();

    bool FDefaultDrawing = false;
    int FGridLineWidth = 1;
    TColor FGridLineColor = 0xC0C0C0;
    TColor FGridFixedLineColor = 0x808080;
    int FPaintID = 1;
    // The part of the client area being painted: fixed columns 1, fixed rows 2.
    int FPaintRegion = -1;
    TQuillGridUndoRedo* FUndoRedo = nullptr;
    bool FWordWrap = true;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle FSelectionStyle = ssDefault;
    bool FHoverRow = false;
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    // A cell has held a property object or a slim object.
    bool FHasCellProps = false;

    friend class TCellProperties;
};
