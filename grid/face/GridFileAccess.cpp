// The grid's answers to its file readers and writers.
#include "grid/face/GridFileAccess.h"

#include "grid/model/AppearanceSettings.h"
#include "grid/settings/MouseActions.h"
#include "platform/graphics/GraphicsObjects.h"

#include <typeinfo>

grid::files::TSaveArea TQuillStringGrid::TFileAccess::SaveArea(bool WithHidden) const
{
    grid::files::TSaveArea area;
    area.HiddenCells = WithHidden && FGrid.SaveHiddenCells();
    area.FirstCol = FGrid.SaveStartCol();
    area.LastCol = FGrid.SaveEndCol() + (area.HiddenCells ? FGrid.NumHiddenColumns() : 0);
    area.FirstRow = FGrid.SaveStartRow();
    area.LastRow = FGrid.SaveEndRow();
    return area;
}

// A shown (virtual) cell that holds nothing is empty unless the display-text
// events say otherwise (a covered cell of a merged area, which shows its base
// cell's text, holds a property object); the row check boxes of
// HotmailRowSelect are every row's first cell, stored or not.
bool TQuillStringGrid::TFileAccess::SaveTextFollowsStore() const
{
    const bool displayEvents = FGrid.OnGetDisplText || FGrid.OnGetDisplWideText;
    return !(FGrid.SaveVirtCells() && displayEvents) && !FGrid.OnSaveCell && !FGrid.MouseActions().HotmailRowSelect();
}

// A derived grid may show other texts through its own virtuals (a
// spreadsheet shows its formulas' results), so only the string grid itself
// answers yes: a cell without an object then shows its stored text unless a
// display-text or float-format event, or links shown in the text, change it.
bool TQuillStringGrid::TFileAccess::SavesStoredTexts() const
{
    if (typeid(FGrid) != typeid(TQuillStringGrid) || !SaveTextFollowsStore()) return false;
    if (!FGrid.SaveVirtCells()) return true;
    return !FGrid.OnGetDisplText && !FGrid.OnGetDisplWideText && !FGrid.OnGetFloatFormat && !FGrid.URLShowInText();
}

// A cell without an object is its own base cell, so GetCellEx gives its
// stored text unless a display-text event or a derived grid's store says
// otherwise.
bool TQuillStringGrid::TFileAccess::ShowsStoredTexts() const
{
    return typeid(FGrid) == typeid(TQuillStringGrid) && !FGrid.OnGetDisplText && !FGrid.OnGetDisplWideText;
}

grid::files::TLoadPlace TQuillStringGrid::TFileAccess::LoadPlace() const
{
    grid::files::TLoadPlace place;
    place.StartCol = FGrid.SaveStartCol();
    place.StartRow = FGrid.SaveStartRow();
    place.FixedCols = FGrid.FixedCols();
    place.FixedRows = FGrid.FixedRows();
    place.Footers = FGrid.FixedFooters();
    place.HiddenCells = FGrid.SaveHiddenCells();
    place.SavesFixedRows = FGrid.FShape->SavesFixedRows();
    return place;
}

int TQuillStringGrid::TFileAccess::ColWidth(int ACol) const
{
    return ACol < FGrid.ColCount() ? FGrid.ColWidths(ACol) : FGrid.DefaultColWidth();
}

grid::files::TTextAlign TQuillStringGrid::TFileAccess::CellTextAlign(int ACol, int ARow)
{
    switch (FGrid.ResolveCellAlignment(ACol, ARow).first) {
    case taRightJustify: return grid::files::TTextAlign::Right;
    case taCenter: return grid::files::TTextAlign::Center;
    default: return grid::files::TTextAlign::Left;
    }
}

grid::files::THtmlCellLook TQuillStringGrid::TFileAccess::HtmlCellLook(int ACol, int ARow, bool Header)
{
    TGridDrawState state;
    if (ACol < FGrid.FixedCols() || ARow < FGrid.FixedRows()) state.Include(gdFixed);
    TBrush brush;
    TFont font;
    if (!state.Contains(gdFixed) || Header) brush.SetColor(clNone);
    font.SetColor(clNone);
    font.SetStyle({});
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool wordWrap = false;
    TCellGradientDirection direction = GradientVertical;
    // By display column, as the screen asks: the cell's own look is kept by its real column.
    FGrid.GetVisualProperties(ACol, ARow, state, true, false, true, brush, colorTo, mirror, mirrorTo, font, ha, va,
                              wordWrap, direction);
    grid::files::THtmlCellLook look;
    look.Background = Header ? FGrid.FixedColor() : brush.Color();
    look.FontColor = font.Color();
    look.FontSize = font.Size();
    look.Bold = font.Style().Contains(fsBold);
    look.Italic = font.Style().Contains(fsItalic);
    look.FontName = font.Name();
    look.Align = ha == taRightJustify ? grid::files::TTextAlign::Right
                 : ha == taCenter     ? grid::files::TTextAlign::Center
                                      : grid::files::TTextAlign::Left;
    look.Vertical = va == vtaTop      ? grid::files::THtmlCellLook::Top
                    : va == vtaCenter ? grid::files::THtmlCellLook::Middle
                                      : grid::files::THtmlCellLook::Bottom;
    look.WordWrap = wordWrap;
    return look;
}

std::optional<std::string> TQuillStringGrid::TFileAccess::CheckBoxText(int ACol, int ARow)
{
    bool checked = false;
    if (!FGrid.HasCheckBox(ACol, ARow) || !FGrid.GetCheckBoxState(ACol, ARow, checked)) return std::nullopt;
    return checked ? FGrid.CheckTrue() : FGrid.CheckFalse();
}

bool TQuillStringGrid::TFileAccess::CanEditCell(int ACol, int ARow)
{
    bool canEdit = true;
    FGrid.DoCanEditCell(ACol, ARow, canEdit);
    return canEdit;
}

bool TQuillStringGrid::TFileAccess::BeforePasteCell(int ACol, int ARow, std::string& Value)
{
    bool allow = true;
    if (FGrid.OnClipboardBeforePasteCell) FGrid.OnClipboardBeforePasteCell(&FGrid, ACol, ARow, allow, Value);
    return allow;
}

void TQuillStringGrid::TFileAccess::AfterPasteCell(int ACol, int ARow, const std::string& Value)
{
    if (FGrid.OnClipboardAfterPasteCell) FGrid.OnClipboardAfterPasteCell(&FGrid, ACol, ARow, Value);
}

void TQuillStringGrid::TFileAccess::AfterPasteWideCell(int ACol, int ARow, const std::u16string& Value)
{
    if (FGrid.OnClipboardAfterPasteWideCell) FGrid.OnClipboardAfterPasteWideCell(&FGrid, ACol, ARow, Value);
}

void TQuillStringGrid::TFileAccess::MarkRowModified(int ARow)
{
    if (FGrid.ShowModified().Enabled()) FGrid.SetRowModified(FGrid.RealRowIndex(ARow), true);
}
