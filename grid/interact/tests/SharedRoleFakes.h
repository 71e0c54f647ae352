// Stand-ins for the roles both grid controllers are handed, one class a role, each recording what
// it is asked to do into the log it is given: a test hands those its case reaches, and the
// recording owners take the rest from TSharedRoleFakes.
#pragma once

#include <stdexcept>
#include <string>

#include "grid/CellLayout.h"
#include "grid/base/BaseGrid.h"
#include "grid/interact/SharedGridRoles.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridShape.h"
#include "grid/interact/tests/CallRecorder.h"

// Cells of CellWidth by CellHeight pixels from the client's top-left, one fixed row and one fixed
// column, the view showing every cell: a base grid of that shape, with no lines between its
// cells, read through the layout the controllers are handed.
class TFakeLayout {
public:
    static constexpr int CellWidth = 64;
    static constexpr int CellHeight = 20;
    static constexpr int Cols = 4;
    static constexpr int Rows = 5;

    TFakeLayout()
    {
        FGrid.SetScrollBars(ssNone);
        FGrid.SetColCount(Cols);
        FGrid.SetRowCount(Rows);
        FGrid.SetFixedCols(1);
        FGrid.SetFixedRows(1);
        FGrid.SetDefaultColWidth(CellWidth);
        FGrid.SetDefaultRowHeight(CellHeight);
        FGrid.SetClientWidth(Cols * CellWidth);
        FGrid.SetClientHeight(Rows * CellHeight);
    }
    TFakeLayout(const TFakeLayout&) = delete;
    TFakeLayout& operator=(const TFakeLayout&) = delete;

    const grid::TCellLayout& Layout() const noexcept { return FLayout; }
    // The base grid itself, handed to the controllers as the grid: a window with no parent, so
    // it never takes the focus and its client area is the screen.
    TBaseGrid& Base() noexcept { return FGrid; }

    static TRect CellBox(int ACol, int ARow)
    {
        return {ACol * CellWidth, ARow * CellHeight, (ACol + 1) * CellWidth, (ARow + 1) * CellHeight};
    }

private:
    TBaseGrid FGrid{nullptr};
    grid::TGridShape FShape;
    grid::TCellLayout FLayout{FGrid, FShape};
};

class TRecordingRepaints : public grid::TGridRepaints {
public:
    explicit TRecordingRepaints(TCallRecorder& Log) : FLog(Log) {}
    void Invalidate() override { FLog.Record("Invalidate"); }
    void InvalidateCell(int ACol, int ARow) override { FLog.Record("InvalidateCell", ACol, ARow); }
    void InvalidateGridRect(const TGridRect&) override { FLog.Record("InvalidateGridRect"); }
    void RepaintCell(int ACol, int ARow) override { FLog.Record("RepaintCell", ACol, ARow); }
    void BeginUpdate() override { FLog.Record("BeginUpdate"); }
    void EndUpdate() override { FLog.Record("EndUpdate"); }

private:
    TCallRecorder& FLog;
};

// The marks asked for, recorded.
class TRecordingPickMarks : public grid::TGridPickMarks {
public:
    explicit TRecordingPickMarks(TCallRecorder& Log) : FLog(Log) {}
    void SetRowSelect(int ARow, bool Value) override { FLog.Record("SetRowSelect", ARow, Value); }
    void ClearRowSelect() override { FLog.Record("ClearRowSelect"); }
    void SetColSelect(int ACol, bool Value) override { FLog.Record("SetColSelect", ACol, Value); }
    void ClearColSelect() override { FLog.Record("ClearColSelect"); }
    void SetSelectedCells(int ACol, int ARow, bool Value) override { FLog.Record("SetSelectedCells", ACol, ARow, Value); }
    void UpdateRowSelectFromSelection(bool All) override { FLog.Record("UpdateRowSelectFromSelection", All); }
    void UpdateColSelectFromSelection(bool All) override { FLog.Record("UpdateColSelectFromSelection", All); }

private:
    TCallRecorder& FLog;
};

// Plain text cells, each editable unless Editable is cleared; the layout's base grid fixes none
// beyond the fixed lines and has no nodes.
class TFakeCellQueries : public grid::TGridCellQueries {
public:
    bool Editable = true;

    explicit TFakeCellQueries(TCallRecorder& Log) : FLog(Log) {}
    bool IsEditable(int, int) override { return Editable; }
    void GetCellEditable(int ACol, int ARow, bool&) override { FLog.Record("GetCellEditable", ACol, ARow); }
    bool HitTestHTMLCell(int, int, int, int, THTMLRenderResult&) override { return false; }
    void DoIsFixedCell(int ACol, int ARow, bool&) override { FLog.Record("DoIsFixedCell", ACol, ARow); }

private:
    TCallRecorder& FLog;
};

