// The completion list: opening it on the word at the caret, its keys and clicks, and putting the
// chosen entry in.
#include "memo/services/MemoCompleter.h"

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
    size_t space = Entry.find(' ');
    return space == std::string::npos ? Entry : Entry.substr(space + 1);
}

} // namespace

bool TMemoCompleter::IsCompletionStartKey(char32_t Ch) const
{
    return rtl::Utf8ToUtf32(FMemo.FAutoCompletion->StartToken).find(Ch) != std::u32string::npos;
}

bool TMemoCompleter::HasCompletionStartToken(const std::string& Text) const
{
    for (char32_t ch : rtl::Utf8ToUtf32(Text))
        if (FMemo.IsCompletionStartKey(ch)) return true;
    return false;
}

bool TMemoCompleter::IsCompletionWordChar(char32_t Ch) const
{
    return Ch == U'-' || Ch == U'_' || Ch == 189 || rtl::IsLetter(Ch) || rtl::IsNumber(Ch);
}

void TMemoCompleter::SetAutoCompletionListImages(TImageList* Value)
{
    FMemo.FAutoCompletionListImages = Value;
    if (FMemo.FListCompletion) FMemo.FListCompletion->SetImageList(Value);
}

void TMemoCompleter::CompletionSettingsChanged()
{
    FMemo.FAutoCompleteTimer->SetInterval(static_cast<unsigned>(std::max(0, FMemo.FAutoCompletion->Delay())));
    if (!FMemo.FListCompletion) return;
    FMemo.FListCompletion->SetColor(FMemo.FAutoCompletion->Color());
    FMemo.FListCompletion->Font().Assign(&FMemo.FAutoCompletion->Font());
}

void TMemoCompleter::DoGetAutoCompletionList(const std::string& AToken, TStringList& AList)
{
    if (FMemo.OnGetAutoCompletionList) FMemo.OnGetAutoCompletionList(&FMemo, AToken, AList);
}

void TMemoCompleter::DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex)
{
    if (FMemo.OnGetAutoCompletionListIndex) FMemo.OnGetAutoCompletionListIndex(&FMemo, AToken, AList, AIndex);
}

void TMemoCompleter::DoInsertAutoCompletionEntry(std::string& AEntry)
{
    if (FMemo.OnInsertAutoCompletionEntry) FMemo.OnInsertAutoCompletionEntry(&FMemo, AEntry);
}

void TMemoCompleter::CreateCompletionForm()
{
    FMemo.FFormAutoCompletion = new TQuillAutoform(&FMemo);
    FMemo.FFormAutoCompletion->SetName("_fa");
    FMemo.FFormAutoCompletion->Shadow = !FMemo.FAutoCompletion->SizeDropDown;
    FMemo.FFormAutoCompletion->SetVisible(false);
    FMemo.FListCompletion = new TAutoCompletionListBox(FMemo.FFormAutoCompletion);
    FMemo.FListCompletion->SetName("_lc");
    FMemo.FListCompletion->SetParent(FMemo.FFormAutoCompletion);
    FMemo.FListCompletion->SetTabStop(false);
    FMemo.FListCompletion->SetCursor(crArrow);
    FMemo.FListCompletion->SetBorderStyle(bsNone);
}

void TMemoCompleter::HookAutoCompletionList()
{
    FMemo.FListHooked = true;
    FMemo.FListCompletion->OnKeyPress = [this](TObject*, char32_t& key) { AutoCompletionListKeyPress(key); };
    FMemo.FListCompletion->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) { AutoCompletionListKeyDown(key); };
    FMemo.FListCompletion->OnListMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
        AutoCompletionListMouseUp(button);
    };
}

void TMemoCompleter::UnhookAutoCompletionList()
{
    FMemo.FListHooked = false;
    if (!FMemo.FListCompletion) return;
    FMemo.FListCompletion->OnKeyPress = nullptr;
    FMemo.FListCompletion->OnKeyDown = nullptr;
    FMemo.FListCompletion->OnListMouseUp = nullptr;
}

