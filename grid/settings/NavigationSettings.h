// Keyboard, editing and clipboard behaviour of the string grid.
#pragma once

#include "grid/util/GridEnums.h"
#include "grid/util/SettingsOption.h"
#include "platform/classes/Object.h"

// The options whose setters only store (type, name, default).
#define VISTRA_NAVIGATION_OPTIONS(X)                         \
    X(bool, AllowInsertRow, false)                           \
    X(bool, AllowDeleteRow, false)                           \
    X(bool, AlwaysEdit, false)                               \
    X(bool, AdvanceOnEnter, false)                           \
    X(bool, AdvanceOnEnterLoop, true)                        \
    X(bool, AdvanceAutoEdit, true)                           \
    X(bool, AutoGotoWhenSorted, false)                       \
    X(bool, AutoGotoIncremental, false)                      \
    X(bool, AutoComboDropSize, false)                        \
    X(bool, AllowClipboardShortCuts, false)                  \
    X(bool, AllowCtrlEnter, true)                            \
    X(bool, AllowSmartClipboard, false)                      \
    X(bool, AllowRTFClipboard, false)                        \
    X(bool, AllowFmtClipboard, false)                        \
    X(bool, AllowClipboardAlways, false)                     \
    X(bool, AllowClipboardRowGrow, true)                     \
    X(bool, AllowClipboardColGrow, true)                     \
    X(bool, AppendOnArrowDown, false)                        \
    X(bool, EditSelectAll, true)                             \
    X(TInsertPosition, InsertPosition, pInsertBefore)        \
    X(TClipboardPasteAction, ClipboardPasteAction, paReplace) \
    X(bool, ComboGetUpDown, true)                            \
    X(TCursorAdvance, CursorAdvance, caDefault)              \
    X(bool, CursorWalkEditor, false)                         \
    X(bool, CursorWalkAlwaysEdit, true)                      \
    X(bool, MoveRowOnSort, false)                            \
    X(bool, KeepScrollOnSort, false)                         \
    X(bool, MoveScrollOnly, false)                           \
    X(bool, ImproveMaskSel, false)                           \
    X(bool, LeftRightRowSelect, true)                        \
    X(bool, CopyHTMLTagsToClipboard, true)                   \
    X(bool, KeepHorizScroll, false)                          \
    X(bool, LineFeedOnEnter, false)                          \
    X(THomeEndAction, HomeEndKey, heFirstLastColumn)         \
    X(bool, SkipFixedCells, true)                            \
    X(bool, SkipDisabledRows, true)                          \
    X(bool, TabToNextAtEnd, false)                           \
    X(TAdvanceDirection, TabAdvanceDirection, adLeftRight)

// Holds the keyboard, editing and clipboard options of a grid. Listed options are plain stored
// values that the grid has to read when it needs them. Three advance options are written out by
// hand, because two of them report a change through OnChange and the third pulls a listed option
// along with it. Assign copies both kinds into an existing object and leaves its OnChange handler
// alone.
class TNavigation : public TPersistent {
    VISTRA_CLASS(TNavigation, TPersistent)

    VISTRA_NAVIGATION_OPTIONS(VISTRA_PLAIN_OPTION)

public:
    // These three constants also initialise the fields at the end of the class; a default changed
    // here changes the starting value with it.
    static constexpr TAdvanceDirection AdvanceDirectionDefault = adLeftRight;
    static constexpr bool AdvanceInsertDefault = false;
    static constexpr bool AdvanceAutoDefault = false;

    // Separate from the listed TabAdvanceDirection: each has its own field, and setting one leaves
    // the other as it was, though both start as adLeftRight.
    TAdvanceDirection AdvanceDirection() const noexcept { return FAdvanceDirection; }
    // Stores and notifies on change.
    void SetAdvanceDirection(TAdvanceDirection Value);
    // Independent of AdvanceAuto and AdvanceOnEnter: no setter here links them.
    bool AdvanceInsert() const noexcept { return FAdvanceInsert; }
    // Stores and notifies on change.
    void SetAdvanceInsert(bool Value);
    // True does not prove that AdvanceOnEnter is on. That option can be switched off later by its
    // own setter, which only stores, and this flag then stays true.
    bool AdvanceAuto() const noexcept { return FAdvanceAuto; }
    // Switching it on also switches AdvanceOnEnter on, without notification.
    void SetAdvanceAuto(bool Value);

    // Copies every option but KeepScrollOnSort, without notification.
    void Assign(const TPersistent* Source) override;

    // Reached only from SetAdvanceDirection and SetAdvanceInsert. Code that must react to
    // AdvanceAuto, to a listed option or to an Assign gets no call from here.
    TNotifyEvent OnChange;

private:
    // Call it after the field is written, since the handler receives this object and may read the
    // new value from it. Without a handler it does nothing.
    void Changed();

    TAdvanceDirection FAdvanceDirection = AdvanceDirectionDefault;
    bool FAdvanceInsert = AdvanceInsertDefault;
    // Assign copies this field directly, without the link to AdvanceOnEnter, which it takes from
    // the source as well; the pair arrives just as the source had it.
    bool FAdvanceAuto = AdvanceAutoDefault;
};
