// The completion list: opening it on the word at the caret, its keys and clicks, and putting the
// chosen entry in.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Runs the memo's completion list; the memo's completion members hand their work to it.
class TMemoCompleter {
public:
    explicit TMemoCompleter(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoCompleter(const TMemoCompleter&) = delete;
    TMemoCompleter& operator=(const TMemoCompleter&) = delete;

    bool IsCompletionStartKey(char32_t Ch) const;
    bool HasCompletionStartToken(const std::string& Text) const;
    bool IsCompletionWordChar(char32_t Ch) const;
    void SetAutoCompletionListImages(TImageList* Value);
    void CompletionSettingsChanged();
    void DoGetAutoCompletionList(const std::string& AToken, TStringList& AList);
    void DoGetAutoCompletionListIndex(const std::string& AToken, TStringList& AList, int& AIndex);
    void DoInsertAutoCompletionEntry(std::string& AEntry);
    void CreateCompletionForm();
    void HookAutoCompletionList();
    void UnhookAutoCompletionList();
    void ShowAutoCompletion();
    void UpdateCompletionList(const std::string& AToken);
    void CloseAutoCompletion();
    void CancelAutoCompletion();
    void AutoCompletionListKeyPress(char32_t& Key);
    void AutoCompletionListKeyDown(unsigned short& Key);
    void AutoCompletionListMouseUp(TMouseButton Button);
    void AcceptAutoCompletion(bool AddParentheses);
    void CheckCompletionTrigger(char32_t Key);
    void CompletionTimerTick();

private:
    std::string CompletionTokenAfterEdit();
    // Replaces the word at the caret by a chosen entry: the name ends at one of
    // NameEnds, the word at one of Bounds.
    void InsertCompletion(std::string Entry, bool AddParentheses, std::u32string_view NameEnds, std::u32string_view Bounds);

    TQuillCustomMemo& FMemo;
};

} // namespace memo
