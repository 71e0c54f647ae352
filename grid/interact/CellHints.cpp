// The pointer resting over a cell: its hint (the whole text, a text that
// does not fit, a comment, a link's title), shown where it reads best and
// taken away when the pointer moves to another cell.
#include "grid/interact/PointerController.h"

#include "grid/QuillGrid.h"
#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/PointerOwner.h"
#include "platform/ui/Hints.h"
#include "grid/util/QuillHintInfo.h"
#include "grid/util/QuillUtilCellText.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "render/HTMLRenderer.h"
#include "render/HTMLUtils.h"

namespace grid {

namespace {

// A link's title shows this far right of and above the pointer.
constexpr TPoint AnchorHintOffset{8, -16};
// Other hints show this far below the cell.
constexpr int HintBelowCell = 6;

// A wide-encoded text as UTF-8; any other text as it is.
std::string ReadableText(const std::string& Text)
{
    return ClassifyCellText(Text, false) == ctkWide ? rtl::Utf16ToUtf8(DecodeWideCellText(Text)) : Text;
}

} // namespace

void TPointerController::GetCellHintInfo(std::string& HintStr, THintInfo& HintInfo)
{
    HintFontName = G.Font().Name();
    HintInfo.HintColor = G.HintColor();
    const TPoint p = HintInfo.CursorPos;
    const TGridCoord cell = G.MouseCoord(p.X, p.Y);
    if (cell.X < 0 || cell.Y < 0) return;
    FState.LastHintPos = cell;
    const TRect r = G.CellRect(cell.X, cell.Y);
    const int col = G.RealColIndex(cell.X);
    const std::string& text = G.GetGridCell(col, cell.Y);
    const int kind = ClassifyCellText(text, true);
    TPoint pos{p.X, r.Bottom + HintBelowCell};
    std::string comment;
    if (G.IsComment(col, cell.Y, comment)) {
        HintStr = comment;
        pos = {r.Right, r.Top};
    }
    if (FState.AnchorHint && kind == ctkHTML) {
        THTMLRenderParams params;
        params.HitTest = true;
        params.XPos = p.X;
        params.YPos = p.Y;
        THTMLRenderResult result;
        if (RenderHTMLText(G.Canvas(), text, r, params, result) && !result.LinkValue.empty()) {
            std::string anchor = result.LinkTitle.empty() ? result.LinkValue : result.LinkTitle;
            if (G.OnAnchorHint) G.OnAnchorHint(&G, cell.Y, col, anchor);
            AnchorHintShown(anchor);
            HintStr = anchor;
            pos = {p.X + AnchorHintOffset.X, p.Y + AnchorHintOffset.Y};
        }
    }
    const bool normal = cell.X >= G.FixedCols() && cell.X < G.ColCount() - G.FixedRightCols() &&
                        cell.Y >= G.FixedRows() && cell.Y < G.RowCount() - G.FixedFooters();
    if (FState.HintShowCells && normal) {
        HintStr = kind == ctkWide ? ReadableText(text) : FState.HTMLHint ? text : G.StrippedCells(col, cell.Y);
        pos = {r.Left, r.Top};
    }
    if (FState.HintShowLargeText && !text.empty()) {
        const TSize need = G.GetCellTextSize(col, cell.Y, false, false);
        if (need.cx > r.Width() || need.cy > r.Height()) {
            HintStr = kind == ctkWide                        ? ReadableText(text)
                      : kind != ctkHTML || FState.HTMLHint ? text
                                                           : G.StrippedCells(col, cell.Y);
            pos = {r.Left, r.Top};
        }
    }
    Owner.DoGridHint(cell.X, cell.Y, HintStr);
    if (FState.UseInternalHintClass && ClassifyCellText(HintStr, true) == ctkHTML)
        HintInfo.HintWindowClass = &THTMLHintWindow::Create;
    HintInfo.HintPos = G.ClientToScreen(pos);
}

void TPointerController::TrackHintCell(int X, int Y)
{
    if (FState.LastHintPos.X < 0 || G.MouseCoord(X, Y) == FState.LastHintPos) return;
    FState.LastHintPos = {-1, -1};
    if (!Application) return;
    Application->CancelHint();
    Application->HintMouseMessage(&G);
}

void TPointerController::HintShowMessage(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    bool canShow = true;
    G.GetCellHintInfo(info->HintStr, canShow, *info);
    Message.Result = canShow ? 0 : 1;
}

void TPointerController::GridHint(int ACol, int ARow, std::string& HintStr)
{
    if (G.OnGridHint) G.OnGridHint(&G, ARow, ACol, HintStr);
    G.OfficeHint().Notes().SetText(HintStr);
    if (G.OnGridWideHint) {
        std::string wide;
        G.OnGridWideHint(&G, ARow, ACol, wide);
        if (!wide.empty()) HintStr = wide;
    }
    if (G.OnOfficeHint) G.OnOfficeHint(&G, ACol, ARow, &G.OfficeHint());
}

} // namespace grid
