// A filter's conditions as one pass over the rows reads them: each condition
// parsed once, each row's texts matched and the results joined in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/model/FilterSettings.h"
#include "grid/model/RowRuns.h"
#include "platform/rtl/ScopeExit.h"

class TFilterCondition;

namespace grid {

// Joins a condition's match into the result of the conditions before it.
inline bool JoinFilterMatch(TFilterOperation Operation, bool Result, bool Match)
{
    switch (Operation) {
    case foSHORT:
    case foNONE: return Match;
    case foAND: return Result && Match;
    case foXOR: return Result != Match;
    case foOR: return Result || Match;
    }
    return Match;
}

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
        // The rows of a pass share one pair of buffers, so a text kept in
        // them is allocated once a pass. An owner that tests a row while
        // giving a text for another gets buffers of its own.
        if (FBuffersInUse) {
            TBuffers own;
            return Matches(Text, own);
        }
        FBuffersInUse = true;
        const rtl::ScopeExit release([this] { FBuffersInUse = false; });
        return Matches(Text, FBuffers);
    }

private:
    struct TBuffers {
        std::string Storage;
        std::string Wide;
    };
    struct TCondition {
        const TFilterData* Data;
        // Null for an empty condition, which every row passes.
        std::unique_ptr<TFilterCondition> Matcher;
        // For whole-row conditions: the upper-cased text searched for.
        std::string RowText;
        // Matches the cell's text (trimmed, a wide text decoded into Wide).
        bool Matches(std::string_view Text, std::string& Wide) const;
    };

    template <class TextOf>
    bool Matches(TextOf& Text, TBuffers& Buffers) const
    {
        bool result = true;
        for (const TCondition& condition : FConditions) {
            const TFilterData& data = *condition.Data;
            const bool match = condition.Matches(Text(data, Buffers.Storage), Buffers.Wide);
            result = JoinFilterMatch(data.Operation(), result, match);
            if (data.Operation() == foSHORT && !match) break;
        }
        return result;
    }

    std::vector<TCondition> FConditions;
    bool FStoredTexts;
    mutable TBuffers FBuffers;
    mutable bool FBuffersInUse = false;
};

// What a filter pass asks of the grid that owns the model. The grid's
// events and virtuals answer, so a derived grid still decides what it
// overrides.
class TFilterOwner {
public:
    virtual ~TFilterOwner() = default;
    // A row the pass leaves shown without a test (an outline's node and
    // summary rows).
    virtual bool KeepsFilterRow(int Row) const = 0;
    // Whether display row Row passes: the grid's whole row test.
    virtual bool FilterRowPasses(int Row) const = 0;
    // How far the pass is after each row tested: Tested of Total rows.
    virtual void FilterProgress(int Tested, int Total) const = 0;
    // The texts of the cell in column ACol and display row Row that a
    // condition tests where the model does not hold them: as stored, as
    // shown, and as shown without its HTML markup. Each may live in Storage.
    virtual std::string_view StoredFilterText(int ACol, int Row, std::string& Storage) const = 0;
    virtual std::string_view ShownFilterText(int ACol, int Row, std::string& Storage) const = 0;
    virtual std::string_view StrippedFilterText(int ACol, int Row, std::string& Storage) const = 0;
    // The columns a whole row's text joins, hidden ones included.
    virtual int FilterColumnCount() const = 0;
    // The conditions this pass tests, and the owner's last say on a row
    // after them (Matched: whether the conditions let it pass).
    virtual const TRowFilter& FilterConditions() const = 0;
    virtual bool FilterRowAccepted(int Row, bool Matched) const = 0;
};

// What a filter pass found: the display rows that failed, and how many rows
// it tested.
struct TFilterScan {
    TRowRuns Drop;
    int Tested = 0;
};

} // namespace grid
