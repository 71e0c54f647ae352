// The question before a sheet is deleted says what goes and names the error value the formulas
// reading the sheet will show, as the cells show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/spreadview/SheetQuestions.h"

namespace {

TEST(SheetQuestionsTest, DeletingASheetNamesWhatGoesAndTheErrorItsReadersShow)
{
    const struct {
        bool Holds;
        std::vector<std::string> Readers;
        const char* Question;
    } cases[] = {
        {true, {}, "Delete the sheet Data and what it holds?"},
        {false, {"Sheet1"}, "Delete the sheet Data? Formulas on Sheet1 that read it will show #REF!."},
        {true,
         {"Sheet1", "Sheet3", "Old Year"},
         "Delete the sheet Data and what it holds? Formulas on Sheet1, Sheet3 and Old Year that read it will "
         "show #REF!."},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::DeleteSheetQuestion("Data", c.Holds, c.Readers), c.Question);
}

} // namespace
