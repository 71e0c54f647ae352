// The filter button of a header cell and the list it drops: the column's
// filter entries, chosen by a click or, with check marks, ticked one by one.
// The list is a popup that never takes the activation, so the grid's form
// keeps the focus while it shows; a press anywhere else closes it.
#include <algorithm>
#include <utility>

#include "grid/interact/EditController.h"

#include "grid/interact/DropLists.h"
#include "grid/interact/EditOwner.h"
#include "grid/interact/FormsState.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/GridModel.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/ListPopupForm.h"
#include "platform/ui/PopupWatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/VirtualKeys.h"

namespace {

constexpr int ButtonWidth = TFilterDropDown::ButtonWidth;
// A release opens the list only this far inside the cell's right edge and
// above this depth, clear of the column border.
constexpr int ButtonBorderGap = 3;
constexpr int ButtonDepth = 19;
// Room beside an item's text.
constexpr int ItemTextMargin = 8;
constexpr int CheckMargin = 2;

} // namespace

namespace grid {

class TFilterDropDownPopup final : public TListPopupForm, private ui::TOpenPopup {
public:
    TFilterDropDownPopup(const TEditRoles& Owner, TEditController& Controller, bool Checks)
        : TListPopupForm(*Controller.Prefs().FilterDropDown.Font()), FOwner(Owner), FController(Controller)
    {
        // The grid's own lists take the platform list's place.
        delete List;
        if (Checks) {
            FCheckList = new TDropCheckList(this);
            List = FCheckList;
        } else {
            FDropList = new TDropList(this);
            FDropList->OnHide = [this] { Hide(); };
            List = FDropList;
        }
        List->SetParent(this);
        List->SetAlign(alClient);
        List->SetTabStop(false);
        List->Font().Assign(Controller.Prefs().FilterDropDown.Font());
        List->SetColor(Controller.Prefs().FilterDropDown.Color());
    }
    ~TFilterDropDownPopup() override
    {
        if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
    }

    // The entries are in: choices and ticks report from now on.
    void Open(const TRect& ScreenBounds)
    {
        if (FDropList) FDropList->OnSelect = [this](TObject*, int Item) { Choose(Item); };
        if (FCheckList) FCheckList->OnSelect = [this](TObject*, int) { Ticked(); };
        SetBounds(ScreenBounds.Left, ScreenBounds.Top, ScreenBounds.Right - ScreenBounds.Left,
                  ScreenBounds.Bottom - ScreenBounds.Top);
        Show();
        ui::SetOpenPopup(this);
    }
    // Hidden and no longer the open popup; freed once its own messages are done
    // and no call out of it is under way.
    void Withdraw()
    {
        if (ui::OpenPopup() == this) ui::SetOpenPopup(nullptr);
        Hide();
        FWithdrawn = true;
        if (FCallsOut == 0) Release();
    }

    // The real column, and each entry's condition.
    int Column = -1;
    std::vector<std::string> Conditions;
    TDropCheckList* CheckList() const noexcept { return FCheckList; }

    // A key the grid hands on while the list is open: the arrows, Home,
    // End and the page keys move in the list, Enter chooses (a check list
    // closes, its ticks already made), Space ticks in a check list, Esc
    // closes. True when the key was the list's.
    bool Key(unsigned short Key)
    {
        switch (Key) {
        case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
            List->Perform(WM_KEYDOWN, Key, 0);
            return true;
        case VK_RETURN:
            Choose(FDropList ? List->ItemIndex() : -1);
            return true;
        case VK_SPACE:
            if (!FCheckList) return false;
            if (List->ItemIndex() >= 0) FCheckList->Toggle(List->ItemIndex());
            return true;
        case VK_ESCAPE:
            CallOut([this] { FController.HideFilterDropDown(); });
            return true;
        default: return false;
        }
    }

private:
    const TCustomForm* PopupForm() const override { return this; }
    const TCustomForm* OwnerForm() const override { return FOwner.Focus.GetParentForm(); }
    void Dismiss() override { FController.DismissFilterDropDown(); }

    // A tick changed: the column is filtered on every ticked entry, as the
    // list was opened (once a tick filtered the column, the grid's own
    // entries list only the rows still shown).
    void Ticked()
    {
        std::vector<std::string> ticked;
        for (size_t i = 0; i < Conditions.size(); ++i)
            if (FCheckList->Checked(static_cast<int>(i))) ticked.push_back(Conditions[i]);
        CallOut([this, &ticked] { FOwner.FilterLists.FilterOnConditions(Column, ticked); });
    }

