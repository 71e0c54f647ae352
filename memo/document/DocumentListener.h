// What a memo document tells whoever shows it.
#pragma once

namespace memo {

// Told of every change to a document's lines, after the list has taken it. A
// line inserted at, or removed from, Index moves the lines from Index on; marks
// kept by line number follow. LinesChanged comes once for every change of the
// list's text or order outside an update bracket.
class TDocumentListener {
public:
    virtual ~TDocumentListener() = default;

    virtual void LineInserted(int Index) = 0;
    virtual void LineRemoved(int Index) = 0;
    virtual void LinesChanged() = 0;
};

} // namespace memo
