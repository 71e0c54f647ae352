// Small settings objects of the string grid: coupling to a partner grid, alternating
// row bands, and the focus glow switch.
#include "grid/settings/GridSettings.h"

// Stores the partner, band and focus settings and decides when a change is reported. The setters
// here drop a value equal to the stored one, write the field, then call the handler if one is set,
// so a handler sees the new state. Each Assign ignores a null source or one of another class; only
// the partner copy can fire an event, as it goes through SetGrid.
void TSyncGrid::SetGrid(TQuillStringGrid* Value)
{
    if (Value == FOwnerGrid || Value == FGrid)
        return;
    TQuillStringGrid* old = FGrid;
    FGrid = Value;
    if (OnGridChange)
        OnGridChange(old, Value);
}

void TSyncGrid::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TSyncGrid*>(SourceObject);
    if (!source)
        return;
    const TSyncGrid& Source = *source;
    // Options are copied before the partner, so an OnGridChange handler finds them in place. If
    // the source's partner is this object's own owner, SetGrid refuses it and the old partner
    // stays.
    VISTRA_SYNC_GRID_OPTIONS(VISTRA_COPY_OPTION)
    SetGrid(Source.FGrid);
}

void TBands::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    if (OnChange)
        OnChange(this);
}

template <class T>
void TBands::StoreWhileActive(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    // Recomputed before the event, so a handler reads a matching total: lengths 1 and 1 give 2,
    // and a primary length of 3 then gives 4.
    FTotalLength = FPrimaryLength + FSecondaryLength;
    if (FActive && OnChange)
        OnChange(this);
}

void TBands::SetPrimaryColor(TColor Value)
{
    StoreWhileActive(FPrimaryColor, Value);
}

void TBands::SetSecondaryColor(TColor Value)
{
    StoreWhileActive(FSecondaryColor, Value);
}

void TBands::SetPrimaryLength(int Value)
{
    StoreWhileActive(FPrimaryLength, Value);
}

void TBands::SetSecondaryLength(int Value)
{
    StoreWhileActive(FSecondaryLength, Value);
}

void TBands::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TBands*>(SourceObject);
    if (!source)
        return;
    FActive = source->FActive;
    FPrimaryColor = source->FPrimaryColor;
    FPrimaryLength = source->FPrimaryLength;
    FSecondaryColor = source->FSecondaryColor;
    FSecondaryLength = source->FSecondaryLength;
    FPrint = source->FPrint;
    FTotalLength = FPrimaryLength + FSecondaryLength;
}

void TFocusHelper::Assign(const TPersistent* SourceObject)
{
    if (const auto* source = dynamic_cast<const TFocusHelper*>(SourceObject))
        FEnabled = source->FEnabled;
}
