// Stand-ins for the roles the pointer controller alone is handed, one class a role, each recording
// what it is asked to do into the log it is given, over the cells of a TFakeLayout: a test hands
// those its case reaches and writes its own only for the role its case checks.
#pragma once

#include <cstdint>
#include <string>

#include "grid/GridScrollTypes.h"
#include "grid/interact/PointerOwner.h"
#include "grid/interact/tests/CallRecorder.h"
#include "grid/interact/tests/SharedRoleFakes.h"
#include "grid/model/GridModel.h"
#include "grid/paint/PaintSettings.h"
#include "platform/graphics/GraphicsObjects.h"

// No cell has a button.
class TFakePointerHitTests : public grid::TPointerHitTests {
public:
    explicit TFakePointerHitTests(TCallRecorder& Log) : FLog(Log) {}
    // Questions like this one are answered with a fixed value and leave no entry, so the log
    // cannot show whether they were asked.
    TRect CellButtonRect(int, int) override { return {}; }
    // The grid state and the three numbers are references left unwritten, so whatever the caller
    // put in them before the call stands as the answer. The log gets the point alone.
    void SizingStateAt(int X, int Y, TGridState&, int&, int&, int&) override { FLog.Record("SizingStateAt", X, Y); }

private:
    // A reference, not a copy: the log belongs to whoever made the fake and must outlive it. Fakes
    // given the same log write into one sequence, which lets a test compare the order of calls
    // across roles.
    TCallRecorder& FLog;
};

// Sizes recorded; no search footer shows.
class TFakePointerGeometry : public grid::TPointerGeometry {
public:
    explicit TFakePointerGeometry(TCallRecorder& Log) : FLog(Log) {}
    void SetDefaultRowHeight(int Value) override { FLog.Record("SetDefaultRowHeight", Value); }
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) override
    {
        // Arguments are logged in the order they are declared, after the method's name and
        // separated by commas. Flags appear as numbers, as in "SortRows 0,0" for two false ones.
        FLog.Record("AutoSizeCells", DoFixedCells, PaddingX, PaddingY);
    }
    int HeightAboveSearchFooter() override { return -1; }

private:
    TCallRecorder& FLog;
};

// A grid without scroll bars; what it is asked to do is recorded.
class TRecordingPointerWindow : public grid::TPointerWindow {
public:
    explicit TRecordingPointerWindow(TCallRecorder& Log) : FLog(Log) {}
    void DoStartBlockFocus() override { FLog.Record("DoStartBlockFocus"); }
    void DoEndBlockFocus() override { FLog.Record("DoEndBlockFocus"); }
    void TrackHoverRow(int ARow) override { FLog.Record("TrackHoverRow", ARow); }
    void ClearHoverRow() override { FLog.Record("ClearHoverRow"); }

private:
    TCallRecorder& FLog;
};

// Empty cells without graphics, nodes or balloons.
class TFakePointerCellKinds : public grid::TPointerCellKinds {
public:
    TCellType CellType(int, int) override { return ctEmpty; }
    bool ShowsHeaderDropDown(int) override { return false; }
    TSize CellTextSize(int, int) override { return {}; }
    // With false returned the state behind the reference is not written, so a caller has nothing
    // to read from it. RadioIndex treats its index the same way.
    bool CheckBoxState(int, int, bool&) override { return false; }
    bool RadioIndex(int, int, int&) override { return false; }
    bool HasSpinEdit(int, int) override { return false; }
    bool HasComboBox(int, int) override { return false; }
    bool ExpandState(int, int) override { return false; }

private:
    std::string NoText;
};

