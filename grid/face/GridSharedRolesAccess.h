// The grid's answers to the roles its pointer and edit controllers share,
// written once: each controller's adaptor takes them from here.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/SharedGridRoles.h"

// Answers five role interfaces by passing each call on to a single grid, so that the controllers'
// adaptors can inherit the answers and add only what is their own. Commands and queries go to the
// grid's members of the same names, while the Raise methods call an event only if a handler is
// assigned. No state is kept besides the reference, so the grid must outlive the adaptor.
class TQuillStringGrid::TSharedRolesAccess : public grid::TGridRepaints,
                                             public grid::TGridPickMarks,
                                             public grid::TGridCellQueries,
                                             public grid::TGridSteps,
                                             public grid::TGridCellEvents {
public:
    explicit TSharedRolesAccess(TQuillStringGrid& Grid) : G(Grid) {}

    // GridRepaints
    void Invalidate() override { G.Invalidate(); }
    void InvalidateCell(int ACol, int ARow) override { G.InvalidateCell(ACol, ARow); }
    void InvalidateGridRect(const TGridRect& R) override { G.InvalidateGridRect(R); }
    void RepaintCell(int ACol, int ARow) override { G.RepaintCell(ACol, ARow); }
    // Nothing is counted here, so a controller must match each BeginUpdate with its own EndUpdate.
    void BeginUpdate() override { G.BeginUpdate(); }
    void EndUpdate() override { G.EndUpdate(); }

    // GridPickMarks
    void SetRowSelect(int ARow, bool Value) override { G.SetRowSelect(ARow, Value); }
    void ClearRowSelect() override { G.ClearRowSelect(); }
    void SetColSelect(int ACol, bool Value) override { G.SetColSelect(ACol, Value); }
    void ClearColSelect() override { G.ClearColSelect(); }
    void SetSelectedCells(int ACol, int ARow, bool Value) override { G.SetSelectedCells(ACol, ARow, Value); }
    void UpdateRowSelectFromSelection(bool All) override { G.UpdateRowSelectFromSelection(All); }
    void UpdateColSelectFromSelection(bool All) override { G.UpdateColSelectFromSelection(All); }

    // GridCellQueries
    bool IsEditable(int ACol, int ARow) override { return G.IsEditable(ACol, ARow); }
    // The answer comes back through CanEdit, not as a return value as with IsEditable.
    void GetCellEditable(int ACol, int ARow, bool& CanEdit) override { G.GetCellEditable(ACol, ARow, CanEdit); }
    bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Hit) override
    {
        // Hit is the caller's object, handed on by reference for the grid to fill in.
        return G.HitTestHTMLCell(ACol, ARow, X, Y, Hit);
    }
    void DoIsFixedCell(int ACol, int ARow, bool& IsFixed) override { G.DoIsFixedCell(ACol, ARow, IsFixed); }

    // GridSteps
    void SetTopRow(int Value) override { G.SetTopRow(Value); }
    void SetCol(int Value) override { G.SetCol(Value); }
    void StepToRow(int Value) override { G.StepToRow(Value); }
    void ExpandNode(int ARow) override { G.ExpandNode(ARow); }
    void ContractNode(int ARow) override { G.ContractNode(ARow); }
    void SetCells(int ACol, int ARow, const std::string& Value) override { G.SetCells(ACol, ARow, Value); }
    void SetColCount(int Value) override { G.SetColCount(Value); }
    void RemoveRowRange(int ARow, int ACount) override { G.RemoveRowRange(ARow, ACount); }
    void DoButtonClick(int ACol, int ARow) override { G.DoButtonClick(ACol, ARow); }

    // GridCellEvents
    void RaiseSelectCell(int ACol, int ARow, bool& CanSelect) override
    {
        // With no handler CanSelect is left untouched, so the caller has to set its default answer
        // first.
        if (G.OnSelectCell) G.OnSelectCell(&G, ACol, ARow, CanSelect);
    }
    void RaiseRadioClick(int ACol, int ARow, int Index) override
    {
        if (G.OnRadioClick) G.OnRadioClick(&G, ACol, ARow, Index);
    }
    void RaiseRadioButtonClick(int ACol, int ARow) override
    {
        if (G.OnRadioButtonClick) G.OnRadioButtonClick(&G, ACol, ARow);
    }

protected:
    // Protected, so the class can be destroyed only as part of a derived adaptor and not on its
    // own.
    ~TSharedRolesAccess() = default;

private:
    // Private: a derived adaptor that needs the grid for its own answers must keep a reference
    // itself.
    TQuillStringGrid& G;
};
