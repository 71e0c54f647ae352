// The grid's look of its in-cell controls: the model's look, with the header and
// footer strips of the popups its drop-down editors open.
#pragma once

#include <memory>

#include "grid/model/ControlLook.h"

namespace controls {
class THeaderAppearance;
class TFooterAppearance;
} // namespace controls

// The strips are settings of the drop-down controls, which sit above the grid's model,
// so the grid keeps them here rather than in the model's look.
class TGridControlLook final : public TControlLook {
    VISTRA_CLASS(TGridControlLook, TControlLook)

public:
    // AGrid may be null for a look that belongs to no grid.
    explicit TGridControlLook(grid::TGridSettingsOwner* AGrid);
    ~TGridControlLook() override;

    // The header and footer the grid's drop-down editors copy when they open.
    controls::THeaderAppearance& DropDownHeader() noexcept { return *FDropDownHeader; }
    const controls::THeaderAppearance& DropDownHeader() const noexcept { return *FDropDownHeader; }
    void SetDropDownHeader(const controls::THeaderAppearance& Value);
    controls::TFooterAppearance& DropDownFooter() noexcept { return *FDropDownFooter; }
    const controls::TFooterAppearance& DropDownFooter() const noexcept { return *FDropDownFooter; }
    void SetDropDownFooter(const controls::TFooterAppearance& Value);

    // Copies the look as the model's look does, and the strips from another grid's look.
    void Assign(const TPersistent* Source) override;

private:
    std::unique_ptr<controls::THeaderAppearance> FDropDownHeader;
    std::unique_ptr<controls::TFooterAppearance> FDropDownFooter;
};
