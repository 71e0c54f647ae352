// A filter's conditions matched against row texts with no grid: operations
// joined in order, prefixes and suffixes cut, whole-row search, wide texts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "grid/util/QuillUtilCellText.h"
#include "grid/model/RowFilter.h"

namespace {

// The texts of one row by column; a whole-row condition reads them joined.
bool Passes(const TFilter& Filter, const std::map<int, std::string>& Row)
{
    const grid::TRowFilter pass(Filter, true);
    return pass.Matches([&](const TFilterData& Data, std::string& Storage) -> std::string_view {
        // The cells join in column order with a newline between them: columns 0 "PT" and 3
        // "lisbon" read as "PT\nlisbon". The view returned points into Storage, which is cleared
        // first because it may still hold an earlier text.
        if (Data.Data() == fcRow) {
            Storage.clear();
            for (const auto& [col, text] : Row) Storage += (Storage.empty() ? "" : "\n") + text;
            return Storage;
        }
        // A column the row does not have reads as an empty text.
        const auto at = Row.find(Data.Column());
        return at == Row.end() ? std::string_view() : std::string_view(at->second);
    });
}

TFilterData& AddCondition(TFilter& Filter, int Col, const std::string& Condition, TFilterOperation Operation)
{
    TFilterData& data = *Filter.Add();
    data.SetColumn(Col);
    data.SetCondition(Condition);
    data.SetOperation(Operation);
    return data;
}

TEST(RowFilter, ConditionsJoinInOrderAndAShortConditionStops)
{
    // Second is the operation of the second condition, which joins its result to that of the
    // first. With foXOR, 700 and "b" pass both conditions, so the row fails. With foNONE the
    // second result stands alone: 7 fails the first condition, yet "b" passes the row.
    struct TCase {
        TFilterOperation Second;
        std::string Left, Right;
        bool Passes;
    } cases[] = {
        {foAND, "700", "b", true},   {foAND, "700", "x", false}, {foOR, "7", "b", true},
        {foOR, "7", "x", false},     {foXOR, "700", "b", false}, {foXOR, "700", "x", true},
        {foNONE, "7", "b", true},
    };
    for (const TCase& c : cases) {
        TFilter filter(nullptr);
        AddCondition(filter, 0, ">500&<1000", foNONE);
        AddCondition(filter, 1, "b*", c.Second);
        EXPECT_EQ(Passes(filter, {{0, c.Left}, {1, c.Right}}), c.Passes)
            << c.Left << " " << c.Right << " operation " << c.Second;
    }
    // A failed short condition decides, whatever an OR after it would say.
    TFilter filter(nullptr);
    // "y" fails this condition. Without the stop, the OR with "b*", which "b" meets, would let the
    // row pass.
    AddCondition(filter, 0, "x", foSHORT);
    AddCondition(filter, 1, "b*", foOR);
    EXPECT_FALSE(Passes(filter, {{0, "y"}, {1, "b"}}));
}

TEST(RowFilter, TextsAreTrimmedCutDecodedAndSearchedWhole)
{
    TFilter filter(nullptr);
    TFilterData& price = AddCondition(filter, 0, ">10", foNONE);
    // "  $12 net " is trimmed before the cuts, or neither "$" nor " net" would stand at its end.
    // That leaves 12, which is compared as a number: as texts, the "9" of the next check would
    // come after "10" and pass.
    price.SetPrefix("$");
    price.SetSuffix(" net");
    EXPECT_TRUE(Passes(filter, {{0, "  $12 net "}}));
    EXPECT_FALSE(Passes(filter, {{0, "$9 net"}}));

    TFilter wide(nullptr);
    AddCondition(wide, 0, "caf*", foNONE);
    EXPECT_TRUE(Passes(wide, {{0, EncodeWideCellText(u"caf\u00e9")}})) << "a wide text is matched decoded";

    TFilter row(nullptr);
    TFilterData& whole = AddCondition(row, -1, "Lisbon", foNONE);
    // The column of -1 is not looked up, since the row reader checks for fcRow first.
    whole.SetData(fcRow);
    EXPECT_TRUE(Passes(row, {{0, "PT"}, {3, "lisbon"}})) << "a whole-row search ignores case";
    EXPECT_FALSE(Passes(row, {{0, "PT"}, {3, "Porto"}}));

    TFilter empty(nullptr);
    AddCondition(empty, 0, "", foNONE);
    EXPECT_TRUE(Passes(empty, {{0, "anything"}})) << "an empty condition passes every row";
}

TEST(RowFilter, RowsShareTheirTextBufferAndARowTestedWithinAnotherKeepsItsOwn)
{
    TFilter filter(nullptr);
    AddCondition(filter, 0, "*kept", foNONE);
    const grid::TRowFilter pass(filter, true);
    const auto given = [](const std::string& Text) {
        // Copies the text into the filter's buffer and returns a view of that buffer, so the
        // result depends on who else writes to it.
        return [&Text](const TFilterData&, std::string& Storage) -> std::string_view { return Storage = Text; };
    };
    const std::string kept = "a text longer than any string holds in place: kept";
    const std::string dropped = "a text longer than any string holds in place: dropped";
    EXPECT_TRUE(pass.Matches(given(kept)));
    EXPECT_FALSE(pass.Matches(given(dropped)));
    // Passing again after a dropped row shows that nothing of the previous text stays behind in
    // the shared buffer.
    EXPECT_TRUE(pass.Matches(given(kept)));

    bool innerPassed = true;
    const bool outerPassed = pass.Matches([&](const TFilterData&, std::string& Storage) -> std::string_view {
        // The outer text must be written before the inner row is tested. If both tests used one
        // buffer, the view returned below would read the dropped text and the outer row would
        // fail.
        Storage = kept;
        innerPassed = pass.Matches(given(dropped));
        return Storage;
    });
    EXPECT_FALSE(innerPassed);
    EXPECT_TRUE(outerPassed) << "the row tested within kept the outer row's text";
}

} // namespace
