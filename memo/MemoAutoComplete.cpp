// The memo's completion list: opening, filtering, keys and accepting an entry.
#include "memo/MemoText.h"
#include "memo/QuillMemo.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Timer.h"

#include <unordered_set>
#include <utility>

namespace {

// The text of an entry after its kind word and its space.
std::string AfterKindWord(const std::string& Entry)
{
    size_t space = Entry.find(' ');
    // "procedure Show(x)" gives "Show(x)"; an entry without a space comes back whole.
    return space == std::string::npos ? Entry : Entry.substr(space + 1);
}

} // namespace

bool TQuillCustomMemo::IsCompletionStartKey(char32_t Ch) const
{
    // Both sides are compared as code points, so a start character outside ASCII matches as a
    // whole and not by one of its bytes.
    return rtl::Utf8ToUtf32(FAutoCompletion->StartToken).find(Ch) != std::u32string::npos;
}

bool TQuillCustomMemo::HasCompletionStartToken(const std::string& Text) const
{
    for (char32_t ch : rtl::Utf8ToUtf32(Text))
        if (IsCompletionStartKey(ch)) return true;
    return false;
}

// While the list is open, these characters go into the memo and narrow the list. The key handler
// tests them before the accept characters, so one that is in both groups extends the word.
bool TQuillCustomMemo::IsCompletionWordChar(char32_t Ch) const
{
    return Ch == U'-' || Ch == U'_' || Ch == 189 || rtl::IsLetter(Ch) || rtl::IsNumber(Ch);
}

void TQuillCustomMemo::SetAutoCompletionListImages(TImageList* Value)
{
    FAutoCompletionListImages = Value;
    // The list box exists only while the form does. Without one, the stored pointer is handed over
    // by the next ShowAutoCompletion.
    if (FListCompletion) FListCompletion->SetImageList(Value);
}

void TQuillCustomMemo::CompletionSettingsChanged()
{
    // A negative delay becomes 0 before the cast, which would otherwise turn it into a huge
    // interval.
    FAutoCompleteTimer->SetInterval(static_cast<unsigned>(std::max(0, FAutoCompletion->Delay())));
    if (!FListCompletion) return;
    FListCompletion->SetColor(FAutoCompletion->Color());
    FListCompletion->Font().Assign(&FAutoCompletion->Font());
}

void TQuillCustomMemo::DoGetAutoCompletionList(const std::string& AToken, TStringList& AList)
{
    if (OnGetAutoCompletionList) OnGetAutoCompletionList(this, AToken, AList);
}

void TQuillCustomMemo::DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex)
{
    if (OnGetAutoCompletionListIndex) OnGetAutoCompletionListIndex(this, AToken, AList, AIndex);
}

void TQuillCustomMemo::DoInsertAutoCompletionEntry(std::string& AEntry)
{
    if (OnInsertAutoCompletionEntry) OnInsertAutoCompletionEntry(this, AEntry);
}

// Builds the hidden form with the list box inside it. Both pointers are set here and cleared
// together in CloseAutoCompletion, so a test of one stands for the other.
void TQuillCustomMemo::CreateCompletionForm()
{
    FFormAutoCompletion = new TQuillAutoform(this);
    FFormAutoCompletion->SetName("_fa");
    FFormAutoCompletion->Shadow = !FAutoCompletion->SizeDropDown;
    FFormAutoCompletion->SetVisible(false);
    FListCompletion = new TAutoCompletionListBox(FFormAutoCompletion);
    FListCompletion->SetName("_lc");
    FListCompletion->SetParent(FFormAutoCompletion);
    FListCompletion->SetTabStop(false);
    FListCompletion->SetCursor(crArrow);
    FListCompletion->SetBorderStyle(bsNone);
}

void TQuillCustomMemo::HookAutoCompletionList()
{
    FListHooked = true;
    FListCompletion->OnKeyPress = [this](TObject* sender, char32_t& key) { AutoCompletionListKeyPress(sender, key); };
    FListCompletion->OnKeyDown = [this](TObject* sender, unsigned short& key, TShiftState shift) {
        AutoCompletionListKeyDown(sender, key, shift);
    };
    FListCompletion->OnListMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        AutoCompletionListMouseUp(sender, button, shift, x, y);
    };
}

