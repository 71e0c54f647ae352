// The grid's mouse messages, handed on to the pointer controller; the
// sizing border test and the links a click opens: addresses of cells inside
// the grid, web and mail addresses.
#include <cctype>
#include <charconv>

#include "grid/QuillGrid.h"
#include "grid/interact/CellLinks.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "platform/ui/Shell.h"

namespace {

// "CELL://R<row>C<col>": a row and display column inside the grid.
bool ReadCellAddress(std::string_view Target, int& ACol, int& ARow)
{
    constexpr std::string_view prefix = "CELL://R";
    if (Target.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(Target[i])) != prefix[i]) return false;
    Target.remove_prefix(prefix.size());
    const size_t c = Target.find_first_of("Cc");
    if (c == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
        return error == std::errc() && end == s.data() + s.size();
    };
    return number(Target.substr(0, c), ARow) && number(Target.substr(c + 1), ACol);
}

} // namespace

void TQuillStringGrid::HandleMouseLeave(TMessage& Message)
{
    TBaseGrid::HandleMouseLeave(Message);
    PointerController().PointerLeft();
}

bool TQuillStringGrid::IsOverSizingBorder(int X, int Y) { return PointerController().OverSizingBorder(X, Y); }

void TQuillStringGrid::HandleMouseMove(TShiftState Shift, int X, int Y) { PointerController().MouseMove(Shift, X, Y); }

void TQuillStringGrid::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    PointerController().MouseDown(Button, Shift, X, Y);
}

void TQuillStringGrid::OpenCellLink(int ACol, int ARow, const std::string& Target)
{
    PointerController().OpenCellLink(ACol, ARow, Target);
}

void TQuillStringGrid::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    PointerController().MouseUp(Button, Shift, X, Y);
}

bool grid::TPointerController::OverSizingBorder(int X, int Y)
{
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    Owner.SizingStateAt(X, Y, state, index, pos, ofs);
    return state == gsColSizing || state == gsRowSizing;
}

void grid::TPointerController::OpenCellLink(int ACol, int ARow, const std::string& Target)
{
    bool autoHandle = true;
    Owner.RaiseAnchorClick(ARow, ACol, Target, autoHandle);
    if (!autoHandle) return;
    int col = 0, row = 0;
    if (ReadCellAddress(Target, col, row)) {
        // An address outside the grid is ignored like one that cannot be read.
        if (col >= Owner.FixedCols() && col < Owner.ColCount() && row >= Owner.FixedRows() && row < Owner.RowCount())
            Owner.FocusCell(col, row, true);
        return;
    }
    if (IsOpenableLink(Target)) (void)ShellOpen(Target);
}
