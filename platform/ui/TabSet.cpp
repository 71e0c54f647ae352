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

} // namespace

TTabSet::TTabSet(TComponent* AOwner) : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>())
{
    SetHeight(21);
    FTabs->OnChange = [this](TObject*) {
        if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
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
    Invalidate();
}

std::vector<TRect> TTabSet::TabRects(int Count, int Right)
{
    // Each caption is measured once: a tab starts where the one before it ends.
    std::vector<TRect> rects;
    Canvas()->Font()->Assign(&Font());
    int x = TabIndent;
    for (int k = 0; k < std::min(Count, FTabs->Count()) && x < Right; ++k) {
        const int width = Canvas()->TextWidth(FTabs->Strings(k)) + 2 * TabPadding;
        rects.push_back({x, 0, x + width, ClientHeight() - 1});
        x += width - 1;
    }
    return rects;
}

TRect TTabSet::TabRect(int Index)
{
    if (Index < 0) return {0, 0, 0, 0};
    const std::vector<TRect> rects = TabRects(Index + 1, std::numeric_limits<int>::max());
    return static_cast<int>(rects.size()) == Index + 1 ? rects.back() : TRect{0, 0, 0, 0};
}

int TTabSet::TabAt(int X, int Y)
{
    const std::vector<TRect> rects = TabRects(FTabs->Count(), X + 1);
    for (int k = 0; k < static_cast<int>(rects.size()); ++k) {
        const TRect& r = rects[static_cast<size_t>(k)];
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y <= r.Bottom) return k;
    }
    return -1;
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
    // Only the tabs that start within the window are drawn.
    const std::vector<TRect> rects = TabRects(FTabs->Count(), client.Right);
    c.Font()->Assign(&Font());
    // Unselected tabs first, so that the selected one lies over its neighbours.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < static_cast<int>(rects.size()); ++k) {
            const bool selected = k == FTabIndex;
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
            const int tw = c.TextWidth(FTabs->Strings(k));
            c.TextOut(r.Left + (r.Right - r.Left - tw) / 2, r.Top + 3, FTabs->Strings(k));
            c.Brush()->SetStyle(bsSolid);
        }
}

void TTabSet::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const int tab = TabAt(X, Y);
        if (tab >= 0) SetTabIndex(tab);
    }
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
}
