// What the grid's printer asks of the grid it prints: what is selected, the cells' graphics, the painter that paints its cells, the print
// settings, and the events a job raises.
#pragma once

#include "grid/files/FileSettings.h"
#include "grid/model/FloatingPictures.h"
#include "grid/model/ModelEnums.h"
#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/ControlEnums.h"
#include "platform/ui/grids/GridTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TCanvas;
class TCellGraphic;
struct TGridViewState;
class TMouseActions;
class TPen;
class TPrintSettings;

namespace grid {
class TGridModel;
class TGridPainter;
} // namespace grid

namespace grid::print {

// The events the printer raises only where the grid has a handler, so that it
// prepares the page for the handler first.
enum class TPrintEvent { PageRange, PageDrawn, CustomCellDraw };

// The selection, the cells' graphics and the events of a job; where cells lie
// is the grid's TCellLayout, a cell's look and text are the painter's. Columns
// are display columns unless a question says real.
class TPrintOwner {
public:
    TPrintOwner(TGridPainter& APainter, const TGridModel& AModel, const TMouseActions& AMouseActions,
                const TGridViewState& AView) noexcept
        : Painter(APainter), Model(AModel), MouseActions(AMouseActions), View(AView)
    {
    }
    virtual ~TPrintOwner() = default;

    // The painter, which paints and measures the cells on a page as on the
    // screen, and the model, whose store says which cells hold nothing (no
    // text, no properties, and the pictures floating over the cells), and
    // the mouse actions (whether rows or columns are picked one by one): the
    // grid's own, handed over once. What the user selected is the view's
    // selection rectangle, or the rows (by real index while the picks
    // persist) and columns the model flags as picked one by one.
    TGridPainter& Painter;
    const TGridModel& Model;
    const TMouseActions& MouseActions;
    const TGridViewState& View;

    // The cell's (real column) graphic and the room the grid gives it on
    // screen.
    virtual TCellGraphic* CellGraphic(int ACol, int ARow) = 0;
    virtual TPoint CellGraphicSize(int ACol, int ARow) = 0;

    // The settings a print follows.
    virtual TPrintSettings& PrintSettings() = 0;

    // The kind of row ARow is for the printed look of its cells that hold
    // nothing and show no text: such cells of one column look alike, and take
    // the same room, in every row of one kind. None when the grid may answer
    // such a cell's look, size or drawing cell by cell.
    virtual std::optional<int> PlainCellLookKind(int ARow) = 0;
    // Whether the grid's events may show a text in a cell that holds nothing,
    // and the text a cell (real column) shows.
    virtual bool ShowsTextsOfEmptyCells() = 0;
    virtual std::string ShownText(int ACol, int ARow) = 0;
    // The borders a cell is printed with and their pen (real column).
    virtual void CellPrintBorder(int ACol, int ARow, TCellBorders& Borders, TPen* APen) = 0;


    // The events of a job. Each handler is called only where the grid has one.
    virtual bool Handles(TPrintEvent Event) = 0;
    virtual void ExportNotification(TExportState State, int ARow) = 0;
    virtual void PrintStart(int NrOfPages, int& FromPage, int& ToPage) = 0;
    virtual void PrintColumnWidth(int ACol, int& Width) = 0;
    virtual void FitToPage(double& ScaleFactor, bool& Allow) = 0;
    virtual void PrintRowHeight(int ARow, int& Height) = 0;
    virtual void PrintPage(TCanvas* Canvas, int PageNr, int PageXSize, int PageYSize) = 0;
    virtual void PrintNewPage(int ARow, bool& NewPage) = 0;
    virtual void PrintPageDone(TCanvas* Canvas, int LastRow, int LastRowOffset, int LastPage, int PageXSize,
                               int PageYSize) = 0;
    virtual void PrintCancel(int PageNr, bool& Cancel) = 0;
    virtual void CustomCellSize(TCanvas* Canvas, int ACol, int ARow, TPoint& ASize) = 0;
    virtual void CustomCellDraw(TCanvas* Canvas, int ACol, int ARow, const TRect& ARect) = 0;
};

} // namespace grid::print
