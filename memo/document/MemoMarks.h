// The memo's marks on lines: markers, numbered bookmarks and the block marks, and going to them.
#pragma once

#include "memo/document/MemoTakenMarks.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TQuillMemoStrings;
class TQuillMarkerList;

namespace memo {

// What the marks ask of the memo: its lines and marker list, its marker events, and the view's
// work a change of a mark calls for.
class TMarksOwner {
public:
    virtual TQuillMemoStrings& Lines() = 0;
    virtual TQuillMarkerList& MarkerList() = 0;
    virtual void MarkerAdded(int Line, const std::string& Text) = 0;
    virtual void MarkerRemoved(int Line) = 0;
    // The gutter shows the markers and bookmarks.
    virtual void RepaintGutter() = 0;
    // The row of Line shows a block mark, drawn up to Below pixels under it.
    virtual void RepaintLineRow(int Line, int Below) = 0;
    // The caret to the start of Line, its folded regions opened, and with ToTop the line first in view.
    virtual void GoToLine(int Line, bool ToTop) = 0;

protected:
    ~TMarksOwner() = default;
};

// A block mark: the line its word stands on (-1: none), the word's column and its length.
struct TBlockMarkPlace {
    int Line = -1, Start = -1, Len = -1;
};

// Keeps the numbered bookmarks and the block marks, and sets, clears and goes to the marks on
// the memo's lines; the memo's marker, bookmark and block mark members hand their work to it.
class TMemoMarks {
public:
    static constexpr int BookmarkCount = 10;
    using TBookmarkSlots = std::array<int, BookmarkCount>;

    explicit TMemoMarks(TMarksOwner& Owner) : FOwner(Owner) { FBookmarks.fill(-1); }
    TMemoMarks(const TMemoMarks&) = delete;
    TMemoMarks& operator=(const TMemoMarks&) = delete;

    void AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText);
    void RemoveMarker(int LineIndex);
    void ClearAllMarkers();
    void GoToMarker(int Marker);
    void GoToMarkerName(const std::string& MarkerText);
    int Bookmarks(int Index) const;
    void SetBookmarks(int Index, int Value);
    void GotoBookmark(int Index);
    void ClearBookmarks();
    bool HasBookmarks() const;
    const TBookmarkSlots& BookmarkSlots() const noexcept { return FBookmarks; }
    // Takes slots as they were kept elsewhere: the lines keep the bookmark flags they carry.
    void SetBookmarkSlots(const TBookmarkSlots& Slots) { FBookmarks = Slots; }
    void SetBlockStartMark(int Line, int Start, int Len);
    void SetBlockEndMark(int Line, int Start, int Len);
    TBlockMarkPlace BlockStart() const noexcept { return {BSSelLine, BSSelStart, BSSelLen}; }
    TBlockMarkPlace BlockEnd() const noexcept { return {BESelLine, BESelStart, BESelLen}; }

    // The marks follow their lines: a line inserted at Index, one removed there (a bookmark on
    // it goes with it, a marker stays with the text joined into the line above), every line
    // moved to Remap(line) by a new wrap, and bookmarks past the last of Count lines dropped.
    void LineInserted(int Index);
    void LineRemoved(int Index);
    void RemapLines(const std::function<int(int)>& Remap);
    // As RemapLines, for lines whose texts changed places: each bookmark's flag moves with it.
    void MoveWithLines(const std::function<int(int)>& Remap);
    void DropBookmarksPast(int Count);
    // The bookmark flags of lines First to Last set where a bookmark stands, cleared elsewhere.
    void FlagBookmarks(int First, int Last);
    // The bookmarks on lines First to Last, which go when those lines are removed.
    std::vector<TTakenBookmark> BookmarksOn(int First, int Last) const;
    // Bookmarks a removal took, back on their lines: each whose slot was not set again since (one
    // the edit moved with its text is still where it moved it).
    void PutBack(const std::vector<TTakenBookmark>& Taken);
    // The markers on lines First to Last, and markers a removal took back on their lines: one the
    // edit moved with its text comes back from where it moved it, one that went comes again.
    std::vector<TTakenMarker> MarkersOn(int First, int Last) const;
    void PutBack(const std::vector<TTakenMarker>& Taken);

private:
    // The first row of the line that row Line belongs to: soft wrap moves text between the rows of
    // a line, so the marks a change puts back go on its first.
    int LineStart(int Line) const;
    // Stores a block mark, repainting the line it leaves (OldLine, where it was last stored) and
    // the one it marks now.
    void MoveBlockMark(int& MarkLine, int& MarkStart, int& MarkLen, int& OldLine, int Line, int Start, int Len);

    TMarksOwner& FOwner;
    TBookmarkSlots FBookmarks;
    // The block marks as block matching stores them, each with the line it was last stored on.
    int BSSelStart = -1, BSSelLen = -1, BSSelLine = -1, BSOldSelLine = -1;
    int BESelStart = -1, BESelLen = -1, BESelLine = -1, BEOldSelLine = -1;
};

} // namespace memo
