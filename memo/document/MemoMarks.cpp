// The memo's marks on lines: markers, numbered bookmarks and the block marks, and going to them.
#include "memo/document/MemoMarks.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoLines.h"
#include "memo/MemoMarkers.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <utility>

namespace memo {

// Keeps three kinds of marks on line numbers and moves them as lines come and go. Bookmarks live
// in ten slots here, each a line or -1, and are repeated as a flag on the line, so code that
// changes a slot must see that the flags still agree. Markers live in the owner's marker list, and
// the block marks are plain fields whose rows are repainted when they move. For undoing a removal,
// BookmarksOn and MarkersOn copy the marks on the lines, and the PutBack methods restore them
// unless a slot or line has been given something else since.
void TMemoMarks::AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText)
{
    FOwner.MarkerList().Markers().AddMarker(LineIndex, ImageIndex, MarkerText);
    FOwner.MarkerAdded(LineIndex, MarkerText);
    FOwner.RepaintGutter();
}

// The list is changed before MarkerRemoved is called, so the owner's handler finds it in its new
// state.
void TMemoMarks::RemoveMarker(int LineIndex)
{
    FOwner.MarkerList().Markers().RemoveMarker(LineIndex);
    FOwner.MarkerRemoved(LineIndex);
    FOwner.RepaintGutter();
}

void TMemoMarks::ClearAllMarkers() { FOwner.MarkerList().FastDeleteAll(); }

// Marker is a position in the marker list, not a line number.
void TMemoMarks::GoToMarker(int Marker)
{
    const TQuillMarkers& markers = FOwner.MarkerList().Markers();
    if (Marker < 0 || Marker >= markers.Count()) throw Exception("Invalid marker index");
    FOwner.GoToLine(markers.Items(Marker)->LineNumber(), false);
}

// The text must match exactly, case included, and the first such marker in the list wins. An
// unknown name throws, whereas GotoBookmark ignores an empty slot.
void TMemoMarks::GoToMarkerName(const std::string& MarkerText)
{
    const TQuillMarkers& markers = FOwner.MarkerList().Markers();
    for (int i = 0; i < markers.Count(); ++i)
        if (markers.Items(i)->Text() == MarkerText) {
            FOwner.GoToLine(markers.Items(i)->LineNumber(), false);
            return;
        }
    throw Exception("Marker name not found");
}

namespace {

void CheckBookmarkIndex(int Index)
{
    // The bounds match BookmarkCount, and the check comes before the index is used on the slot
    // array.
    if (Index < 0 || Index > 9) throw Exception("Invalid bookmark index");
}

} // namespace

int TMemoMarks::Bookmarks(int Index) const
{
    CheckBookmarkIndex(Index);
    return FBookmarks[static_cast<size_t>(Index)];
}

// Value may be -1 to empty the slot; a line past the end is stored but flags nothing.
void TMemoMarks::SetBookmarks(int Index, int Value)
{
    CheckBookmarkIndex(Index);
    TQuillMemoStrings& lines = FOwner.Lines();
    const int old = std::exchange(FBookmarks[static_cast<size_t>(Index)], Value);
    // A line that another slot still holds keeps its flag.
    if (old >= 0 && old < lines.Count() && std::count(FBookmarks.begin(), FBookmarks.end(), old) == 0) memo::SetBookmark(lines, old, false);
    if (Value >= 0 && Value < lines.Count()) memo::SetBookmark(lines, Value, true);
}

void TMemoMarks::GotoBookmark(int Index)
{
    CheckBookmarkIndex(Index);
    int line = FBookmarks[static_cast<size_t>(Index)];
    if (line >= 0 && line < FOwner.Lines().Count()) FOwner.GoToLine(line, true);
}

void TMemoMarks::ClearBookmarks()
{
    TQuillMemoStrings& lines = FOwner.Lines();
    for (int& slot : FBookmarks) {
        // The flag goes first because the slot is the only record here of which line carries it.
        if (slot >= 0 && slot < lines.Count()) memo::SetBookmark(lines, slot, false);
        slot = -1;
    }
}

bool TMemoMarks::HasBookmarks() const
{
    return std::any_of(FBookmarks.begin(), FBookmarks.end(), [](int line) { return line >= 0; });
}

void TMemoMarks::MoveBlockMark(int& MarkLine, int& MarkStart, int& MarkLen, int& OldLine, int Line, int Start,
                               int Len)
{
    // The old row must be repainted before OldLine is overwritten. On the first call OldLine is
    // still -1, so RepaintLineRow has to accept a line that has no row.
    FOwner.RepaintLineRow(OldLine, 2);
    MarkLine = Line;
    MarkStart = Start;
    MarkLen = Len;
    OldLine = Line;
    FOwner.RepaintLineRow(Line, 0);
}

void TMemoMarks::SetBlockStartMark(int Line, int Start, int Len)
{
    MoveBlockMark(BSSelLine, BSSelStart, BSSelLen, BSOldSelLine, Line, Start, Len);
}

void TMemoMarks::SetBlockEndMark(int Line, int Start, int Len)
{
    MoveBlockMark(BESelLine, BESelStart, BESelLen, BEOldSelLine, Line, Start, Len);
}