// The released window lives on until a later message. Taking the handlers off first keeps a late
// key or click from reaching the memo's edit methods.
void TQuillCustomMemo::UnhookAutoCompletionList()
{
    FListHooked = false;
    if (!FListCompletion) return;
    FListCompletion->OnKeyPress = nullptr;
    FListCompletion->OnKeyDown = nullptr;
    FListCompletion->OnListMouseUp = nullptr;
}

// Collects the candidates in FAutoCompleteList, fills and places the form below the caret, shows
// it and then selects or filters. FAutoCompleteList stays as the full set that
// UpdateCompletionList filters from while the user types.
void TQuillCustomMemo::ShowAutoCompletion(bool)
{
    if (!FAutoCompletion->Active || FReadOnly) return;
    const TQuillCustomMemoStyler* styler = ActiveStyler();
    // With a styler its entry list decides, and an empty one stops here; without a styler there
    // must be a handler to supply entries.
    if (styler ? styler->AutoCompletion().Count() == 0 : !OnGetAutoCompletionList) return;
    const std::string token = AnsiUpperCase(FullWordAtCursor());
    bool show = true;
    if (OnBeforeAutoCompletion) OnBeforeAutoCompletion(this, token, show);
    if (!show) return;

    FAutoCompleteList->Clear();
    if (styler) {
        const TStringList& entries = styler->AutoCompletion();
        // The name must start with the token, whatever its case: SH keeps "procedure Show" but not
        // "function IsShown".
        for (int i = 0; i < entries.Count(); ++i)
            if (token.empty() || AfterKindWord(AnsiUpperCase(entries.Strings(i))).starts_with(token))
                FAutoCompleteList->AddObject(entries.Strings(i), entries.Objects(i));
    }
    DoGetAutoCompletionList(token, *FAutoCompleteList);
    int index = -1;
    DoGetAutoCompletionListIndex(token, *FAutoCompleteList, index);
    // The index still being -1 means that no handler chose an entry, so the first one is taken.
    if (index == -1) index = 0;
    if (FAutoCompleteList->Count() == 0) return;

    const TPoint origin = ClientToScreen({0, 0});
    const int caretRow = FoldingActive() ? DisplayRowFromLine(FCurY) - DisplayRowFromLine(FTopLine) : FCurY - FTopLine;
    const int x = origin.X + (ColumnX(FCurY, FCurX) - FLeftCol * FCellSize.W) + (FGutter->Visible() ? FGutter->Width() : 0) +
                  (FoldingActive() && FDocument->FoldingNodeCount() > 0 ? 16 : 0);
    // One row further down puts the form under the caret's line: row 4 with cells 16 high gives 5
    // * 16 + 2 = 82 below the memo's top.
    const int y = origin.Y + (caretRow + 1) * FCellSize.H + 2;

    if (!FFormAutoCompletion) CreateCompletionForm();
    // The size is zero for now, because the width can be measured only once the list has its
    // entries, font and images.
    FFormAutoCompletion->SetBounds(x, y, 0, 0);
    TAutoCompletionListBox& list = *FListCompletion;
    list.SetColor(FAutoCompletion->Color());
    list.Items().Assign(FAutoCompleteList.get());
    list.Font().Assign(&FAutoCompletion->Font());
    list.ColorVar = FAutoCompletion->ColorVar;
    list.ColorProp = FAutoCompletion->ColorProp;
    list.ColorMethod = FAutoCompletion->ColorMethod;
    list.ColorFunc = FAutoCompletion->ColorFunc;
    list.ColorProc = FAutoCompletion->ColorProc;
    list.ColorEvent = FAutoCompletion->ColorEvent;
    list.ColorIdentifier = FAutoCompletion->ColorIdentifier;
    list.ShowImages = FAutoCompletion->ShowImages;
    list.SetImageList(FAutoCompletionListImages);
    if (FAutoCompletion->SizeDropDown) {
        FFormAutoCompletion->SetBorderStyle(bsSizeToolWin);
        list.SetAlign(alClient);
    } else {
        // A silver form around the list's one-pixel margins draws its frame.
        FFormAutoCompletion->SetBorderStyle(bsNone);
        FFormAutoCompletion->SetColor(TColor(0xC0C0C0));
        list.SetAlign(alNone);
    }
    HookAutoCompletionList();
    if (OnStartAutoCompletion) OnStartAutoCompletion(this);
    int width = list.AutoAdaptWidth();
    // MaxWidth caps the measured width, but a fixed Width overrides both: 420 measured with a
    // maximum of 300 gives 300, and with AutoWidth off and Width 350 it gives 350.
    if (FAutoCompletion->MaxWidth > 0) width = std::min(width, FAutoCompletion->MaxWidth);
    if (!FAutoCompletion->AutoWidth) width = FAutoCompletion->Width;
    FFormAutoCompletion->SetBounds(x, y, width, FAutoCompletion->Height);
    if (!FAutoCompletion->SizeDropDown)
        list.SetBounds(1, 1, FFormAutoCompletion->ClientWidth() - 2, FFormAutoCompletion->ClientHeight() - 2);
    FFormAutoCompletion->Show();

    // After a start key, FDotPoint holds the place where the completion began. Text already
    // standing there filters the list at once; otherwise the chosen index is used, limited to the
    // last entry.
    const std::string dotToken = FAutoCompleteDot ? TokenAtXY(FDotPoint.X, FDotPoint.Y) : std::string();
    if (!dotToken.empty()) UpdateCompletionList(AnsiUpperCase(dotToken));
    else list.SetItemIndex(std::min(index, list.Count() - 1));
}

