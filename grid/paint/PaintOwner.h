// What the string grid's painter asks of the grid it paints.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include <utility>

#include "platform/graphics/Colors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"
#include "grid/CellLayout.h"
#include "grid/CellLookOf.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/SelectionSets.h"
#include "grid/paint/kinds/CellKindOwner.h"
#include "grid/util/GridEnums.h"

class IInterfacedCell;
class TBands;
class TBrush;
class TCellProperties;
class TWinControl;
class TMouseActions;
class TPrintSettings;
class TCanvas;
class TCellGraphic;
class TCellNode;
class TControlLook;
class TBaseGrid;
class TFilterDropDown;
class TFont;
class TGridProgressAppearance;
class TImageList;
class TPen;
class TStrings;
class TSortIndexList;
class TSortSettings;
class TFilter;
struct TRichTextRun;

namespace grid {

class TCellGraphicObjects;
class TColumnLooks;
class TGridModel;
class TRowStore;
using TRichRun = ::TRichTextRun;

// What the painter reads of the grid and its settings objects without
// asking about a cell: taken once as a paint begins (or as a painting step
// called outside a paint begins) and read for as long as it lasts.
struct TPaintState {
    int RowCount = 0;
    int ColCount = 0;
    int FixedRows = 0;
    int FixedCols = 0;
    int FixedRightCols = 0;
    int FixedFooters = 0;
    int NumHiddenColumns = 0;
    // The current cell, and whether the mouse is selecting.
    int Col = 0;
    int Row = 0;
    bool Selecting = false;
    bool Enabled = true;
    TColor Color = clNone;
    TColor FixedColor = clNone;
    TColor GridLineColor = clNone;
    TGridOptions Options;
    int GridLineWidth = 0;
    bool ShowSelection = true;
    bool MirroredLayout = false;
    bool HasNodes = false;
    bool WordWrap = false;
    bool MultiLineCells = false;
    bool URLShow = false;
    bool URLFull = false;
    bool URLUnderlineOnHover = false;
    bool Focused = false;
    bool Designing = false;
    // Whether the grid prints now (a page, not the screen).
    bool Printing = false;
    bool SearchFooterVisible = false;
    // Whether a cell editor is open.
    bool EditMode = false;
    char32_t PasswordChar = 0;
    // The font steps every cell's text is zoomed by.
    int Zoom = 0;
    // The grid's float format, and whether OnGetFloatFormat is set to say
    // how a number cell is shown.
    std::string FloatFormat;
    bool AsksFloatFormat = false;
    // Whether the application draws cells itself (OnDrawCell or OnCustomCellDraw).
    bool DrawsOwnCells = false;

    // The grid's font and the settings objects it keeps; each is set.
    TFont* Font = nullptr;
    TSortSettings* SortSettings = nullptr;
    TSortIndexList* SortIndexes = nullptr;
    TCellNode* CellNode = nullptr;
    TControlLook* ControlLook = nullptr;
    TFilterDropDown* FilterDropDown = nullptr;
    TGridProgressAppearance* ProgressAppearance = nullptr;
    TBands* Bands = nullptr;
    TPrintSettings* PrintSettings = nullptr;
    TMouseActions* MouseActions = nullptr;
    // The pictures floating over the cells; set.
    const TFloatingPictures* FloatingPictures = nullptr;
    // The filter, whose columns show filtered headers, and the model, whose
    // rows carry the marks of modified and disabled rows; each set.
    const TFilter* Filter = nullptr;
    const TGridModel* Model = nullptr;
    // The selection and how rows, columns and cells are picked one by one,
    // whose marks the model keeps.
    TSelectionState Selection;
};

// What only the grid answers: its state as a paint begins, its virtuals and
// what it says about each cell, so that a derived grid still decides; with
// what the cell kinds ask. Where cells lie is the grid's TCellLayout, handed
// beside it. The painter asks and never changes the grid.
class TPaintOwner : public TCellKindOwner {
public:
    // The cells' texts as stored (real column, display row), and the looks
    // cells show (real column): a cell's own, else its column's or the sheet's.
    const TRowStore& Rows;
    const TCellLookOf Looks;
    TPaintOwner(TBaseGrid& ABase, const TCellLayout& ALayout, TCellGraphicObjects& AGraphics,
                const TRowStore& ARows, const TColumnLooks& ALooks) noexcept
        : TCellKindOwner(ABase, ALayout, AGraphics), Rows(ARows), Looks(ABase, ALayout, ALooks)
    {
    }

    virtual TPaintState State() = 0;

