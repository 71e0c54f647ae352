// The grid's look of its in-cell controls, with its drop-down editors' strips.
#include "grid/settings/GridControlLook.h"

#include "controls/dropdown/PanelAppearance.h"

// Owns the two drop-down strips for the look's whole life and changes them by copying settings
// into them, never by replacing the objects.
TGridControlLook::TGridControlLook(grid::TGridSettingsOwner* AGrid)
    : TControlLook(AGrid),
      FDropDownHeader(std::make_unique<controls::THeaderAppearance>()),
      FDropDownFooter(std::make_unique<controls::TFooterAppearance>())
{
}

// Defined here, where the strip types are complete, as the unique_ptrs need to delete them.
TGridControlLook::~TGridControlLook() = default;

void TGridControlLook::SetDropDownHeader(const controls::THeaderAppearance& Value)
{
    FDropDownHeader->Assign(Value);
}

void TGridControlLook::SetDropDownFooter(const controls::TFooterAppearance& Value)
{
    FDropDownFooter->Assign(Value);
}

void TGridControlLook::Assign(const TPersistent* Source)
{
    TControlLook::Assign(Source);
    // A null source or a plain TControlLook leaves the strips as they were.
    if (const auto* source = dynamic_cast<const TGridControlLook*>(Source)) {
        FDropDownHeader->Assign(*source->FDropDownHeader);
        FDropDownFooter->Assign(*source->FDropDownFooter);
    }
}
