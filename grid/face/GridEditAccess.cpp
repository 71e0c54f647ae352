// The grid's answers to its edit controller that need more than a line.
#include "grid/face/GridEditAccess.h"

#include "grid/face/GridEditorFactory.h"
#include "grid/interact/EditController.h"
#include "grid/interact/EditLink.h"
#include "grid/interact/FixedCellEditor.h"
#include "grid/interact/SearchPanel.h"
#include "grid/interact/SpecialEditors.h"
#include "platform/graphics/Bitmap.h"


// Works out how a cell is painted so that an editor can take on the same colour and font, and
// makes the editors and links the controller asks for. ResolveCellLook asks GetVisualProperties
// with the grid's own settings as starting values; LoadCellLook and CellColor both go through it,
// so they agree on the colour. The editors and links are handed over in shared or unique pointers,
// except the registered editor, which comes back as a plain pointer.
void TQuillStringGrid::TEditAccess::ResolveCellLook(int ACol, int ARow, TColor& Color, TFont& Font)
{
    TGridDrawState state;
    TBrush brush;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment horizontal = FGrid.DefaultAlignment();
    TVAlignment vertical = FGrid.VAlignment();
    bool wordWrap = FGrid.WordWrap();
    TCellGradientDirection direction = GradientVertical;
    FGrid.GetVisualProperties(ACol, ARow, state, false, false, true, brush, colorTo, mirror, mirrorTo, Font,
                              horizontal, vertical, wordWrap, direction);
    // A cell without a colour of its own shows the grid's.
    Color = brush.Color() != clNone ? brush.Color() : FGrid.Color();
}

void TQuillStringGrid::TEditAccess::LoadCellLook(TWinControl& Editor)
{
    TColor color = clNone;
    TFont font;
    // The look is that of the current cell, so the grid's Col and Row must already stand on the
    // cell to be edited.
    ResolveCellLook(FGrid.Col(), FGrid.Row(), color, font);
    Editor.SetColor(color);
    // Assign copies the settings, so the local font may go out of scope afterwards.
    Editor.Font().Assign(&font);
}

TColor TQuillStringGrid::TEditAccess::CellColor(int ACol, int ARow)
{
    TColor color = clNone;
    TFont font;
    ResolveCellLook(ACol, ARow, color, font);
    return color;
}

TWinControl* TQuillStringGrid::TEditAccess::SearchEdit()
{
    TSearchPanel* panel = FGrid.SearchPanel();
    // Null when the grid has no search panel, so callers must test the result.
    return panel ? &panel->Edit() : nullptr;
}

bool TQuillStringGrid::TEditAccess::HasRowIndicator() { return !FGrid.RowIndicator().Empty(); }

TEditLink* TQuillStringGrid::TEditAccess::OwnEditLink()
{
    TEditLink* link = FGrid.EditLink();
    // A link that is attached to another grid, or to none, is treated as no link at all.
    return link && link->Grid() == &FGrid ? link : nullptr;
}

std::shared_ptr<grid::ICellEditorLink> TQuillStringGrid::TEditAccess::MakeRichEditorLink()
{
    return grid::MakeRichEditorLink(FGrid);
}

std::shared_ptr<grid::ICellEditorLink> TQuillStringGrid::TEditAccess::MakeCustomEditorLink(
    grid::TEditController& Controller)
{
    return grid::MakeCustomEditorLink(FGrid, Controller);
}

std::unique_ptr<grid::TFixedCellEditor> TQuillStringGrid::TEditAccess::MakeFixedEditor(
    grid::TEditController& Controller)
{
    return std::make_unique<grid::TFixedCellEditor>(Controller.Roles(), Controller);
}

std::unique_ptr<grid::TSpecialEditors> TQuillStringGrid::TEditAccess::MakeSpecialEditors(
    grid::TEditController& Controller)
{
    return std::make_unique<grid::TSpecialEditors>(Controller.Roles(), Controller);
}

grid::ICellEditorLink* TQuillStringGrid::TEditAccess::MakeRegisteredEditor(TEditorType Kind,
                                                                          grid::TSpecialEditors& Host)
{
    return grid::MakeRegisteredCellEditor(FGrid, Host, Kind);
}
