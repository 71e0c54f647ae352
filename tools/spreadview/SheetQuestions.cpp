#include "tools/spreadview/SheetQuestions.h"

#include "spreadsheet/QuillGridExcelIO.h"
#include "spreadsheet/QuillPars.h"
#include "xlsAdapter/qorXlsFormulaMessages.h"

namespace tools {

std::string DeleteSheetQuestion(const std::string& Name, bool Holds, const std::vector<std::string>& Readers)
{
    std::string question = "Delete the sheet " + Name + (Holds ? " and what it holds?" : "?");
    for (size_t k = 0; k < Readers.size(); ++k)
        question += (k == 0 ? " Formulas on " : k + 1 == Readers.size() ? " and " : ", ") + Readers[k];
    // Named as the cells will show it: the error value of a reference error, not the engine's words.
    if (!Readers.empty())
        question += " that read it will show " +
                    std::string(xlsAdapter::ErrorCodeText(TQuillGridExcelIO::WorkbookErrorCode(feInvalidCellReference))) +
                    ".";
    return question;
}

} // namespace tools
