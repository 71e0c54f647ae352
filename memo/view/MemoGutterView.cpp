// The gutter as the view paints it: line numbers and the room they need, the default mark
// painter and the active line.
#include "memo/view/MemoView.h"

#include "memo/MemoGutter.h"
#include "memo/MemoLineAttributes.h"
#include "memo/MemoMarkers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/CustomControl.h"

// The bar that marks modified lines at the gutter's right edge.
constexpr int ModifiedBarWidth = 4;

std::string memo::TMemoView::FormatLineNumber(int N, int& X)
{
    std::string text = std::to_string(N);
    if (Parts().Gutter.ShowLeadingZeros() && static_cast<int>(text.size()) < Parts().Gutter.DigitCount())
        text.insert(0, static_cast<size_t>(Parts().Gutter.DigitCount()) - text.size(), '0');
    Parts().Control.Canvas()->SetFont(&Parts().Gutter.Font());
    int w = Parts().Control.Canvas()->TextWidth("W");
    const int width = Parts().Control.Canvas()->TextWidth(text);
    // Up to three digits stand right-aligned in the room of four; a longer number ends where
    // they end, so the gutter (grown for it) keeps a digit's room left of every number.
    X = Parts().Gutter.GutterWidth() - Parts().Gutter.GutterMargin();
    X += text.size() <= 3 ? static_cast<int>(4 - text.size()) * w : 4 * w - width;
    // A number too long for that place ends before the modified bar instead of under it.
    X = std::max(0, std::min(X, Parts().Gutter.GutterWidth() - ModifiedBarWidth - 1 - width));
    return text;
}

void memo::TMemoView::FitGutterToLineNumbers()
{
    if (!Parts().Gutter.Visible() || !Parts().Gutter.ShowLineNumbers()) return;
    int x = 0;
    const std::string highest = FormatLineNumber(FOwner.Lines().Count() + Parts().Gutter.LineNumberStart(), x) + Parts().Gutter.NumberSuffix();
    const int width = Parts().Control.Canvas()->TextWidth(highest);
    const int w = Parts().Control.Canvas()->TextWidth("W");
    // Wide enough for a digit's room left of the number, and for the number before the modified bar.
    const int needed = std::max(Parts().Gutter.GutterMargin() - 3 * w + width, w + width + ModifiedBarWidth + 1);
    Parts().Control.Canvas()->SetFont(&Parts().Font);
    // A width set since the last fit is the one given; the fit never goes below it.
    const int current = Parts().Gutter.GutterWidth();
    if (current != FGutterFittedWidth) FGutterGivenWidth = current;
    FGutterFittedWidth = std::max(FGutterGivenWidth, needed);
    if (FGutterFittedWidth != current) Parts().Gutter.SetGutterWidth(FGutterFittedWidth);
}

int memo::TMemoView::ActiveLogicalLine() { return LogicalLineIndex(FOwner.Settings().ActiveLine); }

int memo::TMemoView::GutterRowLine(int Number)
{
    return FoldingActive() ? Parts().Folds.LineFromDisplayRow(Number) : LogicalLineStart(Number);
}

memo::TGutterMarks memo::TMemoView::GutterMarks(int Line, int ActiveLogical)
{
    TGutterMarks marks;
    marks.Line = LogicalLineIndex(Line);
    const TQuillMemoStrings& lines = FOwner.Lines();
    // A line the wrap cut shows the marks of all its rows beside its first, the one row the
    // gutter draws for it.
    int end = Line + 1;
    while (end < lines.Count() && memo::IsLineWrapped(lines, end)) ++end;
    TLineProp all;
    const TQuillMarkerList& markers = Parts().MarkerList;
    for (int row = Line; row < end; ++row) {
        if (const TLineProp* prop = lines.GetLineProp(row)) memo::AddLineMarks(all, *prop);
        if (!marks.Marker && markers.Markers().MarkerAtLine(row)) {
            marks.Marker = true;
            marks.MarkerImage = markers.ImageIndexAt(row);
        }
    }
    marks.Bookmark = all.Bookmark;
    marks.InText = Line < lines.Count();
    if (!marks.InText) return marks;
    marks.Modified = all.Modified;
    marks.Executable = all.Executable;
    marks.BreakPoint = all.BreakPoint;
    marks.ActiveArrow = marks.Line == ActiveLogical && Parts().ActiveLineSettings.ShowActiveLineIndicator();
    return marks;
}