// No editor is open and none refuses; what the pointer asks of the editor is recorded.
class TRecordingPointerEditing final : public grid::TPointerEditing {
public:
    explicit TRecordingPointerEditing(TCallRecorder& Log) : FLog(Log) {}
    // A fixed answer: ShowInplaceEdit and CloseEditor below are logged but do not change it. A
    // case that needs an open editor has to derive its own fake.
    bool EditMode() const noexcept override { return false; }
    bool EditDisabled() const noexcept override { return false; }
    void SetForceSelect(bool Value) noexcept override { FLog.Record("SetForceSelect", Value); }
    void ClearEditActive() noexcept override { FLog.Record("ClearEditActive"); }
    void SetEditCell(int ACol, int ARow) noexcept override { FLog.Record("SetEditCell", ACol, ARow); }
    void ShowInplaceEdit() override { FLog.Record("ShowInplaceEdit"); }
    void ShowFixedCellEditor(int ACol, int ARow) override { FLog.Record("ShowFixedCellEditor", ACol, ARow); }
    void CloseEditor() override { FLog.Record("CloseEditor"); }
    // The button is left out of the entry, so presses of different buttons at one point look alike
    // in the log.
    void FixedCellPress(TMouseButton, int X, int Y) override { FLog.Record("FixedCellPress", X, Y); }
    bool FilterButtonRelease(int, int) override { return false; }
    void PressCellLink(int ACol, int ARow, int X, int Y) override { FLog.Record("PressCellLink", ACol, ARow, X, Y); }
    // False says that no control took the press. PressCellLink above has no result to give and is
    // logged instead.
    bool PressCellControl(int, int) override { return false; }
    void ReleaseCellButton() override { FLog.Record("ReleaseCellButton"); }
    bool HasClickableControl(int, int) override { return false; }
    bool ColumnFitByDoubleClick() const noexcept override { return false; }
    // The value goes to the log and is not kept: after setting true, ColumnFitByDoubleClick still
    // answers false.
    void SetColumnFitByDoubleClick(bool Value) override { FLog.Record("SetColumnFitByDoubleClick", Value); }

private:
    TCallRecorder& FLog;
};

// No editor is under way; the grid's state is State.
class TRecordingFrameworkSteps : public grid::TPointerFrameworkSteps {
public:
    explicit TRecordingFrameworkSteps(TCallRecorder& Log) : FLog(Log) {}
    // Logged with the point alone. A press at the centre of header cell 2,0 reads
    // "FrameworkMouseDown 160,10" whichever button or shift keys came with it.
    void FrameworkMouseDown(TMouseButton, TShiftState, int X, int Y) override { FLog.Record("FrameworkMouseDown", X, Y); }
    void FrameworkMouseMove(TShiftState, int X, int Y) override { FLog.Record("FrameworkMouseMove", X, Y); }
    void FrameworkMouseUp(TMouseButton, TShiftState, int X, int Y) override { FLog.Record("FrameworkMouseUp", X, Y); }
    // The message is neither logged nor changed. The two flags tell a press from a release and a
    // double click from a single one.
    void FrameworkMouseButton(TMessage&, TMouseButton, bool Down, bool Double) override
    {
        FLog.Record("FrameworkMouseButton", Down, Double);
    }
    void FrameworkMouseWheel(TMessage&) override { FLog.Record("FrameworkMouseWheel"); }
    void FrameworkBoundsChanged() override { FLog.Record("FrameworkBoundsChanged"); }
    // Hands out the same member at each call. It writes to this object's log, so editor calls and
    // framework steps appear there in the order they happened.
    grid::TPointerEditing& Editor() override { return FEditor; }
    bool EditCellClick(int, int) override { return false; }
    // Logs nothing and reports the notch as not handled, unlike FrameworkMouseWheel above, which
    // is logged and has no result.
    bool FrameworkWheel(TShiftState, TPoint, int) override { return false; }

private:
    TCallRecorder& FLog;
    // Must stay declared after FLog. Members are initialised in the order of declaration, and this
    // one is built from that reference.
    TRecordingPointerEditing FEditor{FLog};
};