// Rebuilds the visible list from the full candidate set and not from what is shown, so deleting a
// character brings entries back that the longer token had dropped.
void TQuillCustomMemo::UpdateCompletionList(const std::string& AToken)
{
    if (!FFormAutoCompletion) return;
    TAutoCompletionListBox& list = *FListCompletion;
    list.Items().Clear();
    int selected = -1;
    // The hooks see the candidates again; what they add a second time is listed once.
    TStringList candidates;
    candidates.Assign(FAutoCompleteList.get());
    DoGetAutoCompletionList(AToken, candidates);
    DoGetAutoCompletionListIndex(AToken, candidates, selected);
    std::unordered_set<std::string> listed;
    for (int i = 0; i < candidates.Count(); ++i) {
        const std::string& entry = candidates.Strings(i);
        // The key joins text and kind, so two entries with the same text but different kinds are
        // both listed.
        if (!listed.insert(entry + '\n' + std::to_string(CompletionKindOf(candidates.Objects(i)))).second) continue;
        bool add = AToken.empty();
        if (!add) {
            std::string name = AfterKindWord(AnsiUpperCase(entry));
            // What stands before the first dot is cut off, so "procedure TForm.Show" is matched as
            // SHOW.
            if (size_t dot = name.find('.'); dot != std::string::npos) name.erase(0, dot + 1);
            size_t at = name.find(AToken);
            // The token OW finds SHOW only when FromFirstChar is off.
            add = FAutoCompletion->FromFirstChar ? at == 0 : at != std::string::npos;
            // The count before the entry is added is the index it will get, so the first match
            // becomes the selection unless a handler has chosen one.
            if (add && selected == -1) selected = list.Count();
        }
        if (add) list.Items().AddObject(entry, candidates.Objects(i));
    }
    // An index outside the filtered list falls back to the first entry; an empty list gets no
    // selection.
    if (list.Count() > 0) list.SetItemIndex(selected < 0 || selected >= list.Count() ? 0 : selected);
    int width = list.AutoAdaptWidth();
    if (FAutoCompletion->MaxWidth > 0) width = std::min(width, FAutoCompletion->MaxWidth);
    if (!FAutoCompletion->AutoWidth) width = FAutoCompletion->Width;
    // A form without a sizing border keeps the width it was opened with.
    if (FAutoCompletion->SizeDropDown) FFormAutoCompletion->SetWidth(width);
    list.Invalidate();
}

