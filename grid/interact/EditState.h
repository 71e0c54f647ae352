// What the string grid remembers about the edit under way: the editor kind,
// the cell and its text when the edit began, validation and move guards,
// and the settings of keyboard editing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "grid/util/GridEnums.h"
#include "grid/interact/GridEditEvents.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/classes/StringList.h"
#include "platform/ui/grids/GridTypes.h"

class TQuillInplaceEdit;
class TFocusHelper;

namespace grid {

class TSpecialEditors;
class TBalloonWindow;

// The settings of keyboard editing, as the grid's properties set them.
struct TEditSettings {
    TEditorType DefaultEditor = edNormal;
    bool AlwaysValidate = false;
    int MaxEditLength = 0;
    int MaxComboLength = 0;
    TValidCharSet ValidCharSet;
    std::string EditMask;
    std::string ValidChars;
    char32_t PasswordChar = U'*';
    bool ExcelStyleDecimalSeparator = false;
    bool Lookup = false;
    bool LookupCaseSensitive = false;
    bool LookupHistory = false;
    std::string InvalidEntryTitle;
    std::string InvalidEntryText;
    TInvalidEntryIcon InvalidEntryIcon = ieWarning;
};

// The edit under way, beside the settings it follows: the controller's
// steps read both from the one state.
struct TEditState : TEditSettings {
    TEditState();
    ~TEditState();

    // The kind of the editor open or last open.
    TEditorType EditControl = edNormal;
    // An editor (normal or special) is open.
    bool EditMode = false;
    // An edit of the current cell is under way; validation clears it.
    bool Editing = false;
    bool SpecialEditor = false;
    // The open special editor tells the end of its edit when it closes
    // (OnEditingDone and the posted notice).
    bool EditActive = false;
    bool Validating = false;
    bool LastValidation = true;
    bool GridModified = false;
    // Set while the grid took goEditing away on a cell that may not be edited.
    bool EditDisable = false;
    // While set, OnCellChanging is not fired by the select-cell check.
    bool DisableChange = false;
    // While set, every selection is accepted at once.
    bool ForceSel = false;
    // The character that started the edit, handed to a special editor.
    char32_t StartEditChar = 0;
    int ComboIdx = -1;
    // The edit was started by a click: the caret goes where it was clicked.
    bool LButFlg = false;
    // The normal editor asked for cell references: a press names its cell.
    bool CellSelectMode = false;
    bool InvokedFocusChange = false;
    // While a special editor closes (BlockKill) and while a key that ended an
    // edit is replayed (BlockFocus), focus changes leave the edit state alone.
    bool BlockKill = false;
    bool BlockFocus = false;
    std::unique_ptr<TBalloonWindow> RefusalBalloon;
    // The current cell's text when the editor kind was chosen (Esc).
    std::string CellCache;
    // The cell the edit compares with (display column, row) and its text.
    int OldCol = -1;
    int OldRow = -1;
    std::string OldCellText;
    // What a paste into the open editor stored in the cell (a paste stores at once): the cell
    // holding it is still the edited one, not one that moved there under the edit.
    std::optional<std::string> PastedCellText;
    // The text the last validation settled on.
    std::string NewCellText;
    // The grid's size when the editor opened: an edit whose cell moved away
    // under it is dropped, never written into another cell.
    int OpenColCount = 0;
    int OpenRowCount = 0;
    // Search as you type.
    std::string SearchInc;
    int SearchTics = 0;
    // A special editor closed on Enter's key-down: the character that
    // follows reaches the grid and must not open the editor again.
    bool SwallowEnterChar = false;
    TQuillInplaceEdit* NormalEdit = nullptr;
    std::unique_ptr<TSpecialEditors> Specials;
    TStringList ComboItems;
    std::unique_ptr<TFocusHelper> FocusHelper;
};

// The message the grid posts itself when an edit ended (wParam the real
// column, lParam the row).
unsigned GridEditDoneMessage();

} // namespace grid
