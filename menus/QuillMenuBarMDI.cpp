// The styled menu bar's side of multiple-document windows: watching the MDI
// client, the window list of MDI children, the active child's icon on the bar
// and the bar items' places in their rows.
#include "menus/QuillMenuBar.h"

#include "menus/MenuDrawing.h"
#include "menus/MenuItemDrawing.h"
#include "menus/MenuStyler.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Icon.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MDIClient.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The earlier window procedure of each watched MDI client, by window.
std::map<HWND, TWndMethod>& EarlierProcedures()
{
    // Shared by all menu bars and built on first use. A window's entry also marks its client as
    // watched, which HookMDIClient tests.
    static std::map<HWND, TWndMethod> procedures;
    return procedures;
}

TCustomForm* OwnerForm(TMenu* Menu)
{
    return Menu ? dynamic_cast<TCustomForm*>(Menu->Owner()) : nullptr;
}

// The icon WM_GETICON answers for that kind, or null.
TIcon* AskIcon(HWND Window, WPARAM Kind)
{
    // The answer is read as an object pointer, not as an icon handle. It is borrowed: WindowIcon
    // copies the picture and does not delete it.
    return reinterpret_cast<TIcon*>(SendMessage(Window, WM_GETICON, Kind, 0));
}

} // namespace

HWND MenuWindow(TMenu* Menu)
{
    TCustomForm* form = OwnerForm(Menu);
    if (!form) return 0;
    if (TCustomForm* frame = ui::MDIFrameFor(*form)) return frame->Handle();
    return form->Handle();
}

HWND MDIClientOfMenu(IQuillMenu* Intf)
{
    auto* menu = Intf ? dynamic_cast<TMainMenu*>(Intf->OwnerMenu()) : nullptr;
    if (!menu || menu->ComponentState().Contains(csDestroying)) return 0;
    TCustomForm* form = OwnerForm(menu);
    if (!form) return 0;
    if (form->FormStyle() == fsMDIChild) {
        TCustomForm* frame = ui::MDIFrameFor(*form);
        return frame ? frame->ClientHandle() : 0;
    }
    if (form->FormStyle() == fsMDIForm) return form->ClientHandle();
    return 0;
}

TCustomForm* FormOfWindow(HWND Window)
{
    if (!Screen || Window == 0) return nullptr;
    // HandleAllocated is asked first, because Handle would create the window of a form that has
    // none yet.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (TCustomForm* form = Screen->Forms(i); form->HandleAllocated() && form->Handle() == Window) return form;
    return nullptr;
}

TWindowIcon WindowIcon(HWND Window, bool Large)
{
    TWindowIcon result;
    result.Size = Large ? TSize{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}
                        : TSize{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    // A small icon is sought as ICON_SMALL, then ICON_SMALL2, then ICON_BIG; a large one only as
    // ICON_BIG. The first non-null answer ends the search. If it is empty, Icon stays null, with
    // Size still filled in.
    TIcon* icon = Large ? nullptr : AskIcon(Window, ICON_SMALL);
    if (!icon) icon = AskIcon(Window, Large ? ICON_BIG : ICON_SMALL2);
    if (!icon && !Large) icon = AskIcon(Window, ICON_BIG);
    if (!icon || icon->Empty()) return result;
    result.Icon = std::make_unique<TBitmap>();
    result.Icon->SetPixelFormat(pf32bit);
    result.Icon->SetSize(result.Size.cx, result.Size.cy);
    result.Icon->Canvas()->StretchDraw({0, 0, result.Size.cx, result.Size.cy}, icon);
    return result;
}

LRESULT MDIClientWindowProc(HWND Window, unsigned Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg != WM_MDIREFRESHMENU) {
        TMessage message{Msg, WParam, LParam, 0};
        auto earlier = EarlierProcedures().find(Window);
        if (earlier != EarlierProcedures().end() && earlier->second) earlier->second(message);
        return message.Result;
    }
    TWinControl* client = FindControl(Window);
    TCustomForm* form = client && client->Parent() ? FormOfWindow(client->Parent()->Handle()) : nullptr;
    if (!form || form->FormStyle() != fsMDIForm || !form->WindowMenu()) return 0;
    auto* bar = dynamic_cast<TQuillMainMenu*>(form->Menu());
    if (!bar) return 0;
    bar->RefreshWindowList(*form);
    // The cast to TMenu comes before the one to a number, so that the value is the address of the
    // TMenu part and can be read back as a TMenu pointer.
    return reinterpret_cast<LRESULT>(static_cast<TMenu*>(bar));
}