void TQuillCustomMemo::CloseAutoCompletion()
{
    if (!FFormAutoCompletion || !FFormAutoCompletion->Visible()) return;
    // The size has to be read before the form goes. AutoWidth is switched off with it, as
    // otherwise the next opening would measure the width again and ignore the stored one.
    if (FAutoCompletion->KeepLastSize) {
        FAutoCompletion->AutoWidth = false;
        FAutoCompletion->Width = FFormAutoCompletion->Width();
        FAutoCompletion->Height = FFormAutoCompletion->Height();
    }
    UnhookAutoCompletionList();
    FFormAutoCompletion->Hide();
    // The memo kept the focus while the list was open. The window goes at
    // the next message; its name is free for the next list at once.
    FFormAutoCompletion->SetName("");
    FListCompletion->SetName("");
    FFormAutoCompletion->Release();
    FFormAutoCompletion = nullptr;
    FListCompletion = nullptr;
}

void TQuillCustomMemo::CancelAutoCompletion()
{
    if (OnCancelAutoCompletion) OnCancelAutoCompletion(this);
    CloseAutoCompletion();
}

// The token starts from the anchor when a start key opened the list, and from the caret otherwise;
// upper case matches what UpdateCompletionList compares with.
std::string TQuillCustomMemo::CompletionTokenAfterEdit()
{
    return AnsiUpperCase(FAutoCompleteDot ? WordAtXY(FDotPoint.X, FDotPoint.Y) : FullWordAtCursor());
}

void TQuillCustomMemo::AutoCompletionListKeyPress(TObject*, char32_t& Key)
{
    // Clearing Key marks it as handled for every branch below, so the list box does not act on it
    // as well.
    const char32_t key = std::exchange(Key, 0);
    switch (key) {
    case 8: {
        if (!FReadOnly) DeleteCharBack();
        const std::string token = CompletionTokenAfterEdit();
        const std::string word = FullWordAtCursor();
        // Once the word holds neither a dot nor a closing parenthesis, what opened the list has
        // been deleted: removing the dot of "foo." closes it.
        if (FAutoCompleteDot && word.find('.') == std::string::npos && word.find(')') == std::string::npos) CloseAutoCompletion();
        else UpdateCompletionList(token);
        return;
    }
    case 9:
    // Tab and Escape close the list without OnCancelAutoCompletion, which other unaccepted keys do
    // raise.
    case 27: CloseAutoCompletion(); UpdateCaret(true); return;
    case 13: AcceptAutoCompletion(true); return;
    case U' ':
        AcceptAutoCompletion(true);
        if (IsCompletionAcceptChar(key)) InsertChar(key);
        return;
    default: break;
    }
    if (IsCompletionWordChar(key)) {
        if (!FReadOnly) InsertChar(key);
        UpdateCompletionList(CompletionTokenAfterEdit());
        Invalidate();
    } else if (IsCompletionAcceptChar(key)) {
        // The entry goes in first and the typed character behind it. No parentheses are added,
        // since the key may itself be the opening one, and the same key may then start the next
        // list or a parameter hint.
        AcceptAutoCompletion(false);
        InsertChar(key);
        CheckCompletionTrigger(key);
    } else {
        CancelAutoCompletion();
        UpdateCaret(true);
    }
}

// The list moves its selection itself; Delete edits the memo.
void TQuillCustomMemo::AutoCompletionListKeyDown(TObject*, unsigned short& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    if (!FReadOnly) DeleteChar(-1, -1);
    Key = 0;
}

// A click cuts the name at '(', ';' or a space, whereas the keyboard path also cuts at ':'. The
// characters that bound the replaced word differ too.
void TQuillCustomMemo::AutoCompletionListMouseUp(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbLeft || !FListCompletion || FListCompletion->ItemIndex() < 0) return;
    InsertCompletion(FListCompletion->Items().Strings(FListCompletion->ItemIndex()), false, U"(; ", U" \"'()");
}

