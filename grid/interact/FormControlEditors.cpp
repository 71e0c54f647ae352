// The keys the form-control and fixed-cell editors keep for themselves.
#include "grid/interact/FormControlEditors.h"

#include "grid/interact/EditorHosts.h"

#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// Decides which keys the small editors over the grid keep, in two steps. CMWantSpecialKey claims
// Tab before the form uses it to move the focus, and KeyPress then consumes the character and
// calls OnTab. The fixed-cell editors just swallow Return.
bool OnGrid(const TControl& Control) { return grid::IsStringGrid(Control.Parent()); }

} // namespace

void TControlEdit::CMWantSpecialKey(TMessage& Message)
{
    // The base class answers first, so the results set below for Tab and Return override its own.
    TMaskEdit::CMWantSpecialKey(Message);
    const auto key = static_cast<unsigned short>(Message.WParam);
    if (key == VK_TAB) Message.Result = 1;
    else if (key == VK_RETURN) Message.Result = 0;
}

void TControlEdit::KeyPress(char32_t& Key)
{
    if (OnGrid(*this) && Key == U'\t') {
        // The key is cleared before OnTab runs and the editor is not touched afterwards, since the
        // owner moves on to another control there.
        Key = 0;
        if (OnTab) OnTab();
        return;
    }
    if (OnGrid(*this) && Key == U'\r') {
        Key = 0;
        return;
    }
    TMaskEdit::KeyPress(Key);
}

void TControlCombo::CMWantSpecialKey(TMessage& Message)
{
    TSarnComboBox::CMWantSpecialKey(Message);
    if (static_cast<unsigned short>(Message.WParam) == VK_TAB) Message.Result = 1;
}

void TControlCombo::KeyPress(char32_t& Key)
{
    if (Key == U'\t') {
        Key = 0;
        if (OnTab) OnTab();
        return;
    }
    if (Key == U'\r') {
        Key = 0;
        return;
    }
    TSarnComboBox::KeyPress(Key);
}

void TGridTransEdit::KeyPress(char32_t& Key)
{
    // The text is committed on the key-down or on leaving; no character is typed.
    if (Key == U'\r') Key = 0;
    TEdit::KeyPress(Key);
}

void TGridTransCombo::KeyPress(char32_t& Key)
{
    if (Key == U'\r') Key = 0;
    TComboBox::KeyPress(Key);
}