    // The entry Item chosen (none below 0): the grid filters on it, and the list closes.
    void Choose(int Item)
    {
        CallOut([this, Item] {
            if (Item >= 0) FOwner.FilterLists.FilterListSelect(Item);
            FController.HideFilterDropDown();
        });
    }

    // The grid's answer to a choice may run a message loop of its own (the program asks a
    // question first) in which the list is withdrawn: freed there, it would be gone under the
    // call still running in it, so its release waits until the call has returned.
    template <class TCall>
    void CallOut(TCall&& Call)
    {
        ++FCallsOut;
        {
            const rtl::ScopeExit returned([this] { --FCallsOut; });
            Call();
        }
        if (FCallsOut == 0 && FWithdrawn) Release();
    }

    const TEditRoles FOwner;
    TEditController& FController;
    TDropList* FDropList = nullptr;
    TDropCheckList* FCheckList = nullptr;
    int FCallsOut = 0;
    bool FWithdrawn = false;
};

void WithdrawFilterPopup(TFilterDropDownPopup* Popup)
{
    if (Popup) Popup->Withdraw();
}

TCustomListBox* TEditController::FilterDropDownList()
{
    return FForms && FForms->FilterPopup ? FForms->FilterPopup->List : nullptr;
}

bool TEditController::FilterDropDownOpen() const noexcept { return FForms && FForms->FilterPopup; }

void TEditController::HideFilterDropDown()
{
    Owner.Model.Filtering().SetColumn(-1);
    if (FForms && FForms->FilterPopup) std::exchange(FForms->FilterPopup, nullptr)->Withdraw();
}

void TEditController::DismissFilterDropDown()
{
    TFormsState& s = Forms();
    // A press on the open list's own button only closes it.
    TPoint at = Mouse ? Owner.Focus.ScreenToClient(Mouse->CursorPos()) : TPoint{-1, -1};
    const TGridCoord cell = Owner.Layout.CellAt(at.X, at.Y);
    s.ClosedByButtonCol = cell.Y == Owner.Model.Filtering().DropDownRow() && cell.X >= 0 &&
                                  Owner.Layout.RealColIndex(cell.X) == Owner.Model.Filtering().Column() &&
                                  Owner.Layout.LayoutX(at.X) >
                                      Owner.Layout.LayoutRect(Owner.Layout.CellRect(cell.X, cell.Y)).Right - ButtonWidth
                              ? Owner.Model.Filtering().Column()
                              : -1;
    HideFilterDropDown();
}

void TEditController::ShowFilterDropDown(int ACol, int ARow)
{
    HideFilterDropDown();
    const int realCol = Owner.Layout.RealColIndex(ACol);
    if (!Owner.FilterLists.DoGetColumnFilter(realCol)) return;
    TFormsState& s = Forms();
    TFilterDropDown& look = Prefs().FilterDropDown;
    auto* popup = new TFilterDropDownPopup(Owner, *this, Owner.Model.Filtering().DropDownCheck());
    popup->Column = realCol;
    TListBox& list = *popup->List;
    int widest = 0;
    // Entries are measured as they are drawn: a script the list's font lacks
    // (東京) comes in a taller font, and its row grows to hold it.
    int tallest = list.ItemHeight();
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(&list.Font());
    for (int i = 0; i < Prefs().FilterList.Count(); ++i) {
        std::string name;
        const std::string condition = Owner.Model.Filtering().EntryCondition(i, name);
        list.Items().Add(name);
        widest = std::max(widest, probe.Canvas()->TextWidth(name) + ItemTextMargin);
        tallest = std::max(tallest, probe.Canvas()->TextHeight(name) + 1);
        popup->Conditions.push_back(condition);
        if (!Owner.Model.Filtering().DropDownCheck()) continue;
        // Ticked when this column is filtered on exactly the entry's condition.
        bool on = false;
        for (int f = 0; f < Prefs().Filter.Count() && !on; ++f) {
            const TFilterData* data = Prefs().Filter.GetItem(f);
            on = data->Column() == realCol && !condition.empty() && data->Condition() == condition;
        }
        popup->CheckList()->SetChecked(i, on);
    }
    if (tallest > list.ItemHeight()) list.SetItemHeight(tallest);
    if (Owner.Model.Filtering().DropDownCheck()) widest += list.ItemHeight();
    else list.SetItemIndex(0);

    const TRect cell = Owner.Layout.CellRect(ACol, ARow);
    int width = look.Width(), height = look.Height();
    if (look.AutoSize()) {
        height = list.Count() * list.ItemHeight() + 2 * GetSystemMetrics(SM_CYEDGE);
        width = widest + 2 * GetSystemMetrics(SM_CXEDGE);
    }
    // Under the button: at the cell's left in a right-to-left grid.
    int left = Owner.Layout.MirroredLayout() ? cell.Left : cell.Right - ButtonWidth;
    if (look.ColumnWidth()) {
        left = cell.Left;
        width = cell.Right - cell.Left;
    }
    // Kept inside the grid: it ends at the column's right edge instead.
    if (left + width > Owner.Layout.ClientWidth()) left = std::max(0, cell.Right - width);
    const TPoint at = Owner.Focus.ClientToScreen({left, cell.Top + ButtonWidth});
    Owner.Model.Filtering().SetColumn(realCol);
    s.FilterPopup = popup;
    popup->Open({at.X, at.Y, at.X + width, at.Y + height});
}

bool TEditController::FilterListKey(unsigned short Key, TShiftState Shift)
{
    if (!FForms || !FForms->FilterPopup || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return false;
    if (!FForms->FilterPopup->Key(Key)) return false;
    // Enter, Space and Esc make a character the grid must not take next.
    FForms->SwallowFilterChar = Key == VK_RETURN || Key == VK_SPACE || Key == VK_ESCAPE;
    FForms->FilterKeyDown = Key;
    return true;
}

bool TEditController::FilterListToggleKey(unsigned short Key, TShiftState Shift)
{
    if (Key != VK_DOWN || !Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) || Shift.Contains(ssShift) ||
        EditMode())
        return false;
    if (FilterDropDownOpen()) {
        HideFilterDropDown();
        return true;
    }
    const int header = Owner.Model.Filtering().DropDownRow();
    if (!ShowsFilterButton(View.Col(), header)) return false;
    ShowFilterDropDown(View.Col(), header);
    return true;
}

bool TEditController::FilterListKeyUp(unsigned short Key)
{
    return FForms && Key != 0 && std::exchange(FForms->FilterKeyDown, 0) == Key;
}

bool TEditController::FilterListChar(char32_t Key)
{
    if (!FForms || !std::exchange(FForms->SwallowFilterChar, false)) return false;
    return Key == U'\r' || Key == U' ' || Key == 27;
}

// Asked for every header cell painted: a question of settings alone.
bool TEditController::ShowsFilterButton(int ACol, int ARow)
{
    if (ARow != Owner.Model.Filtering().DropDownRow() || ARow >= Owner.Layout.FixedRows() || ACol < 0 ||
        ACol >= Owner.Layout.ColCount())
        return false;
    // The automatic list of a normal column always holds at least its clear entry; a fixed
    // column gets no automatic list, only what the application lists for it.
    const int realCol = Owner.Layout.RealColIndex(ACol);
    if (Owner.Model.Filtering().DropDownAuto() && realCol >= Owner.Layout.FixedCols()) return true;
    return Owner.FilterLists.HandlesGetColumnFilter() && Owner.FilterLists.DoGetColumnFilter(realCol);
}

bool TEditController::FilterButtonRelease(int X, int Y)
{
    TFormsState& s = Forms();
    const int closedByButton = std::exchange(s.ClosedByButtonCol, -1);
    const TGridCoord cell = Owner.Layout.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0 || !ShowsFilterButton(cell.X, cell.Y)) return false;
    // Measured in the left-to-right picture, which a right-to-left grid mirrors.
    const TRect r = Owner.Layout.LayoutRect(Owner.Layout.CellRect(cell.X, cell.Y));
    const int x = Owner.Layout.LayoutX(X);
    if (x <= r.Right - ButtonWidth) return false;
    const int realCol = Owner.Layout.RealColIndex(cell.X);
    const bool onButton = x < r.Right - ButtonBorderGap && Y < r.Top + ButtonDepth;
    if (!onButton || realCol == Owner.Model.Filtering().Column() || realCol == closedByButton)
        HideFilterDropDown();
    else ShowFilterDropDown(cell.X, cell.Y);
    return true;
}

} // namespace grid
