// The pointer's sizing border test and the links a click opens: addresses
// of cells inside the grid, web and mail addresses.
#include <cctype>
#include <charconv>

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

bool grid::TPointerController::OverSizingBorder(int X, int Y)
{
    TGridState state = gsNormal;
    int index = -1, pos = 0, ofs = 0;
    Owner.Hits.SizingStateAt(X, Y, state, index, pos, ofs);
    return state == gsColSizing || state == gsRowSizing;
}

void grid::TPointerController::OpenCellLink(int ACol, int ARow, const std::string& Target)
{
    bool autoHandle = true;
    Owner.Events.RaiseAnchorClick(ARow, ACol, Target, autoHandle);
    if (!autoHandle) return;
    int col = 0, row = 0;
    if (ReadCellAddress(Target, col, row)) {
        // An address outside the grid is ignored like one that cannot be read.
        if (col >= Owner.Layout.FixedCols() && col < Owner.Layout.ColCount() && row >= Owner.Layout.FixedRows() &&
            row < Owner.Layout.RowCount())
            Owner.Base.FocusCell(col, row, true);
        return;
    }
    if (IsOpenableLink(Target)) (void)ShellOpen(Target);
}