void TMemoCompleter::ShowAutoCompletion()
{
    if (!FMemo.FAutoCompletion->Active || FMemo.FReadOnly) return;
    const TQuillCustomMemoStyler* styler = FMemo.ActiveStyler();
    if (styler ? styler->AutoCompletion().Count() == 0 : !FMemo.OnGetAutoCompletionList) return;
    const std::string token = AnsiUpperCase(FMemo.FullWordAtCursor());
    bool show = true;
    if (FMemo.OnBeforeAutoCompletion) FMemo.OnBeforeAutoCompletion(&FMemo, token, show);
    if (!show) return;

    FMemo.FAutoCompleteList->Clear();
    if (styler) {
        const TStringList& entries = styler->AutoCompletion();
        for (int i = 0; i < entries.Count(); ++i)
            if (token.empty() || AfterKindWord(AnsiUpperCase(entries.Strings(i))).starts_with(token))
                FMemo.FAutoCompleteList->AddObject(entries.Strings(i), entries.Objects(i));
    }
    FMemo.DoGetAutoCompletionList(token, *FMemo.FAutoCompleteList);
    int index = -1;
    FMemo.DoGetAutoCompletionListIndex(token, *FMemo.FAutoCompleteList, index);
    if (index == -1) index = 0;
    if (FMemo.FAutoCompleteList->Count() == 0) return;

    const TPoint origin = FMemo.ClientToScreen({0, 0});
    const int caretRow = FMemo.FoldingActive() ? FMemo.DisplayRowFromLine(FMemo.FCurY) - FMemo.DisplayRowFromLine(FMemo.FTopLine) : FMemo.FCurY - FMemo.FTopLine;
    const int x = origin.X + (FMemo.ColumnX(FMemo.FCurY, FMemo.FCurX) - FMemo.FLeftCol * FMemo.FCellSize.W) + (FMemo.FGutter->Visible() ? FMemo.FGutter->Width() : 0) +
                  (FMemo.FoldingActive() && FMemo.FDocument->FoldingNodeCount() > 0 ? 16 : 0);
    const int y = origin.Y + (caretRow + 1) * FMemo.FCellSize.H + 2;

    if (!FMemo.FFormAutoCompletion) CreateCompletionForm();
    FMemo.FFormAutoCompletion->SetBounds(x, y, 0, 0);
    TAutoCompletionListBox& list = *FMemo.FListCompletion;
    list.SetColor(FMemo.FAutoCompletion->Color());
    list.Items().Assign(FMemo.FAutoCompleteList.get());
    list.Font().Assign(&FMemo.FAutoCompletion->Font());
    list.ColorVar = FMemo.FAutoCompletion->ColorVar;
    list.ColorProp = FMemo.FAutoCompletion->ColorProp;
    list.ColorMethod = FMemo.FAutoCompletion->ColorMethod;
    list.ColorFunc = FMemo.FAutoCompletion->ColorFunc;
    list.ColorProc = FMemo.FAutoCompletion->ColorProc;
    list.ColorEvent = FMemo.FAutoCompletion->ColorEvent;
    list.ColorIdentifier = FMemo.FAutoCompletion->ColorIdentifier;
    list.ShowImages = FMemo.FAutoCompletion->ShowImages;
    list.SetImageList(FMemo.FAutoCompletionListImages);
    if (FMemo.FAutoCompletion->SizeDropDown) {
        FMemo.FFormAutoCompletion->SetBorderStyle(bsSizeToolWin);
        list.SetAlign(alClient);
    } else {
        // A silver form around the list's one-pixel margins draws its frame.
        FMemo.FFormAutoCompletion->SetBorderStyle(bsNone);
        FMemo.FFormAutoCompletion->SetColor(TColor(0xC0C0C0));
        list.SetAlign(alNone);
    }
    HookAutoCompletionList();
    if (FMemo.OnStartAutoCompletion) FMemo.OnStartAutoCompletion(&FMemo);
    int width = list.AutoAdaptWidth();
    if (FMemo.FAutoCompletion->MaxWidth > 0) width = std::min(width, FMemo.FAutoCompletion->MaxWidth);
    if (!FMemo.FAutoCompletion->AutoWidth) width = FMemo.FAutoCompletion->Width;
    FMemo.FFormAutoCompletion->SetBounds(x, y, width, FMemo.FAutoCompletion->Height);
    if (!FMemo.FAutoCompletion->SizeDropDown)
        list.SetBounds(1, 1, FMemo.FFormAutoCompletion->ClientWidth() - 2, FMemo.FFormAutoCompletion->ClientHeight() - 2);
    FMemo.FFormAutoCompletion->Show();

    const std::string dotToken = FMemo.FAutoCompleteDot ? FMemo.TokenAtXY(FMemo.FDotPoint.X, FMemo.FDotPoint.Y) : std::string();
    if (!dotToken.empty()) FMemo.UpdateCompletionList(AnsiUpperCase(dotToken));
    else list.SetItemIndex(std::min(index, list.Count() - 1));
}

