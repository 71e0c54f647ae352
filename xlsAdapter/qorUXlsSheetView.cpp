// A worksheet's window and print options over the records it links:
// freezing and splitting panes.
#include "xlsAdapter/qorUXlsWorkSheet.h"

#include "xlsAdapter/qorUXlsOtherRecords.h"
#include "xlsAdapter/qorUXlsPageSetupRecords.h"

#include <algorithm>

using namespace xlsAdapter;

// A missing record yields a default, and the form of each expression picks it: "!record ||"
// answers true, as for grid lines and summary rows below detail, while "record &&" answers false,
// as for centering and fit to page.
bool TWorkSheet::ShowGridLines() const { return !FWindow2 || FWindow2->ShowGridLines(); }
bool TWorkSheet::ShowGridHeaders() const { return !FWindow2 || FWindow2->ShowGridHeaders(); }
bool TWorkSheet::PrintGridLines() const { return !FPrintGridLines || FPrintGridLines->Value(); }
bool TWorkSheet::PrintHCentered() const { return FHCenter && FHCenter->Centered(); }
bool TWorkSheet::PrintVCentered() const { return FVCenter && FVCenter->Centered(); }
bool TWorkSheet::PrintToFit() const { return FWSBool && FWSBool->FitToPage(); }
bool TWorkSheet::OutlineSummaryRowsBelowDetail() const { return !FWSBool || FWSBool->OutlineSummaryRowsBelowDetail(); }
bool TWorkSheet::OutlineSummaryColsRightOfDetail() const { return !FWSBool || FWSBool->OutlineSummaryColsRightOfDetail(); }
bool TWorkSheet::OutlineAutomaticStyles() const { return FWSBool && FWSBool->OutlineAutomaticStyles(); }

void TWorkSheet::SetShowGridLines(bool Value)
{
    if (FWindow2)
        FWindow2->SetShowGridLines(Value);
}

void TWorkSheet::SetShowGridHeaders(bool Value)
{
    if (FWindow2)
        FWindow2->SetShowGridHeaders(Value);
}

void TWorkSheet::SetPrintGridLines(bool Value)
{
    if (FPrintGridLines)
        FPrintGridLines->SetValue(Value);
}

void TWorkSheet::SetPrintHCentered(bool Value)
{
    if (FHCenter)
        FHCenter->SetCentered(Value);
}

void TWorkSheet::SetPrintVCentered(bool Value)
{
    if (FVCenter)
        FVCenter->SetCentered(Value);
}

void TWorkSheet::SetPrintToFit(bool Value)
{
    if (FWSBool)
        FWSBool->SetFitToPage(Value);
}

void TWorkSheet::SetOutlineSummaryRowsBelowDetail(bool Value)
{
    if (FWSBool)
        FWSBool->SetOutlineSummaryRowsBelowDetail(Value);
}

void TWorkSheet::SetOutlineSummaryColsRightOfDetail(bool Value)
{
    if (FWSBool)
        FWSBool->SetOutlineSummaryColsRightOfDetail(Value);
}

void TWorkSheet::SetOutlineAutomaticStyles(bool Value)
{
    if (FWSBool)
        FWSBool->SetOutlineAutomaticStyles(Value);
}

// This inserts without looking for an existing zoom record, so it is meant for a sheet where FZoom
// is not set. With fewer than two records in the list nothing is added and FZoom keeps its value.
void TWorkSheet::AddZoomRecord()
{
    // A new SCL record goes right after WINDOW2.
    if (FMiscRecords2.Count() >= 2) {
        std::unique_ptr<TSCLRecord> zoom = TSCLRecord::CreateFromData(100);
        // The list takes ownership on the next line, so the pointer has to be saved first.
        FZoom = zoom.get();
        FMiscRecords2.Insert(1, std::move(zoom));
    }
}

