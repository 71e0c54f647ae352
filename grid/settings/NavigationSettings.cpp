// Keyboard, editing and clipboard behaviour of the string grid.
#include "grid/settings/NavigationSettings.h"

// Applies changes to the advance options and copies the navigation settings. Only a new direction
// or insert switch reaches OnChange.
void TNavigation::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection Value)
{
    if (FAdvanceDirection == Value)
        return;
    FAdvanceDirection = Value;
    Changed();
}

void TNavigation::SetAdvanceInsert(bool Value)
{
    if (FAdvanceInsert == Value)
        return;
    FAdvanceInsert = Value;
    Changed();
}

void TNavigation::SetAdvanceAuto(bool Value)
{
    if (FAdvanceAuto == Value)
        return;
    FAdvanceAuto = Value;
    // Works one way: switching off leaves AdvanceOnEnter on. Storing true a second time returns
    // above and does not set AdvanceOnEnter again.
    if (Value)
        FAdvanceOnEnter = true;
}

void TNavigation::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TNavigation*>(SourceObject);
    if (!source)
        return;
    const TNavigation& Source = *source;
    // The option list copies this one too, so the target's own value is saved and put back.
    const bool keepScrollOnSort = FKeepScrollOnSort;
    VISTRA_NAVIGATION_OPTIONS(VISTRA_COPY_OPTION)
    FKeepScrollOnSort = keepScrollOnSort;
    FAdvanceDirection = Source.FAdvanceDirection;
    FAdvanceInsert = Source.FAdvanceInsert;
    FAdvanceAuto = Source.FAdvanceAuto;
}
