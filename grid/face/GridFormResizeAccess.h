// The grid's answers to the link that carries its form's resizes to it.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/FormResizeLink.h"
#include "grid/model/BehaviourSettings.h"

namespace grid {

class TGridFormResizeAccess final : public TFormResizeOwner {
public:
    explicit TGridFormResizeAccess(TQuillStringGrid& Grid) noexcept : FGrid(Grid) {}

    TControl& Control() override { return FGrid; }
    bool SizeWithForm() override { return FGrid.SizeWithForm(); }
    void StretchColumn() override
    {
        if (FGrid.ColumnSize().Stretch()) FGrid.StretchColumn(FGrid.ColumnSize().StretchColumn());
    }

private:
    TQuillStringGrid& FGrid;
};

} // namespace grid
