// The completion list: opening it on the word at the caret, its keys and clicks, and putting the
// chosen entry in.
#include "memo/services/MemoCompleter.h"

#include "memo/MemoLines.h"
#include "memo/MemoStyler.h"
#include "memo/MemoText.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Timer.h"

#include <unordered_set>
#include <utility>

namespace memo {

namespace {

// The text of an entry after its kind word and its space.
std::string AfterKindWord(const std::string& Entry)
{
    // The first space divides the two: "procedure Open" gives "Open", and an entry without a space
    // comes back whole.
    size_t space = Entry.find(' ');
    return space == std::string::npos ? Entry : Entry.substr(space + 1);
}

} // namespace

TMemoCompleter::TMemoCompleter(TCompleterOwner& Owner) : FOwner(Owner), FCandidates(std::make_unique<TStringList>()) {}

TMemoCompleter::~TMemoCompleter() = default;

// Any key stops a list that is waiting for its delay. It also ends the time in which
// HoldsTypedKeys answers true, which OpenOnRequest begins by clearing FLetShow.
void TMemoCompleter::KeyGoesDown()
{
    FOwner.CompletionTimer().SetEnabled(false);
    FLetShow = true;
}

// For use while the list is open, since FList is null at other times. The message lets the list
// move its own selection and reaches AutoCompletionListKeyDown through the hook.
void TMemoCompleter::PassKeyDown(unsigned short Key) { FList->Perform(WM_KEYDOWN, Key, 0); }

void TMemoCompleter::PassKeyPress(char32_t& Key)
{
    // The handler sets Key to 0 through the reference, which shows the caller that the key is used
    // up.
    if (FList->OnKeyPress) FList->OnKeyPress(FList, Key);
}

void TMemoCompleter::OpenOnRequest()
{
    FLetShow = false;
    const std::string word = FOwner.Lines().Count() > 0 ? FOwner.FullWordAtCursor() : std::string();
    FAnchored = HasCompletionStartToken(word);
    // The anchor is the column where the token begins: with the caret at 10 and a token of 3
    // characters it is 7. A word without a start character leaves the list unanchored, and it then
    // follows the whole word at the caret.
    if (FAnchored) FAnchor = {FOwner.CaretX() - memo::Length(FOwner.TokenAtXY(FOwner.CaretX(), FOwner.CaretY())), FOwner.CaretY()};
    ShowAutoCompletion();
}

bool TMemoCompleter::HoldsTypedKeys() const { return FOwner.AutoCompletion().Active && !FLetShow; }

bool TMemoCompleter::IsCompletionStartKey(char32_t Ch) const
{
    // StartToken is a set of characters and not a sequence: with ".>" either of the two is a start
    // key.
    return rtl::Utf8ToUtf32(FOwner.AutoCompletion().StartToken).find(Ch) != std::u32string::npos;
}

bool TMemoCompleter::HasCompletionStartToken(const std::string& Text) const
{
    for (char32_t ch : rtl::Utf8ToUtf32(Text))
        if (FOwner.IsCompletionStartKey(ch)) return true;
    return false;
}

bool TMemoCompleter::IsCompletionWordChar(char32_t Ch) const
{
    return Ch == U'-' || Ch == U'_' || Ch == 189 || rtl::IsLetter(Ch) || rtl::IsNumber(Ch);
}

void TMemoCompleter::SetAutoCompletionListImages(TImageList* Value)
{
    FOwner.StoreCompletionImages(Value);
    // Without an open list the images are just stored, and ShowAutoCompletion hands them over when
    // it next opens one.
    if (FList) FList->SetImageList(Value);
}

void TMemoCompleter::CompletionSettingsChanged()
{
    // A negative delay becomes 0, because the cast to unsigned would turn it into a huge interval.
    FOwner.CompletionTimer().SetInterval(static_cast<unsigned>(std::max(0, FOwner.AutoCompletion().Delay())));
    if (!FList) return;
    FList->SetColor(FOwner.AutoCompletion().Color());
    FList->Font().Assign(&FOwner.AutoCompletion().Font());
}

void TMemoCompleter::DoGetAutoCompletionList(const std::string& AToken, TStringList& AList)
{
    if (FOwner.AsksCompletionList()) FOwner.AskCompletionList(AToken, AList);
}

void TMemoCompleter::DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex)
{
    FOwner.AskCompletionListIndex(AToken, AList, AIndex);
}

