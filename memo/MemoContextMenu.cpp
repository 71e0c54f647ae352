// The memo's built-in context menu and its commands, and the URL words under the mouse:
// the hand cursor over them and opening them on a click.
#include "memo/QuillMemo.h"

#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Shell.h"

#include <algorithm>

namespace {

// Builds a pop-up menu of edit commands when the memo has none of its own, and finds the URL under
// a text position for the hand cursor and for opening. A menu item sends its number from this enum
// as WM_COMMAND, and HandleCommand maps that number to the edit method. Cursor and opening share
// one lookup, URLRunAt, so both agree on what counts as a URL. FOldCursor holds the cursor last
// set through SetCursor, and the temporary cursors must leave it alone.
enum TMemoCommand { cmCopy = 1, cmCut = 2, cmPaste = 3, cmSelectAll = 4, cmUndo = 5, cmRedo = 6, cmDelete = 7 };

// Only addresses a browser or mail program opens on their own: a word that
// merely looks like a link (a file or a script address) is never handed on.
bool IsSafeToOpen(std::string_view Url)
{
    std::string lower(Url.substr(0, 10));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view scheme : {"http://", "https://", "ftp://", "mailto:", "www."})
        if (lower.starts_with(scheme)) return true;
    return false;
}

} // namespace

// Finds the word that covers Col by adding up word lengths: after a word of 4 characters, one of
// 10 covers columns 4 to 13. Url is written only when the result is true.
bool TQuillCustomMemo::URLRunAt(int Line, int Col, std::string& Url) const
{
    if (!FUrlAware || Line < 0 || Line >= FLines->Count() || Col < 0) return false;
    // Columns count whole characters, not UTF-8 bytes, so the line is widened before it is split.
    const std::u32string text = rtl::Utf8ToUtf32(FLines->Strings(Line));
    const TQuillCustomMemoStyler* styler = ActiveStyler();
    const char32_t literal = styler && !styler->Literal().empty() ? memo::CharAt(styler->Literal(), 0) : 0;
    int at = 0;
    for (std::u32string_view part : memo::SplitURLWords(text, true, literal)) {
        const int end = at + static_cast<int>(part.size());
        if (Col >= at && Col < end) {
            if (!WordIsURL(rtl::Utf32ToUtf8(part))) return false;
            Url = rtl::Utf32ToUtf8(part);
            return true;
        }
        at = end;
    }
    return false;
}

bool TQuillCustomMemo::IsURLAt(int Line, int Col) const
{
    std::string url;
    return URLRunAt(Line, Col, url);
}

// The column comes from the caret, so FCurX must already stand on the clicked word. An OnURLClick
// handler replaces the built-in opening and gets the URL before its prefix is tested.
void TQuillCustomMemo::OpenURLAt(int Line)
{
    std::string url;
    if (!URLRunAt(Line, FCurX, url)) return;
    if (OnURLClick) {
        OnURLClick(this, url);
        return;
    }
    if (!IsSafeToOpen(url)) return;
    ShellOpen(url.starts_with("www.") || url.starts_with("WWW.") ? "http://" + url : url);
}

void TQuillCustomMemo::HandleContextMenu(TMessage& Message)
{
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::HandleContextMenu(Message);
    // An assigned menu, or a message already answered by the inherited handler, keeps the built-in
    // menu away.
    if (PopupMenu() || Message.Result != 0) return;
    TPoint screen{Message.LParamLoSigned(), Message.LParamHiSigned()};
    if (screen.X == -1 && screen.Y == -1) {
        // Asked for from the keyboard, with no point: the menu opens below the caret, inside the text area.
        const TRect area = TextAreaRect();
        const int row = FoldingActive() ? DisplayRowFromLine(FCurY) - DisplayRowFromLine(FTopLine) : FCurY - FTopLine;
        const TRect cell = CharCellRect(0, row);
        screen = ClientToScreen({std::clamp(ClientColumnX(FCurY, FCurX), area.Left, area.Right - 1),
                                 std::clamp(cell.Bottom, area.Top, area.Bottom - 1)});
    } else if (ScreenToClient(screen).X <= FGutter->GutterWidth()) {
        // A click in the gutter gets no built-in menu.
        return;
    }
    auto menu = std::make_unique<TPopupMenu>(this);
    auto add = [&](const std::string& Caption, TShortCut Key, int Command, bool Enabled) {
        TNotifyEvent click;
        // Separators pass command 0 and so get no click handler.
        if (Command) click = [this, Command](TObject*) { Perform(WM_COMMAND, static_cast<WPARAM>(Command)); };
        menu->Items()->Add(Caption == "-" ? NewLine() : NewItem(Caption, Key, false, Enabled, std::move(click), ""));
    };
    const bool selected = SelLength() > 0;
    add("&Undo", ShortCut('Z', {ssCtrl}), cmUndo, CanUndo() && !FReadOnly);
    add("&Redo", ShortCut('Y', {ssCtrl}), cmRedo, CanRedo() && !FReadOnly);
    add("-", 0, 0, true);
    add("&Copy", ShortCut('C', {ssCtrl}), cmCopy, selected);
    add("Cu&t", ShortCut('X', {ssCtrl}), cmCut, selected);
    add("&Paste", ShortCut('V', {ssCtrl}), cmPaste, Clipboard()->HasFormat(CF_TEXT) && !FReadOnly);
    add("&Delete", 0, cmDelete, selected);
    add("-", 0, 0, true);
    add("Select &All", ShortCut('A', {ssCtrl}), cmSelectAll, true);
    const TCursor cursor = Cursor();
    // Calls the base setter, because the memo's own SetCursor would overwrite FOldCursor with this
    // passing value.
    TControl::SetCursor(crDefault);
    menu->Popup(screen.X, screen.Y);
    TControl::SetCursor(cursor);
    Message.Result = 1;
}

void TQuillCustomMemo::SetCursor(TCursor Value)
{
    FOldCursor = Value;
    TControl::SetCursor(Value);
}

void TQuillCustomMemo::UpdateMouseCursor(int X, int Y)
{
    TCursor wanted = crArrow;
    if (TextAreaRect().Contains({X, Y})) {
        const TCellPos cell = PointToCell(X, Y);
        const int line = LineAtRow(std::max(cell.Y, 0));
        // The cell is relative to the scrolled view: cell 5 with FLeftCol 20 is column 25.
        const int column = std::max(cell.X, 0) + FLeftCol;
        wanted = FOldCursor;
        if (line < FLines->Count() && IsURLAt(line, column)) {
            wanted = crHandPoint;
        } else if (FDragMode == dmAutomatic && SelLength() > 0) {
            // Both ends count: a selection at 10 of length 5 matches positions 10 to 15. A URL
            // takes precedence over this case.
            const int at = TextFromPos(column, line);
            if (at >= SelStart() && at <= SelStart() + SelLength()) wanted = crDefault;
        }
    }
    if (Cursor() != wanted) TControl::SetCursor(wanted);
}

// Numbers outside the enum are ignored.
void TQuillCustomMemo::HandleCommand(int Command)
{
    switch (Command) {
    case cmCopy: ClipboardCopy(); break;
    case cmCut: ClipboardCut(); break;
    case cmPaste: ClipboardPaste(); break;
    case cmSelectAll: SelectAll(); break;
    case cmUndo: Undo(); break;
    case cmRedo: Redo(); break;
    case cmDelete: RemoveSelectedText(true); break;
    default: break;
    }
}
