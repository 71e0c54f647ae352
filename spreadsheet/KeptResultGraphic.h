// The graphic object of a formula cell whose result a workbook stored and the grid does not
// compute: the result lives in the cell's own object, so it goes wherever the cell goes (rows
// and columns inserted or removed before it, sorting, a cut pasted) and with it when it is cleared.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "grid/model/CellGraphic.h"
#include "platform/rtl/Variant.h"

namespace spreadsheet {

// A result that stands for a formula while its cell holds Text.
struct TKeptResult {
    std::string Text;
    Variant Value;
};

class TKeptResultGraphic final : public TCellGraphic {
    VISTRA_CLASS(TKeptResultGraphic, TCellGraphic)

    void Keep(TKeptResult Result) { FKept = std::move(Result); }
    void Forget() noexcept { FKept.reset(); }
    const std::optional<TKeptResult>& Kept() const noexcept { return FKept; }
    // The result kept for a cell holding Text; null when there is none.
    const Variant* ResultFor(const std::string& Text) const noexcept
    {
        return FKept && FKept->Text == Text ? &FKept->Value : nullptr;
    }

private:
    std::optional<TKeptResult> FKept;
};

} // namespace spreadsheet