void TMemoCompleter::DoInsertAutoCompletionEntry(std::string& AEntry)
{
    FOwner.AskCompletionEntry(AEntry);
}

// The host owns the form and the form owns the list, so FForm and FList are plain pointers. Both
// are valid from here until CloseAutoCompletion clears them.
void TMemoCompleter::CreateCompletionForm()
{
    FForm = new TQuillAutoform(&FOwner.Host());
    FForm->SetName("_fa");
    FForm->Shadow = !FOwner.AutoCompletion().SizeDropDown;
    FForm->SetVisible(false);
    FList = new TAutoCompletionListBox(FForm);
    FList->SetName("_lc");
    FList->SetParent(FForm);
    FList->SetTabStop(false);
    FList->SetCursor(crArrow);
    FList->SetBorderStyle(bsNone);
}

// The handlers capture this completer, so they are taken off before the form is let go.
void TMemoCompleter::HookAutoCompletionList()
{
    FHooked = true;
    FList->OnKeyPress = [this](TObject*, char32_t& key) { AutoCompletionListKeyPress(key); };
    FList->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) { AutoCompletionListKeyDown(key); };
    FList->OnListMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        AutoCompletionListMouseUp(button);
    };
}

void TMemoCompleter::UnhookAutoCompletionList()
{
    FHooked = false;
    if (!FList) return;
    FList->OnKeyPress = nullptr;
    FList->OnKeyDown = nullptr;
    FList->OnListMouseUp = nullptr;
}

void TMemoCompleter::ShowAutoCompletion()
{
    if (!FOwner.AutoCompletion().Active || FOwner.ReadOnly()) return;
    const TQuillCustomMemoStyler* styler = FOwner.ActiveStyler();
    // With a styler its own entries decide, and one without entries opens no list even when a
    // handler is there. Without a styler a handler has to supply the list.
    if (styler ? styler->AutoCompletion().Count() == 0 : !FOwner.AsksCompletionList()) return;
    const std::string token = AnsiUpperCase(FOwner.FullWordAtCursor());
    if (!FOwner.CompletionMayOpen(token)) return;

    FCandidates->Clear();
    if (styler) {
        const TStringList& entries = styler->AutoCompletion();
        // Both sides are in upper case, so case does not count: the token "OP" keeps "procedure
        // Open". An empty token keeps every entry.
        for (int i = 0; i < entries.Count(); ++i)
            if (token.empty() || AfterKindWord(AnsiUpperCase(entries.Strings(i))).starts_with(token))
                FCandidates->AddObject(entries.Strings(i), entries.Objects(i));
    }
    // The handler may add to the candidates or remove some, so the index is asked for after it and
    // the test for an empty list comes last.
    FOwner.GetCompletionList(token, *FCandidates);
    int index = -1;
    FOwner.GetCompletionListIndex(token, *FCandidates, index);
    if (index == -1) index = 0;
    if (FCandidates->Count() == 0) return;

    const TPoint origin = FOwner.ClientToScreen({0, 0});
    const int caretRow = FOwner.ScreenRowOfLine(FOwner.CaretY());
    const int x = origin.X + FOwner.ScrolledColumnX(FOwner.CaretY(), FOwner.CaretX()) + FOwner.ShownGutterWidth() +
                  FOwner.ShownFoldingColumnWidth();
    // Two pixels below the caret's row: with the client area at 100, the caret in row 4 and rows
    // of 16 pixels, the list opens at 100 + 80 + 2 = 182.
    const int y = origin.Y + (caretRow + 1) * FOwner.RowHeight() + 2;

    if (!FForm) CreateCompletionForm();
    FForm->SetBounds(x, y, 0, 0);
    TAutoCompletionListBox& list = *FList;
    list.SetColor(FOwner.AutoCompletion().Color());
    list.Items().Assign(FCandidates.get());
    list.Font().Assign(&FOwner.AutoCompletion().Font());
    list.ColorVar = FOwner.AutoCompletion().ColorVar;
    list.ColorProp = FOwner.AutoCompletion().ColorProp;
    list.ColorMethod = FOwner.AutoCompletion().ColorMethod;
    list.ColorFunc = FOwner.AutoCompletion().ColorFunc;
    list.ColorProc = FOwner.AutoCompletion().ColorProc;
    list.ColorEvent = FOwner.AutoCompletion().ColorEvent;
    list.ColorIdentifier = FOwner.AutoCompletion().ColorIdentifier;
    list.ShowImages = FOwner.AutoCompletion().ShowImages;
    list.SetImageList(FOwner.CompletionImages());
    if (FOwner.AutoCompletion().SizeDropDown) {
        FForm->SetBorderStyle(bsSizeToolWin);
        list.SetAlign(alClient);
    } else {
        // A silver form around the list's one-pixel margins draws its frame.
        FForm->SetBorderStyle(bsNone);
        FForm->SetColor(TColor(0xC0C0C0));
        list.SetAlign(alNone);
    }
    HookAutoCompletionList();
    FOwner.CompletionStarted();
    // Measured once the entries and font are in place. MaxWidth limits the measured width if it is
    // above 0, and without AutoWidth the fixed Width replaces the result: 340 measured with a
    // MaxWidth of 300 gives 300, but a fixed Width of 400 stays 400.
    int width = list.AutoAdaptWidth();
    if (FOwner.AutoCompletion().MaxWidth > 0) width = std::min(width, FOwner.AutoCompletion().MaxWidth);
    if (!FOwner.AutoCompletion().AutoWidth) width = FOwner.AutoCompletion().Width;
    FForm->SetBounds(x, y, width, FOwner.AutoCompletion().Height);
    if (!FOwner.AutoCompletion().SizeDropDown)
        list.SetBounds(1, 1, FForm->ClientWidth() - 2, FForm->ClientHeight() - 2);
    FForm->Show();

    // Text already typed after the anchor narrows the new list at once. Otherwise the index from
    // the handler is used, held to the last entry.
    const std::string dotToken = FAnchored ? FOwner.TokenAtXY(FAnchor.X, FAnchor.Y) : std::string();
    if (!dotToken.empty()) FOwner.UpdateCompletionList(AnsiUpperCase(dotToken));
    else list.SetItemIndex(std::min(index, list.Count() - 1));
}