// Changes recorded; no cell is selected and nothing toggles.
class TRecordingGridChanges : public grid::TPointerGridChanges {
public:
    explicit TRecordingGridChanges(TCallRecorder& Log) : FLog(Log) {}
    void AutoSizeCol(int ACol) override { FLog.Record("AutoSizeCol", ACol); }
    // Both flags are logged in order, so the "SortRows 0,0" a header click leads to means neither
    // grouped nor by indexes. No row moves.
    void SortRows(bool Grouped, bool ByIndexes) override { FLog.Record("SortRows", Grouped, ByIndexes); }
    void UnsortRows() override { FLog.Record("UnsortRows"); }
    void SplitColumnCells(int ACol) override { FLog.Record("SplitColumnCells", ACol); }
    void MergeColumnCells(int ACol, bool MainMerge) override { FLog.Record("MergeColumnCells", ACol, MainMerge); }
    // False means nothing was toggled, and no entry is made. The same holds for ToggleCheck and
    // ToggleExpand.
    bool ToggleRadio(int, int) override { return false; }
    bool ToggleCheck(int, int) override { return false; }
    void PushButton(int ACol, int ARow, bool Push) override { FLog.Record("PushButton", ACol, ARow, Push); }
    void SetRadioIdx(int ACol, int ARow, int Index) override { FLog.Record("SetRadioIdx", ACol, ARow, Index); }
    // The number itself is not logged, so a test can check which cell was set but not to what.
    void SetFloats(int ACol, int ARow, double) override { FLog.Record("SetFloats", ACol, ARow); }
    bool ToggleExpand(int, int) override { return false; }
    void ExpandAll() override { FLog.Record("ExpandAll"); }
    void ContractAll() override { FLog.Record("ContractAll"); }
    // Logged and nothing more: no current row is kept here, so a later question about the grid's
    // position is not affected by it.
    void SetRow(int Value) override { FLog.Record("SetRow", Value); }
    void MoveColumn(int FromIndex, int ToIndex) override { FLog.Record("MoveColumn", FromIndex, ToIndex); }
    void MoveRow(int FromIndex, int ToIndex) override { FLog.Record("MoveRow", FromIndex, ToIndex); }
    void SetRowCount(int Value) override { FLog.Record("SetRowCount", Value); }
    void InsertCols(int ACol, int ACount) override { FLog.Record("InsertCols", ACol, ACount); }
    void RemoveSelectedRows() override { FLog.Record("RemoveSelectedRows"); }
    void ClearSelection() override { FLog.Record("ClearSelection"); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        FLog.Record("ClearRect", ACol1, ARow1, ACol2, ARow2);
    }
    // The rectangle is not logged, unlike the four bounds of ClearRect above. A test that cares
    // about the area needs its own fake.
    void ClearCellTexts(const TGridRect&) override { FLog.Record("ClearCellTexts"); }
    void UnHideColumn(int ACol) override { FLog.Record("UnHideColumn", ACol); }
    // Null stands for a grid without a partner, so there is no second controller to pass anything
    // on to.
    grid::TPointerController* Partner() override { return nullptr; }
    void CellControlsUpdate(bool Rebuild) override { FLog.Record("CellControlsUpdate", Rebuild); }

private:
    TCallRecorder& FLog;
};