    // Whether the cell (real column) may be edited (its graphic and whether
    // its text is the value of its control are the cells' graphics').
    virtual bool CellEditable(int ACol, int ARow) = 0;
    // What decides a cell's look beside the look it shows (real column): its
    // type (whether it is fixed, by display column, and a row's node indent
    // are the base grid's), the colour hooks and events (the printing ones
    // when Print), the gradient event (false when none is set), word wrap and
    // alignment.
    virtual TCellType GetCellType(int ACol, int ARow) = 0;
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush& Brush, TFont& Font, bool Print) = 0;
    virtual void GetWordWrap(int ACol, int ARow, bool& WordWrap) = 0;
    // The grid's alignment hook (a derived grid's).
    virtual void GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA) = 0;

    // A cell's text (real column): as formatted for showing, a formula's
    // shown text, its error marker, whether it is a password, its rich runs.
    virtual std::string FormattedCell(int ACol, int ARow) = 0;
    virtual void DisplayCellText(int ACol, int ARow, std::string& Value) = 0;
    // The text as it shows in a room Room pixels wide, Width measuring a text as drawn.
    virtual void FitShownText(int ACol, int ARow, std::string& Text, int Room,
                              const std::function<int(const std::string&)>& Width) = 0;
    virtual void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) = 0;
    virtual bool IsPasswordCell(int ACol, int ARow) = 0;

    // The sides of a cell (real column) that carry a line and its pen, and
    // the grid's virtual (each side's own pen is an event's).
    virtual void GetCellBorder(int ACol, int ARow, TPen* Pen, TCellBorders& Borders) = 0;

    // A cell's look on screen (display column) as the grid resolves it: a
    // derived grid may resolve it its own way; by default the painter's
    // ResolveVisualProperties.
    virtual void VisualProperties(int ACol, int ARow, TGridDrawState& AState, TBrush& Brush, TColor& ColorTo,
                                  TColor& MirrorColor, TColor& MirrorColorTo, TFont& Font, TAlignment& HA,
                                  TVAlignment& VA, bool& WW, TCellGradientDirection& GD) = 0;
    // Whether a cell (real column) shows a combo or spin button without an
    // editor, a header its filter button (display column), a fixed cell its
    // drop-down button (display column).
    virtual bool HasComboBox(int ACol, int ARow) = 0;
    virtual bool HasSpinEdit(int ACol, int ARow) = 0;
    virtual bool HasFilterButton(int ACol, int ARow) = 0;
    virtual bool CanShowFixedDropDown(int ACol) = 0;

protected:
    ~TPaintOwner() = default;
};

// What the painter announces as it paints, and what the application says
// back: the events on a cell's looks and number format, and its own drawing.
class TPaintEvents {
public:
    // A cell's (real column) gradient (false when no handler is set), its
    // colours and font after the grid's own (the colour of its value's
    // format, then OnGetCellColor), whether it is
    // fixed (OnIsFixedCell, starting from Fixed), its number format
    // (OnGetFloatFormat, asked only while State().AsksFloatFormat), and each
    // side's own border pen.
    virtual bool GetCellGradient(int ACol, int ARow, TColor& From, TColor& To, TColor& MirrorFrom, TColor& MirrorTo,
                                 TCellGradientDirection& Direction) = 0;
    virtual void CellColorEvent(int ACol, int ARow, TGridDrawState AState, TBrush& Brush, TFont& Font) = 0;
    virtual bool FixedCellEvent(int ACol, int ARow, bool Fixed) = 0;
    virtual void FloatFormatEvent(int ACol, int ARow, bool& IsFloat, std::string& Format) = 0;
    virtual void GetCellBorderPens(int ACol, int ARow, TPen* Left, TPen* Top, TPen* Right, TPen* Bottom) = 0;
    // The application's own cell drawing (while State().DrawsOwnCells): its
    // background step (real column, the cell's content rectangle), and its
    // steps after the grid's (display and real column, the cell inside its
    // grid lines and the whole cell).
    virtual void DrawCellBackground(TCanvas& Canvas, int RCol, int ARow, TGridDrawState AState, const TRect& R) = 0;
    virtual void CellDrawn(TCanvas& Canvas, int ACol, int RCol, int ARow, TGridDrawState AState, const TRect& Inner,
                           const TRect& Cell) = 0;
    // Over the painted cells: the design-time panel (a derived grid may draw its own).
    virtual void PaintDesignHelper(TCanvas& Canvas) = 0;

protected:
    ~TPaintEvents() = default;
};

} // namespace grid
