// Code folding: regions in the line objects, found from the styler's region rules, expanded and
// collapsed, and the display rows they leave.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Keeps the memo's folding regions and maps lines to display rows; the memo's folding members
// hand their work to it.
class TMemoFolds {
public:
    explicit TMemoFolds(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoFolds(const TMemoFolds&) = delete;
    TMemoFolds& operator=(const TMemoFolds&) = delete;

    void FoldingChanged(int ChangeMsg);
    bool IsNode(int LineIndex) const;
    bool GetExpandNode(int Index) const;
    bool AddCodeFolding(int S, int E);
    int RegionEndLine(int Line) const;
    void RemoveCodeFolding(int S);
    void RemoveRegionEndingAt(int E);
    void RemoveAllCodeFolding();
    void SetExpandNode(int Index, bool Value);
    void ExpandAllNodes();
    void CollapseAllNodes();
    int LineFromDisplayRow(int Row) const;
    int DisplayRowFromLine(int Line) const;
    void ExpandEnclosingNodes(int Line);
    bool GetFoldedSummary(int L, int& DefinitionIndex, std::string& Summary) const;
    bool HasFoldedSummary(int LineIndex) const;
    bool CaretOnFoldedSummary() const;
    void AutoCodeFold();

private:
    TQuillCustomMemo& FMemo;
};

} // namespace memo
