/*
 * Hangs a Print... item on a form's File menu, either one AddPrintMenu builds for it or one the
 * caller already has. Each click makes a fresh print dialog and hands it to the caller's function.
 */
#include "tools/common/PrintMenu.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PrintDialog.h"

#include <exception>

namespace tools {

void AddPrintMenu(TForm& Form, std::string Document, TPrintThroughDialog Print)
{
    auto* menu = new TMainMenu(&Form);
    auto* file = new TMenuItem(&Form);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    AddPrintItem(Form, *file, std::move(Document), std::move(Print));
    Form.SetMenu(menu);
}

void AddPrintItem(TForm& Form, TMenuItem& File, std::string Document, TPrintThroughDialog Print)
{
    auto* print = new TMenuItem(&Form);
    print->SetCaption("&Print...");
    print->SetShortCut(ShortCut('P', TShiftState{ssCtrl}));
    File.Add(print);
    // Document and Print are moved into the handler, which outlives this call, while Form is held
    // by reference.
    print->OnClick = [&Form, Document = std::move(Document), Print = std::move(Print)](TObject*) {
        TPrintDialog dialog(&Form);
        try {
            // The result is ignored, so a cancelled dialog passes without a message.
            Print(dialog);
        } catch (const std::exception& e) {
            ShowMessage("The " + Document + " was not printed: " + e.what());
        }
    };
}

} // namespace tools
