// Code folding: regions in the line objects, found from the styler's region rules, expanded and
// collapsed, and the display rows they leave.
#pragma once

#include "memo/document/MemoTakenMarks.h"

#include <string>
#include <vector>

class TQuillMemoStrings;
class TQuillCustomMemoStyler;

namespace memo {

class TMemoDocument;

// What the folding regions ask of the memo: the document in use and its lines, whether folding
// is on, the styler's region rules, the caret's line, and the view's work after a change.
class TFoldsOwner {
public:
    virtual TQuillMemoStrings& Lines() = 0;
    virtual TMemoDocument& Document() = 0;
    virtual bool FoldingActive() = 0;
    // The styler in use; none without one.
    virtual const TQuillCustomMemoStyler* ActiveStyler() = 0;
    virtual int CaretLine() = 0;
    // A region came: the rows shown and their scroll range changed.
    virtual void RegionsChanged() = 0;
    // Regions went or changed where they are drawn.
    virtual void Repaint() = 0;
    // The region opening at line Index was expanded or collapsed.
    virtual void NodeToggled(int Index, bool Expanded) = 0;

protected:
    ~TFoldsOwner() = default;
};

// Keeps the memo's folding regions and maps lines to display rows; the memo's folding members
// hand their work to it.
class TMemoFolds {
public:
    explicit TMemoFolds(TFoldsOwner& Owner) : FOwner(Owner) {}
    TMemoFolds(const TMemoFolds&) = delete;
    TMemoFolds& operator=(const TMemoFolds&) = delete;

    bool IsNode(int LineIndex) const;
    bool GetExpandNode(int Index) const;
    bool AddCodeFolding(int S, int E);
    int RegionEndLine(int Line) const;
    // The last line of the display row that starts at Line: Line itself, or the end of the
    // collapsed region opening there, and on through every collapsed region that opens on a line
    // it hides (a region may open on the line another one ends on).
    int RowEndLine(int Line) const;
    void RemoveCodeFolding(int S);
    void RemoveRegionEndingAt(int E);
    void RemoveAllCodeFolding();
    void SetExpandNode(int Index, bool Value);
    void ExpandAllNodes();
    void CollapseAllNodes();
    int LineFromDisplayRow(int Row) const;
    int DisplayRowFromLine(int Line) const;
    void ExpandEnclosingNodes(int Line);
    // Expands the collapsed regions that hide Line, outermost first, wrapped rows included.
    void RevealLine(int Line);
    bool GetFoldedSummary(int L, int& DefinitionIndex, std::string& Summary) const;
    bool HasFoldedSummary(int LineIndex) const;
    bool CaretOnFoldedSummary() const;
    void AutoCodeFold();
    // The regions lying wholly on lines From to To, innermost first: those a removal of the lines
    // after From takes when what is left of them joins line From (or a removal of them all).
    std::vector<TTakenRegion> RegionsWithin(int From, int To) const;
    // Regions a removal took, made again on the lines put back in their place.
    void PutBack(const std::vector<TTakenRegion>& Taken);

private:
    // The first line of every display row, worked out again only when the lines or their folding
    // flags change: painting asks for rows on every caret blink, and counting them from the top
    // each time keeps a large file busy while idle.
    struct TRowStarts {
        const TQuillMemoStrings* Lines = nullptr;
        unsigned long long Revision = 0, FoldFlags = 0;
        int Count = -1;
        std::vector<int> Starts;
    };
    const std::vector<int>& RowStarts() const;

    TFoldsOwner& FOwner;
    mutable TRowStarts FRows;
};

} // namespace memo