void TMemoMarks::LineInserted(int Index)
{
    // A bookmark on Index itself moves down too: inserting at 4 turns 3, 4, 9 into 3, 5, 10. Empty
    // slots stay at -1.
    for (int& line : FBookmarks)
        if (line >= Index) ++line;
    FOwner.MarkerList().Markers().AdjustMarkerLinePlus(Index);
}

void TMemoMarks::LineRemoved(int Index)
{
    for (int& line : FBookmarks)
        if (line == Index) line = -1;
        else if (line > Index) --line;
    FOwner.MarkerList().Markers().AdjustMarkerLineMinus(Index);
}

void TMemoMarks::RemapLines(const std::function<int(int)>& Remap)
{
    // Remap is also called for empty slots, so it has to return -1 for -1. The bookmark flags on
    // the lines are not touched.
    for (int& line : FBookmarks) line = Remap(line);
    TQuillMarkers& markers = FOwner.MarkerList().Markers();
    for (int i = 0; i < markers.Count(); ++i) markers.Items(i)->SetLineNumber(Remap(markers.Items(i)->LineNumber()));
}

void TMemoMarks::MoveWithLines(const std::function<int(int)>& Remap)
{
    const TBookmarkSlots before = FBookmarks;
    RemapLines(Remap);
    TQuillMemoStrings& lines = FOwner.Lines();
    auto flag = [&](int Line, bool Value) {
        if (Line >= 0 && Line < lines.Count()) memo::SetBookmark(lines, Line, Value);
    };
    for (int line : before) flag(line, false);
    for (int line : FBookmarks) flag(line, true);
    FOwner.RepaintGutter();
}

void TMemoMarks::FlagBookmarks(int First, int Last)
{
    TQuillMemoStrings& lines = FOwner.Lines();
    for (int line = std::max(First, 0); line <= Last && line < lines.Count(); ++line) {
        const bool marked = std::count(FBookmarks.begin(), FBookmarks.end(), line) > 0;
        // Lines whose flag is already right are not written to.
        if (marked != memo::Bookmark(lines, line)) memo::SetBookmark(lines, line, marked);
    }
}

void TMemoMarks::DropBookmarksPast(int Count)
{
    for (int& line : FBookmarks)
        if (line >= Count) line = -1;
}

std::vector<TTakenBookmark> TMemoMarks::BookmarksOn(int First, int Last) const
{
    std::vector<TTakenBookmark> taken;
    for (int slot = 0; slot < BookmarkCount; ++slot)
        if (const int line = FBookmarks[static_cast<size_t>(slot)]; line >= First && line <= Last) taken.push_back({slot, line});
    return taken;
}

int TMemoMarks::LineStart(int Line) const
{
    while (Line > 0 && Line < FOwner.Lines().Count() && memo::IsLineWrapped(FOwner.Lines(), Line)) --Line;
    return Line;
}

void TMemoMarks::PutBack(const std::vector<TTakenBookmark>& Taken)
{
    for (const TTakenBookmark& mark : Taken)
        if (const int now = FBookmarks[static_cast<size_t>(mark.Slot)]; (now < 0 || (now == mark.MovedTo && now != mark.Line)) && mark.Line < FOwner.Lines().Count())
            SetBookmarks(mark.Slot, LineStart(mark.Line));
}

std::vector<TTakenMarker> TMemoMarks::MarkersOn(int First, int Last) const
{
    std::vector<TTakenMarker> taken;
    const TQuillMarkers& markers = FOwner.MarkerList().Markers();
    for (int i = 0; i < markers.Count(); ++i)
        if (const TQuillMarker& marker = *markers.Items(i); marker.LineNumber() >= First && marker.LineNumber() <= Last)
            taken.push_back({marker.LineNumber(), -1, marker.ImageIndex(), marker.Text()});
    return taken;
}

// Works on the list directly, so neither MarkerAdded nor RepaintGutter is called from here.
void TMemoMarks::PutBack(const std::vector<TTakenMarker>& Taken)
{
    TQuillMarkers& markers = FOwner.MarkerList().Markers();
    auto at = [&markers](int Line, const TTakenMarker& Mark) -> TQuillMarker* {
        for (int i = 0; i < markers.Count(); ++i)
            if (TQuillMarker* marker = markers.Items(i); marker->LineNumber() == Line && marker->Text() == Mark.Text && marker->ImageIndex() == Mark.ImageIndex)
                return marker;
        return nullptr;
    };
    for (const TTakenMarker& mark : Taken) {
        // A marker with the same text and image already on the line counts as restored, so putting
        // back twice adds no duplicate.
        if (mark.Line < 0 || mark.Line >= FOwner.Lines().Count() || at(mark.Line, mark)) continue;
        // A marker moved onto a line that had one of its own went with its line instead.
        TQuillMarker* moved = mark.MovedTo >= 0 ? at(mark.MovedTo, mark) : nullptr;
        // A marker found where the edit moved it is moved back rather than copied. If it is no
        // longer there, it is added again only when its line has no marker now.
        if (moved) {
            moved->SetLineNumber(LineStart(mark.Line));
        } else if (mark.MovedTo < 0 || !markers.MarkerAtLine(mark.Line)) {
            // Added whatever marker the line has: the lines it stood on with another were joined.
            TQuillMarker* marker = markers.Add();
            marker->SetLineNumber(LineStart(mark.Line));
            marker->SetImageIndex(mark.ImageIndex);
            marker->SetText(mark.Text);
        }
    }
}

} // namespace memo