void TQuillCustomMemo::AcceptAutoCompletion(bool AddParentheses)
{
    if (!FListCompletion || FListCompletion->ItemIndex() < 0) return;
    InsertCompletion(FListCompletion->Items().Strings(FListCompletion->ItemIndex()), AddParentheses, U"(; :", U" ()[]");
}

// Entry is a copy, because a handler may rewrite it and the list it came from is released before
// this method ends.
void TQuillCustomMemo::InsertCompletion(std::string Entry, bool AddParentheses, std::u32string_view NameEnds, std::u32string_view Bounds)
{
    const std::string chosen = Entry;
    DoInsertAutoCompletionEntry(Entry);
    bool parentheses = false;
    // An entry changed by the handler is inserted as it stands. An unchanged one is cut to its
    // name: "function Max(A, B: Integer)" gives "Max", or "Max()" when parentheses are wanted.
    if (Entry == chosen) {
        std::u32string e = rtl::Utf8ToUtf32(AfterKindWord(Entry));
        std::u32string name = e.substr(0, std::min(e.find_first_of(NameEnds), e.size()));
        parentheses = AddParentheses && e.find(U'(') != std::u32string::npos;
        Entry = rtl::Utf32ToUtf8(parentheses ? name + U"()" : name);
    }
    if (FLines->Count() == 0) FLines->Add("");
    FCurY = std::clamp(FCurY, 0, FLines->Count() - 1);
    const std::u32string line = rtl::Utf8ToUtf32(LineText(FCurY));
    const int caret = std::min(FCurX, static_cast<int>(line.size()));
    int from = caret, to = caret;
    // The whole word around the caret is replaced: in "a Sho b" with the caret at 4, from becomes
    // 2 and to becomes 5. An entry with a dot takes this way too, as a dot is not a bound and the
    // part before it is replaced along with the rest.
    if (!FAutoCompleteDot || Entry.find('.') != std::string::npos) {
        while (from > 0 && Bounds.find(line[static_cast<size_t>(from - 1)]) == std::u32string_view::npos) --from;
        while (to < static_cast<int>(line.size()) && Bounds.find(line[static_cast<size_t>(to)]) == std::u32string_view::npos) ++to;
    } else {
        // From the anchor to the caret: text after the caret stays.
        from = std::clamp(FDotPoint.X, 0, caret);
    }
    // The range to replace becomes the selection before OnAutoCompletion is raised, so a handler
    // sees it while the old text is still there, and SetSelection then overwrites it.
    FSelStartY = FSelEndY = FCurY;
    FSelStartX = from;
    FSelEndX = to;
    if (OnAutoCompletion) OnAutoCompletion(this);
    SetSelection(Entry);
    if (parentheses) {
        // One step back puts the caret between the two parentheses, where the parameters are
        // typed.
        SetCurX(FCurX - 1);
        ShowParameterHint();
    }
    // CloseAutoCompletion returns early for a hidden form, so the handlers are taken off here in
    // either case.
    UnhookAutoCompletionList();
    CloseAutoCompletion();
    UpdateCaret(true);
}

// A start key only arms the timer; the list opens on the tick. The parameter hint is considered
// only when the key did not arm it.
void TQuillCustomMemo::CheckCompletionTrigger(char32_t Key)
{
    if (FAutoCompletion->Active && IsCompletionStartKey(Key)) {
        FAutoCompleteTimer->SetInterval(static_cast<unsigned>(std::max(0, FAutoCompletion->Delay())));
        FAutoCompleteTimer->SetEnabled(true);
    } else if (IsParameterHintKey(Key) && FAutoHintParameters != hpNone) {
        ShowParameterHint();
    }
}

void TQuillCustomMemo::CompletionTimerTick()
{
    // The timer fires once for each start key.
    FAutoCompleteTimer->SetEnabled(false);
    if (!FAutoCompletion->Active || !FAutoCompletion->AutoDisplay || FFormAutoCompletion) return;
    if (FullWordAtCursor().empty()) return;
    // The caret's place becomes the anchor: later typing filters by the word there, and accepting
    // an entry replaces the text from the anchor to the caret.
    FAutoCompleteDot = true;
    FDotPoint = {FCurX, FCurY};
    ShowAutoCompletion();
}
