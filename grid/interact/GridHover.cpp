// The pointer resting over the grid's cells: cell hints (whole texts, texts
// that do not fit, comments, link titles), the application's cell cursor and
// which fixed cells light up under the pointer.
#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/PointerState.h"
#include "grid/util/QuillHintInfo.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/PointerController.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "render/HTMLRenderer.h"
#include "render/HTMLUtils.h"

namespace {

// A link's title shows this far right of and above the pointer.
constexpr TPoint AnchorHintOffset{8, -16};
// Other hints show this far below the cell.
constexpr int HintBelowCell = 6;

// A wide-encoded text as UTF-8; any other text as it is.
std::string ReadableText(const std::string& Text)
{
    return ClassifyCellText(Text, false) == grid::ctkWide ? rtl::Utf16ToUtf8(DecodeWideCellText(Text)) : Text;
}

} // namespace

bool TQuillStringGrid::IsHoverFixedCell(int ACol, int ARow) const
{
    const THoverFixedCells h = HoverFixedCells();
    return (ACol < FixedCols() && (h == hfAll || h == hfFixedColumns)) ||
           (ARow < FixedRows() && (h == hfAll || h == hfFixedRows));
}

void TQuillStringGrid::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    bool canShow = true;
    GetCellHintInfo(info->HintStr, canShow, *info);
    Message.Result = canShow ? 0 : 1;
}

void TQuillStringGrid::GetCellHintInfo(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)
{
    (void)CanShow;
    HintFontName = Font().Name();
    HintInfo.HintColor = FHintColor;
    const TPoint p = HintInfo.CursorPos;
    const TGridCoord cell = MouseCoord(p.X, p.Y);
    if (cell.X < 0 || cell.Y < 0) return;
    FPointer->LastHintPos = cell;
    const TRect r = CellRect(cell.X, cell.Y);
    const int col = RealColIndex(cell.X);
    const std::string& text = GetGridCell(col, cell.Y);
    const int kind = ClassifyCellText(text, true);
    TPoint pos{p.X, r.Bottom + HintBelowCell};
    std::string comment;
    if (IsComment(col, cell.Y, comment)) {
        HintStr = comment;
        pos = {r.Right, r.Top};
    }
    if (FPointer->AnchorHint && kind == grid::ctkHTML) {
        THTMLRenderParams params;
        params.HitTest = true;
        params.XPos = p.X;
        params.YPos = p.Y;
        THTMLRenderResult result;
        if (RenderHTMLText(Canvas(), text, r, params, result) && !result.LinkValue.empty()) {
            std::string anchor = result.LinkTitle.empty() ? result.LinkValue : result.LinkTitle;
            if (OnAnchorHint) OnAnchorHint(this, cell.Y, col, anchor);
            PointerController().AnchorHintShown(anchor);
            HintStr = anchor;
            pos = {p.X + AnchorHintOffset.X, p.Y + AnchorHintOffset.Y};
        }
    }
    const bool normal = cell.X >= FixedCols() && cell.X < ColCount() - FFixedRightCols && cell.Y >= FixedRows() &&
                        cell.Y < RowCount() - FFixedFooters;
    if (FPointer->HintShowCells && normal) {
        HintStr = kind == grid::ctkWide ? ReadableText(text) : FPointer->HTMLHint ? text : StrippedCells(col, cell.Y);
        pos = {r.Left, r.Top};
    }
    if (FPointer->HintShowLargeText && !text.empty()) {
        const TSize need = GetCellTextSize(col, cell.Y, false, false);
        if (need.cx > r.Width() || need.cy > r.Height()) {
            HintStr = kind == grid::ctkWide ? ReadableText(text)
                      : kind != grid::ctkHTML || FPointer->HTMLHint ? text
                                                                   : StrippedCells(col, cell.Y);
            pos = {r.Left, r.Top};
        }
    }
    DoGridHint(cell.X, cell.Y, HintStr);
    if (FPointer->UseInternalHintClass && ClassifyCellText(HintStr, true) == grid::ctkHTML)
        HintInfo.HintWindowClass = &THTMLHintWindow::Create;
    HintInfo.HintPos = ClientToScreen(pos);
}

void TQuillStringGrid::DoGridHint(int ACol, int ARow, std::string& HintStr)
{
    if (OnGridHint) OnGridHint(this, ARow, ACol, HintStr);
    OfficeHint().Notes().SetText(HintStr);
    if (OnGridWideHint) {
        std::string wide;
        OnGridWideHint(this, ARow, ACol, wide);
        if (!wide.empty()) HintStr = wide;
    }
    if (OnOfficeHint) OnOfficeHint(this, ACol, ARow, &OfficeHint());
}

// A pointer on another cell than the last hint's takes that hint away and
// waits to rest again.
void TQuillStringGrid::TrackHintCell(int X, int Y)
{
    if (FPointer->LastHintPos.X < 0 || MouseCoord(X, Y) == FPointer->LastHintPos) return;
    FPointer->LastHintPos = {-1, -1};
    if (!Application) return;
    Application->CancelHint();
    Application->HintMouseMessage(this);
}

void TQuillStringGrid::DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor)
{
    (void)X;
    (void)Y;
    if (OnGetCellCursor) OnGetCellCursor(this, RealColIndex(ACol), ARow, ACursor);
}

bool TQuillStringGrid::HintShowCells() const noexcept { return FPointer->HintShowCells; }
void TQuillStringGrid::SetHintShowCells(bool Value) noexcept { FPointer->HintShowCells = Value; }
bool TQuillStringGrid::HintShowLargeText() const noexcept { return FPointer->HintShowLargeText; }
void TQuillStringGrid::SetHintShowLargeText(bool Value) noexcept { FPointer->HintShowLargeText = Value; }
bool TQuillStringGrid::HTMLHint() const noexcept { return FPointer->HTMLHint; }
void TQuillStringGrid::SetHTMLHint(bool Value) noexcept { FPointer->HTMLHint = Value; }
bool TQuillStringGrid::AnchorHint() const noexcept { return FPointer->AnchorHint; }
void TQuillStringGrid::SetAnchorHint(bool Value) noexcept { FPointer->AnchorHint = Value; }
bool TQuillStringGrid::UseInternalHintClass() const noexcept { return FPointer->UseInternalHintClass; }
void TQuillStringGrid::SetUseInternalHintClass(bool Value) noexcept { FPointer->UseInternalHintClass = Value; }
bool TQuillStringGrid::EnableWheel() const noexcept { return FPointer->EnableWheel; }
void TQuillStringGrid::SetEnableWheel(bool Value) noexcept { FPointer->EnableWheel = Value; }
bool TQuillStringGrid::IntelliZoom() const noexcept { return FPointer->IntelliZoom; }
void TQuillStringGrid::SetIntelliZoom(bool Value) noexcept { FPointer->IntelliZoom = Value; }
TIntelliPan TQuillStringGrid::IntelliPan() const noexcept { return FPointer->IntelliPan; }
void TQuillStringGrid::SetIntelliPan(TIntelliPan Value) noexcept { FPointer->IntelliPan = Value; }
