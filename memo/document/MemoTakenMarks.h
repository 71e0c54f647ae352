// The marks that lines carried when an edit removed them, kept so that its undo puts them back.
#pragma once

#include <string>
#include <vector>

namespace memo {

// A numbered bookmark: its slot and the line it stood on; MovedTo, the line the edit moved it to
// with its line's text (-1 when it went with its line).
struct TTakenBookmark {
    int Slot = -1, Line = -1, MovedTo = -1;
};

// A marker: the line it stood on, its image and text; MovedTo as for a bookmark.
struct TTakenMarker {
    int Line = -1, MovedTo = -1, ImageIndex = 0;
    std::string Text;
};

// A folding region: its first and last line and whether it was shown open.
struct TTakenRegion {
    int Start = -1, End = -1;
    bool Expanded = true;
};

// Lines as they were before the removal count the lines.
struct TTakenMarks {
    std::vector<TTakenBookmark> Bookmarks;
    std::vector<TTakenMarker> Markers;
    std::vector<TTakenRegion> Regions;
};

} // namespace memo
