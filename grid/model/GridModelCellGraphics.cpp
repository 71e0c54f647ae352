// The graphics the cells' property objects hold, as the model keeps them:
// made and removed, radio groups with their options, buttons and expand
// buttons.
#include "grid/model/GridModelCellGraphics.h"

#include "grid/model/ControlLook.h"
#include "grid/model/GridModel.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"

namespace grid {

TCellGraphic& TGridModel::CreateCellGraphic(int ACol, int ARow, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    RemoveCellGraphic(ACol, ARow, Owner);
    auto* graphic = new TCellGraphic();
    // Setting the graphic object keeps an empty cell empty while its
    // properties are made; the property object owns the graphic from here.
    Owner.SetGraphicObject(ACol, ARow, graphic);
    if (FColumns.HiddenCount() > 0 && FColumns.RealToDispl(ACol) != ACol)
        Changed.push_back({FColumns.RealToDispl(ACol), ARow});
    return *graphic;
}

bool TGridModel::RemoveCellGraphic(int ACol, int ARow, TCellGraphicOwner& Owner)
{
    // The cell's own graphic: the shared row-check graphic is never the cell's.
    TCellGraphic* graphic = ACol < 0 || ARow < 0 ? nullptr : Owner.OwnCellGraphic(ACol, ARow);
    if (!graphic) return false;
    Owner.SetGraphicObject(ACol, ARow, nullptr);
    // Check boxes that only mirror a text or a row flag are shared, not owned.
    if (graphic->CellType() != ctVirtCheckBox && graphic->CellType() != ctRowCheckBox) delete graphic;
    return true;
}

// Radio groups: the options in the bitmap slot, their count in the angle,
// the direction in the boolean and the chosen option in the index.

void TGridModel::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* Options,
                          TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic& graphic = CreateCellGraphic(ACol, ARow, Owner, Changed);
    graphic.SetCellType(ctRadio);
    graphic.SetCellBitmap(Options);
    graphic.SetCellAngle(Options ? Options->Count() : 0);
    graphic.SetCellBoolean(DirRadio != 0);
    graphic.SetCellIndex(IdxRadio);
}

TStrings* TGridModel::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio,
                                  TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    auto* options = new TStringList;
    AddRadio(ACol, ARow, DirRadio, IdxRadio, options, Owner, Changed);
    Owner.CellGraphic(ACol, ARow)->SetCellCreated(true);
    return options;
}

bool TGridModel::GetRadioIdx(int ACol, int ARow, int& IdxRadio, TCellGraphicOwner& Owner)
{
    const TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic) return false;
    IdxRadio = graphic->CellIndex();
    return graphic->CellType() == ctRadio;
}

bool TGridModel::SetRadioIdx(int ACol, int ARow, int IdxRadio, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic) return false;
    graphic->SetCellIndex(IdxRadio);
    if (IdxRadio == -1) Owner.SetCells(ACol, ARow, "");
    Changed.push_back({FColumns.RealToDispl(ACol), ARow});
    return graphic->CellType() == ctRadio;
}

bool TGridModel::SelectNextRadio(int ACol, int ARow, bool CheckEditable,
                                 TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic* graphic = Owner.CellGraphic(ACol, ARow);
    if (!graphic || graphic->CellType() != ctRadio) return false;
    if (!ControlEditable(ACol, ARow, CheckEditable, Owner.ControlLook.RadioAlwaysActive(), Owner)) return false;
    const auto* options = dynamic_cast<const TStrings*>(graphic->CellBitmap());
    const int count = options ? options->Count() : 0;
    // A group that keeps no index follows its text.
    int next = graphic->CellIndex() >= 0 ? graphic->CellIndex() + 1
                                         : (options ? options->IndexOf(FRows.DisplText(ACol, ARow)) : -1) + 1;
    if (next >= count) next = 0;
    if (graphic->CellIndex() >= -1) graphic->SetCellIndex(next);
    graphic->SetCellVar(next);
    // A group without options has no option to show.
    Owner.SetCells(ACol, ARow, next < count ? options->Strings(next) : std::string());
    Changed.push_back({FColumns.RealToDispl(ACol), ARow});
    return false;
}

// Buttons and expand buttons.

TBitmap* TGridModel::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                                     TCellVAlign val, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    auto* glyph = new TBitmap;
    CreateCellGraphic(ACol, ARow, Owner, Changed).SetBitButton(bw, bh, Caption, glyph, hal, val);
    Owner.CellGraphic(ACol, ARow)->SetCellCreated(true);
    return glyph;
}

void TGridModel::PushButton(int ACol, int ARow, bool Push, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic* graphic = Owner.CellGraphic(FColumns.DisplToReal(ACol), ARow);
    if (!graphic || graphic->CellType() == ctNode) return;
    graphic->SetCellBoolean(Push);
    Changed.push_back({ACol, ARow});
}

void TGridModel::SetButtonText(int ACol, int ARow, const std::string& Caption,
                               TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    if (TCellGraphic* graphic = Owner.CellGraphic(FColumns.DisplToReal(ACol), ARow)) {
        graphic->SetCellText(Caption);
        Changed.push_back({ACol, ARow});
    }
}

// An expand button keeps the expanded height in the angle, the height
// before expanding in the index and whether it is expanded in the variant.

void TGridModel::AddExpand(int ACol, int ARow, int ExpandedHeight, TCellGraphicOwner& Owner, TChangedCells& Changed)
{
    TCellGraphic& graphic = CreateCellGraphic(ACol, ARow, Owner, Changed);
    graphic.SetCellType(ctExpand);
    graphic.SetCellAngle(ExpandedHeight);
    graphic.SetCellIndex(Owner.Lines.RowHeight(ARow));
    graphic.SetCellVar(false);
}

bool TGridModel::ToggleExpand(int ACol, int ARow, TCellGraphicOwner& Owner)
{
    const TPoint base = Owner.BaseCell(ACol, ARow);
    TCellGraphic* graphic = Owner.CellGraphic(base.X, base.Y);
    if (!graphic) return false;
    const bool expanded = !GetExpandState(ACol, ARow, Owner);
    graphic->SetCellVar(expanded);
    return expanded;
}

bool TGridModel::GetExpandState(int ACol, int ARow, TCellGraphicOwner& Owner)
{
    const TPoint base = Owner.BaseCell(ACol, ARow);
    const TCellGraphic* graphic = Owner.CellGraphic(base.X, base.Y);
    return graphic && graphic->CellVar().VarType() == varBoolean && graphic->CellVar().AsBoolean();
}

int TGridModel::GetExpandHeight(int ACol, int ARow, bool Expanded, TCellGraphicOwner& Owner)
{
    const TPoint base = Owner.BaseCell(ACol, ARow);
    const TCellGraphic* graphic = Owner.CellGraphic(base.X, base.Y);
    if (!graphic) return Owner.Lines.DefaultRowHeight();
    return Expanded ? graphic->CellAngle() : graphic->CellIndex();
}

} // namespace grid
