// The grid's answers to its painter: its size and colours, its settings
// objects, its node rows and its texts, each through the grid's own members
// so that a derived grid's virtuals still answer.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/CellLayout.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModel.h"
#include "grid/model/InterfacedCell.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/paint/PaintOwner.h"
#include "grid/print/GridPrinter.h"

// Stands between the painter and a grid: the painter asks through two interfaces, and each
// override forwards to the grid's own members or raises one of its events. State() hands over the
// grid-wide settings in one go, while the other overrides answer mostly for one cell at a time.
// Events are raised only when a handler is set, except the float format event, where the painter
// must first look at the AsksFloatFormat flag from State(). Nothing is cached here beyond a
// reference to the grid, so the grid has to outlive this object.
class TQuillStringGrid::TPaintAccess final : public grid::TPaintOwner, public grid::TPaintEvents {
public:
    // The base part is built from the grid's layout, graphic objects, rows and column looks, so
    // the grid must already have its layout and model when this object is made.
    explicit TPaintAccess(TQuillStringGrid& Grid)
        : TPaintOwner(Grid, *Grid.FLayout, Grid.CellGraphicObjects(), Grid.Model().Rows(), Grid.Model().ColumnLooks()), FGrid(Grid)
    {
    }

    grid::TPaintState State() override
    {
        // Counts, colours and flags are values as they stand at this call, so a later change in
        // the grid needs a new State(). The fields filled with an address point at the grid's own
        // objects and follow them.
        TQuillStringGrid& g = FGrid;
        grid::TPaintState s;
        s.RowCount = g.RowCount();
        s.ColCount = g.ColCount();
        s.FixedRows = g.FixedRows();
        s.FixedCols = g.FixedCols();
        s.FixedRightCols = g.FixedRightCols();
        s.FixedFooters = g.FixedFooters();
        s.NumHiddenColumns = g.NumHiddenColumns();
        s.Col = g.Col();
        s.Row = g.Row();
        // True in the gsSelecting state alone; any other grid state, such as sizing, reads as not
        // selecting.
        s.Selecting = g.GridState() == gsSelecting;
        s.Enabled = g.Enabled();
        s.Color = g.Color();
        s.FixedColor = g.FixedColor();
        s.GridLineColor = g.GridLineColor();
        s.Options = g.Options();
        s.GridLineWidth = g.GridLineWidth();
        s.ShowSelection = g.ShowSelection();
        s.MirroredLayout = g.MirroredLayout();
        s.HasNodes = g.HasNodes();
        s.WordWrap = g.WordWrap();
        s.MultiLineCells = g.MultiLineCells();
        s.URLShow = g.URLShow();
        s.URLFull = g.URLFull();
        s.URLUnderlineOnHover = g.URLUnderlineOnHover();
        s.Focused = g.Focused();
        s.Designing = g.ComponentState().Contains(csDesigning);
        s.Printing = g.Printing().Printing();
        s.SearchFooterVisible = g.SearchFooter().Visible();
        s.EditMode = g.EditMode();
        s.PasswordChar = g.PasswordChar();
        // This is 0 as long as the grid has no pointer controller, because ZoomFactor() reads it
        // from there.
        s.Zoom = g.ZoomFactor();
        s.FloatFormat = g.FloatFormat();
        // The painter needs this flag because FloatFormatEvent raises the event with no test of
        // its own.
        s.AsksFloatFormat = static_cast<bool>(g.OnGetFloatFormat);
        // One handler is enough to set this. They are the same two events that CellDrawn raises
        // once a cell is painted.
        s.DrawsOwnCells = g.OnDrawCell || g.OnCustomCellDraw;
        s.Font = &g.Font();
        s.SortSettings = &g.SortSettings();
        s.SortIndexes = &g.SortIndexes();
        s.CellNode = &g.CellNode();
        s.ControlLook = &g.ControlLook();
        s.FilterDropDown = &g.FilterDropDown();
        s.ProgressAppearance = &g.ProgressAppearance();
        s.Bands = &g.Bands();
        s.PrintSettings = &g.PrintSettings();
        s.MouseActions = &g.MouseActions();
        s.FloatingPictures = &g.FloatingPictures();
        s.Filter = &g.Filter();
        s.Model = &g.Model();
        s.Selection = g.SelectionState();
        return s;
    }

