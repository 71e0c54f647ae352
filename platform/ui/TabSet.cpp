// The tab row: a model of captions and the selected index, painted with Cairo
// through the canvas.
#include "platform/ui/TabSet.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

constexpr int TabPadding = 10;
constexpr int TabIndent = 6;
constexpr int ArrowWidth = 16;

} // namespace

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>())
{
    SetHeight(21);
    FTabs->OnChange = [this](TObject*) {
        if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
        FFirstIndex = std::clamp(FFirstIndex, 0, std::max(FTabIndex, 0));
        Invalidate();
    };
}

TTabSet::~TTabSet() { FTabs->OnChange = nullptr; }

void TTabSet::SetTabIndex(int Value)
{
    if (Value == FTabIndex || Value < -1 || Value >= FTabs->Count()) return;
    bool allow = true;
    if (OnChange && Value >= 0) OnChange(this, Value, allow);
    if (!allow) return;
    FTabIndex = Value;
    MakeVisible(Value);
    Invalidate();
}

void TTabSet::SetFirstIndex(int Value)
{
    Value = std::clamp(Value, 0, std::max(FTabs->Count() - 1, 0));
    if (Value == FFirstIndex) return;
    FFirstIndex = Value;
    Invalidate();
}

int TTabSet::TabWidth(int Index)
{
    Canvas()->Font()->Assign(&Font());
    return Canvas()->TextWidth(FTabs->Strings(Index)) + 2 * TabPadding;
}

std::vector<TRect> TTabSet::TabRects(int Count, int Right)
{
    // Each caption is measured once: a tab starts where the one before it ends. Only the
    // tabs from the first shown are measured, so the work is that of the tabs in view.
    std::vector<TRect> rects;
    int x = TabIndent;
    for (int k = FFirstIndex; k < std::min(Count, FTabs->Count()) && x < Right; ++k) {
        const int width = TabWidth(k);
        rects.push_back({x, 0, x + width, ClientHeight() - 1});
        x += width - 1;
    }
    return rects;
}

TRect TTabSet::TabRect(int Index)
{
    if (Index < FFirstIndex) return {0, 0, 0, 0};
    const std::vector<TRect> rects = TabRects(Index + 1, std::numeric_limits<int>::max());
    return static_cast<int>(rects.size()) == Index + 1 - FFirstIndex ? rects.back() : TRect{0, 0, 0, 0};
}

int TTabSet::TabAt(int X, int Y)
{
    const std::vector<TRect> rects = TabRects(FTabs->Count(), X + 1);
    for (int k = 0; k < static_cast<int>(rects.size()); ++k) {
        const TRect& r = rects[static_cast<size_t>(k)];
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y <= r.Bottom) return FFirstIndex + k;
    }
    return -1;
}

bool TTabSet::Overflows()
{
    const std::vector<TRect> rects = TabRects(FTabs->Count(), ClientWidth());
    return static_cast<int>(rects.size()) < FTabs->Count() - FFirstIndex ||
           (!rects.empty() && rects.back().Right > ClientWidth());
}

int TTabSet::TabsRight()
{
    return FFirstIndex > 0 || Overflows() ? ClientWidth() - 2 * ArrowWidth : ClientWidth();
}

TRect TTabSet::ScrollLeftRect()
{
    if (TabsRight() == ClientWidth()) return {0, 0, 0, 0};
    return {ClientWidth() - 2 * ArrowWidth, 0, ClientWidth() - ArrowWidth, ClientHeight()};
}

TRect TTabSet::ScrollRightRect()
{
    if (TabsRight() == ClientWidth()) return {0, 0, 0, 0};
    return {ClientWidth() - ArrowWidth, 0, ClientWidth(), ClientHeight()};
}

void TTabSet::MakeVisible(int Index)
{
    // Without a window on a form, or a width, there is nothing to measure captions in or no
    // room to fit them; the resize that gives them fits the tab.
    if (Index < 0 || !HandleAllocated() || !GetParentForm() || ClientWidth() <= 0) return;
    if (Index < FFirstIndex) {
        FFirstIndex = Index;
        return;
    }
    const std::vector<TRect> rects = TabRects(Index + 1, std::numeric_limits<int>::max());
    const bool allFit = FFirstIndex == 0 && !Overflows();
    if (allFit || rects.back().Right <= ClientWidth() - 2 * ArrowWidth) return;
    // The row is scrolled to end with the tab: as many tabs before it as fit beside the arrows.
    int first = Index;
    for (int x = TabIndent + TabWidth(Index); first > 0; --first) {
        x += TabWidth(first - 1) - 1;
        if (x > ClientWidth() - 2 * ArrowWidth) break;
    }
    FFirstIndex = first;
}

