// The value model: Text with prefix and suffix, number reads and writes per
// edit type, and the setters that re-format the value.
#include "QuillEditFixture.h"

#include "controls/RangeList.h"
#include "platform/ui/ExtCtrls.h"

// Sets a value in one form and reads it back in another: as plain text, as display text, as a
// number or as a list of integers. What the edit shows is the source for the numeric reads, so
// rounding and grouping done on writing are visible when reading. Changing the type, the precision
// or the display mode reworks the text already there, so these tests depend on the order of their
// setters. The last ones cover key handling and a label deleted on its own.
TEST_F(QuillEditTest, TextIsTheValueWithoutPrefixAndSuffix)
{
    Edit->SetPrefix("$ ");
    Edit->SetSuffix(" kg");
    Edit->SetText("12");
    EXPECT_EQ(Edit->DisplayText(), "$ 12 kg");
    EXPECT_EQ(Edit->Text(), "12");
    Edit->SetPrefix("≈");
    EXPECT_EQ(Edit->DisplayText(), "≈12 kg") << "a new prefix keeps the value";
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(Edit->Version(), "2.9.2.1");
}

TEST_F(QuillEditTest, NumberReadsAndWrites)
{
    struct Case {
        const char* name;
        TQuillEditType type;
        int precision;
        double write;
        const char* shown;
        double floatRead;
        int intRead;
    } cases[] = {
        {"float takes its decimals", etFloat, 2, 3.14159, "3.14", 3.14, 3},
        {"float general form for negative precision", etFloat, -1, 0.5, "0.5", 0.5, 0},
        {"money groups a million and a half", etMoney, 2, 1000000.5, "1,000,000.50", 1000000.5, 1000000},
        {"numeric writes a whole number that reads back", etNumeric, 0, 1234.4, "1234", 1234, 1234},
        {"hexadecimal writes the integer part", etHex, 0, 255.9, "FF", 255, 255},
        {"text with fixed decimals", etString, 1, 2.25, "2.3", 2.3, 0},
        {"kinds without numbers write nothing", etUppercase, 0, 5, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with a newly built edit, so type, precision and the modified state do
        // not carry over. The framework's own final teardown then matches the last set-up.
        TearDown();
        SetUp();
        Edit->SetEditType(c.type);
        if (c.type == etString || c.type == etFloat || c.type == etMoney) Edit->SetPrecision(c.precision);
        Edit->SetFloatValue(c.write);
        EXPECT_EQ(Edit->Text(), c.shown);
        // The number comes from the text shown, not from the one written: 3.14159 with two
        // decimals reads as 3.14.
        EXPECT_DOUBLE_EQ(Edit->FloatValue(), c.floatRead);
        EXPECT_EQ(Edit->IntValue(), c.intRead);
        // Writing a number marks the edit as modified, even for the kind whose text stays empty.
        EXPECT_TRUE(Edit->Modified());
    }
    Edit->SetEditType(etMoney);
    Edit->SetPrecision(0);
    Edit->SetIntValue(-1234567);
    EXPECT_EQ(Edit->Text(), "-1,234,567");
    // A real the thousand separators group reads as the number shown.
    Edit->SetEditType(etFloat);
    Edit->SetPrecision(1);
    Edit->SetText("1234.5");
    // Switching the separators off and on again makes the edit group the text it already holds.
    Edit->SetAutoThousandSeparator(false);
    Edit->SetAutoThousandSeparator(true);
    ASSERT_EQ(Edit->Text(), "1,234.5");
    // Reading must pass over the separator; stopping at the comma would give 1.
    EXPECT_DOUBLE_EQ(Edit->FloatValue(), 1234.5);
    EXPECT_EQ(Edit->IntValue(), 1234);
}

TEST_F(QuillEditTest, SettersReformatTheValue)
{
    Edit->SetEditType(etNumeric);
    Edit->SetPrecision(2);
    EXPECT_EQ(Edit->Precision(), 0) << "numeric edits have no decimals";
    Edit->SetText("");
    EXPECT_EQ(Edit->Text(), "0");
    Edit->SetText("42");
    Edit->SetEditType(etFloat);
    Edit->SetPrecision(2);
    EXPECT_EQ(Edit->Text(), "42.00");
    // The shortest display drops the zeros that the precision of 2 had added.
    Edit->SetPrecisionDisplay(pdShortest);
    EXPECT_EQ(Edit->Text(), "42");

    Edit->SetText("abc");
    Edit->SetEditType(etMoney);
    EXPECT_EQ(Edit->FloatValue(), 0) << "a value that is no number becomes zero";
    Edit->SetEditType(etHex);
    Edit->SetText("1A");
    Edit->SetEditType(etNumeric);
    // The hexadecimal digits are not converted to 26: as a decimal number "1A" cannot be read, so
    // it becomes zero.
    EXPECT_EQ(Edit->Text(), "0");

    Edit->SetEditType(etPassword);
    EXPECT_EQ(Edit->PasswordChar(), U'*');
    EXPECT_FALSE(Edit->CanUndo());
    Edit->SetCanUndo(true);
    EXPECT_FALSE(Edit->CanUndo()) << "a password never comes back with Esc";
}

TEST_F(QuillEditTest, RangeListsThroughTheValue)
{
    Edit->SetEditType(etRange);
    Edit->SetText("1-3,5");
    TRangeList list;
    EXPECT_TRUE(Edit->RangeStrToList(list));
    // The range gives 1, 2 and 3, and 5 follows. Adding 4 closes the gap, so the text written back
    // has one run from 1 to 5.
    EXPECT_EQ(list.Count(), 4);
    list.Add(4);
    list.Add(9);
    Edit->ListToRangeStr(list);
    EXPECT_EQ(Edit->Text(), "1-5,9");
}

TEST_F(QuillEditTest, EnterAndArrowKeys)
{
    int arrows = 0;
    Edit->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) { arrows += key == VK_UP || key == VK_DOWN; };
    Edit->SetText("value");
    Focus();
    Press(VK_DOWN);
    EXPECT_EQ(arrows, 1);
    EXPECT_TRUE(Edit->Focused());
    Edit->SetReturnIsTab(true);
    Press(VK_RETURN);
    // Enter acts as Tab here and moves the focus on to the next control, leaving the value as it
    // was.
    EXPECT_TRUE(After->Focused());
    EXPECT_EQ(Edit->Text(), "value");
}

TEST_F(QuillEditTest, LabelDeletedAloneIsForgotten)
{
    Edit->SetLabelCaption("Name");
    delete Edit->EditLabel();
    // The edit must drop its pointer when the label dies, or the next caption would be written to
    // freed memory.
    EXPECT_EQ(Edit->EditLabel(), nullptr);
    Edit->SetLabelCaption("Again");
    EXPECT_EQ(Edit->LabelCaption(), "Again");
}