// Fills the open list again with the entries that match AToken, which must be in upper case
// because the entries are compared that way.
void TMemoCompleter::UpdateCompletionList(const std::string& AToken)
{
    if (!FForm) return;
    TAutoCompletionListBox& list = *FList;
    list.Items().Clear();
    int selected = -1;
    // The hooks see the candidates again; what they add a second time is listed once.
    TStringList candidates;
    // Starts from all the candidates kept at opening and not from the rows now shown, so the list
    // can grow again when Backspace shortens the token.
    candidates.Assign(FCandidates.get());
    FOwner.GetCompletionList(AToken, candidates);
    FOwner.GetCompletionListIndex(AToken, candidates, selected);
    std::unordered_set<std::string> listed;
    for (int i = 0; i < candidates.Count(); ++i) {
        const std::string& entry = candidates.Strings(i);
        // The key joins text and kind, so entries with the same text but different kinds are both
        // listed.
        if (!listed.insert(entry + '\n' + std::to_string(CompletionKindOf(candidates.Objects(i)))).second) continue;
        bool add = AToken.empty();
        if (!add) {
            // The kind word goes first and then everything up to the first dot: "property
            // Font.Size" is compared as "SIZE". The token "SI" matches at 0; "IZ" matches at 1 and
            // counts only without FromFirstChar.
            std::string name = AfterKindWord(AnsiUpperCase(entry));
            if (size_t dot = name.find('.'); dot != std::string::npos) name.erase(0, dot + 1);
            size_t at = name.find(AToken);
            add = FOwner.AutoCompletion().FromFirstChar ? at == 0 : at != std::string::npos;
            // The count before the entry is added is the row it will get, so the first match is
            // selected unless a handler has chosen.
            if (add && selected == -1) selected = list.Count();
        }
        if (add) list.Items().AddObject(entry, candidates.Objects(i));
    }
    // A handler's index may lie beyond the filtered rows, and the first row is then selected
    // instead.
    if (list.Count() > 0) list.SetItemIndex(selected < 0 || selected >= list.Count() ? 0 : selected);
    int width = list.AutoAdaptWidth();
    if (FOwner.AutoCompletion().MaxWidth > 0) width = std::min(width, FOwner.AutoCompletion().MaxWidth);
    if (!FOwner.AutoCompletion().AutoWidth) width = FOwner.AutoCompletion().Width;
    if (FOwner.AutoCompletion().SizeDropDown) FForm->SetWidth(width);
    list.Invalidate();
}

