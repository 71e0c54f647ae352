// The scroll bar control and the scroll bars in a window's frame.
#include "UiFixture.h"

#include "platform/ui/ScrollBars.h"
#include "platform/ui/ScrollingWinControl.h"

using namespace backend;

namespace {
// A control that records the scroll messages its window scroll bars send.
class TScrolled : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<std::pair<unsigned, int>> Codes;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL) Codes.emplace_back(m.WParamLo(), static_cast<int>(m.WParamHi()));
        TCustomControl::WndProc(m);
    }
};
} // namespace

TEST_F(UiTest, WindowScrollBarTakesRoomAndReportsArrowsAndThumb)
{
    auto* c = new TScrolled(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 200, 200);
    Form->Show();
    EXPECT_EQ(c->ClientWidth(), 200);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 500;
    EXPECT_EQ(SetScrollInfo(c->Handle(), SB_VERT, si, true), 90) << "the position stops a page before the end";
    EXPECT_EQ(c->ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    SetScrollPos(c->Handle(), SB_VERT, 0, true);

    int right = c->ClientWidth() + 8;
    input::Click(*c, {right, 190});
    ASSERT_GE(c->Codes.size(), 2u);
    EXPECT_EQ(c->Codes[0].first, SB_LINEDOWN);
    EXPECT_EQ(c->Codes[1].first, SB_ENDSCROLL);
    c->Codes.clear();

    // Dragging the thumb (at the top) to the bottom tracks, then settles.
    input::HandleMouseDown(*c, {right, 20});
    input::HandleMouseMove(*c, {right, 400}, TShiftState{ssLeft});
    input::HandleMouseUp(*c, {right, 400});
    ASSERT_EQ(c->Codes.size(), 3u);
    EXPECT_EQ(c->Codes[0], (std::pair<unsigned, int>{SB_THUMBTRACK, 90}));
    EXPECT_EQ(c->Codes[1], (std::pair<unsigned, int>{SB_THUMBPOSITION, 90}));
    EXPECT_EQ(c->Codes[2].first, SB_ENDSCROLL);

    si.fMask = SIF_RANGE;
    si.nMax = 5;
    SetScrollInfo(c->Handle(), SB_VERT, si, true);
    EXPECT_EQ(c->ClientWidth(), 200) << "a range within the page hides the bar";
}

// A right-to-left window's horizontal bar is the mirror image of a left-to-right one's: the first
// position, and the arrow back to it, are at the right.
TEST_F(UiTest, RightToLeftWindowMirrorsItsHorizontalBar)
{
    auto* c = new TScrolled(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 200, 200);
    c->SetBiDiMode(bdRightToLeft);
    Form->Show();
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 50;
    si.nPos = 0;
    SetScrollInfo(c->Handle(), SB_HORZ, si, true);
    ASSERT_EQ(c->ClientWidth(), 200) << "no vertical bar";
    const int y = c->ClientHeight() + 8;
    // The track runs from 17 to 183 and the thumb takes half of it, at the right at position 0.
    const struct {
        const char* Where;
        int X;
        unsigned Code;
    } presses[] = {{"the arrow at the left", 5, SB_LINEDOWN},
                   {"the arrow at the right", 195, SB_LINEUP},
                   {"the track left of the thumb", 40, SB_PAGEDOWN}};
    for (const auto& press : presses) {
        c->Codes.clear();
        input::Click(*c, {press.X, y});
        ASSERT_GE(c->Codes.size(), 1u) << press.Where;
        EXPECT_EQ(c->Codes[0].first, press.Code) << press.Where;
    }
    // The thumb dragged to the left edge goes to the last position, where a press right of it
    // pages back.
    c->Codes.clear();
    input::HandleMouseDown(*c, {150, y});
    input::HandleMouseMove(*c, {-200, y}, TShiftState{ssLeft});
    input::HandleMouseUp(*c, {-200, y});
    ASSERT_EQ(c->Codes.size(), 3u);
    EXPECT_EQ(c->Codes[0], (std::pair<unsigned, int>{SB_THUMBTRACK, 50}));
    SetScrollPos(c->Handle(), SB_HORZ, 50, true);
    c->Codes.clear();
    input::Click(*c, {150, y});
    ASSERT_GE(c->Codes.size(), 1u);
    EXPECT_EQ(c->Codes[0].first, SB_PAGEUP);
}

// Setting a window's bar to what it already shows repaints nothing; any
// change to its range, page or thumb repaints it.
TEST_F(UiTest, AWindowBarSetToWhatItShowsRepaintsNothing)
{
    auto* c = new TScrolled(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 200, 200);
    Form->Show();
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 20;
    SetScrollInfo(c->Handle(), SB_VERT, si, true);
    (void)Form->Surface();
    ASSERT_FALSE(Form->NeedsPaint());
    SetScrollInfo(c->Handle(), SB_VERT, si, true);
    SetScrollPos(c->Handle(), SB_VERT, 20, true);
    EXPECT_FALSE(Form->NeedsPaint()) << "the same range, page and position";

    struct Change {
        int SCROLLINFO::*field;
        int value;
        const char* what;
    };
    for (const Change& change : {Change{&SCROLLINFO::nPos, 21, "position"}, Change{&SCROLLINFO::nMax, 98, "range"}}) {
        SCROLLINFO changed = si;
        changed.*change.field = change.value;
        SetScrollInfo(c->Handle(), SB_VERT, changed, true);
        EXPECT_TRUE(Form->NeedsPaint()) << change.what;
        SetScrollInfo(c->Handle(), SB_VERT, si, true);
        (void)Form->Surface();
    }
    SCROLLINFO paged = si;
    paged.nPage = 11;
    SetScrollInfo(c->Handle(), SB_VERT, paged, true);
    EXPECT_TRUE(Form->NeedsPaint()) << "page";
}

TEST_F(UiTest, ScrollBarControlRaisesScrollWithItsCodes)
{
    auto* bar = new TScrollBar(Form);
    bar->SetParent(Form);
    bar->SetBounds(0, 0, 200, 17);
    bar->SetParams(0, 0, 50);
    bar->SetPageSize(11);
    bar->SetLargeChange(10);
    std::vector<TScrollCode> codes;
    bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
        codes.push_back(code);
        if (code == scPageDown) pos += 1; // a handler may change where it goes
    };
    Form->Show();
    input::Click(*bar, {150, 8});
    EXPECT_EQ(bar->Position(), 11);
    EXPECT_EQ(codes, (std::vector<TScrollCode>{scPageDown, scEndScroll}));
    bar->SetPosition(100);
    EXPECT_EQ(bar->Position(), 40) << "the last page starts at Max - PageSize + 1";
    EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);
}

TEST_F(UiTest, ScrollingControlDropsBothBarsOnceItsChildFitsTheWholeWindow)
{
    auto* box = new TScrollingWinControl(Form);
    box->SetParent(Form);
    box->SetBounds(10, 10, 100, 50);
    auto* child = new TCustomControl(box);
    child->SetParent(box);
    child->SetBounds(0, 0, 262, 52);
    Form->Show();
    box->UpdateScrollBars();
    ASSERT_TRUE(box->VertScrollBar().Visible());
    ASSERT_TRUE(box->HorzScrollBar().Visible());
    // Grown to the child's size exactly: each bar alone would still leave the
    // other too little room, yet without both the child fits.
    box->SetBounds(10, 10, 262, 52);
    EXPECT_FALSE(box->VertScrollBar().Visible());
    EXPECT_FALSE(box->HorzScrollBar().Visible());
    EXPECT_EQ(box->ClientWidth(), 262);
    EXPECT_EQ(box->ClientHeight(), 52);
    // One pixel short in height: the vertical bar returns, and with it the horizontal one.
    box->SetBounds(10, 10, 262, 51);
    EXPECT_TRUE(box->VertScrollBar().Visible());
    EXPECT_TRUE(box->HorzScrollBar().Visible());
}
