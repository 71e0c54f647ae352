// The completion list: opening it on the word at the caret, its keys and clicks, and putting the
// chosen entry in.
#pragma once

#include "memo/MemoCompletion.h"
#include "memo/services/MemoServiceRoles.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"

#include <memory>
#include <string>
#include <string_view>

class TQuillCustomMemoStyler;
class TStringList;
class TTimer;
class TWinControl;

namespace memo {

// What the completion list asks of the memo beyond its lines, caret and edits: its settings,
// images and timer, the words at the caret, where the caret stands on the screen, the memo's
// overridable steps and its events, and the edits the list's keys make.
class TCompleterOwner : public TServiceLines, public TServiceCaret, public TServiceEdits {
public:
    virtual TAutoCompletion& AutoCompletion() = 0;
    // Writes the caret line alone: nothing clamps or scrolls.
    virtual void StoreCaretY(int Value) = 0;
    virtual TImageList* CompletionImages() = 0;
    virtual void StoreCompletionImages(TImageList* Value) = 0;
    virtual TTimer& CompletionTimer() = 0;
    // The window the list's form belongs to.
    virtual TWinControl& Host() = 0;
    virtual const TQuillCustomMemoStyler* ActiveStyler() = 0;
    virtual std::string FullWordAtCursor() = 0;
    virtual std::string WordAtXY(int X, int Y) = 0;
    virtual std::string TokenAtXY(int X, int Y) = 0;

    // Where the caret's row stands: its row of the view, the text's left edge, and screen points.
    virtual int ScreenRowOfLine(int Line) = 0;
    virtual int RowHeight() = 0;
    virtual int ScrolledColumnX(int Line, int Col) = 0;
    virtual int ShownGutterWidth() = 0;
    // The folding column's width left of the text: none while no region is folded.
    virtual int ShownFoldingColumnWidth() = 0;
    virtual TPoint ClientToScreen(TPoint P) = 0;

    // The memo's overridable steps, which dispatch to a descendant's.
    virtual bool IsCompletionStartKey(char32_t Ch) = 0;
    virtual bool IsCompletionWordChar(char32_t Ch) = 0;
    virtual bool IsCompletionAcceptChar(char32_t Ch) = 0;
    virtual bool IsParameterHintKey(char32_t Ch) = 0;
    virtual void GetCompletionList(const std::string& Token, TStringList& List) = 0;
    virtual void GetCompletionListIndex(const std::string& Token, TStringList& List, int& Index) = 0;
    virtual void InsertCompletionEntry(std::string& Entry) = 0;
    virtual void UpdateCompletionList(const std::string& Token) = 0;

    // The memo's events.
    virtual bool AsksCompletionList() = 0;
    virtual void AskCompletionList(const std::string& Token, TStringList& List) = 0;
    virtual void AskCompletionListIndex(const std::string& Token, TStringList& List, int& Index) = 0;
    virtual void AskCompletionEntry(std::string& Entry) = 0;
    // OnBeforeAutoCompletion: false when the list is not to open.
    virtual bool CompletionMayOpen(const std::string& Token) = 0;
    virtual void CompletionStarted() = 0;
    virtual void CompletionAccepted() = 0;
    virtual void CompletionCancelled() = 0;

    // The edits the list's keys make, and the hint and caret around them.
    virtual void InsertChar(char32_t Ch) = 0;
    virtual void DeleteChar(int ACurX0, int ACurY0) = 0;
    virtual void DeleteCharBack() = 0;
    virtual void SetSelection(const std::string& Text) = 0;
    virtual bool ParameterHintsAllowed() = 0;
    virtual void ShowParameterHint() = 0;
    virtual void ShowCaret() = 0;

protected:
    ~TCompleterOwner() = default;
};

// Runs the memo's completion list and keeps its state; the memo's completion members hand their
// work to it, and the memo's keys ask it whether the list takes them.
class TMemoCompleter {
public:
    explicit TMemoCompleter(TCompleterOwner& Owner);
    ~TMemoCompleter();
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

    // The open list's window and list box; nullptr while closed.
    TQuillAutoform* Form() const noexcept { return FForm; }
    TAutoCompletionListBox* List() const noexcept { return FList; }
    // A key went down in the memo: the timer a start character armed stops, and typed
    // characters reach the memo again.
    void KeyGoesDown();
    // The open list has the memo's keys; characters follow as key presses.
    bool TakesKeys() const noexcept { return FHooked && FList; }
    void PassKeyDown(unsigned short Key);
    void PassKeyPress(char32_t& Key);
    // Ctrl+Space: the list opens on the word at the caret, anchored where a qualified name's
    // last part starts; typed characters are held back until the next key goes down.
    void OpenOnRequest();
    bool HoldsTypedKeys() const;

private:
    std::string CompletionTokenAfterEdit();
    // Replaces the word at the caret by a chosen entry: the name ends at one of
    // NameEnds, the word at one of Bounds.
    void InsertCompletion(std::string Entry, bool AddParentheses, std::u32string_view NameEnds, std::u32string_view Bounds);

    TCompleterOwner& FOwner;
    // The candidates of the open list, with their kinds.
    std::unique_ptr<TStringList> FCandidates;
    TQuillAutoform* FForm = nullptr;
    TAutoCompletionListBox* FList = nullptr;
    bool FHooked = false;
    // The list anchors at FAnchor: it opened after a start character or on a qualified name.
    bool FAnchored = false;
    TPoint FAnchor;
    // False from the Ctrl+Space that opened the list until the next key-down.
    bool FLetShow = true;
};

} // namespace memo
