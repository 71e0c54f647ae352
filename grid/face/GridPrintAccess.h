// The grid's answers to its printer, each through the grid's own members so
// that a derived grid's virtuals still answer.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/InterfacedCell.h"
#include "grid/print/PrintOwner.h"

// Lets the printer question and notify a grid through the TPrintOwner interface, without knowing
// the grid's own class. Queries about texts, graphics and settings forward to grid members, while
// the notifications mostly raise the grid's events with the grid as sender. Results travel back
// through reference parameters, so a missing handler leaves the caller's value as it was. The
// object keeps no state beyond its reference to the grid.
class TQuillStringGrid::TPrintAccess final : public grid::print::TPrintOwner {
public:
    // The base is built before FGrid is bound, so its arguments must come from the parameter Grid.
    // FPainter is dereferenced here and has to exist by then.
    explicit TPrintAccess(TQuillStringGrid& Grid) noexcept
        : TPrintOwner(*Grid.FPainter, Grid.Model(), Grid.MouseActions(), Grid.ViewState()), FGrid(Grid)
    {
    }

    TPrintSettings& PrintSettings() override { return FGrid.PrintSettings(); }

    std::optional<int> PlainCellLookKind(int ARow) override
    {
        // A custom size or draw handler may treat each cell differently, so no single look can be
        // promised for the row.
        if (FGrid.OnCustomCellSize || FGrid.OnCustomCellDraw) return std::nullopt;
        return FGrid.PlainCellLookKind(ARow, false, true);
    }
    bool ShowsTextsOfEmptyCells() override { return FGrid.OnGetDisplText || FGrid.OnGetDisplWideText; }
    std::string ShownText(int ACol, int ARow) override { return FGrid.GetCellEx(ACol, ARow); }
    void CellPrintBorder(int ACol, int ARow, TCellBorders& Borders, TPen* APen) override
    {
        // Goes through the grid's member, which itself checks for a handler.
        FGrid.DoGetCellPrintBorder(ACol, ARow, Borders, APen);
    }

    TCellGraphic* CellGraphic(int ACol, int ARow) override { return FGrid.GetCellGraphic(ACol, ARow); }
    TPoint CellGraphicSize(int ACol, int ARow) override { return FGrid.GetCellGraphicSize(ACol, ARow); }

    // Tells whether a handler is assigned without raising the event. Any event not listed in the
    // switch answers false.
    bool Handles(grid::print::TPrintEvent Event) override
    {
        switch (Event) {
        case grid::print::TPrintEvent::PageRange: return static_cast<bool>(FGrid.OnPrintStart);
        case grid::print::TPrintEvent::PageDrawn: return static_cast<bool>(FGrid.OnPrintPage);
        case grid::print::TPrintEvent::CustomCellDraw: return static_cast<bool>(FGrid.OnCustomCellDraw);
        }
        return false;
    }
    void ExportNotification(TExportState State, int ARow) override { FGrid.ExportNotification(State, ARow); }
    void PrintStart(int NrOfPages, int& FromPage, int& ToPage) override
    {
        // Both page bounds can be changed by the handler; if it sets 2 and 3, the caller gets 2
        // and 3 back.
        if (FGrid.OnPrintStart) FGrid.OnPrintStart(&FGrid, NrOfPages, FromPage, ToPage);
    }
    void PrintColumnWidth(int ACol, int& Width) override
    {
        if (FGrid.OnPrintSetColumnWidth) FGrid.OnPrintSetColumnWidth(&FGrid, ACol, Width);
    }
    void FitToPage(double& ScaleFactor, bool& Allow) override
    {
        if (FGrid.OnFitToPage) FGrid.OnFitToPage(&FGrid, ScaleFactor, Allow);
    }
    void PrintRowHeight(int ARow, int& Height) override
    {
        if (FGrid.OnPrintSetRowHeight) FGrid.OnPrintSetRowHeight(&FGrid, ARow, Height);
    }
    void PrintPage(TCanvas* Canvas, int PageNr, int PageXSize, int PageYSize) override
    {
        if (FGrid.OnPrintPage) FGrid.OnPrintPage(&FGrid, Canvas, PageNr, PageXSize, PageYSize);
    }
    void PrintNewPage(int ARow, bool& NewPage) override
    {
        if (FGrid.OnPrintNewPage) FGrid.OnPrintNewPage(&FGrid, ARow, NewPage);
    }
    void PrintPageDone(TCanvas* Canvas, int LastRow, int LastRowOffset, int LastPage, int PageXSize,
                       int PageYSize) override
    {
        if (FGrid.OnPrintPageDone)
            FGrid.OnPrintPageDone(&FGrid, Canvas, LastRow, LastRowOffset, LastPage, PageXSize, PageYSize);
    }
    void PrintCancel(int PageNr, bool& Cancel) override
    {
        if (FGrid.OnPrintCancel) FGrid.OnPrintCancel(&FGrid, PageNr, Cancel);
    }
    void CustomCellSize(TCanvas* Canvas, int ACol, int ARow, TPoint& ASize) override
    {
        if (FGrid.OnCustomCellSize) FGrid.OnCustomCellSize(&FGrid, Canvas, ACol, ARow, ASize, true);
    }
    void CustomCellDraw(TCanvas* Canvas, int ACol, int ARow, const TRect& ARect) override
    {
        // No on-screen state applies here, so the handler receives an empty draw state.
        if (FGrid.OnCustomCellDraw) FGrid.OnCustomCellDraw(&FGrid, Canvas, ACol, ARow, TGridDrawState{}, ARect, true);
    }

private:
    // Not owned: the grid must outlive this object.
    TQuillStringGrid& FGrid;
};