// Events recorded; the grid handles clicks on cells and nothing else.
class TRecordingPointerEvents : public grid::TPointerEvents {
public:
    explicit TRecordingPointerEvents(TCallRecorder& Log) : FLog(Log) {}
    void Click() override { FLog.Record("Click"); }
    void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax) override
    {
        FLog.Record("DoScrollCell", ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
    }
    // The rectangle may be changed by a handler; here it stays as the controller worked it out.
    // The cursor in DoGetCellCursor and the size in DoUpdateColumnSize are left alone in the same
    // way.
    void AdjustMouseSelection(TGridRect&) override { FLog.Record("AdjustMouseSelection"); }
    void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom) override
    {
        FLog.Record("DoSelectionChanged", ALeft, ATop, ARight, ABottom);
    }
    void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor&) override
    {
        FLog.Record("DoGetCellCursor", ACol, ARow, X, Y);
    }
    // The handled flag keeps the value it came with and is not logged, so the entry shows the
    // delta alone.
    void MouseWheelScrolled(int Delta, bool&) override { FLog.Record("MouseWheelScrolled", Delta); }
    void DoUpdateColumnSize(int ACol, int&) override { FLog.Record("DoUpdateColumnSize", ACol); }
    void DoGetCellColor(int ACol, int ARow, TBrush*, TFont*) override { FLog.Record("DoGetCellColor", ACol, ARow); }
    // Gives false without an entry and without touching the rating.
    bool DoRatingChange(int, int, double&) override { return false; }
    void DoExpandClick(int ACol, int ARow, bool Expanded) override { FLog.Record("DoExpandClick", ACol, ARow, Expanded); }
    // Mind the order: this event takes the row first, while RaiseFixedCellClick takes the column
    // first. One click on the header of column 2 therefore logs "RaiseClickCell 0,2" and
    // "RaiseFixedCellClick 2,0".
    void RaiseClickCell(int ARow, int ACol) override { FLog.Record("RaiseClickCell", ARow, ACol); }
    void RaiseFixedCellClick(int ACol, int ARow) override { FLog.Record("RaiseFixedCellClick", ACol, ARow); }
    void RaiseCheckBoxClick(int ACol, int ARow, bool State) override
    {
        FLog.Record("RaiseCheckBoxClick", ACol, ARow, State);
    }
    void RaiseRightClickCell(int ARow, int ACol) override { FLog.Record("RaiseRightClickCell", ARow, ACol); }
    void RaiseDblClickCell(int ARow, int ACol) override { FLog.Record("RaiseDblClickCell", ARow, ACol); }
    bool HandlesFixedDropDownClick() override { return false; }
    // The menu pointer and the flag are left as they came, so no menu is supplied from here.
    void RaiseFixedDropDownClick(int ACol, int ARow, TPopupMenu*&, bool&) override
    {
        FLog.Record("RaiseFixedDropDownClick", ACol, ARow);
    }
    // The anchor's text is not logged and the flag behind the reference is left alone; the entry
    // gives the row, then the column.
    void RaiseAnchorClick(int ARow, int ACol, const std::string&, bool&) override
    {
        FLog.Record("RaiseAnchorClick", ARow, ACol);
    }
    // The flag is not written, so a click the controller allows by default goes ahead.
    void RaiseCanClickCell(int ARow, int ACol, bool&) override { FLog.Record("RaiseCanClickCell", ARow, ACol); }
    void RaiseMouseDown(TMouseButton, TShiftState, int X, int Y) override { FLog.Record("RaiseMouseDown", X, Y); }
    void RaiseCheckBoxMouseUp(int ACol, int ARow, bool State) override
    {
        FLog.Record("RaiseCheckBoxMouseUp", ACol, ARow, State);
    }
    void RaiseRadioMouseUp(int ACol, int ARow, int Index) override { FLog.Record("RaiseRadioMouseUp", ACol, ARow, Index); }

private:
    TCallRecorder& FLog;
};

