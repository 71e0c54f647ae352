// The results store: what each kind of value reads back as, errors beside values, and clearing.
#include <gtest/gtest.h>

#include <string>

#include "spreadsheet/calc/CalcValues.h"

using spreadsheet::calc::TCalcValues;

TEST(CalcValuesTest, ValuesOfEachKindReadBackAsStored)
{
    TCalcValues values;
    values.SetValue({1, 1}, Variant(2.5));
    values.SetValue({1, 2}, Variant(std::string("text")));
    values.SetValue({1, 3}, Variant(true));
    // A number stored over a text drops the text; a text over a number the number.
    values.SetValue({2, 1}, Variant(std::string("first")));
    values.SetValue({2, 1}, Variant(7.0));
    values.SetValue({2, 2}, Variant(7.0));
    values.SetValue({2, 2}, Variant(std::string("second")));

    EXPECT_EQ(values.State({1, 1}), TCalcValues::vsComputed);
    EXPECT_DOUBLE_EQ(values.Value({1, 1}).AsDouble(), 2.5);
    EXPECT_EQ(values.Value({1, 2}).AsString(), "text");
    EXPECT_EQ(values.Value({1, 3}).VarType(), varBoolean);
    EXPECT_DOUBLE_EQ(values.Value({2, 1}).AsDouble(), 7.0);
    EXPECT_EQ(values.Value({2, 2}).AsString(), "second");
    double number = 0;
    EXPECT_TRUE(values.Number({2, 1}, number));
    EXPECT_FALSE(values.Number({2, 2}, number));
    // A cell never stored is not computed and reads as 0.
    EXPECT_EQ(values.State({9, 9}), TCalcValues::vsNotComputed);
    EXPECT_DOUBLE_EQ(values.Value({9, 9}).AsDouble(), 0.0);
    EXPECT_EQ(values.Error({9, 9}), nullptr);
}

TEST(CalcValuesTest, AnErrorDecidesTheStateUntilCleared)
{
    TCalcValues values;
    values.SetError({0, 0}, {3, 2, 7});
    EXPECT_EQ(values.State({0, 0}), TCalcValues::vsInError);
    ASSERT_NE(values.Error({0, 0}), nullptr);
    EXPECT_EQ(values.Error({0, 0})->Kind, 7);
    // A value stored after the error leaves the cell in error, as its state says.
    values.SetValue({0, 0}, Variant(1.0));
    EXPECT_EQ(values.State({0, 0}), TCalcValues::vsInError);
    // An error with no length marks where it lies but leaves the state to the value.
    values.SetError({0, 1}, {1, 0, 0});
    EXPECT_EQ(values.State({0, 1}), TCalcValues::vsNotComputed);

    // Clearing forgets the error and the state; the value stays readable until another comes.
    values.Clear({0, 0});
    EXPECT_EQ(values.State({0, 0}), TCalcValues::vsNotComputed);
    EXPECT_EQ(values.Error({0, 0}), nullptr);
    EXPECT_DOUBLE_EQ(values.Value({0, 0}).AsDouble(), 1.0);

    values.ClearAll();
    EXPECT_EQ(values.Count(), 0u);
    EXPECT_DOUBLE_EQ(values.Value({0, 0}).AsDouble(), 0.0);
    values.SetValue({0, 0}, Variant(4.0));
    EXPECT_DOUBLE_EQ(values.Value({0, 0}).AsDouble(), 4.0);
}