class TRecordingSteps : public grid::TGridSteps {
public:
    explicit TRecordingSteps(TCallRecorder& Log) : FLog(Log) {}
    void SetTopRow(int Value) override { FLog.Record("SetTopRow", Value); }
    void SetCol(int Value) override { FLog.Record("SetCol", Value); }
    void StepToRow(int Value) override { FLog.Record("StepToRow", Value); }
    void ExpandNode(int ARow) override { FLog.Record("ExpandNode", ARow); }
    void ContractNode(int ARow) override { FLog.Record("ContractNode", ARow); }
    void SetCells(int ACol, int ARow, const std::string&) override { FLog.Record("SetCells", ACol, ARow); }
    void SetColCount(int Value) override { FLog.Record("SetColCount", Value); }
    void RemoveRowRange(int ARow, int ACount) override { FLog.Record("RemoveRowRange", ARow, ACount); }
    void DoButtonClick(int ACol, int ARow) override { FLog.Record("DoButtonClick", ACol, ARow); }

private:
    TCallRecorder& FLog;
};

class TRecordingCellEvents : public grid::TGridCellEvents {
public:
    explicit TRecordingCellEvents(TCallRecorder& Log) : FLog(Log) {}
    void RaiseSelectCell(int ACol, int ARow, bool&) override { FLog.Record("RaiseSelectCell", ACol, ARow); }
    void RaiseRadioClick(int ACol, int ARow, int Index) override { FLog.Record("RaiseRadioClick", ACol, ARow, Index); }
    void RaiseRadioButtonClick(int ACol, int ARow) override { FLog.Record("RaiseRadioButtonClick", ACol, ARow); }

private:
    TCallRecorder& FLog;
};

class TRecordingTransfer : public grid::files::TCellTransfer {
public:
    explicit TRecordingTransfer(TCallRecorder& Log) : FLog(Log) {}
    void CopySelection(const TGridRect&) override { FLog.Record("CopySelection"); }
    void CutSelection(const TGridRect&) override { FLog.Record("CutSelection"); }
    void PasteSelection(const TGridRect&, bool) override { FLog.Record("PasteSelection"); }
    int PasteTextBlock(int, int, const std::string&, int&, int&) override { return 0; }
    void SaveRectToBinStream(const TRect&, TStream&) override { FLog.Record("SaveRectToBinStream"); }
    void LoadAtPointFromBinStream(const TPoint&, TStream&) override { FLog.Record("LoadAtPointFromBinStream"); }
    void LoadCSVFile(const std::string&) override { FLog.Record("LoadCSVFile"); }
    void LoadWorkbookFile(const std::string&) override { FLog.Record("LoadWorkbookFile"); }

private:
    TCallRecorder& FLog;
};

// Cells that hold no graphic objects; none is added.
class TNoCellGraphics final : public grid::TCellGraphicObjectsOwner {
public:
    TCellGraphic* CellGraphic(int, int) override { return nullptr; }
    TCellGraphic& NewCellGraphic(int, int) override { throw std::logic_error("no graphic is added here"); }
    bool RemoveCellGraphicOfType(int, int, TCellType) override { return false; }
    TPoint BaseCell(int ACol, int ARow) override { return {ACol, ARow}; }
    void CellTextChanged(int, int) override {}
    void CellImagesChanged(TObject*, int, int) override {}
    bool HasImages() override { return false; }
    int RowHeight(int) override { return TFakeLayout::CellHeight; }
    int TextHeight(int, int) override { return 0; }
};

// The layout, a grid window and the shared roles, recording into one log; a recording owner
// derives from it and answers its controller's own roles.
class TSharedRoleFakes : public TFakeLayout,
                         public TRecordingRepaints,
                         public TRecordingPickMarks,
                         public TFakeCellQueries,
                         public TRecordingSteps,
                         public TRecordingCellEvents,
                         public TRecordingTransfer {
public:
    explicit TSharedRoleFakes(TCallRecorder& Log)
        : TRecordingRepaints(Log), TRecordingPickMarks(Log), TFakeCellQueries(Log), TRecordingSteps(Log),
          TRecordingCellEvents(Log), TRecordingTransfer(Log)
    {
    }

    // Cells without graphic objects.
    TNoCellGraphics NoGraphics;
    grid::TCellGraphicObjects Graphics{NoGraphics};
};
