// The memo's answers to the keepers of its marks and folding regions: its lines, marker list and
// document, its marker events, and the view's work around a change.
#pragma once

#include "memo/QuillMemo.h"
#include "memo/document/MemoFolds.h"
#include "memo/document/MemoMarks.h"

class TQuillCustomMemo::TDocumentAccess final : public memo::TMarksOwner, public memo::TFoldsOwner {
public:
    explicit TDocumentAccess(TQuillCustomMemo& Memo) : FMemo(Memo) {}

    TQuillMemoStrings& Lines() override { return *FMemo.FLines; }
    TQuillMarkerList& MarkerList() override { return *FMemo.FMarkerList; }
    void MarkerAdded(int Line, const std::string& Text) override { FMemo.DoMarkerAdded(Line, Text); }
    void MarkerRemoved(int Line) override { FMemo.DoMarkerRemoved(Line); }
    void RepaintGutter() override { FMemo.RepaintGutter(); }
    void RepaintLineRow(int Line, int Below) override { FMemo.InvalidateLineRow(Line, Below); }
    void GoToLine(int Line, bool ToTop) override
    {
        if (FMemo.FoldingActive()) FMemo.ExpandEnclosingNodes(Line);
        if (ToTop) FMemo.SetTopLine(Line);
        FMemo.SetCurX(0);
        FMemo.SetCurY(Line);
        FMemo.ClearSelection();
    }

    memo::TMemoDocument& Document() override { return *FMemo.FDocument; }
    bool FoldingActive() override { return FMemo.FoldingActive(); }
    const TQuillCustomMemoStyler* ActiveStyler() override { return FMemo.ActiveStyler(); }
    int CaretLine() override { return FMemo.FCurY; }
    void RegionsChanged() override
    {
        FMemo.RefreshScrollBars(true);
        FMemo.Invalidate();
    }
    void Repaint() override { FMemo.Invalidate(); }
    void NodeToggled(int Index, bool Expanded) override
    {
        // A fold is no change of the text: OnChange keeps quiet while the caret moves out of it.
        FMemo.FDisableChange = true;
        FMemo.RefreshScrollBars(true);
        FMemo.Invalidate();
        // A caret hidden by the fold moves onto the node line.
        if (!Expanded && FMemo.FCurY > Index && FMemo.FCurY <= FMemo.RegionEndLine(Index)) {
            FMemo.SetCurY(Index);
            FMemo.ClearSelection();
        }
        FMemo.FDisableChange = false;
        if (FMemo.FCaretVisible) FMemo.UpdateCaret(true);
    }

private:
    TQuillCustomMemo& FMemo;
};
