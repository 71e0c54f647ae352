// Cell texts as the values of their HTML form controls and as rich text.
#include "grid/QuillGrid.h"
#include "grid/paint/RichText.h"

#include "render/HTMLControls.h"

std::string TQuillStringGrid::ControlValues(int ACol, int ARow, const std::string& ID)
{
    std::string value;
    return ReadControlValue(GetCellEx(ACol, ARow), ID, value) ? value : std::string();
}

void TQuillStringGrid::SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value)
{
    // The stored text is rewritten: the shown one may carry anchors or counts
    // that are decoration, not data.
    int baseCol = ACol, baseRow = ARow;
    ResolveBaseCell(ACol, ARow, baseCol, baseRow);
    std::string text = GetGridCell(baseCol, baseRow);
    if (WriteControlValue(text, ID, Value)) SetCellEx(ACol, ARow, text);
}

void TQuillStringGrid::CellToRich(int Col, int Row, std::vector<grid::TRichRun>& RichEditor)
{
    RichEditor = grid::RichRunsOfText(GetCellEx(Col, Row));
}

std::string TQuillStringGrid::RichToString(const std::vector<grid::TRichRun>& RichEditor)
{
    return ComponentState().Contains(csDestroying) ? std::string() : grid::WriteRichText(RichEditor);
}

void TQuillStringGrid::RichToCell(int Col, int Row, const std::vector<grid::TRichRun>& RichEditor)
{
    SetCellEx(Col, Row, RichToString(RichEditor));
}
