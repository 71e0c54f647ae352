// A row of tabs along a window's bottom edge, one selected; the change of the
// selected tab is asked for first and can be refused. When the tabs do not fit,
// two arrows at the right end scroll the row a tab at a time, and the selected
// tab is always scrolled into view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/ui/CustomControl.h"

class TTabSet;

using TTabChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;

class TTabSet : public TCustomControl {
    VISTRA_CLASS(TTabSet, TCustomControl)

    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    // The captions; adding or removing lines adds or removes tabs.
    TStringList& Tabs() noexcept { return *FTabs; }
    // The selected tab, -1 with none. Setting it asks OnChange first.
    int TabIndex() const noexcept { return FTabIndex; }
    void SetTabIndex(int Value);
    // The first tab shown at the left end of the row.
    int FirstIndex() const noexcept { return FFirstIndex; }
    void SetFirstIndex(int Value);
    // The tab under a client point, -1 when none.
    int TabAt(int X, int Y);
    // The rectangle of a tab in client coordinates; empty for a tab scrolled off to the left.
    TRect TabRect(int Index);
    // The rectangles of the arrows that scroll the row left and right; empty while every
    // tab fits.
    TRect ScrollLeftRect();
    TRect ScrollRightRect();

    TColor SelectedColor() const noexcept { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    TColor UnselectedColor() const noexcept { return FUnselectedColor; }
    void SetUnselectedColor(TColor Value);
    TColor BackgroundColor() const noexcept { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    bool DitherBackground() const noexcept { return FDitherBackground; }
    void SetDitherBackground(bool Value);
    bool SoftTop() const noexcept { return FSoftTop; }
    void SetSoftTop(bool Value);

    TTabChangeEvent OnChange;

protected:
    void Paint() override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;

private:
    // The rectangles of the tabs from FirstIndex up to Count, up to the first that starts at
    // or past Right.
    std::vector<TRect> TabRects(int Count, int Right);
    int TabWidth(int Index);
    // Whether the tabs from FirstIndex on reach past the client's right edge.
    bool Overflows();
    // The right edge of the room the tabs have: the client less the arrows when shown.
    int TabsRight();
    void MakeVisible(int Index);
    // A scroll arrow pointing left (-1) or right (1), dimmed when it has nowhere to go.
    void PaintArrow(const TRect& R, int Direction, bool Enabled);

    std::unique_ptr<TStringList> FTabs;
    int FTabIndex = -1;
    int FFirstIndex = 0;
    TColor FSelectedColor = clBtnFace;
    TColor FUnselectedColor = clWindow;
    TColor FBackgroundColor = clBtnFace;
    bool FDitherBackground = true;
    bool FSoftTop = false;
};
