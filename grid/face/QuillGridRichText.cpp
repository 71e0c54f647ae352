// Cell texts as the values of their HTML form controls and as rich text.
#include "grid/QuillGrid.h"
#include "grid/interact/EditController.h"
#include "grid/paint/RichText.h"

#include "render/HTMLControls.h"

// Reads and writes cell texts as form control values and as runs of rich text. Reading starts from
// GetCellEx; runs return through RichToString and SetCellEx, control values through the edit
// controller.
std::string TQuillStringGrid::ControlValues(int ACol, int ARow, const std::string& ID)
{
    std::string value;
    return ReadControlValue(GetCellEx(ACol, ARow), ID, value) ? value : std::string();
}

void TQuillStringGrid::SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value)
{
    EditController().SetControlValue(ACol, ARow, ID, Value);
}

void TQuillStringGrid::CellToRich(int Col, int Row, std::vector<grid::TRichRun>& RichEditor)
{
    RichEditor = grid::RichRunsOfText(GetCellEx(Col, Row));
}

std::string TQuillStringGrid::RichToString(const std::vector<grid::TRichRun>& RichEditor)
{
    // During destruction the runs are not written out, so an empty string need not mean empty
    // runs.
    return ComponentState().Contains(csDestroying) ? std::string() : grid::WriteRichText(RichEditor);
}

void TQuillStringGrid::RichToCell(int Col, int Row, const std::vector<grid::TRichRun>& RichEditor)
{
    SetCellEx(Col, Row, RichToString(RichEditor));
}