void TQuillMainMenu::HookMDIClient()
{
    const HWND client = MDIClientOfMenu(this);
    // A client already in the map is left alone. Hooking it twice would store the replacement as
    // its own earlier procedure, and each message passed on would then call itself without end.
    if (client == 0 || EarlierProcedures().count(client)) return;
    TWinControl* control = FindControl(client);
    if (!control) return;
    UnhookMDIClient();
    FMDIClient = client;
    // Stored before the replacement goes in, which looks it up for each message it passes on. The
    // lambda keeps only the window handle, so it holds no pointer to this bar.
    EarlierProcedures()[client] = control->WindowProc;
    control->WindowProc = [client](TMessage& Message) {
        Message.Result = MDIClientWindowProc(client, Message.Msg, Message.WParam, Message.LParam);
    };
}

void TQuillMainMenu::UnhookMDIClient()
{
    if (FMDIClient == 0) return;
    auto earlier = EarlierProcedures().find(FMDIClient);
    if (earlier != EarlierProcedures().end()) {
        // The control may be gone by now. The entry is erased either way, so that a client with
        // this handle can be watched again.
        if (TWinControl* control = FindControl(FMDIClient)) control->WindowProc = earlier->second;
        EarlierProcedures().erase(earlier);
    }
    FMDIClient = 0;
}

void TQuillMainMenu::RefreshWindowList(TCustomForm& Frame)
{
    TMenuItem* windowMenu = Frame.WindowMenu();
    if (!windowMenu) return;
    // Adding items reports menu changes; inside the update they do not bind the whole menu each
    // time, and BarEndUpdate binds it once.
    BarBeginUpdate();
    TMenuItem* marker = FindItem(WindowListMarkerShortCut, fkShortCut);
    if (!marker || marker->Caption() != "-" || marker->Parent() != windowMenu) {
        marker = new TMenuItem(nullptr);
        marker->SetCaption("-");
        marker->SetShortCut(WindowListMarkerShortCut);
        windowMenu->Add(marker);
    } else {
        // The list's items belong to the window menu, which owns items without an owner.
        while (windowMenu->Count() > marker->MenuIndex() + 1) {
            // Removing from the end leaves the marker's index alone: with the marker at 3 and 6
            // items, items 5 and 4 go. Whatever stands after the marker counts as part of the
            // list.
            TMenuItem* last = windowMenu->Items(windowMenu->Count() - 1);
            windowMenu->Delete(windowMenu->Count() - 1);
            delete last;
        }
    }
    std::vector<TCustomForm*> children;
    for (int i = 0; i < Frame.MDIChildCount(); ++i)
        if (TCustomForm* child = Frame.MDIChildren(i); !child->ComponentState().Contains(csDestroying))
            children.push_back(child);
    // Without children the separator is hidden but stays in the menu for the next refresh to find.
    marker->SetVisible(!children.empty());
    // Stable, so children with equal captions keep the order in which the frame lists them.
    std::stable_sort(children.begin(), children.end(),
                     [](TCustomForm* a, TCustomForm* b) { return a->Caption() < b->Caption(); });
    TCustomForm* active = Frame.ActiveMDIChild();
    for (std::size_t j = 0; j < children.size(); ++j) {
        auto* item = new TMenuItem(nullptr);
        // The first nine are chosen by their number, as a desktop's window lists are; a "&" of the
        // document's caption is its own.
        std::string caption;
        for (char ch : children[j]->Caption()) caption += ch == '&' ? std::string("&&") : std::string(1, ch);
        // A second child captioned R&D becomes "&2 R&&D"; the tenth child's caption starts with a
        // plain "10 ".
        item->SetCaption((j < 9 ? "&" : "") + std::to_string(j + 1) + " " + caption);
        // Keeps the window handle instead of the form pointer, so a click does not follow a
        // pointer to a form freed since.
        item->SetTag(static_cast<std::intptr_t>(children[j]->Handle()));
        item->OnClick = [this](TObject* Sender) { WindowListItemClick(Sender); };
        item->SetRadioItem(true);
        item->SetGroupIndex(WindowListGroupIndex);
        item->SetChecked(children[j] == active);
        windowMenu->Add(item);
    }
    BarEndUpdate();
}