void TTabSet::Resize()
{
    MakeVisible(FTabIndex);
    TCustomControl::Resize();
}

#define TABSET_SETTER(Name, Type, Field) \
    void TTabSet::Set##Name(Type Value) \
    {                                   \
        Field = Value;                  \
        Invalidate();                   \
    }
TABSET_SETTER(SelectedColor, TColor, FSelectedColor)
TABSET_SETTER(UnselectedColor, TColor, FUnselectedColor)
TABSET_SETTER(BackgroundColor, TColor, FBackgroundColor)
TABSET_SETTER(DitherBackground, bool, FDitherBackground)
TABSET_SETTER(SoftTop, bool, FSoftTop)
#undef TABSET_SETTER

void TTabSet::Paint()
{
    TCanvas& c = *Canvas();
    const TRect client = ClientRect();
    c.Brush()->SetColor(FBackgroundColor);
    c.FillRect(client);
    if (FDitherBackground) {
        // Every other pixel lighter, as a dithered band.
        c.Pen()->SetColor(clWhite);
        for (int y = client.Top; y < client.Bottom; y += 2)
            for (int x = client.Left + (y / 2) % 2; x < client.Right; x += 4) {
                c.MoveTo(x, y);
                c.LineTo(x + 1, y);
            }
    }
    // Only the tabs that start left of the arrows are drawn.
    const int tabsRight = TabsRight();
    const std::vector<TRect> rects = TabRects(FTabs->Count(), tabsRight);
    c.Font()->Assign(&Font());
    // Unselected tabs first, so that the selected one lies over its neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < static_cast<int>(rects.size()); ++k) {
            const bool selected = FFirstIndex + k == FTabIndex;
            if (selected != (pass == 1)) continue;
            TRect r = rects[static_cast<size_t>(k)];
            if (!selected) r.Bottom -= 2;
            const int slant = FSoftTop ? 3 : 6;
            const std::array<TPoint, 4> shape{TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top},
                                              TPoint{r.Right - slant, r.Bottom}, TPoint{r.Left + slant, r.Bottom}};
            c.Brush()->SetColor(selected ? FSelectedColor : FUnselectedColor);
            c.Pen()->SetColor(clBtnShadow);
            c.Polygon(shape);
            c.Brush()->SetStyle(bsClear);
            c.Font()->SetStyle(selected ? TFontStyles{fsBold} : TFontStyles{});
            const std::string& caption = FTabs->Strings(FFirstIndex + k);
            c.TextOut(r.Left + (r.Right - r.Left - c.TextWidth(caption)) / 2, r.Top + 3, caption);
            c.Brush()->SetStyle(bsSolid);
        }
    if (tabsRight < client.Right) {
        PaintArrow(ScrollLeftRect(), -1, FFirstIndex > 0);
        PaintArrow(ScrollRightRect(), 1, Overflows());
    }
}

void TTabSet::PaintArrow(const TRect& R, int Direction, bool Enabled)
{
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.Pen()->SetColor(clBtnShadow);
    c.Rectangle(R);
    const int mx = (R.Left + R.Right) / 2, my = (R.Top + R.Bottom) / 2;
    const std::array<TPoint, 3> head{TPoint{mx + 3 * Direction, my}, TPoint{mx - 2 * Direction, my - 5},
                                     TPoint{mx - 2 * Direction, my + 5}};
    c.Brush()->SetColor(Enabled ? clBtnText : clBtnShadow);
    c.Pen()->SetColor(Enabled ? clBtnText : clBtnShadow);
    c.Polygon(head);
}

void TTabSet::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The arrows are the row's own: a press on them scrolls and goes no further.
    if (ScrollLeftRect().Contains({X, Y})) {
        if (Button == mbLeft) SetFirstIndex(FFirstIndex - 1);
        return;
    }
    if (ScrollRightRect().Contains({X, Y})) {
        if (Button == mbLeft && Overflows()) SetFirstIndex(FFirstIndex + 1);
        return;
    }
    if (Button == mbLeft) {
        const int tab = TabAt(X, Y);
        if (tab >= 0) SetTabIndex(tab);
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}
