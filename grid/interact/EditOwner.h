// What the edit controller asks of its grid beyond the grid's public face:
// the platform grid's own steps that the grid's overrides extend, and the
// grid's overridable steps, so that a derived grid's versions still run
// where and when the grid's own did.
#pragma once

#include <string>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/grids/GridTypes.h"

struct THTMLRenderResult;
struct THTMLRenderParams;

namespace grid {

class TPointerController;

class TEditOwner {
public:
    virtual ~TEditOwner() = default;

    // The grid is being freed: no editor opens or closes any more.
    virtual bool Destroying() const = 0;

    // --- The platform grid's own steps, as the grid's overrides call them.
    virtual bool BaseCanEditShow() = 0;
    virtual bool BaseSelectCell(int ACol, int ARow) = 0;
    virtual void BaseWMKeyDown(TMessage& Message) = 0;
    virtual void BaseKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    virtual void BaseKeyUp(unsigned short& Key, TShiftState Shift) = 0;
    virtual void BaseKeyPress(char32_t& Key) = 0;
    virtual void BaseMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void BaseMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void BaseSetFocus(TMessage& Message) = 0;
    virtual void BaseEnter(TMessage& Message) = 0;
    virtual void BaseKillFocus(TMessage& Message) = 0;
    virtual void BaseClick() = 0;
    // The grid's own key-down step (its override, or a derived grid's).
    virtual void KeyDown(unsigned short& Key, TShiftState Shift) = 0;
    // The grid's hooks on the normal editor's key-down step and its key messages.
    virtual void EditorKeyDown(unsigned short& Key, TShiftState Shift) = 0;
    virtual void EditorWMKeyDown(TMessage& Message) = 0;

    // --- The grid's overridable steps.
    virtual bool HasNodes() = 0;
    virtual bool HasCustomBorders() = 0;
    virtual void StoreOldCellValue(int ACol, int ARow) = 0;
    virtual void StoreEditorText(int ACol, int ARow, const std::string& Value) = 0;
    virtual void RestoreCellFromCache() = 0;
    virtual void OpenCellEditor(int ACol, int ARow) = 0;
    virtual void CloseCellEditor(int ACol, int ARow) = 0;
    virtual void DoGetEditorProp(int ACol, int ARow) = 0;
    virtual void DoCellChanging(int NewCol, int NewRow, bool& Allow) = 0;
    virtual void DoIsFixedCell(int ACol, int ARow, bool& IsFixed) = 0;
    virtual void AppendRow() = 0;
    virtual bool SelectNextRadio(int ACol, int ARow, bool CheckEditable) = 0;
    virtual void UpdateRowSelectFromSelection(bool All) = 0;
    virtual void UpdateColSelectFromSelection(bool All) = 0;
    virtual void SnapToBaseCell() = 0;
    virtual void F2KeyPressed() = 0;
    virtual void AdjustSelectAll(TGridRect& R) = 0;
    // A key moved or grew the selection.
    virtual void ReportSelectionChange() = 0;
    // The selection as it is, reported through the grid's own step whether
    // or not it changed.
    virtual void ReportSelection() = 0;
    // The partner grid follows the current cell.
    virtual void SyncPartnerCell() = 0;
    // Moves the current row as the grid's own step: a disjunct row
    // selection does not flag the row it lands on.
    virtual void StepToRow(int Value) = 0;
    // The disjunct cell list starts over; the selection itself stays.
    virtual void ForgetSelectedCells() = 0;
    // The grid's listeners hear of a move and of an edited cell.
    virtual void NotifySelectionChanged(int ACol, int ARow) = 0;
    virtual void NotifyCellEdited(int ACol, int ARow) = 0;
    virtual std::string ProvideEditText(int ACol, int ARow) = 0;
    virtual void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart) = 0;
    virtual bool SetCellSelectMode(bool Value) = 0;
    // The current cell's colour and font, as the cell is painted, on an editor.
    virtual void LoadCellLook(TWinControl& Editor) = 0;
    // A cell's colour (display column) as it is painted, the special editors' colour.
    virtual TColor CellColor(int ACol, int ARow) = 0;
    virtual TPointerController& Pointer() = 0;
    // The grid's key press for a character its editor did not keep.
    virtual void KeyPress(char32_t& Key) = 0;
    // Entry ItemIndex of the filter list: its condition, and its name shown.
    virtual std::string FilterEntryCondition(int ItemIndex, std::string& FriendlyName) const = 0;
    // What lies at (X, Y) in the HTML cell (display column), as it is drawn.
    virtual bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result) = 0;
    // Lays Text out as the cell (display column) draws it, for the hit test Params asks.
    virtual bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                                 THTMLRenderResult& Result) = 0;
    // Opens a link of the cell (display column): a web or mail address, or a cell.
    virtual void OpenCellLink(int ACol, int ARow, const std::string& Target) = 0;
};

} // namespace grid