void TMemoCompleter::UpdateCompletionList(const std::string& AToken)
{
    if (!FMemo.FFormAutoCompletion) return;
    TAutoCompletionListBox& list = *FMemo.FListCompletion;
    list.Items().Clear();
    int selected = -1;
    // The hooks see the candidates again; what they add a second time is listed once.
    TStringList candidates;
    candidates.Assign(FMemo.FAutoCompleteList.get());
    FMemo.DoGetAutoCompletionList(AToken, candidates);
    FMemo.DoGetAutoCompletionListIndex(AToken, candidates, selected);
    std::unordered_set<std::string> listed;
    for (int i = 0; i < candidates.Count(); ++i) {
        const std::string& entry = candidates.Strings(i);
        if (!listed.insert(entry + '\n' + std::to_string(CompletionKindOf(candidates.Objects(i)))).second) continue;
        bool add = AToken.empty();
        if (!add) {
            std::string name = AfterKindWord(AnsiUpperCase(entry));
            if (size_t dot = name.find('.'); dot != std::string::npos) name.erase(0, dot + 1);
            size_t at = name.find(AToken);
            add = FMemo.FAutoCompletion->FromFirstChar ? at == 0 : at != std::string::npos;
            if (add && selected == -1) selected = list.Count();
        }
        if (add) list.Items().AddObject(entry, candidates.Objects(i));
    }
    if (list.Count() > 0) list.SetItemIndex(selected < 0 || selected >= list.Count() ? 0 : selected);
    int width = list.AutoAdaptWidth();
    if (FMemo.FAutoCompletion->MaxWidth > 0) width = std::min(width, FMemo.FAutoCompletion->MaxWidth);
    if (!FMemo.FAutoCompletion->AutoWidth) width = FMemo.FAutoCompletion->Width;
    if (FMemo.FAutoCompletion->SizeDropDown) FMemo.FFormAutoCompletion->SetWidth(width);
    list.Invalidate();
}

void TMemoCompleter::CloseAutoCompletion()
{
    if (!FMemo.FFormAutoCompletion || !FMemo.FFormAutoCompletion->Visible()) return;
    if (FMemo.FAutoCompletion->KeepLastSize) {
        FMemo.FAutoCompletion->AutoWidth = false;
        FMemo.FAutoCompletion->Width = FMemo.FFormAutoCompletion->Width();
        FMemo.FAutoCompletion->Height = FMemo.FFormAutoCompletion->Height();
    }
    UnhookAutoCompletionList();
    FMemo.FFormAutoCompletion->Hide();
    // The memo kept the focus while the list was open. The window goes at
    // the next message; its name is free for the next list at once.
    FMemo.FFormAutoCompletion->SetName("");
    FMemo.FListCompletion->SetName("");
    FMemo.FFormAutoCompletion->Release();
    FMemo.FFormAutoCompletion = nullptr;
    FMemo.FListCompletion = nullptr;
}

void TMemoCompleter::CancelAutoCompletion()
{
    if (FMemo.OnCancelAutoCompletion) FMemo.OnCancelAutoCompletion(&FMemo);
    CloseAutoCompletion();
}

std::string TMemoCompleter::CompletionTokenAfterEdit()
{
    return AnsiUpperCase(FMemo.FAutoCompleteDot ? FMemo.WordAtXY(FMemo.FDotPoint.X, FMemo.FDotPoint.Y) : FMemo.FullWordAtCursor());
}

void TMemoCompleter::AutoCompletionListKeyPress(char32_t& Key)
{
    const char32_t key = std::exchange(Key, 0);
    switch (key) {
    case 8: {
        if (!FMemo.FReadOnly) FMemo.DeleteCharBack();
        const std::string token = CompletionTokenAfterEdit();
        const std::string word = FMemo.FullWordAtCursor();
        if (FMemo.FAutoCompleteDot && word.find('.') == std::string::npos && word.find(')') == std::string::npos) CloseAutoCompletion();
        else FMemo.UpdateCompletionList(token);
        return;
    }
    case 9:
    case 27: CloseAutoCompletion(); FMemo.UpdateCaret(true); return;
    case 13: AcceptAutoCompletion(true); return;
    case U' ':
        AcceptAutoCompletion(true);
        if (FMemo.IsCompletionAcceptChar(key)) FMemo.InsertChar(key);
        return;
    default: break;
    }
    if (FMemo.IsCompletionWordChar(key)) {
        if (!FMemo.FReadOnly) FMemo.InsertChar(key);
        FMemo.UpdateCompletionList(CompletionTokenAfterEdit());
        FMemo.Invalidate();
    } else if (FMemo.IsCompletionAcceptChar(key)) {
        AcceptAutoCompletion(false);
        FMemo.InsertChar(key);
        CheckCompletionTrigger(key);
    } else {
        CancelAutoCompletion();
        FMemo.UpdateCaret(true);
    }
}

