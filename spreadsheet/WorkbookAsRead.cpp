// A workbook as read: finding a sheet by what it was read into, and moving its cells as read
// with the rows and columns inserted and deleted since.
#include "spreadsheet/WorkbookAsRead.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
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

TSheetAsRead TSheetAsRead::FollowingRows(std::span<const int> Now) const
{
    TSheetAsRead sheet = *this;
    if (RowsReordered(Now)) return sheet;
    std::unordered_map<int, int> readAt;
    for (size_t row = 0; row < RowKeys.size(); ++row) readAt.emplace(RowKeys[row], static_cast<int>(row));
    // The row read that each grid row is, or -1 for a row inserted since.
    std::vector<int> source;
    source.reserve(Now.size());
    int last = -1;
    for (const int key : Now) {
        const auto found = readAt.find(key);
        const int row = found == readAt.end() ? -1 : found->second;
        if (row >= 0) last = row;
        source.push_back(row);
    }
    if (last < 0) return sheet;
    // Top down, so that every move is at the grid row it is now: the rows read before the one
    // met were deleted, the new rows above it inserted where they stand.
    int next = 0;
    int newAt = 0, newRows = 0;
    for (int row = 0; row < static_cast<int>(source.size()); ++row) {
        const int read = source[static_cast<size_t>(row)];
        if (read < 0) {
            if (newRows++ == 0) newAt = row;
            continue;
        }
        const int at = newRows > 0 ? newAt : row;
        sheet.MoveLines(true, at, next - read);
        sheet.MoveLines(true, at, newRows);
        newRows = 0;
        next = read + 1;
    }
    sheet.MoveLines(true, newRows > 0 ? newAt : static_cast<int>(source.size()), next - static_cast<int>(RowKeys.size()));
    return sheet;
}

bool TSheetAsRead::RowsReordered(std::span<const int> Now) const
{
    std::unordered_map<int, int> readAt;
    for (size_t row = 0; row < RowKeys.size(); ++row) readAt.emplace(RowKeys[row], static_cast<int>(row));
    int last = -1;
    for (const int key : Now) {
        const auto found = readAt.find(key);
        if (found == readAt.end()) continue;
        if (found->second <= last) return true;
        last = found->second;
    }
    return false;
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
