// The viewers' print preview driven by keys through the headless backend: where the page is
// drawn, where the keyboard is, and the scroll bars.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"
#include "tools/common/PagePreview.h"

namespace {

TScrollBar* ShownBar(const TCustomForm& Preview, TScrollBarKind Kind)
{
    for (int i = 0; i < Preview.ControlCount(); ++i)
        if (auto* bar = dynamic_cast<TScrollBar*>(Preview.Controls(i)); bar && bar->Visible() && bar->Kind() == Kind)
            return bar;
    return nullptr;
}

// Zoomed in, an arrow key moves over the page whichever button has the keyboard, which stays
// there; the scroll bars show where the view is, and moving a bar moves the view.
TEST(PagePreviewTest, ZoomedArrowKeysMoveOverThePageAndTheBarsFollow)
{
    backend::InstallHeadlessBackend();
    TForm owner(nullptr);
    owner.SetBounds(0, 0, 300, 200);
    owner.Show();
    TRect sheet;
    tools::TPreviewPages pages;
    pages.Paper = {2100, 2970};
    pages.Count = [] { return 1; };
    pages.Draw = [&sheet](TCanvas&, const TRect& Sheet, int) { sheet = Sheet; };
    // One step each time the preview is idle, its last key's effect drawn.
    TRect zoomed;
    TWinControl* focused = nullptr;
    std::vector<std::function<void(TCustomForm&)>> steps = {
        [](TCustomForm& preview) {
            backend::input::PressKey(preview, VK_ADD);
            backend::input::PressKey(preview, VK_ADD);
        },
        [&](TCustomForm& preview) {
            zoomed = sheet;
            focused = preview.ActiveControl();
            ASSERT_NE(focused, nullptr);
            // Zoomed from the whole page, the view starts at the page's top left.
            EXPECT_EQ(sheet.Left, 8);
            backend::input::PressKey(preview, VK_RIGHT);
            backend::input::PressKey(preview, VK_DOWN);
        },
        [&](TCustomForm& preview) {
            EXPECT_EQ(sheet.Left, zoomed.Left - 40) << "Right moves the view towards the page's right edge";
            EXPECT_EQ(sheet.Top, zoomed.Top - 40) << "Down moves the view down the page";
            EXPECT_EQ(preview.ActiveControl(), focused) << "the keyboard stays on its button";
            TScrollBar* across = ShownBar(preview, sbHorizontal);
            TScrollBar* down = ShownBar(preview, sbVertical);
            ASSERT_NE(across, nullptr);
            ASSERT_NE(down, nullptr);
            EXPECT_EQ(across->Position(), 8 - sheet.Left) << "the bar's thumb stands where the view is";
            across->SetPosition(0);
        },
        [&](TCustomForm& preview) {
            EXPECT_EQ(sheet.Left, 8) << "the bar at its start shows the page's left edge";
            backend::input::PressKey(preview, VK_SUBTRACT);
            backend::input::PressKey(preview, VK_SUBTRACT);
        },
        [&](TCustomForm& preview) {
            EXPECT_EQ(ShownBar(preview, sbHorizontal), nullptr) << "the whole page needs no bar";
            EXPECT_EQ(ShownBar(preview, sbVertical), nullptr);
            backend::input::PressKey(preview, VK_ESCAPE);
        },
    };
    std::size_t next = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        TCustomForm* preview = Screen->ModalForm();
        if (!preview) return;
        // Closed here should the last step's Escape not have closed it.
        if (next < steps.size()) steps[next++](*preview);
        else preview->SetModalResult(mrCancel);
    };
    tools::ShowPagePreview(owner, pages);
    Application->OnIdle = nullptr;
    EXPECT_EQ(next, steps.size());
}

} // namespace