memo::TGutterSnapshot memo::TMemoView::GutterSnapshot()
{
    TGutterSnapshot snapshot;
    snapshot.BkColor = FOwner.Settings().BkColor;
    snapshot.RowHeight = std::max(FCellSize.H, 1);
    if (!FOwner.DrawsGutterRows()) return snapshot;
    const TQuillMemoStrings& lines = FOwner.Lines();
    const bool folding = FoldingActive();
    const TMemoFolds& folds = Parts().Folds;
    int r = folding ? folds.DisplayRowFromLine(FOwner.TopLine()) : FOwner.TopLine();
    const int rows = folding ? folds.DisplayRowFromLine(lines.Count() - 1) + 1 : lines.Count();
    // Numbers count logical lines: a soft-wrap continuation gets none.
    int n = r > 0 ? LogicalLineIndex(r - 1) + 1 : 0;
    const int active = ActiveLogicalLine();
    const int height = Parts().Gutter.Height();
    for (int y = 0; y < height && r < std::max(rows, 1); y += snapshot.RowHeight, ++r) {
        const int line = folding ? folds.LineFromDisplayRow(r) : r;
        if (memo::IsLineWrapped(lines, line)) continue;
        snapshot.Rows.push_back({n, y, GutterMarks(line, active)});
        ++n;
    }
    return snapshot;
}

void memo::TMemoView::DefaultGutterDraw(TCanvas& ACanvas, int LineNo, TRect rct)
{
    // Within a paint the marks are those the paint's snapshot holds.
    const TGutterSnapshot::TRow* row = FGutterPainting ? FGutterPainting->RowOf(LineNo) : nullptr;
    const TGutterMarks marks = row ? row->Marks : GutterMarks(GutterRowLine(LineNo), ActiveLogicalLine());
    LineNo = marks.Line;
    int x = rct.Left, top = rct.Top;
    if (marks.Marker) {
        Parts().MarkerList.DrawImage(ACanvas, x + 1, top + 2, marks.MarkerImage);
        x += 16;
    }
    if (marks.Bookmark) {
        ACanvas.Brush()->SetColor(clBlue);
        ACanvas.FillRect({x + 2, top + 2, x + 8, top + 8});
    }
    if (Parts().Gutter.ShowLineNumbers()) {
        ACanvas.Brush()->SetStyle(bsClear);
        ACanvas.SetFont(&Parts().Gutter.Font());
        ACanvas.Font()->SetColor(Parts().Gutter.LineNumberTextColor());
        int tx = 0;
        std::string text = FormatLineNumber(LineNo + Parts().Gutter.LineNumberStart(), tx) + Parts().Gutter.NumberSuffix();
        ACanvas.TextOut(tx, top, text);
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.SetFont(&Parts().Font);
    }
    if (!marks.InText) return;
    if (Parts().Gutter.ShowModified()) {
        const TLineModifiedState state = marks.Modified;
        if (state != lmUnmodified) {
            ACanvas.Brush()->SetColor(state == lmModified ? Parts().Gutter.ModifiedColor() : Parts().Gutter.ModifiedColorBkg());
            ACanvas.FillRect({rct.Right - ModifiedBarWidth, top, rct.Right, rct.Bottom});
        }
    }
    if (marks.Executable) {
        ACanvas.Brush()->SetColor(clBlue);
        ACanvas.Pen()->SetColor(clNavy);
        ACanvas.Ellipse(x + 5, top + 8, x + 9, top + 12);
        ACanvas.Pen()->SetColor(clAqua);
        ACanvas.Pen()->SetWidth(1);
        ACanvas.MoveTo(x + 6, top + 8);
        ACanvas.LineTo(x + 4, top + 10);
    }
    if (marks.BreakPoint) {
        ACanvas.Brush()->SetColor(clRed);
        ACanvas.Pen()->SetColor(clBlack);
        ACanvas.Ellipse(x + 2, top + 4, x + 12, top + 14);
    }
    if (marks.ActiveArrow) {
        ACanvas.Brush()->SetColor(clLime);
        ACanvas.Pen()->SetColor(clGray);
        const TPoint arrow[] = {{x + 13, top + 7}, {x + 13, top + 11}, {x + 16, top + 11}, {x + 16, top + 14},
                                {x + 21, top + 9}, {x + 16, top + 4},  {x + 16, top + 7}};
        ACanvas.Polygon(arrow);
    }
}

void memo::TMemoView::ActiveLineMoved(int Value)
{
    if (Parts().ActiveLineSettings.ShowActiveLineIndicator() && !Parts().ActiveLineSettings.ShowActiveLine() && Parts().Gutter.Visible()) {
        TRect strip{0, 0, Parts().Gutter.Width(), Parts().Control.Height()};
        Parts().Control.InvalidateRect(&strip, false);
    }
    if (!Parts().ActiveLineSettings.ShowActiveLine()) return;
    ScrollCaretIntoView();
    if (Value >= FOwner.TopLine() + VisibleRange(1) || Value < FOwner.TopLine()) FOwner.StoreTopLine(std::max(Value, 0));
    Parts().Control.InvalidateRect(nullptr, false);
}