void TQuillMainMenu::WindowListItemClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || item->Tag() == 0) return;
    auto* menu = dynamic_cast<TQuillMainMenu*>(item->GetParentMenu());
    const HWND client = MDIClientOfMenu(menu);
    if (client == 0) return;
    // A client that handles WM_MDIACTIVATE answers 0; only then is this item checked.
    if (SendMessage(client, WM_MDIACTIVATE, static_cast<WPARAM>(item->Tag()), 0) == 0) item->SetChecked(true);
}

bool IsLastBarItem(TMenuItem* Item)
{
    if (!menus::IsRootItem(Item)) return false;
    TCustomForm* form = FormOfWindow(MenuWindow(Item->GetParentMenu()));
    if (!form || !form->MenuBar()) return false;
    const std::vector<std::pair<TMenuItem*, TRect>> layout = form->MenuBar()->Layout();
    // Items of one row share a Top. With tops 0, 0 and 20, the second item ends its row, while the
    // third has no successor and is left to the backward search below. A next item without width
    // does not count as the start of a row.
    for (std::size_t i = 0; i + 1 < layout.size(); ++i) {
        if (layout[i].first != Item) continue;
        const TRect& next = layout[i + 1].second;
        if (next.Top != layout[i].second.Top && next.Width() > 0) return true;
    }
    // Every item of a styled bar is drawn by its owner: the last one laid out ends the bar.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (it->first->GetParentMenu() && it->first->GetParentMenu()->OwnerDraw()) return it->first == Item;
    return false;
}

void DrawMDIChildIcon(TMenuItem* Item, const TRect& R)
{
    TMenu* menu = Item ? Item->GetParentMenu() : nullptr;
    if (!menu || !menus::IsRootItem(Item) || menu->Items()->Count() == 0 || menu->Items()->Items(0) != Item) return;
    // The icon's space begins 4 pixels from the left edge, so a first item at 4 or less leaves
    // none.
    if (R.Left <= 4) return;
    TCustomForm* frame = OwnerForm(menu);
    if (!frame || frame->FormStyle() != fsMDIForm) return;
    TCustomForm* child = frame->ActiveMDIChild();
    if (!child || !child->HandleAllocated()) return;
    TWindowIcon icon = WindowIcon(child->Handle(), false);
    if (!icon.Icon || R.Left < icon.Size.cx) return;
    const TRect space{4, R.Top, R.Left, R.Bottom};
    auto* styled = dynamic_cast<TQuillMainMenu*>(menu);
    // The bar lies above the client area on the frame's surface: draw in its coordinates.
    HDC dc = frame->GetControlDC(frame, true);
    if (!dc) return;
    // The space lies outside the item's own rectangle, so a shifted origin or a clip region left
    // in the context could misplace the icon or cut it off.
    SetViewportOrgEx(dc, 0, 0);
    SelectClipRgn(dc, nullptr);
    TCanvas canvas;
    canvas.SetHandle(dc);
    if (styled && styled->CurrentMenuStyler()) {
        const TRootItem& root = *styled->CurrentMenuStyler()->RootItem();
        if (root.GradientDirection() == gdVertical)
            DrawGradientSlice(canvas, space, space, root.Color(), root.ColorTo(), gdVertical);
        else {
            canvas.Brush()->SetColor(root.Color());
            canvas.FillRect(space);
        }
    }
    // A fixed 16 x 16 box against the item's left edge, 2 below its top: for R.Left 24 and R.Top 0
    // it runs from (8, 2) to (24, 18).
    canvas.StretchDraw({space.Right - 16, space.Top + 2, space.Right, space.Top + 18}, icon.Icon.get());
    // Takes the handle away before the context is deleted, so that the canvas no longer holds it
    // when it is destroyed.
    canvas.SetHandle(nullptr);
    DeleteDC(dc);
}