// Hints and balloons recorded; the grid's handlers leave the texts as they are.
class TRecordingHintEvents : public grid::TPointerHintEvents {
public:
    explicit TRecordingHintEvents(TCallRecorder& Log) : FLog(Log) {}
    void DoGridHint(int ACol, int ARow, std::string&) override { FLog.Record("DoGridHint", ACol, ARow); }
    // Row before column, the reverse of DoGridHint and RaiseOfficeHint. A hint asked for column 2,
    // row 1 logs "RaiseGridHint 1,2" and "RaiseGridWideHint 1,2", then "RaiseOfficeHint 2,1".
    void RaiseGridHint(int ARow, int ACol, std::string&) override { FLog.Record("RaiseGridHint", ARow, ACol); }
    void RaiseGridWideHint(int ARow, int ACol, std::string&) override { FLog.Record("RaiseGridWideHint", ARow, ACol); }
    void RaiseOfficeHint(int ACol, int ARow) override { FLog.Record("RaiseOfficeHint", ACol, ARow); }
    void RaiseAnchorEnter(int ARow, int ACol, const std::string&) override { FLog.Record("RaiseAnchorEnter", ARow, ACol); }
    void RaiseAnchorExit(int ARow, int ACol, const std::string&) override { FLog.Record("RaiseAnchorExit", ARow, ACol); }
    void RaiseAnchorHint(int ARow, int ACol, std::string&) override { FLog.Record("RaiseAnchorHint", ARow, ACol); }
    void RaiseScrollHint(int ARow, std::string&) override { FLog.Record("RaiseScrollHint", ARow); }
    // Both texts and the number stay as the caller set them, so a balloon gets no content from
    // here.
    void RaiseCellBalloon(int ACol, int ARow, std::string&, std::string&, int&) override
    {
        FLog.Record("RaiseCellBalloon", ACol, ARow);
    }

private:
    TCallRecorder& FLog;
};

// Events recorded; what they may refuse is left as the controller set it.
class TRecordingGestureEvents : public grid::TPointerGestureEvents {
public:
    explicit TRecordingGestureEvents(TCallRecorder& Log) : FLog(Log) {}
    void RaiseColumnSize(int ACol, bool&) override { FLog.Record("RaiseColumnSize", ACol); }
    void RaiseEndColumnSize(int ACol) override { FLog.Record("RaiseEndColumnSize", ACol); }
    void RaiseRowSize(int ARow, bool&) override { FLog.Record("RaiseRowSize", ARow); }
    void RaiseEndRowSize(int ARow) override { FLog.Record("RaiseEndRowSize", ARow); }
    void RaiseColumnSizing(int ACol, int ColumnSize) override { FLog.Record("RaiseColumnSizing", ACol, ColumnSize); }
    void RaiseRowSizing(int ARow, int RowSize) override { FLog.Record("RaiseRowSizing", ARow, RowSize); }
    // The flag passes through unchanged. In a header click that lets the sort go on, so this entry
    // is found together with those of SortRows and RaiseClickSort.
    void RaiseCanSort(int ACol, bool&) override { FLog.Record("RaiseCanSort", ACol); }
    void RaiseClickSort(int ACol) override { FLog.Record("RaiseClickSort", ACol); }
    void RaiseSelectionChanged(const TGridRect&) override { FLog.Record("RaiseSelectionChanged"); }
    // Neither rectangle is logged here or in RaiseSelectionResized: the entry tells that the event
    // came, not which cells it covered.
    void RaiseSelectionResize(const TGridRect&, const TGridRect&) override { FLog.Record("RaiseSelectionResize"); }
    void RaiseSelectionResized(const TGridRect&, const TGridRect&) override { FLog.Record("RaiseSelectionResized"); }
    // Both row numbers are logged, so a test can tell them apart where they differ. The flag is
    // left as given, which keeps the expansion from being refused here.
    void RaiseBeforeExpandNode(int ARow, int ARowReal, bool&) override
    {
        FLog.Record("RaiseBeforeExpandNode", ARow, ARowReal);
    }
    void RaiseExpandNode(int ARow, int ARowReal) override { FLog.Record("RaiseExpandNode", ARow, ARowReal); }
    void RaiseBeforeContractNode(int ARow, int ARowReal, bool&) override
    {
        FLog.Record("RaiseBeforeContractNode", ARow, ARowReal);
    }
    void RaiseContractNode(int ARow, int ARowReal) override { FLog.Record("RaiseContractNode", ARow, ARowReal); }
    void RaiseColumnMove(int ACol, bool&) override { FLog.Record("RaiseColumnMove", ACol); }
    void RaiseRowMove(int ARow, bool&) override { FLog.Record("RaiseRowMove", ARow); }
    void RaiseColumnMoving(int ACol, bool&) override { FLog.Record("RaiseColumnMoving", ACol); }
    void RaiseRowMoving(int ARow, bool&) override { FLog.Record("RaiseRowMoving", ARow); }
    // The direction and the flag are references left as given, and neither is logged. The entry
    // holds the top row, then the left column.
    void RaiseDragScroll(int TopRow, int LeftCol, TDragScrollDirection&, bool&) override
    {
        FLog.Record("RaiseDragScroll", TopRow, LeftCol);
    }
    void RaiseOleDrag(int ARow, int ACol, bool&) override { FLog.Record("RaiseOleDrag", ARow, ACol); }
    void RaiseOleDragStart(int ARow, int ACol) override { FLog.Record("RaiseOleDragStart", ARow, ACol); }
    void RaiseOleDragStop(int Effect) override { FLog.Record("RaiseOleDragStop", Effect); }
    void RaiseOleDragOver(int ARow, int ACol, bool&) override { FLog.Record("RaiseOleDragOver", ARow, ACol); }
    // The dropped text does not reach the log. The URL and file drops below leave theirs out too,
    // so the three differ by name alone.
    void RaiseOleDrop(int ARow, int ACol, const std::string&, bool&) override { FLog.Record("RaiseOleDrop", ARow, ACol); }
    void RaiseOleDropURL(int ARow, int ACol, const std::string&, bool&) override
    {
        FLog.Record("RaiseOleDropURL", ARow, ACol);
    }
    void RaiseOleDropFile(int ARow, int ACol, const std::string&, bool&) override
    {
        FLog.Record("RaiseOleDropFile", ARow, ACol);
    }
    void RaiseOleDropCol(int ARow, int PCol, int DropCol) override { FLog.Record("RaiseOleDropCol", ARow, PCol, DropCol); }
    void RaiseOleDropped() override { FLog.Record("RaiseOleDropped"); }

private:
    TCallRecorder& FLog;
};

