// The memo's marks on lines: markers, numbered bookmarks and the block marks, and going to them.
#include "memo/document/MemoMarks.h"

#include "memo/MemoLineAttributes.h"
#include "memo/MemoMarkers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"

namespace memo {

void TMemoMarks::AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText)
{
    FMemo.FMarkerList->Markers().AddMarker(LineIndex, ImageIndex, MarkerText);
    FMemo.DoMarkerAdded(LineIndex, MarkerText);
    RepaintGutter();
}

void TMemoMarks::RemoveMarker(int LineIndex)
{
    FMemo.FMarkerList->Markers().RemoveMarker(LineIndex);
    FMemo.DoMarkerRemoved(LineIndex);
    RepaintGutter();
}

void TMemoMarks::ClearAllMarkers() { FMemo.FMarkerList->FastDeleteAll(); }

void TMemoMarks::RepaintGutter()
{
    if (FMemo.FGutter->Visible()) FMemo.InvalidateRect(nullptr, false);
}

void TMemoMarks::GoToMarker(int Marker)
{
    const TQuillMarkers& markers = FMemo.FMarkerList->Markers();
    if (Marker < 0 || Marker >= markers.Count()) throw Exception("Invalid marker index");
    GoToLine(markers.Items(Marker)->LineNumber(), false);
}

void TMemoMarks::GoToMarkerName(const std::string& MarkerText)
{
    const TQuillMarkers& markers = FMemo.FMarkerList->Markers();
    for (int i = 0; i < markers.Count(); ++i)
        if (markers.Items(i)->Text() == MarkerText) {
            GoToLine(markers.Items(i)->LineNumber(), false);
            return;
        }
    throw Exception("Marker name not found");
}

void TMemoMarks::GoToLine(int Line, bool ToTop)
{
    if (FMemo.FoldingActive()) FMemo.ExpandEnclosingNodes(Line);
    if (ToTop) FMemo.SetTopLine(Line);
    FMemo.SetCurX(0);
    FMemo.SetCurY(Line);
    FMemo.ClearSelection();
}

namespace {

void CheckBookmarkIndex(int Index)
{
    if (Index < 0 || Index > 9) throw Exception("Invalid bookmark index");
}

} // namespace

int TMemoMarks::Bookmarks(int Index) const
{
    CheckBookmarkIndex(Index);
    return FMemo.FBookmarkList[static_cast<size_t>(Index)];
}

void TMemoMarks::SetBookmarks(int Index, int Value)
{
    CheckBookmarkIndex(Index);
    int& slot = FMemo.FBookmarkList[static_cast<size_t>(Index)];
    if (slot >= 0 && slot < FMemo.FLines->Count()) memo::SetBookmark(*FMemo.FLines, slot, false);
    slot = Value;
    if (Value >= 0 && Value < FMemo.FLines->Count()) memo::SetBookmark(*FMemo.FLines, Value, true);
}

void TMemoMarks::GotoBookmark(int Index)
{
    CheckBookmarkIndex(Index);
    int line = FMemo.FBookmarkList[static_cast<size_t>(Index)];
    if (line >= 0 && line < FMemo.FLines->Count()) GoToLine(line, true);
}

void TMemoMarks::ClearBookmarks()
{
    for (int& slot : FMemo.FBookmarkList) {
        if (slot >= 0 && slot < FMemo.FLines->Count()) memo::SetBookmark(*FMemo.FLines, slot, false);
        slot = -1;
    }
}

bool TMemoMarks::HasBookmarks() const
{
    return std::any_of(FMemo.FBookmarkList.begin(), FMemo.FBookmarkList.end(), [](int line) { return line >= 0; });
}

void TMemoMarks::InvalidateLineRow(int Line, int Below)
{
    if (Line < 0 || Line >= FMemo.FLines->Count()) return;
    TRect row = FMemo.LineRowRect(FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(Line) : Line);
    row.Bottom += Below;
    FMemo.InvalidateRect(&row, true);
}

void TMemoMarks::MoveBlockMark(int& SelLine, int& SelStart, int& SelLen, int& OldSelLine, int Line, int Start, int Len)
{
    InvalidateLineRow(OldSelLine, 2);
    SelLine = OldSelLine = Line;
    SelStart = Start;
    SelLen = Len;
    InvalidateLineRow(Line, 0);
}

void TMemoMarks::SetBlockStartMark(int Line, int Start, int Len)
{
    MoveBlockMark(FMemo.BSSelLine, FMemo.BSSelStart, FMemo.BSSelLen, FMemo.BSOldSelLine, Line, Start, Len);
}

void TMemoMarks::SetBlockEndMark(int Line, int Start, int Len)
{
    MoveBlockMark(FMemo.BESelLine, FMemo.BESelStart, FMemo.BESelLen, FMemo.BEOldSelLine, Line, Start, Len);
}

} // namespace memo