void TMemoCompleter::CloseAutoCompletion()
{
    if (!FForm || !FForm->Visible()) return;
    // The size the user has left the window at becomes the fixed size of the next list; AutoWidth
    // has to go off or the width would be measured again.
    if (FOwner.AutoCompletion().KeepLastSize) {
        FOwner.AutoCompletion().AutoWidth = false;
        FOwner.AutoCompletion().Width = FForm->Width();
        FOwner.AutoCompletion().Height = FForm->Height();
    }
    UnhookAutoCompletionList();
    FForm->Hide();
    // The memo kept the focus while the list was open. The window goes at
    // the next message; its name is free for the next list at once.
    FForm->SetName("");
    FList->SetName("");
    // Closing can start in the list's own key or mouse handler, so the form must not be destroyed
    // before that call has returned.
    FForm->Release();
    FForm = nullptr;
    FList = nullptr;
}

void TMemoCompleter::CancelAutoCompletion()
{
    // Reported even when no list is open. CloseAutoCompletion alone reports nothing, and Tab and
    // Escape in the list go that way.
    FOwner.CompletionCancelled();
    CloseAutoCompletion();
}

std::string TMemoCompleter::CompletionTokenAfterEdit()
{
    return AnsiUpperCase(FAnchored ? FOwner.WordAtXY(FAnchor.X, FAnchor.Y) : FOwner.FullWordAtCursor());
}

void TMemoCompleter::AutoCompletionListKeyPress(char32_t& Key)
{
    // Cleared at the start, so the caller does not handle the key again; a character reaches the
    // text just where InsertChar is called below.
    const char32_t key = std::exchange(Key, 0);
    switch (key) {
    case 8: {
        if (!FOwner.ReadOnly()) FOwner.DeleteCharBack();
        const std::string token = CompletionTokenAfterEdit();
        const std::string word = FOwner.FullWordAtCursor();
        // An anchored list closes once the word at the caret holds neither a dot nor a closing
        // parenthesis, as when Backspace has removed the dot it was opened on.
        if (FAnchored && word.find('.') == std::string::npos && word.find(')') == std::string::npos) CloseAutoCompletion();
        else FOwner.UpdateCompletionList(token);
        return;
    }
    case 9:
    case 27: CloseAutoCompletion(); FOwner.ShowCaret(); return;
    case 13: AcceptAutoCompletion(true); return;
    case U' ':
        AcceptAutoCompletion(true);
        if (FOwner.IsCompletionAcceptChar(key)) FOwner.InsertChar(key);
        return;
    default: break;
    }
    if (FOwner.IsCompletionWordChar(key)) {
        if (!FOwner.ReadOnly()) FOwner.InsertChar(key);
        FOwner.UpdateCompletionList(CompletionTokenAfterEdit());
        FOwner.Invalidate();
    } else if (FOwner.IsCompletionAcceptChar(key)) {
        // No parentheses are added, since the typed key follows the name and a "(" would then come
        // twice. With the list closed, the same key may start the next list or a parameter hint.
        AcceptAutoCompletion(false);
        FOwner.InsertChar(key);
        CheckCompletionTrigger(key);
    } else {
        CancelAutoCompletion();
        FOwner.ShowCaret();
    }
}

// The list moves its selection itself; Delete edits the memo.
void TMemoCompleter::AutoCompletionListKeyDown(unsigned short& Key)
{
    if (Key != VK_DELETE) return;
    if (!FOwner.ReadOnly()) FOwner.DeleteChar(-1, -1);
    Key = 0;
}

void TMemoCompleter::AutoCompletionListMouseUp(TMouseButton Button)
{
    if (Button != mbLeft || !FList || FList->ItemIndex() < 0) return;
    // A click adds no parentheses. Its word ends at quotes but not at square brackets, the reverse
    // of the keyboard's, and a colon does not end the entry's name.
    InsertCompletion(FList->Items().Strings(FList->ItemIndex()), false, U"(; ", U" \"'()");
}

