// The memo's members that hand folding regions and the marks on lines to their keepers.
#include "memo/QuillMemo.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoMarkers.h"

#include "memo/document/MemoMarks.h"
#include "memo/document/MemoFolds.h"

// Folding regions.
void TQuillCustomMemo::FoldingChanged(TObject*, int ChangeMsg)
{
    // Message 2 also brings the caret up to date and folds the text anew; any other message only
    // repaints.
    if (ChangeMsg == 2) {
        // Passing the present state keeps a hidden caret hidden.
        UpdateCaret(FCaretVisible);
        AutoCodeFold();
    }
    Invalidate();
}
bool TQuillCustomMemo::IsNode(int LineIndex) const { return FFolds->IsNode(LineIndex); }
bool TQuillCustomMemo::GetExpandNode(int Index) const { return FFolds->GetExpandNode(Index); }
bool TQuillCustomMemo::AddCodeFolding(int S, int E) { return FFolds->AddCodeFolding(S, E); }
int TQuillCustomMemo::RegionEndLine(int Line) const { return FFolds->RegionEndLine(Line); }
void TQuillCustomMemo::RemoveCodeFolding(int S) { FFolds->RemoveCodeFolding(S); }
void TQuillCustomMemo::RemoveRegionEndingAt(int E) { FFolds->RemoveRegionEndingAt(E); }
void TQuillCustomMemo::RemoveAllCodeFolding() { FFolds->RemoveAllCodeFolding(); }
void TQuillCustomMemo::SetExpandNode(int Index, bool Value) { FFolds->SetExpandNode(Index, Value); }
void TQuillCustomMemo::ExpandAllNodes() { FFolds->ExpandAllNodes(); }
void TQuillCustomMemo::CollapseAllNodes() { FFolds->CollapseAllNodes(); }
int TQuillCustomMemo::LineFromDisplayRow(int Row) const { return FFolds->LineFromDisplayRow(Row); }
int TQuillCustomMemo::DisplayRowFromLine(int Line) const { return FFolds->DisplayRowFromLine(Line); }
void TQuillCustomMemo::ExpandEnclosingNodes(int Line) { FFolds->ExpandEnclosingNodes(Line); }
bool TQuillCustomMemo::GetFoldedSummary(int L, int& DefinitionIndex, std::string& Summary) const
{
    return FFolds->GetFoldedSummary(L, DefinitionIndex, Summary);
}
bool TQuillCustomMemo::HasFoldedSummary(int LineIndex) const { return FFolds->HasFoldedSummary(LineIndex); }
bool TQuillCustomMemo::CaretOnFoldedSummary() const { return FFolds->CaretOnFoldedSummary(); }
void TQuillCustomMemo::AutoCodeFold() { FFolds->AutoCodeFold(); }

// Markers, bookmarks and block marks.
void TQuillCustomMemo::AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText)
{
    FMarks->AddMarker(LineIndex, ImageIndex, MarkerText);
}
void TQuillCustomMemo::RemoveMarker(int LineIndex) { FMarks->RemoveMarker(LineIndex); }
void TQuillCustomMemo::ClearAllMarkers() { FMarks->ClearAllMarkers(); }
void TQuillCustomMemo::RepaintGutter()
{
    // A null rectangle marks the whole client area for painting, not just the gutter, and false
    // leaves the background unerased. With the gutter hidden there is nothing to show, so no
    // painting is asked for.
    if (FGutter->Visible()) InvalidateRect(nullptr, false);
}
void TQuillCustomMemo::GoToMarker(int Marker) { FMarks->GoToMarker(Marker); }
void TQuillCustomMemo::GoToMarkerName(const std::string& MarkerText) { FMarks->GoToMarkerName(MarkerText); }
int TQuillCustomMemo::Bookmarks(int Index) const { return FMarks->Bookmarks(Index); }
void TQuillCustomMemo::SetBookmarks(int Index, int Value) { FMarks->SetBookmarks(Index, Value); }
void TQuillCustomMemo::GotoBookmark(int Index) { FMarks->GotoBookmark(Index); }
void TQuillCustomMemo::ClearBookmarks() { FMarks->ClearBookmarks(); }
bool TQuillCustomMemo::HasBookmarks() const { return FMarks->HasBookmarks(); }
void TQuillCustomMemo::SetBlockStartMark(int Line, int Start, int Len) { FMarks->SetBlockStartMark(Line, Start, Len); }
void TQuillCustomMemo::SetBlockEndMark(int Line, int Start, int Len) { FMarks->SetBlockEndMark(Line, Start, Len); }
TQuillCustomMemo::BlockMark TQuillCustomMemo::BlockStartMark() const noexcept
{
    // The keeper has a mark type of its own; its fields are copied into the memo's in the order
    // line, start, length.
    const memo::TBlockMarkPlace mark = FMarks->BlockStart();
    return {mark.Line, mark.Start, mark.Len};
}
TQuillCustomMemo::BlockMark TQuillCustomMemo::BlockEndMark() const noexcept
{
    const memo::TBlockMarkPlace mark = FMarks->BlockEnd();
    return {mark.Line, mark.Start, mark.Len};
}

