// The markers window's list grid: column lines in every row, cut texts as hints.
#include "app/ListGrid.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace app {

namespace {
// The string grid draws a cell's text this far in from its left and top.
constexpr int TextIndent = 2;
}  // namespace

TListGrid::TListGrid(TComponent* AOwner) : TColumnLinesInEveryRow<TStringGrid>(AOwner) { SetShowHint(true); }

std::string TListGrid::CutText(int X, int Y) const
{
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (col < 0 || row < 0) return {};
    const std::string& text = Cells(col, row);
    if (text.empty()) return {};
    TBitmap probe(1, 1);
    probe.Canvas()->SetFont(&Font());
    if (TextIndent + probe.Canvas()->TextWidth(text) <= CellRect(col, row).Width()) return {};
    return text;
}

void TListGrid::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TColumnLinesInEveryRow<TStringGrid>::HandleMouseMove(Shift, X, Y);
    if (GridState() == gsNormal) {
        TGridState sizing = gsNormal;
        int index = -1, pos = 0, ofs = 0;
        HandleCalcSizingState(X, Y, sizing, index, pos, ofs, CalcDrawInfo());
        SetCursor(sizing == gsColSizing ? crHSplit : crDefault);
    }
    if (FHintCell.X < 0 || MouseCoord(X, Y) == FHintCell) return;
    FHintCell = {-1, -1};
    if (!Application) return;
    Application->CancelHint();
    Application->HintMouseMessage(this);
}

void TListGrid::HandleColWidthsChanged()
{
    TColumnLinesInEveryRow<TStringGrid>::HandleColWidthsChanged();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TListGrid::HandleHintShow(TMessage& Message)
{
    Message.Result = 1;
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return;
    FHintCell = MouseCoord(info->CursorPos.X, info->CursorPos.Y);
    const std::string text = CutText(info->CursorPos.X, info->CursorPos.Y);
    if (text.empty()) return;
    const TRect cell = CellRect(FHintCell.X, FHintCell.Y);
    info->HintStr = text;
    // Over the cut text, as wide as the screen allows, so it reads on one line.
    info->HintPos = ClientToScreen(cell.TopLeft());
    info->HintMaxWidth = std::max(info->HintMaxWidth, Screen ? Screen->Width() - info->HintPos.X : 0);
    Message.Result = 0;
}

}  // namespace app
