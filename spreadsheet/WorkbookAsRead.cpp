// A workbook as read: finding a sheet by what it was read into, and moving its cells as read
// with the rows and columns inserted and deleted since.
#include "spreadsheet/WorkbookAsRead.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace spreadsheet {

namespace {

// Inserts Count entries (or deletes -Count) at At of Sizes, new ones unknown (-1).
void MoveSizes(std::vector<int>& Sizes, int At, int Count)
{
    if (At < 0 || At > static_cast<int>(Sizes.size())) return;
    const auto at = Sizes.begin() + At;
    if (Count > 0) Sizes.insert(at, static_cast<size_t>(Count), -1);
    else Sizes.erase(at, at + std::min(-Count, static_cast<int>(Sizes.end() - at)));
}

} // namespace

void TSheetAsRead::RecordMove(TLinesMoved Move)
{
    // A deletion goes before the insertions it does not touch, and takes back an insertion of
    // the same lines, so that the file's lines never pass the sheet's last on the way: a row
    // inserted that pushed one past it, then an empty row deleted, is saved as the grid stands.
    size_t at = Moves.size();
    while (Move.Count < 0 && at > 0) {
        TLinesMoved& before = Moves[at - 1];
        if (before.Rows != Move.Rows) {
            --at;
            continue;
        }
        if (before.Count < 0) break;
        if (before.At == Move.At && before.Count == -Move.Count) {
            Moves.erase(Moves.begin() + static_cast<std::ptrdiff_t>(at - 1));
            return;
        }
        if (Move.At >= before.At + before.Count) {
            Move.At -= before.Count;
        } else if (Move.At - Move.Count <= before.At) {
            before.At += Move.Count;
        } else {
            break;
        }
        --at;
    }
    Moves.insert(Moves.begin() + static_cast<std::ptrdiff_t>(at), Move);
}

void TSheetAsRead::KeepCell(int Row, int Col, std::uint64_t Shown)
{
    const auto place = [](const TCellAsRead& Cell) { return std::pair(Cell.Row, Cell.Col); };
    const auto at = std::ranges::lower_bound(Cells, std::pair(Row, Col), {}, place);
    if (at != Cells.end() && at->Row == Row && at->Col == Col) at->Shown = Shown;
    else Cells.insert(at, {Row, Col, Shown});
}

void TSheetAsRead::MoveLines(bool Rows, int At, int Count)
{
    if (Count == 0) return;
    RecordMove({Rows, At, Count});
    const auto line = [Rows](TCellAsRead& Cell) -> int& { return Rows ? Cell.Row : Cell.Col; };
    std::vector<TCellAsRead> moved;
    moved.reserve(Cells.size());
    for (TCellAsRead cell : Cells) {
        int& at = line(cell);
        if (Count < 0 && at >= At && at < At - Count) continue;
        if (at >= At) at += Count;
        moved.push_back(cell);
    }
    Cells = std::move(moved);
    MoveSizes(Rows ? RowHeights : ColWidths, At, Count);
}

const TSheetAsRead* TWorkbookAsRead::Find(std::uintptr_t Key) const
{
    const auto found = std::ranges::find(Sheets, Key, &TSheetAsRead::Key);
    return found == Sheets.end() ? nullptr : &*found;
}

TSheetAsRead* TWorkbookAsRead::Find(std::uintptr_t Key)
{
    return const_cast<TSheetAsRead*>(std::as_const(*this).Find(Key));
}

} // namespace spreadsheet
