// The memo's marks on lines: markers, numbered bookmarks and the block marks, and going to them.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Sets, clears and goes to the marks on the memo's lines; the memo's marker, bookmark and block
// mark members hand their work to it.
class TMemoMarks {
public:
    explicit TMemoMarks(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoMarks(const TMemoMarks&) = delete;
    TMemoMarks& operator=(const TMemoMarks&) = delete;

    void AddMarker(int LineIndex, int ImageIndex, const std::string& MarkerText);
    void RemoveMarker(int LineIndex);
    void ClearAllMarkers();
    void RepaintGutter();
    void GoToMarker(int Marker);
    void GoToMarkerName(const std::string& MarkerText);
    int Bookmarks(int Index) const;
    void SetBookmarks(int Index, int Value);
    void GotoBookmark(int Index);
    void ClearBookmarks();
    bool HasBookmarks() const;
    void InvalidateLineRow(int Line, int Below);
    void SetBlockStartMark(int Line, int Start, int Len);
    void SetBlockEndMark(int Line, int Start, int Len);

private:
    // Caret to the start of Line, its folded regions opened, and with ToTop the line first in view.
    void GoToLine(int Line, bool ToTop);
    // Stores a block mark, repainting the line it leaves and the one it marks now.
    void MoveBlockMark(int& SelLine, int& SelStart, int& SelLen, int& OldSelLine, int Line, int Start, int Len);

    TQuillCustomMemo& FMemo;
};

} // namespace memo