// The list moves its selection itself; Delete edits the memo.
void TMemoCompleter::AutoCompletionListKeyDown(unsigned short& Key)
{
    if (Key != VK_DELETE) return;
    if (!FMemo.FReadOnly) FMemo.DeleteChar(-1, -1);
    Key = 0;
}

void TMemoCompleter::AutoCompletionListMouseUp(TMouseButton Button)
{
    if (Button != mbLeft || !FMemo.FListCompletion || FMemo.FListCompletion->ItemIndex() < 0) return;
    InsertCompletion(FMemo.FListCompletion->Items().Strings(FMemo.FListCompletion->ItemIndex()), false, U"(; ", U" \"'()");
}

void TMemoCompleter::AcceptAutoCompletion(bool AddParentheses)
{
    if (!FMemo.FListCompletion || FMemo.FListCompletion->ItemIndex() < 0) return;
    InsertCompletion(FMemo.FListCompletion->Items().Strings(FMemo.FListCompletion->ItemIndex()), AddParentheses, U"(; :", U" ()[]");
}

void TMemoCompleter::InsertCompletion(std::string Entry, bool AddParentheses, std::u32string_view NameEnds, std::u32string_view Bounds)
{
    const std::string chosen = Entry;
    FMemo.DoInsertAutoCompletionEntry(Entry);
    bool parentheses = false;
    if (Entry == chosen) {
        std::u32string e = rtl::Utf8ToUtf32(AfterKindWord(Entry));
        std::u32string name = e.substr(0, std::min(e.find_first_of(NameEnds), e.size()));
        parentheses = AddParentheses && e.find(U'(') != std::u32string::npos;
        Entry = rtl::Utf32ToUtf8(parentheses ? name + U"()" : name);
    }
    if (FMemo.FLines->Count() == 0) FMemo.FLines->Add("");
    FMemo.FCurY = std::clamp(FMemo.FCurY, 0, FMemo.FLines->Count() - 1);
    const std::u32string line = rtl::Utf8ToUtf32(FMemo.LineText(FMemo.FCurY));
    const int caret = std::min(FMemo.FCurX, static_cast<int>(line.size()));
    int from = caret, to = caret;
    if (!FMemo.FAutoCompleteDot || Entry.find('.') != std::string::npos) {
        while (from > 0 && Bounds.find(line[static_cast<size_t>(from - 1)]) == std::u32string_view::npos) --from;
        while (to < static_cast<int>(line.size()) && Bounds.find(line[static_cast<size_t>(to)]) == std::u32string_view::npos) ++to;
    } else {
        // From the anchor to the caret: text after the caret stays.
        from = std::clamp(FMemo.FDotPoint.X, 0, caret);
    }
    FMemo.FSelStartY = FMemo.FSelEndY = FMemo.FCurY;
    FMemo.FSelStartX = from;
    FMemo.FSelEndX = to;
    if (FMemo.OnAutoCompletion) FMemo.OnAutoCompletion(&FMemo);
    FMemo.SetSelection(Entry);
    if (parentheses) {
        FMemo.SetCurX(FMemo.FCurX - 1);
        FMemo.ShowParameterHint();
    }
    UnhookAutoCompletionList();
    CloseAutoCompletion();
    FMemo.UpdateCaret(true);
}

void TMemoCompleter::CheckCompletionTrigger(char32_t Key)
{
    if (FMemo.FAutoCompletion->Active && FMemo.IsCompletionStartKey(Key)) {
        FMemo.FAutoCompleteTimer->SetInterval(static_cast<unsigned>(std::max(0, FMemo.FAutoCompletion->Delay())));
        FMemo.FAutoCompleteTimer->SetEnabled(true);
    } else if (FMemo.IsParameterHintKey(Key) && FMemo.FAutoHintParameters != hpNone) {
        FMemo.ShowParameterHint();
    }
}

void TMemoCompleter::CompletionTimerTick()
{
    FMemo.FAutoCompleteTimer->SetEnabled(false);
    if (!FMemo.FAutoCompletion->Active || !FMemo.FAutoCompletion->AutoDisplay || FMemo.FFormAutoCompletion) return;
    if (FMemo.FullWordAtCursor().empty()) return;
    FMemo.FAutoCompleteDot = true;
    FMemo.FDotPoint = {FMemo.FCurX, FMemo.FCurY};
    ShowAutoCompletion();
}

} // namespace memo
