// The grid's cell checker run over cells: each cell's shown text corrected
// and marked as the checker is set to, and a range checked in one pass.
#include "grid/interact/EditController.h"
#include "grid/interact/EditOwner.h"

#include <string>

#include "grid/util/StringGridCheck.h"

namespace grid {

bool TEditController::CheckCell(int ACol, int ARow)
{
    TQuillStringGridCheck* checker = Owner.Checker;
    if (!checker) return true;
    const std::string text = Owner.Base.GetCellEx(ACol, ARow);
    if (checker->GotoCell()) Owner.Base.FocusCell(ACol, ARow, true);
    std::string checked = text;
    if (checker->UseCorrect()) checked = checker->Correct(ACol, ARow, checked);
    if (checker->UseMarkError()) checked = checker->MarkError(ACol, ARow, checked);
    Owner.Base.SetCellEx(ACol, ARow, checked);
    return checked == text;
}

bool TEditController::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    TQuillStringGridCheck* checker = Owner.Checker;
    if (!checker) return true;
    checker->StartCheck();
    const int row = View.Row(), col = View.Col();
    bool passed = true;
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) passed = CheckCell(c, r) && passed;
    checker->StopCheck();
    if (checker->GotoCell()) Owner.Base.FocusCell(col, row, true);
    return passed;
}

} // namespace grid