    TControlLook& ControlLook() override { return FGrid.ControlLook(); }

    bool CellEditable(int ACol, int ARow) override
    {
        // The answer starts as true, so a cell counts as editable unless GetCellEditable turns the
        // flag off.
        bool editable = true;
        FGrid.GetCellEditable(ACol, ARow, editable);
        return editable;
    }
    TImageList* CellImageList(int ACol, int ARow) override { return FGrid.GetCellImageList(ACol, ARow); }
    std::string CheckText(int ACol, int ARow, bool Checked) override { return FGrid.CheckText(ACol, ARow, Checked); }
    bool CheckBoxState(int ACol, int ARow, bool& State) override { return FGrid.GetCheckBoxState(ACol, ARow, State); }
    bool CheckBoxState(int ACol, int ARow, TCheckBoxState& State) override
    {
        return FGrid.GetCheckBoxState(ACol, ARow, State);
    }
    TPoint CellGraphicSize(int ACol, int ARow) override { return FGrid.GetCellGraphicSize(ACol, ARow); }
    TPoint CellGraphicExtent(int ACol, int ARow, int CellWidth, int CellHeight, double Scale) override
    {
        return FGrid.GetCellGraphicExtent(ACol, ARow, CellWidth, CellHeight, Scale);
    }
    TCellType GetCellType(int ACol, int ARow) override { return FGrid.GetCellType(ACol, ARow); }
    void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush& Brush, TFont& Font, bool Print) override
    {
        // Print and screen colours come from separate grid routines. Both get the painter's own
        // brush and font by address, so what they change is what the cell is painted with.
        if (Print) FGrid.DoGetCellPrintColor(ACol, ARow, AState, &Brush, &Font);
        else FGrid.DoGetCellColor(ACol, ARow, AState, &Brush, &Font);
    }
    bool GetCellGradient(int ACol, int ARow, TColor& From, TColor& To, TColor& MirrorFrom, TColor& MirrorTo,
                         TCellGradientDirection& Direction) override
    {
        // False tells the painter there is no gradient to ask about, and the colours stay as it
        // passed them. With a handler the answer is true even if the handler changes nothing.
        if (!FGrid.OnGetCellGradient) return false;
        FGrid.OnGetCellGradient(&FGrid, ARow, ACol, From, To, MirrorFrom, MirrorTo, Direction);
        return true;
    }
    void GetWordWrap(int ACol, int ARow, bool& WordWrap) override { FGrid.DoGetWordWrap(ACol, ARow, WordWrap); }
    void CellColorEvent(int ACol, int ARow, TGridDrawState AState, TBrush& Brush, TFont& Font) override
    {
        // The grid's own value colouring goes first, so a handler sees its font and has the last
        // word. The event takes the row before the column: cell column 2, row 5 is raised as 5, 2.
        FGrid.ShowValueColor(ACol, ARow, Font);
        if (FGrid.OnGetCellColor) FGrid.OnGetCellColor(&FGrid, ARow, ACol, AState, &Brush, &Font);
    }
    bool FixedCellEvent(int ACol, int ARow, bool Fixed) override
    {
        // The caller's own verdict comes in as Fixed and goes back unchanged when there is no
        // handler. Fixed is a local copy here, so the result reaches the caller only through the
        // return value.
        if (FGrid.OnIsFixedCell) FGrid.OnIsFixedCell(&FGrid, ARow, ACol, Fixed);
        return Fixed;
    }
    void GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA) override
    {
        FGrid.GetCellAlignment(ACol, ARow, HA, VA);
    }
    void FloatFormatEvent(int ACol, int ARow, bool& IsFloat, std::string& Format) override
    {
        // Call this only when AsksFloatFormat was set in the state. Unlike OnGetCellColor, this
        // event takes the column before the row.
        FGrid.OnGetFloatFormat(&FGrid, ACol, ARow, IsFloat, Format);
    }
    std::string FormattedCell(int ACol, int ARow) override { return FGrid.GetFormattedCell(ACol, ARow); }
    void DisplayCellText(int ACol, int ARow, std::string& Value) override
    {
        FGrid.GetDisplayCellText(ACol, ARow, Value);
    }
    void FitShownText(int ACol, int ARow, std::string& Text, int Room,
                      const std::function<int(const std::string&)>& Width) override
    {
        FGrid.FitShownText(ACol, ARow, Text, Room, Width);
    }
    void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) override
    {
        FGrid.GetMarker(ACol, ARow, ErrPos, ErrLen);
    }
    bool IsPasswordCell(int ACol, int ARow) override
    {
        // A cell is no password cell unless DoIsPasswordCell sets the flag.
        bool password = false;
        FGrid.DoIsPasswordCell(ACol, ARow, password);
        return password;
    }
    void GetCellBorder(int ACol, int ARow, TPen* Pen, TCellBorders& Borders) override
    {
        FGrid.DoGetCellBorder(ACol, ARow, Pen, Borders);
    }
    void GetCellBorderPens(int ACol, int ARow, TPen* Left, TPen* Top, TPen* Right, TPen* Bottom) override
    {
        // Without a handler the four pens keep what the caller put in them, so the caller must
        // prepare them before asking.
        if (FGrid.OnGetCellBorderProp) FGrid.OnGetCellBorderProp(&FGrid, ARow, ACol, Left, Top, Right, Bottom);
    }
    void DrawInterfacedCell(IInterfacedCell& Object, TCanvas& Canvas, const TRect& R, int ACol, int ARow,
                            bool Selected) override
    {
        // The object paints itself; the grid goes along as the last argument because the object
        // receives no other link to it from this call.
        Object.Draw(Canvas, R, ACol, ARow, Selected, FGrid);
    }

    void VisualProperties(int ACol, int ARow, TGridDrawState& AState, TBrush& Brush, TColor& ColorTo,
                          TColor& MirrorColor, TColor& MirrorColorTo, TFont& Font, TAlignment& HA, TVAlignment& VA,
                          bool& WW, TCellGradientDirection& GD) override
    {
        // The three literal flags are settled here, so the painter cannot vary them. AState is
        // passed by reference as well, so the caller should go on with the state it gets back.
        FGrid.GetVisualProperties(ACol, ARow, AState, false, false, true, Brush, ColorTo, MirrorColor, MirrorColorTo,
                                  Font, HA, VA, WW, GD);
    }
    bool HasComboBox(int ACol, int ARow) override { return FGrid.DoHasComboBox(ACol, ARow); }
    bool HasSpinEdit(int ACol, int ARow) override { return FGrid.DoHasSpinEdit(ACol, ARow); }
    bool HasFilterButton(int ACol, int ARow) override { return FGrid.HasFilterButton(ACol, ARow); }
    bool CanShowFixedDropDown(int ACol) override { return FGrid.DoCanShowFixedDropDown(ACol); }
    void DrawCellBackground(TCanvas& Canvas, int RCol, int ARow, TGridDrawState AState, const TRect& R) override
    {
        // The column handed to the application is RCol, as in OnCustomCellDraw, not the ACol that
        // OnDrawCell gets.
        if (FGrid.OnCustomCellBkgDraw) FGrid.OnCustomCellBkgDraw(&FGrid, &Canvas, RCol, ARow, AState, R, false);
    }
    void CellDrawn(TCanvas& Canvas, int ACol, int RCol, int ARow, TGridDrawState AState, const TRect& Inner,
                   const TRect& Cell) override
    {
        // The two events differ in column and rectangle: OnDrawCell gets ACol and the inner area,
        // OnCustomCellDraw gets RCol and the whole cell. OnCustomCellDraw comes second, so its
        // drawing lands on top when both are set.
        if (FGrid.OnDrawCell) FGrid.OnDrawCell(&FGrid, ACol, ARow, Inner, AState);
        if (FGrid.OnCustomCellDraw) FGrid.OnCustomCellDraw(&FGrid, &Canvas, RCol, ARow, AState, Cell, false);
    }
    void PaintDesignHelper(TCanvas& Canvas) override { FGrid.PaintDesignHelper(Canvas); }

private:
    TQuillStringGrid& FGrid;
};
