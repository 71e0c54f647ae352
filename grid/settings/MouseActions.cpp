// Mouse behaviour of the string grid.
#include "grid/settings/MouseActions.h"

#include "platform/classes/StringList.h"

// Applies the side effects that go with some mouse options and copies the options between objects.
// Related flags are written straight to their fields, so one setter does not trigger another.
// Notices pass through Fire, which skips an unset event.
TMouseActions::TMouseActions(TPersistent* AOwner)
    : FOwner(AOwner), FFixedComboValues(std::make_unique<TStringList>())
{
}

TMouseActions::~TMouseActions() = default;

void TMouseActions::Fire(const TNotifyEvent& Event, TObject* Sender)
{
    if (Event)
        Event(Sender);
}

bool TMouseActions::IsDesigning()
{
    // Starts as false, so without a handler the object counts as running and the disjunct
    // selections do not exclude each other.
    bool designing = false;
    if (OnIsDesigning)
        OnIsDesigning(this, designing);
    return designing;
}

void TMouseActions::SetDisjunctRowSelect(bool Value)
{
    FDisjunctRowSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctColSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctColSelect(bool Value)
{
    FDisjunctColSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctRowSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctCellSelect(bool Value)
{
    FDisjunctCellSelect = Value;
    if (Value && IsDesigning()) {
        FDisjunctRowSelect = false;
        FDisjunctColSelect = false;
    }
}

void TMouseActions::SetHotmailRowSelect(bool Value)
{
    FHotmailRowSelect = Value;
    // Switching off undoes nothing: after on and then off, both flags below are still true.
    if (Value) {
        FDisjunctRowSelect = true;
        FCheckAllCheck = true;
    }
    Fire(OnInvalidate, this);
}

void TMouseActions::SetEditOnDblClickOnly(bool Value)
{
    FEditOnDblClickOnly = Value;
    if (Value)
        Fire(OnDisableEdit, this);
}

void TMouseActions::SetWheelAction(TWheelAction Value)
{
    if (FWheelAction == Value)
        return;
    FWheelAction = Value;
    Fire(OnChange, this);
}

TStrings& TMouseActions::FixedComboValues() const noexcept
{
    return *FFixedComboValues;
}

void TMouseActions::SetFixedComboValues(const TStrings& Value)
{
    FFixedComboValues->Assign(&Value);
}

void TMouseActions::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TMouseActions*>(SourceObject);
    if (!source)
        return;
    const TMouseActions& Source = *source;
    // The option list copies SizeFixedRow too, so the target's value is saved here and put back
    // afterwards: target true and source false ends as true.
    const bool sizeFixedRow = FSizeFixedRow;
    VISTRA_MOUSE_OPTIONS(VISTRA_COPY_OPTION)
    FSizeFixedRow = sizeFixedRow;
    // Copied field by field without the design-time rule, so a source with two disjunct selections
    // on gives two here, even while designing.
    FDisjunctRowSelect = Source.FDisjunctRowSelect;
    FDisjunctColSelect = Source.FDisjunctColSelect;
    FDisjunctCellSelect = Source.FDisjunctCellSelect;
    FWheelAction = Source.FWheelAction;
}
