// Keys the application's windows share.
#include "app/WindowKeys.h"

#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

namespace app {

namespace {

// The main window when it can take keys now: shown and not behind a modal window.
TCustomForm* MainWindowForKeys(const TForm& Form)
{
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || main == &Form || !main->Visible() || !main->Enabled()) return nullptr;
    return main;
}

}  // namespace

void CloseOnEscape(TForm& Form)
{
    Form.SetKeyPreview(true);
    Form.OnKeyDown = [&Form](TObject*, unsigned short& Key, TShiftState) {
        if (Key != VK_ESCAPE) return;
        Key = 0;
        Form.Close();
    };
}

void HandMenuKeysToMainWindow(TForm& Form)
{
    Form.OnShortCut = [&Form](TMessage& Message, bool& Handled) {
        if (TCustomForm* main = MainWindowForKeys(Form))
            Handled = main->IsShortCut(static_cast<unsigned short>(Message.WParam), KeyboardStateToShiftState());
    };
    // Alt+letter that no control of the window takes opens the main window's menu.
    Form.WindowProc = [&Form, own = Form.WindowProc](TMessage& Message) {
        own(Message);
        if (Message.Msg != CM_DIALOGCHAR || Message.Result != 0 || GetKeyState(VK_MENU) >= 0) return;
        TCustomForm* main = MainWindowForKeys(Form);
        if (main && main->MenuBar() && main->MenuBar()->OpenByAccelerator(static_cast<char32_t>(Message.WParam)))
            Message.Result = 1;
    };
}

}  // namespace app
