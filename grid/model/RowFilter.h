// A filter's conditions as one pass over the rows reads them: each condition
// parsed once, each row's texts matched and the results joined in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/model/FilterSettings.h"

class TFilterCondition;

namespace grid {

// Joins a condition's match into the result of the conditions before it.
bool JoinFilterMatch(TFilterOperation Operation, bool Result, bool Match);

class TRowFilter {
public:
    // StoredTexts: the grid shows its stored texts, as asked once for the pass.
    TRowFilter(const TFilter& Filter, bool StoredTexts);
    ~TRowFilter();

    bool StoredTexts() const noexcept { return FStoredTexts; }

    // Whether a row passes. TextOf(Data, Storage) gives the text of the
    // row's cell that condition Data tests, which may live in Storage.
    template <class TextOf>
    bool Matches(TextOf&& Text) const
    {
        bool result = true;
        std::string storage, wide;
        for (const TCondition& condition : FConditions) {
            const TFilterData& data = *condition.Data;
            const bool match = condition.Matches(Text(data, storage), wide);
            result = JoinFilterMatch(data.Operation(), result, match);
            if (data.Operation() == foSHORT && !match) break;
        }
        return result;
    }

private:
    struct TCondition {
        const TFilterData* Data;
        // Null for an empty condition, which every row passes.
        std::unique_ptr<TFilterCondition> Matcher;
        // For whole-row conditions: the upper-cased text searched for.
        std::string RowText;
        // Matches the cell's text (trimmed, a wide text decoded into Wide).
        bool Matches(std::string_view Text, std::string& Wide) const;
    };
    std::vector<TCondition> FConditions;
    bool FStoredTexts;
};

} // namespace grid
