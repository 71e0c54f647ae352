// The rows and conditions the model's filter tests start from.
#pragma once

#include <string>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"

namespace grid::test {

// A header row, then the values in column 1 and their number in column 2.
inline void FillValues(TGridModel& Model, const std::vector<std::string>& Values)
{
    Model = TGridModel();
    Model.Rows().SetShownCount(static_cast<int>(Values.size()) + 1);
    Model.Rows().SetText(1, 0, "head");
    for (std::size_t i = 0; i < Values.size(); ++i) {
        Model.Rows().SetText(1, static_cast<int>(i) + 1, Values[i]);
        Model.Rows().SetText(2, static_cast<int>(i) + 1, std::to_string(i));
    }
}

inline TFilterData& AddCondition(TFilter& Filter, int ACol, const std::string& Condition, TFilterOperation Operation)
{
    TFilterData& data = *Filter.Add();
    data.SetColumn(ACol);
    data.SetCondition(Condition);
    data.SetOperation(Operation);
    return data;
}

} // namespace grid::test
