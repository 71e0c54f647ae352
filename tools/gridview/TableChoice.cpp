/*
 * Builds a small modal window with a list and two buttons, runs it, and turns the way it was
 * closed into a table name or nothing.
 */
#include "tools/gridview/TableChoice.h"

#include "platform/rtl/Files.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/ExtCtrls.h"

namespace gridview {

std::optional<std::string> ChooseTable(TForm& Owner, const std::string& Database, const std::vector<std::string>& Tables)
{
    TForm window(&Owner);
    window.SetCaption("Choose a Table");
    window.SetBounds(Owner.Left() + 60, Owner.Top() + 60, 360, 320);
    window.SetPosition(poDesigned);
    auto* label = new TLabel(&window);
    label->SetParent(&window);
    label->SetBounds(12, 10, 336, 18);
    label->SetCaption("Tables of " + ExtractFileName(Database) + ":");
    auto* list = new TListBox(&window);
    list->SetParent(&window);
    list->SetBounds(12, 32, 336, 206);
    for (const std::string& table : Tables) list->Items().Add(table);
    // An empty list has no first entry to choose, so its index is -1.
    list->SetItemIndex(Tables.empty() ? -1 : 0);
    // Setting the modal result ends ShowModal, just as the Open button does.
    list->OnDblClick = [&window](TObject*) { window.SetModalResult(mrOk); };
    auto* open = new TButton(&window);
    open->SetParent(&window);
    open->SetBounds(176, 250, 80, 28);
    open->SetCaption("&Open");
    open->SetDefault(true);
    open->SetModalResult(mrOk);
    auto* cancel = new TButton(&window);
    cancel->SetParent(&window);
    cancel->SetBounds(268, 250, 80, 28);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    window.SetActiveControl(list);
    // Open can be pressed with nothing chosen, as in an empty list, so mrOk alone is not enough.
    // The name is returned by value, since the list goes with the window.
    if (window.ShowModal() != mrOk || list->ItemIndex() < 0) return std::nullopt;
    return list->Items().Strings(list->ItemIndex());
}

} // namespace gridview
