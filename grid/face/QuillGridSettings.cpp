// The settings objects the grid owns: built with their defaults and wired to
// the grid, copied from another grid, and rescaled with the owning form, all
// by their owner; and the setters that copy a given object into one.
#include "grid/QuillGrid.h"
#include "grid/settings/OwnedSettings.h"
#include "grid/face/GridSettingsObjectsOf.h"
#include "grid/model/GridShape.h"
#include "grid/files/GridFiles.h"
#include "grid/interact/EditController.h"
#include "grid/interact/PointerController.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/paint/GridPainter.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/util/SarnDD.h"
#include "grid/paint/GridLooks.h"
#include "grid/model/SortSettings.h"

// The grid's private steps that its settings objects report changes to.
class TQuillStringGrid::TOwnedSettingsAccess final : public grid::TOwnedSettingsOwner {
public:
    explicit TOwnedSettingsAccess(TQuillStringGrid& Grid) : FGrid(Grid) {}
    void AppearanceChanged() override { FGrid.HandleAppearanceChange(); }
    void FloatingFooterLayoutChanged() override { FGrid.ApplyFloatingFooterLayout(); }
    void BandsChanged(TObject* Sender) override { FGrid.BandsChanged(Sender); }
    void ShowModifiedChanged(TObject* Sender) override { FGrid.ShowModifiedChanged(Sender); }

private:
    TQuillStringGrid& FGrid;
};

void TQuillStringGrid::BuildOwnedSettings()
{
    auto access = std::make_unique<TOwnedSettingsAccess>(*this);
    FOwnedSettings = std::make_unique<grid::TOwnedSettings>(*this, std::move(access), FPainter->Settings());
    // The controllers made before the settings objects are handed them now.
    const grid::TGridSettingsObjects objects = grid::SettingsObjectsOf(*this, FPainter->Settings(), FFiles->Settings(), FShape->FixedRowLines());
    if (FPointerCtl) FPointerCtl->AdoptSettingsObjects(objects);
    if (FEditCtl) FEditCtl->AdoptSettingsObjects(objects);
}

void TQuillStringGrid::SetFixedFont(const TFont* Value)
{
    FixedFont().Assign(Value);
    Invalidate();
}

void TQuillStringGrid::SetActiveCellFont(const TFont* Value) { ActiveCellFont().Assign(Value); }

// The tree nodes' look is made on first use.
TCellNode& TQuillStringGrid::CellNode()
{
    if (!FCellNode) FCellNode = std::make_unique<TCellNode>(this);
    return *FCellNode;
}

void TQuillStringGrid::SetRowIndicator(const TBitmap* Value)
{
    RowIndicator().Assign(Value);
    InvalidateCol(0);
}

void TQuillStringGrid::SetLookupItems(const TStrings* Value)
{
    if (Value) LookupItems().Assign(Value);
}

void TQuillStringGrid::AssignOwnedSettings(TQuillStringGrid& Source) { FOwnedSettings->Assign(Source); }

void TQuillStringGrid::HandleChangeScale(int M, int D) { FOwnedSettings->Rescale(M, D); }

// The grid's answers to the settings objects it owns: it repaints what their
// changes show, and sorts and stretches through its own operations.

void TQuillStringGrid::GridSettingsChanged(const grid::TSettingsChange& Change)
{
    using TKind = grid::TSettingsChange::TKind;
    switch (Change.Kind) {
    case TKind::Look: Invalidate(); break;
    case TKind::SortHeader:
        // A grid without fixed rows has no header to show the sort state in.
        if (FixedRows() > 0)
            for (int c = 0; c < ColCount(); ++c) RepaintCell(c, FixedRows() - 1);
        break;
    case TKind::ColumnFilter: RepaintCell(Change.Col, 0); break;
    }
}

int TQuillStringGrid::GridFixedRows() const { return FixedRows(); }

void TQuillStringGrid::SetGridFixedGradient(grid::TFixedGradient Which, TColor Value)
{
    if (LookColors().SetGradientColor(Which, Value)) Invalidate();
}

bool TQuillStringGrid::GridHasParent() const { return Parent() != nullptr; }

void TQuillStringGrid::StretchGridColumn(int Col) { StretchColumn(Col); }

bool TQuillStringGrid::GridDesigning() const { return ComponentState().Contains(csDesigning); }

void TQuillStringGrid::SetGridOleRTFSupport(bool Value) { SetOleRTFSupport(Value); }

TSortIndexList& TQuillStringGrid::GridSortIndexes() { return SortIndexes(); }

void TQuillStringGrid::SortGridByColumn() { QSort(); }

void TQuillStringGrid::SortGridByIndexes() { QSortIndexed(); }