// What a removal of lines takes, and its undo puts back.
memo::TTakenMarks TQuillCustomMemo::MarksTakenWith(int First, int Last, bool Joined) const
{
    // Joined text ends up on the line before First, so a region starting on that line counts too.
    // For First 5 and Last 6, joined, bookmarks and markers are sought on 5-6 but regions within
    // 4-6.
    return {FMarks->BookmarksOn(First, Last), FMarks->MarkersOn(First, Last), FFolds->RegionsWithin(Joined ? First - 1 : First, Last)};
}
// Takes the marks by value, because their lines are corrected to the present wrapping before they
// are put back. FCurY must already stand on the last line of the restored text.
void TQuillCustomMemo::PutBackJoinedMarks(memo::TTakenMarks Taken, int JoinedTo)
{
    // A caret at the start of a row may stand for the end of the row before it, where the
    // joined text began.
    int first = std::clamp(JoinedTo - 1, 0, std::max(FLines->Count() - 1, 0)), last = FCurY;
    while (first > 0 && memo::IsLineWrapped(*FLines, first)) --first;
    while (last + 1 < FLines->Count() && memo::IsLineWrapped(*FLines, last + 1)) ++last;
    // The range covers whole logical lines. With JoinedTo 4, the caret on row 6 and row 3
    // continuing row 2, it runs from 2 to 6, or further if row 7 continues row 6.
    auto joined = [&](int Line) { return Line >= first && Line <= last; };
    int head = FCurY;
    while (head > 0 && memo::IsLineWrapped(*FLines, head)) --head;
    for (memo::TTakenBookmark& mark : Taken.Bookmarks) {
        // This mark was removed together with its line and never moved, so the line it was taken
        // from still holds.
        if (mark.MovedTo < 0) continue;
        // Wrapping may have shifted the bookmark since the edit, so its slot is asked where it
        // stands now. A bookmark set elsewhere in the meantime lies outside the range and leaves
        // MovedTo as it was.
        if (const int now = FMarks->Bookmarks(mark.Slot); joined(now)) mark.MovedTo = now;
        mark.Line = head;
    }
    const TQuillMarkers& markers = FMarkerList->Markers();
    for (memo::TTakenMarker& mark : Taken.Markers) {
        if (mark.MovedTo < 0) continue;
        // Markers have no slot to ask, so one is recognised by its text and image within the
        // range. If several match, the last one found counts.
        for (int i = 0; i < markers.Count(); ++i)
            if (const TQuillMarker& marker = *markers.Items(i); joined(marker.LineNumber()) && marker.Text() == mark.Text && marker.ImageIndex() == mark.ImageIndex)
                mark.MovedTo = marker.LineNumber();
        // Head is the first row of the caret's logical line, so the mark returns there and not to
        // a wrapped continuation.
        mark.Line = head;
    }
    PutBackMarks(Taken);
}
void TQuillCustomMemo::PutBackMarks(const memo::TTakenMarks& Taken)
{
    // The text must be back before this runs, since the marks name lines as they were before the
    // removal. The gutter is repainted once, after all three kinds are in place.
    FMarks->PutBack(Taken.Bookmarks);
    FMarks->PutBack(Taken.Markers);
    FFolds->PutBack(Taken.Regions);
    RepaintGutter();
}