// Headers without images.
class TRecordingHeaderPicture : public grid::THeaderPictureOwner {
public:
    explicit TRecordingHeaderPicture(TCallRecorder& Log) : FLog(Log) {}
    // Nothing is drawn on the canvas, so a test can count background requests but finds no pixels
    // from them.
    void PaintFixedCellBackground(TCanvas&, const TRect&) override { FLog.Record("PaintFixedCellBackground"); }
    TImageList* HeaderImages() override { return nullptr; }

private:
    TCallRecorder& FLog;
};

// All eleven pointer roles recording into one log; a recording owner derives from it beside the
// shared roles.
class TPointerRoleFakes : public TFakePointerHitTests,
                          public TFakePointerGeometry,
                          public TRecordingPointerWindow,
                          public TFakePointerCellKinds,
                          public TRecordingFrameworkSteps,
                          public TRecordingGridChanges,
                          public TRecordingPointerEvents,
                          public TRecordingHintEvents,
                          public TRecordingGestureEvents,
                          public TRecordingHeaderPicture {
public:
    // Hands one log to nine bases, so entries of different roles keep their common order.
    // TFakePointerCellKinds is absent from the list because it records nothing and takes no log.
    // The eleventh role, editing, is no base but the member reached through Editor(). The
    // constructors merely bind the reference and record nothing yet.
    explicit TPointerRoleFakes(TCallRecorder& Log)
        : TFakePointerHitTests(Log), TFakePointerGeometry(Log), TRecordingPointerWindow(Log),
          TRecordingFrameworkSteps(Log), TRecordingGridChanges(Log), TRecordingPointerEvents(Log),
          TRecordingHintEvents(Log), TRecordingGestureEvents(Log), TRecordingHeaderPicture(Log)
    {
    }

    // A model without nodes and with nothing picked.
    grid::TGridModel Model;
};
