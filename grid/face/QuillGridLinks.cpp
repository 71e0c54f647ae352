// The grid's members that hand their work to the objects it links with: the
// update bracket, the components told of changed cells and of the current
// cell's moves, the components the grid refers to (dropped when they are
// freed), and the controls embedded in cells.
#include "grid/QuillGrid.h"
#include "grid/interact/CellControls.h"
#include "grid/interact/EditLink.h"
#include "grid/base/CellProperties.h"
#include "grid/interact/PointerController.h"
#include "grid/model/GridChangeNotifier.h"
#include "grid/model/GridSelectionListener.h"
#include "grid/settings/GridSettings.h"
#include "grid/util/StringGridCheck.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Redraw.h"
#include "render/ThemeNotifier.h"

void TQuillStringGrid::BeginUpdate()
{
    FUpdateBrackets.push_back(Visible());
    if (!FUpdateBrackets.back()) return;
    ++FUpdateCount;
    ui::SetRedraw(*this, false);
}

void TQuillStringGrid::EndUpdate()
{
    // The end of a bracket opened on a hidden grid does nothing either, so it
    // never closes an outer bracket early.
    if (!FUpdateBrackets.empty()) {
        const bool counted = FUpdateBrackets.back();
        FUpdateBrackets.pop_back();
        if (!counted) return;
    }
    // A bracket opened on a shown grid closes even when the grid was hidden
    // meanwhile: the count never sticks.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount > 0 || ui::RedrawOn(*this)) return;
    ui::SetRedraw(*this, true);
    if (!FDestroying) Invalidate();
}

void TQuillStringGrid::StartUpdate() noexcept
{
    FStartUpdateBase = FUpdateCount;
    ++FUpdateCount;
}

void TQuillStringGrid::ResetUpdate() noexcept
{
    // Back to what StartUpdate found: an outer BeginUpdate stays open.
    FUpdateCount = FStartUpdateBase;
    FStartUpdateBase = 0;
}

void TQuillStringGrid::SetLockUpdate(bool Value)
{
    if (Value) BeginUpdate();
    else EndUpdate();
}

void TQuillStringGrid::RegisterNotifier(TGridChangeNotifier* ANotifier)
{
    if (!ANotifier) return;
    if (!FNotifierList) FNotifierList = std::make_unique<grid::TGridNotifierList>();
    FNotifierList->RegisterNotifier(ANotifier);
}

void TQuillStringGrid::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    if (FNotifierList) FNotifierList->UnRegisterNotifier(ANotifier);
}

void TQuillStringGrid::NotifyCellsChanged(const TRect& R)
{
    if (FNotifierList) FNotifierList->NotifyCellsChanged(R);
}

void TQuillStringGrid::RegisterSelListener(TGridSelectionListener* AListener)
{
    if (!FSelListener) FSelListener = std::make_unique<grid::TSelectionListenerLink>();
    FSelListener->SetListener(AListener);
}

void TQuillStringGrid::UnRegisterSelListener(TGridSelectionListener*)
{
    if (FSelListener) FSelListener->SetListener(nullptr);
}

void TQuillStringGrid::NotifySelectionChanged(int ACol, int ARow)
{
    if (FSelListener) FSelListener->SelectionChanged(ACol, ARow);
}

void TQuillStringGrid::SetCellChecker(TQuillStringGridCheck* Value)
{
    if (FCellChecker == Value) return;
    if (FCellChecker) FCellChecker->RemoveFreeNotification(this);
    FCellChecker = Value;
    if (FCellChecker) FCellChecker->FreeNotification(this);
}

void TQuillStringGrid::SetEditLink(TEditLink* Value)
{
    if (FEditLink == Value) return;
    if (FEditLink) RemoveFreeNotification(FEditLink);
    FEditLink = Value;
    if (!Value) return;
    FreeNotification(Value);
    if (!Value->Grid()) Value->SetGrid(this);
    // The link hears when the grid goes, so it never calls a freed grid.
    if (Value->Grid() == this) Value->FreeNotification(this);
}

void TQuillStringGrid::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && AComponent == FCellChecker) FCellChecker = nullptr;
    if (Operation == opRemove && AComponent && AComponent == FEditLink) FEditLink = nullptr;
    if (Operation == opRemove && AComponent && AComponent == FThemeNotifier) {
        FThemeNotifier = nullptr;
        FThemeWindow = 0;
    }
    if (Operation == opRemove && AComponent && AComponent == FixedDropDownMenu())
        PointerController().FixedDropDownMenuFreed();
    if (Operation == opRemove && AComponent && !FDestroying && FOwnedSettings && AComponent == SyncGrid().Grid())
        SyncGrid().SetGrid(nullptr);
    TBaseGrid::HandleNotification(AComponent, Operation);
}

TControl* TQuillStringGrid::CellControls(int ACol, int ARow) const
{
    const TCellProperties* props = FindProps(ACol, ARow);
    return props ? props->Control() : nullptr;
}

void TQuillStringGrid::SetCellControls(int ACol, int ARow, TControl* Value) { FCellControls->Set(ACol, ARow, Value); }
int TQuillStringGrid::NumCellControls() const noexcept { return FCellControls ? FCellControls->Count() : 0; }
void TQuillStringGrid::DeleteRowControls(int ARow, int ACount) { FCellControls->RowsDeleted(ARow, ACount); }

void TQuillStringGrid::InsertRowControls(int FromReal, int Count)
{
    if (FCellControls->RowsInserted(FromReal, Count)) CellControlsUpdate(false);
}

void TQuillStringGrid::MoveCellControls(bool Column, int FromIndex, int ToIndex)
{
    if (FCellControls->Moved(Column, FromIndex, ToIndex)) CellControlsUpdate(false);
}

void TQuillStringGrid::CellControlsUpdate(bool rebuildlist)
{
    if (!HandleAllocated()) return;
    PointerController().HideCellScrollBar();
    if (FCellControls) FCellControls->Update(rebuildlist);
}