// Brings the PANE record into the wanted state, and does nothing when it is already there. Callers
// must test FPane afterwards, because a list with fewer than two records gets no pane.
void TWorkSheet::SetPaneRecord(bool Present)
{
    if (Present && !FPane && FMiscRecords2.Count() >= 2) {
        // The ten data bytes start at zero, and the callers below fill in the split and the first
        // visible cell.
        auto pane = std::make_unique<TPaneRecord>(xlr::PANE, ByteArray(10));
        FPane = pane.get();
        FMiscRecords2.Insert(1, std::move(pane));
    } else if (!Present && FPane) {
        for (int i = 0; i < FMiscRecords2.Count(); ++i)
            if (FMiscRecords2.Items(i) == FPane) {
                // The record is found by its address rather than its Id, so exactly the linked one
                // is destroyed.
                FMiscRecords2.Delete(i);
                break;
            }
        FPane = nullptr;
    }
}

void TWorkSheet::FreezePanes(int Row, int Col)
{
    // Freezing at 0, 0 removes the pane, and with it the frozen state below.
    SetPaneRecord(Row > 0 || Col > 0);
    // A window is frozen only with the pane that says where: a sheet that
    // cannot take a PANE record stays unfrozen.
    const bool frozen = FPane != nullptr;
    if (FWindow2) {
        FWindow2->SetIsFrozen(frozen);
        FWindow2->SetIsFrozenButNoSplit(frozen);
    }
    if (!FPane)
        return;
    FPane->SetRowSplit(static_cast<std::uint16_t>(Row));
    // Keeps a scroll position that already lies beyond the frozen rows and otherwise starts right
    // after them, never below 1. With Row 3, a stored 10 stays 10 and a stored 1 becomes 3; with
    // Row 0 a stored 0 becomes 1. Columns follow the same rule.
    FPane->SetFirstVisibleRow(static_cast<std::uint16_t>(std::max<int>(FPane->FirstVisibleRow(), std::max(Row, 1))));
    FPane->SetColSplit(static_cast<std::uint16_t>(Col));
    FPane->SetFirstVisibleCol(static_cast<std::uint16_t>(std::max<int>(FPane->FirstVisibleCol(), std::max(Col, 1))));
    // Called last, once the splits that decide which panes exist are set.
    FPane->EnsureSelectedVisible();
}

void TWorkSheet::GetFrozenPanes(int& Row, int& Col) const
{
    Row = 0;
    Col = 0;
    // A pane without a WINDOW2 record is taken as frozen. GetSplitWindow demands WINDOW2, so the
    // two methods never both report the same pane.
    if (FPane && (!FWindow2 || FWindow2->IsFrozen())) {
        Row = FPane->RowSplit();
        Col = FPane->ColSplit();
    }
}

// The PANE fields that hold row and column counts for frozen panes hold offsets for a split
// window. Only the frozen flags tell the two apart, so they are cleared here.
void TWorkSheet::SplitWindow(int xOffset, int yOffset)
{
    if (FWindow2) {
        FWindow2->SetIsFrozen(false);
        FWindow2->SetIsFrozenButNoSplit(false);
    }
    SetPaneRecord(xOffset > 0 || yOffset > 0);
    if (!FPane)
        return;
    FPane->SetRowSplit(static_cast<std::uint16_t>(yOffset));
    FPane->SetColSplit(static_cast<std::uint16_t>(xOffset));
    // Only a zero is replaced, so an existing scroll position survives a change of the split.
    if (FPane->FirstVisibleRow() == 0)
        FPane->SetFirstVisibleRow(1);
    if (FPane->FirstVisibleCol() == 0)
        FPane->SetFirstVisibleCol(1);
    FPane->EnsureSelectedVisible();
}

void TWorkSheet::GetSplitWindow(int& xOffset, int& yOffset) const
{
    xOffset = 0;
    yOffset = 0;
    if (FPane && FWindow2 && !FWindow2->IsFrozen()) {
        // The horizontal offset lives in the column field and the vertical one in the row field,
        // as SplitWindow stored them.
        xOffset = FPane->ColSplit();
        yOffset = FPane->RowSplit();
    }
}
