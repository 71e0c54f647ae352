// The pointer resting over a cell: its hint (the whole text, a text that
// does not fit, a comment, a link's title), shown where it reads best and
// taken away when the pointer moves to another cell.
#include "grid/interact/PointerController.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/paint/PaintSettings.h"

#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/PointerOwner.h"
#include "platform/ui/Hints.h"
#include "grid/util/QuillHintInfo.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/interact/GridScroller.h"
#include "platform/classes/StringList.h"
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
    HintFontName = Owner.Control.Font().Name();
    HintInfo.HintColor = Scroller().HintColor();
    const TPoint p = HintInfo.CursorPos;
    const TGridCoord cell = Owner.Layout.CellAt(p.X, p.Y);
    if (cell.X < 0 || cell.Y < 0) return;
    FState.LastHintPos = cell;
    const TRect r = Owner.Layout.CellRect(cell.X, cell.Y);
    const int col = Owner.Layout.RealColIndex(cell.X);
    const std::string& text = Owner.Base.GetGridCell(col, cell.Y);
    // A grid that draws no markup shows every text as it is, in its hints too.
    const bool markup = Prefs().Paint.EnableHTML;
    const int kind = ClassifyCellText(text, markup);
    TPoint pos{p.X, r.Bottom + HintBelowCell};
    std::string comment;
    if (Owner.Graphics.IsComment(col, cell.Y, comment)) {
        HintStr = comment;
        pos = {r.Right, r.Top};
    }
    if (FState.AnchorHint && kind == ctkHTML) {
        THTMLRenderParams params;
        params.HitTest = true;
        params.XPos = p.X;
        params.YPos = p.Y;
        THTMLRenderResult result;
        if (RenderHTMLText(Owner.Control.Canvas(), text, r, params, result) && !result.LinkValue.empty()) {
            std::string anchor = result.LinkTitle.empty() ? result.LinkValue : result.LinkTitle;
            Owner.HintEvents.RaiseAnchorHint(cell.Y, col, anchor);
            AnchorHintShown(anchor);
            HintStr = anchor;
            pos = {p.X + AnchorHintOffset.X, p.Y + AnchorHintOffset.Y};
        }
    }
    const bool normal =
        cell.X >= Owner.Layout.FixedCols() && cell.X < Owner.Layout.ColCount() - Owner.Layout.FixedRightCols() &&
        cell.Y >= Owner.Layout.FixedRows() && cell.Y < Owner.Layout.RowCount() - Owner.Layout.FixedFooters();
    if (FState.HintShowCells && normal) {
        HintStr = kind == ctkWide   ? ReadableText(text)
                  : FState.HTMLHint ? text
                                    : StripHTMLMarkup(Owner.Base.GetCellEx(col, cell.Y));
        pos = {r.Left, r.Top};
    }
    if (FState.HintShowLargeText && !text.empty()) {
        const TSize need = Owner.Kinds.CellTextSize(col, cell.Y);
        if (need.cx > r.Width() || need.cy > r.Height()) {
            HintStr = kind == ctkWide                      ? ReadableText(text)
                      : kind != ctkHTML || FState.HTMLHint ? text
                                                           : StripHTMLMarkup(Owner.Base.GetCellEx(col, cell.Y));
            pos = {r.Left, r.Top};
        }
    }
    Owner.HintEvents.DoGridHint(cell.X, cell.Y, HintStr);
    if (FState.UseInternalHintClass && ClassifyCellText(HintStr, markup) == ctkHTML)
        HintInfo.HintWindowClass = &THTMLHintWindow::Create;
    HintInfo.HintPos = Owner.Focus.ClientToScreen(pos);
}

void TPointerController::TrackHintCell(int X, int Y)
{
    if (FState.LastHintPos.X < 0 || Owner.Layout.CellAt(X, Y) == FState.LastHintPos) return;
    FState.LastHintPos = {-1, -1};
    if (!Application) return;
    Application->CancelHint();
    Application->HintMouseMessage(&Owner.Control);
}

void TPointerController::HintShowMessage(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    GetCellHintInfo(info->HintStr, *info);
    Message.Result = 0;
}

void TPointerController::GridHint(int ACol, int ARow, std::string& HintStr)
{
    Owner.HintEvents.RaiseGridHint(ARow, ACol, HintStr);
    Prefs().OfficeHint.Notes().SetText(HintStr);
    std::string wide;
    Owner.HintEvents.RaiseGridWideHint(ARow, ACol, wide);
    if (!wide.empty()) HintStr = wide;
    Owner.HintEvents.RaiseOfficeHint(ACol, ARow);
}

} // namespace grid
