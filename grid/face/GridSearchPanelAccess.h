// The grid's answers to its find panel's controller.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanel.h"
#include "grid/interact/SearchPanelOwner.h"

// Passes the find panel controller's requests to one grid: searching, marking matches, scrolling
// to them and raising the grid's search events. The settings the controller works with go to the
// base class at construction, and the rest is asked of the grid on each call. The search cell
// lives in the grid, so a position set through SetSearchCell outlasts this object. Being nested in
// the grid's class, it may also call members that are not public.
class TQuillStringGrid::TSearchPanelAccess final : public grid::TSearchPanelOwner {
public:
    // The base is built before FGrid is bound, so its settings are read through the parameter, not
    // the member.
    explicit TSearchPanelAccess(TQuillStringGrid& Grid)
        : TSearchPanelOwner({Grid.SearchFooter(), Grid.SearchPanelState(), Grid.ControlLook(), Grid.FloatingFooter()}),
          FGrid(Grid)
    {
    }

    TFindParams PanelFindParams(bool Typing) override { return FGrid.SearchPanelParams(Typing); }
    bool Loading() override { return FGrid.ComponentState().Contains(csLoading); }
    // Each call creates another panel and keeps no pointer to it here, so the caller must hold on
    // to the result.
    TSearchPanel* MakePanel() override { return new TSearchPanel(&FGrid); }

    TPoint Find(TPoint StartCell, const std::string& Text, TFindParams Params) override
    {
        return FGrid.Find(StartCell, Text, Params);
    }
    TPoint SearchCell() override { return FGrid.SearchCell(); }
    void SetSearchCell(TPoint Value) override { FGrid.SetSearchCell(Value); }
    void HilightInGrid(bool DoFixed, bool DoCase, std::string_view Text) override
    {
        FGrid.HilightInGrid(DoFixed, DoCase, Text);
    }
    void UnHilightInGrid(bool DoFixed) override { FGrid.UnHilightInGrid(DoFixed); }
    void HilightInCol(bool DoFixed, bool DoCase, int Col, std::string_view Text) override
    {
        FGrid.HilightInCol(DoFixed, DoCase, Col, Text);
    }
    void UnHilightInCol(bool DoFixed, int Col) override { FGrid.UnHilightInCol(DoFixed, Col); }

    int Row() override { return FGrid.Row(); }
    void SetTopRow(int Value) override { FGrid.SetTopRow(Value); }
    int DisplRowIndex(int ARow) override { return FGrid.DisplRowIndex(ARow); }
    void ScrollInView(int ACol, int ARow) override { FGrid.ScrollInView(ACol, ARow); }
    void Invalidate() override { FGrid.Invalidate(); }

    void RaiseSearchEditChange(const std::string& Text, bool& Default) override
    {
        // Without a handler Default keeps the value the caller gave it, so it must be set before
        // the call.
        if (FGrid.OnSearchEditChange) FGrid.OnSearchEditChange(&FGrid, Text, Default);
    }
    void DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction Action) override
    {
        FGrid.DoSearchFooterAction(Value, ACol, ARow, Action);
    }
    void RaiseSearchFooterClose() override
    {
        if (FGrid.OnSearchFooterClose) FGrid.OnSearchFooterClose(&FGrid);
    }

private:
    TQuillStringGrid& FGrid;
};
