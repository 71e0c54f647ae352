// Mouse behaviour of the string grid.
#pragma once

#include "grid/util/GridEnums.h"
#include "grid/util/GridEvents.h"
#include "grid/util/SettingsOption.h"
#include "platform/classes/Object.h"

#include <memory>

// Holds the mouse options of a grid and the events that tie them to it. Options that only store
// come from the option list, while those with a rule, a side effect or a notice are written out by
// hand. The owner hooks up the events after construction: OnIsDesigning is a question whose answer
// comes back in a flag, the others are notices.
class TStringList;
class TStrings;

// The options whose setters only store (type, name, default).
#define VISTRA_MOUSE_OPTIONS(X)                              \
    X(bool, AllColumnSize, false)                            \
    X(bool, AllRowSize, false)                               \
    X(bool, AllSelect, false)                                \
    X(bool, AutoSizeColOnDblClick, true)                     \
    X(bool, CaretPositioning, false)                         \
    X(bool, CheckAllCheck, false)                            \
    X(bool, ColSelect, false)                                \
    X(bool, DirectComboClose, false)                         \
    X(bool, DirectComboDrop, false)                          \
    X(bool, DirectDateClose, false)                          \
    X(bool, DirectDateDrop, false)                           \
    X(bool, DirectEdit, false)                               \
    X(bool, DisjunctRowSelectNoCtrl, false)                  \
    X(TGridFixedCellEdit, FixedRowsEdit, fceNone)            \
    X(TGridFixedCellEditor, FixedRowsEditor, fceEdit)        \
    X(TGridFixedCellEditor, FixedColsEditor, fceEdit)        \
    X(TGridFixedCellEdit, FixedColsEdit, fceNone)            \
    X(bool, MoveRowOnNodeClick, false)                       \
    X(bool, NoAutoRangeScroll, false)                        \
    X(bool, NodeAllExpandContract, false)                    \
    X(bool, NoScrollOnPartialRow, false)                     \
    X(bool, PreciseCheckBoxCheck, false)                     \
    X(bool, PreciseNodeClick, true)                          \
    X(bool, RangeSelectAndEdit, false)                       \
    X(bool, RowSelect, false)                                \
    X(bool, RowSelectPersistent, false)                      \
    X(bool, SelectOnRightClick, false)                       \
    X(bool, SizeFixedCol, false)                             \
    X(bool, SizeFixedRow, false)                             \
    X(int, WheelIncrement, 0)

// Whether a store is reported depends on the option: a listed one is silent, WheelAction reports
// only a different value, and HotmailRowSelect reports at every call.
class TMouseActions : public TPersistent {
    VISTRA_CLASS(TMouseActions, TPersistent)

    VISTRA_MOUSE_OPTIONS(VISTRA_PLAIN_OPTION)

public:
    // AOwner is kept as a plain pointer and handed out by GetOwner, so it has to stay alive as
    // long as that may be called.
    explicit TMouseActions(TPersistent* AOwner);
    // Defined in the .cpp, where TStringList is a complete type; unique_ptr cannot delete a type
    // that is only forward-declared.
    ~TMouseActions() override;

    // These constants also initialise the fields below, so a stated default and the starting value
    // cannot drift apart.
    static constexpr bool DisjunctRowSelectDefault = false;
    static constexpr bool DisjunctColSelectDefault = false;
    static constexpr bool DisjunctCellSelectDefault = false;
    static constexpr bool HotmailRowSelectDefault = false;
    static constexpr bool EditOnDblClickOnlyDefault = false;
    static constexpr TWheelAction WheelActionDefault = waMoveSelection;

    // The three disjunct selections: switching one on while the owner is being designed
    // switches the other two off; at run time they may be on together.
    bool DisjunctRowSelect() const noexcept { return FDisjunctRowSelect; }
    // At design time, with the column flag on, passing true leaves row on and column and cell off.
    // Passing false clears this flag alone.
    void SetDisjunctRowSelect(bool Value);
    bool DisjunctColSelect() const noexcept { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool Value);
    bool DisjunctCellSelect() const noexcept { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool Value);
    // The same field as DisjunctRowSelect, written without the design-time rule.
    bool DisjunctRowSelectDirect() const noexcept { return FDisjunctRowSelect; }
    // With the column flag on at design time, passing true here leaves both on.
    void SetDisjunctRowSelectDirect(bool Value) noexcept { FDisjunctRowSelect = Value; }
    // Switching it on also sets DisjunctRowSelect and CheckAllCheck; fires OnInvalidate.
    bool HotmailRowSelect() const noexcept { return FHotmailRowSelect; }
    // Passing false clears only this flag, but still fires OnInvalidate.
    void SetHotmailRowSelect(bool Value);
    // Switching it on fires OnDisableEdit.
    bool EditOnDblClickOnly() const noexcept { return FEditOnDblClickOnly; }
    // Fires at each call with true, even if the option was already on; false fires nothing.
    void SetEditOnDblClickOnly(bool Value);
    // Stores and notifies on change.
    TWheelAction WheelAction() const noexcept { return FWheelAction; }
    void SetWheelAction(TWheelAction Value);
    TStrings& FixedComboValues() const noexcept;
    // Copies the lines.
    void SetFixedComboValues(const TStrings& Value);

    // Copies every option but EditOnDblClickOnly, HotmailRowSelect, SizeFixedRow and
    // FixedComboValues, without notification.
    void Assign(const TPersistent* Source) override;

    // Fired by SetWheelAction alone, so a handler here does not hear of the other options.
    TNotifyEvent OnChange;
    TIsDesigningEvent OnIsDesigning;
    // Fired once the related flags are written, so a handler that reads them gets the final
    // values.
    TNotifyEvent OnInvalidate;
    TNotifyEvent OnDisableEdit;

protected:
    TPersistent* GetOwner() const override { return FOwner; }

private:
    // Asks the handler anew at each call; no answer is kept.
    bool IsDesigning();
    static void Fire(const TNotifyEvent& Event, TObject* Sender);

    TPersistent* FOwner;
    // Has many writers: its own setter, the direct one, HotmailRowSelect and Assign, and the
    // column and cell setters clear it at design time.
    bool FDisjunctRowSelect = DisjunctRowSelectDefault;
    bool FDisjunctColSelect = DisjunctColSelectDefault;
    bool FDisjunctCellSelect = DisjunctCellSelectDefault;
    bool FHotmailRowSelect = HotmailRowSelectDefault;
    bool FEditOnDblClickOnly = EditOnDblClickOnlyDefault;
    TWheelAction FWheelAction = WheelActionDefault;
    // Created in the constructor and never replaced, so FixedComboValues can dereference it
    // unchecked, and the reference it returns stays good for the life of this object.
    std::unique_ptr<TStringList> FFixedComboValues;
};
