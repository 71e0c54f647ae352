// Check boxes, radio groups, radio buttons, buttons and expand buttons in
// the cells of the string grid: the members that read them through the
// grid's own face, where their buttons lie, and whether a press falls on a
// check box or a node glyph.
#include "grid/QuillGrid.h"
#include "grid/model/CellGraphic.h"

#include "grid/CellLayout.h"
#include "grid/interact/PointerController.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/GridModelCellGraphics.h"
#include "grid/paint/GridPainter.h"
#include "grid/paint/kinds/CellKind.h"
#include "grid/settings/MouseActions.h"
#include "platform/classes/StringList.h"

// Reads, adds and removes check boxes, radio buttons and buttons in cells, singly or down a whole
// column. The state is not held here: it sits in the cell graphics, and the column members loop
// over the single-cell ones, so both take the same path. The text for a ticked or unticked cell
// starts as the grid-wide CheckTrue or CheckFalse value, which an event may then replace for that
// one cell. Button rectangles come from the painter, and hit tests go to the pointer controller.
void TQuillStringGrid::DoGetCheckTrue(int ACol, int ARow, std::string& Value)
{
    Value = CheckTrue();
    if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TQuillStringGrid::DoGetCheckFalse(int ACol, int ARow, std::string& Value)
{
    Value = CheckFalse();
    if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

std::string TQuillStringGrid::CheckText(int ACol, int ARow, bool Checked)
{
    std::string text;
    if (Checked) DoGetCheckTrue(ACol, ARow, text);
    else DoGetCheckFalse(ACol, ARow, text);
    return text;
}

int TQuillStringGrid::CheckColumnFirstRow() { return grid::CheckColumnFirstRow(*FLayout, MouseActions()); }

void TQuillStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState state)
{
    // The first row depends on the layout and the mouse actions, so it need not equal FixedRows().
    // RemoveCheckBoxColumn starts at the same row, which lets it reach what was added here as long
    // as those settings stay the same.
    for (int r = CheckColumnFirstRow(); r < RowCount(); ++r) AddCheckBox(ACol, r, state);
}

void TQuillStringGrid::RemoveCheckBoxColumn(int ACol)
{
    for (int r = CheckColumnFirstRow(); r < RowCount(); ++r)
        if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TQuillStringGrid::HasCheckBox(int ACol, int ARow)
{
    return CellGraphicObjects().HasCheckBox(ACol, ARow);
}

bool TQuillStringGrid::HasDataCheckBox(int ACol, int ARow)
{
    return BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

bool TQuillStringGrid::IsChecked(int ACol, int ARow)
{
    bool checked = false;
    // False means either an unticked box or a cell whose state GetCheckBoxState could not give;
    // use HasCheckBox to tell them apart.
    return GetCheckBoxState(ACol, ARow, checked) && checked;
}

void TQuillStringGrid::CheckAll(int ACol)
{
    // Starts at the first normal row, not at CheckColumnFirstRow(), so header cells are left as
    // they are.
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, true);
}

void TQuillStringGrid::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, false);
}

void TQuillStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// Radio groups and radio buttons.

TStrings* TQuillStringGrid::GetRadioStrings(int ACol, int ARow)
{
    return CellGraphicObjects().RadioStrings(ACol, ARow);
}

void TQuillStringGrid::RemoveRadioButton(int ACol, int ARow)
{
    // The graphic is removed by ACol as given, while the repaint needs the displayed column, hence
    // DisplColIndex. Nothing is repainted when the cell held no radio button.
    if (RemoveCellGraphicOfType(ACol, ARow, ctRadioButton)) RepaintCell(DisplColIndex(ACol), ARow);
}

bool TQuillStringGrid::IsRadioButtonChecked(int ACol, int ARow)
{
    // In a merged area the graphic is looked up at the base cell, so asking about a covered cell
    // gives the base cell's answer.
    const TPoint base = BaseCell(ACol, ARow);
    const TCellGraphic* graphic = GetCellGraphic(base.X, base.Y);
    return graphic && graphic->CellType() == ctRadioButton && graphic->CellBoolean();
}

void TQuillStringGrid::AddRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TQuillStringGrid::RemoveRadioButtonColumn(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r) RemoveRadioButton(ACol, r);
}

void TQuillStringGrid::SetRadioButtonColumnIndex(int ACol, int Index)
{
    // Index is a grid row, not a position among the normal rows: with one fixed row, 1 picks the
    // first button. An Index outside the loop's rows, such as -1, clears the whole column.
    for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

int TQuillStringGrid::GetRadioButtonColumnIndex(int ACol)
{
    // The topmost checked row wins if several are checked; -1 means none is, which
    // SetRadioButtonColumnIndex takes back as "clear all".
    for (int r = FixedRows(); r < RowCount(); ++r)
        if (IsRadioButtonChecked(ACol, r)) return r;
    return -1;
}

// Buttons and expand buttons.

void TQuillStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                                 TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
}

void TQuillStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                                    TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);
}

void TQuillStringGrid::RemoveAllButtons()
{
    // Starts at column 0 and row 0, so buttons in the fixed cells on the left and top go too.
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r)
            if (HasButton(c, r)) RemoveButton(c, r);
}

TRect TQuillStringGrid::GetCellButtonRect(int ACol, int ARow)
{
    return FPainter->CellButtonRect(ACol, ARow);
}

TRect TQuillStringGrid::GetExpandButtonRect(int ACol, int ARow)
{
    if (!HasExpand(ACol, ARow)) return {};
    const TPoint base = BaseCell(ACol, ARow);
    // The box is measured from the base cell, whose column must be turned into a displayed one for
    // CellRect.
    return grid::ExpandButtonBox(CellRect(DisplColIndex(base.X), base.Y), MirroredLayout());
}

void TQuillStringGrid::RemoveButton(int ACol, int ARow)
{
    // The bit button is tried only when no plain button was removed, so one call covers both
    // kinds.
    if (!RemoveCellGraphicOfType(ACol, ARow, ctButton)) RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

std::string TQuillStringGrid::GetButtonText(int ACol, int ARow)
{
    // ACol is a displayed column here and is made real before the lookup. The graphic's type is
    // not tested, so a graphic of another kind gives its own text.
    const TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
    return graphic ? graphic->CellText() : std::string();
}

// Where a press falls.

bool TQuillStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos)
{
    return PointerController().IsInCheckBox(ACol, ARow, XPos, YPos);
}

bool TQuillStringGrid::IsNodeButtonHit(int ARow, int X) { return PointerController().IsNodeButtonHit(ARow, X); }
