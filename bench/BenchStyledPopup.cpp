// Opening a popup menu to its first full paint: the styled popup (the grid's seven
// plain items, and 30 and 300 items with notes, pictures and a side bar) against the
// platform's plain popup of the same items, which is the baseline.
#include "menus/MenuSideBar.h"
#include "menus/MenuStyler.h"
#include "menus/QuillMenus.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Measures how long a menu takes from Popup() until it is painted and closed again, with one
// template run for two menu classes. The window and the filled menu are built once before the
// timed loop, so an iteration pays only for opening, painting and closing. The menu is closed from
// an idle handler, which sends Escape to the form.
struct Window {
    Window()
    {
        // The static initialiser installs the backend on the first Window only; it stands before
        // the form is made, so the form finds a backend in place.
        static bool installed = (backend::InstallHeadlessBackend(), true);
        (void)installed;
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        TBitmap icon(16, 16);
        icon.Canvas()->Brush()->SetColor(0xC06020);
        icon.Canvas()->FillRect(Rect(2, 2, 14, 14));
        images.AddMasked(&icon, clBlack);
    }
    std::unique_ptr<TForm> form;
    TImageList images;
};

void Fill(TPopupMenu& Menu, TImageList& Images, int Count)
{
    static const char* grid[] = {"Delete Row", "Delete Column", "Insert Row", "Insert Column",
                                 "CopyRow to Clipboard", "CopyColumn to Clipboard", "Paste From Clipboard"};
    // Up to seven items stay plain, so grid[i % 7] gives each its own caption; from eight on, all
    // are decorated.
    const bool rich = Count > 7;
    if (rich) Menu.SetImages(&Images);
    for (int i = 0; i < Count; ++i) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(rich ? "Item " + std::to_string(i) + "\\nwith a notes line under it" : grid[i % 7]);
        if (rich) {
            // Items take turns by i % 3: 0 has the picture, 1 a check mark, 2 neither. Shortcuts
            // run from Ctrl+A to Ctrl+Z and start over at item 26.
            item->SetImageIndex(i % 3 == 0 ? 0 : -1);
            item->SetChecked(i % 3 == 1);
            item->SetShortCut(static_cast<TShortCut>(scCtrl | ('A' + i % 26)));
        }
        Menu.Items()->Add(item);
    }
}

// Pops the menu up, waits for its first full paint and closes it.
void OpenAndPaint(TForm& Form, TPopupMenu& Menu)
{
    bool painted = false;
    // Set before Popup, since the handler is what closes the menu. It refers to the local painted,
    // so it must be cleared before this function returns.
    Application->OnIdle = [&](TObject*, bool&) {
        // Later idle calls of the same opening do nothing, so Escape is sent once.
        if (painted) return;
        painted = true;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (Screen->Forms(i)->Popup() && Screen->Forms(i)->Visible()) benchmark::DoNotOptimize(&Screen->Forms(i)->Surface());
        backend::input::PressKey(Form, VK_ESCAPE);
    };
    Menu.Popup(20, 20);
    Application->OnIdle = nullptr;
}

template <class TMenuClass>
void BM_OpenPopup(benchmark::State& state)
{
    Window w;
    TMenuClass menu(w.form.get());
    Fill(menu, w.images, static_cast<int>(state.range(0)));
    // Compiled for TQuillPopupMenu alone, so the plain class needs no styler. The limit of 7
    // matches the one in Fill, which leaves the seven-item menu without a side bar.
    if constexpr (std::is_same_v<TMenuClass, TQuillPopupMenu>) {
        if (state.range(0) > 7) {
            menu.CurrentMenuStyler()->SideBar()->SetVisible(true);
            menu.CurrentMenuStyler()->SideBar()->SetVisibleIn(viFirstLevel);
            menu.CurrentMenuStyler()->SideBar()->SetCaption("Vistra");
        }
    }
    for (auto _ : state) OpenAndPaint(*w.form, menu);
}

BENCHMARK_TEMPLATE(BM_OpenPopup, TPopupMenu)->Name("PlainPopup")->Arg(7)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenPopup, TQuillPopupMenu)->Name("StyledPopup")->Arg(7)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