void TMemoCompleter::AcceptAutoCompletion(bool AddParentheses)
{
    // With no row selected nothing goes in and the list stays open.
    if (!FList || FList->ItemIndex() < 0) return;
    InsertCompletion(FList->Items().Strings(FList->ItemIndex()), AddParentheses, U"(; :", U" ()[]");
}

void TMemoCompleter::InsertCompletion(std::string Entry, bool AddParentheses, std::u32string_view NameEnds, std::u32string_view Bounds)
{
    const std::string chosen = Entry;
    FOwner.InsertCompletionEntry(Entry);
    bool parentheses = false;
    // Text changed by the handler goes in as it stands. An unchanged entry is cut to its name:
    // "function Add(a, b): Integer" gives "Add", or "Add()" when parentheses are asked for.
    if (Entry == chosen) {
        std::u32string e = rtl::Utf8ToUtf32(AfterKindWord(Entry));
        std::u32string name = e.substr(0, std::min(e.find_first_of(NameEnds), e.size()));
        parentheses = AddParentheses && e.find(U'(') != std::u32string::npos;
        Entry = rtl::Utf32ToUtf8(parentheses ? name + U"()" : name);
    }
    // An empty memo gets a line first; without it the upper bound of the clamp below would be -1,
    // under its lower bound.
    if (FOwner.Lines().Count() == 0) FOwner.Lines().Add("");
    FOwner.StoreCaretY(std::clamp(FOwner.CaretY(), 0, FOwner.Lines().Count() - 1));
    const std::u32string line = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
    // The caret may stand beyond the end of the line, where there is no character to look at.
    const int caret = std::min(FOwner.CaretX(), static_cast<int>(line.size()));
    int from = caret, to = caret;
    // Takes in the whole word around the caret: in "x = fo" with the caret at 6, from goes back to
    // 4. An entry with a dot does so even when anchored, because a dot is not among the bounds and
    // the dotted word is replaced as one.
    if (!FAnchored || Entry.find('.') != std::string::npos) {
        while (from > 0 && Bounds.find(line[static_cast<size_t>(from - 1)]) == std::u32string_view::npos) --from;
        while (to < static_cast<int>(line.size()) && Bounds.find(line[static_cast<size_t>(to)]) == std::u32string_view::npos) ++to;
    } else {
        // From the anchor to the caret: text after the caret stays.
        from = std::clamp(FAnchor.X, 0, caret);
    }
    // Selecting the range makes SetSelection replace it with the entry.
    FOwner.SetSelectionBounds({from, FOwner.CaretY(), to, FOwner.CaretY()});
    FOwner.CompletionAccepted();
    FOwner.SetSelection(Entry);
    if (parentheses) {
        // Puts the caret between the parentheses, where the arguments go, before the hint is
        // shown.
        FOwner.SetCurX(FOwner.CaretX() - 1);
        FOwner.ShowParameterHint();
    }
    UnhookAutoCompletionList();
    CloseAutoCompletion();
    FOwner.ShowCaret();
}

// A start key opens the list after the delay, and a parameter hint key shows its hint at once. A
// key that is both starts the list while completion is active.
void TMemoCompleter::CheckCompletionTrigger(char32_t Key)
{
    if (FOwner.AutoCompletion().Active && FOwner.IsCompletionStartKey(Key)) {
        FOwner.CompletionTimer().SetInterval(static_cast<unsigned>(std::max(0, FOwner.AutoCompletion().Delay())));
        FOwner.CompletionTimer().SetEnabled(true);
    } else if (FOwner.IsParameterHintKey(Key) && FOwner.ParameterHintsAllowed()) {
        FOwner.ShowParameterHint();
    }
}

void TMemoCompleter::CompletionTimerTick()
{
    // Switched off first, so each start key gives a single tick.
    FOwner.CompletionTimer().SetEnabled(false);
    if (!FOwner.AutoCompletion().Active || !FOwner.AutoCompletion().AutoDisplay || FForm) return;
    if (FOwner.FullWordAtCursor().empty()) return;
    FAnchored = true;
    // The anchor is the caret's place when the delay ends, so what is typed from here on narrows
    // the list and is replaced by the chosen entry.
    FAnchor = {FOwner.CaretX(), FOwner.CaretY()};
    ShowAutoCompletion();
}

} // namespace memo
