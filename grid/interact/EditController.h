// The string grid's edit controller: the life of a cell's editor (the kind
// chosen and the editor opened, the value validated and stored, the editor
// closed and the end of the edit told) and the balloon a refused value
// shows. The editors talk to it, never to the grid's insides; it calls the
// grid back through the grid's own members, so that a derived grid's
// virtuals and the events fire as they always did.
#pragma once

#include <memory>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Types.h"

class TQuillStringGrid;
class TWinControl;

namespace grid {

struct TEditState;
class TSpecialEditors;
class TPointerController;
class ICellEditorLink;

class TEditController {
public:
    explicit TEditController(TQuillStringGrid& Grid);
    // The editors outlive the controller by a moment while the grid is
    // freed: from here on they must not call back.
    ~TEditController();
    TEditController(const TEditController&) = delete;
    TEditController& operator=(const TEditController&) = delete;

    // The edit under way and the settings of keyboard editing.
    TEditState& State() noexcept { return *FState; }
    TSpecialEditors& Specials() noexcept;

    // --- The editor's life.
    // Every opening of an editor passes here, whatever started the edit:
    // True lets the platform grid show its normal editor; special kinds are
    // opened here and answer False.
    bool CanEditShow();
    // Opens the special editor of the chosen kind over the cell (display
    // column); the grid's OpenCellEditor.
    void OpenSpecialEditor(int ACol, int ARow);
    // Validates the open editor's value and closes the editor when it was
    // accepted; a refused value stays in the editor. True when accepted.
    bool Commit();
    // Closes the open editor without storing anything.
    void Cancel();
    // ValidateCellWide where the edit holds wide text (characters no 8-bit
    // code page holds), else ValidateCell.
    bool ValidateText(const std::string& Text);
    // Whether the cell being edited is still where the edit began.
    bool EditedCellUnmoved();
    // Hides the special editor and reports the end of the edit; the value
    // was taken (or dropped) by the validation before. The grid's CloseCellEditor.
    void HideSpecialEditor(int ACol, int ARow);
    // The normal editor went out of sight: the edit is over.
    void InplaceEditorHidden();
    // OnEditingDone now and, posted, the end of the edit of (real column, row).
    void NotifyEditingDone(int ACol, int ARow);
    // The balloon under the editor with InvalidEntryTitle, -Text and -Icon.
    void ShowRefusalBalloon();
    void HideRefusalBalloon();

    // --- What the editors ask of the grid, through its own (overridable) members.
    void CloseCellEditor(int ACol, int ARow);
    void StoreOldCellValue(int ACol, int ARow);
    void RestoreCellFromCache();
    void GetEditorProp(int ACol, int ARow);
    // The current cell's colour and font, as the cell is painted, on the editor.
    void LoadCellLook(TWinControl& Editor);
    std::string EditText(int ACol, int ARow);
    void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart);
    bool SetCellSelectMode(bool Value);
    // The grid's key press for a character its editor did not keep.
    void GridKeyPress(char32_t& Key);
    ICellEditorLink* OwnEditorLink(TEditorType Kind);
    TPointerController& Pointer();
    // A press elsewhere closed the open filter list.
    void DismissFilterDropDown();

private:
    TQuillStringGrid& G;
    std::unique_ptr<TEditState> FState;
};

} // namespace grid
