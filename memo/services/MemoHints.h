// Hints: the parameter hint for the call the caret is in, and the application's hint for the
// word or token under the mouse.
#pragma once

#include "memo/services/MemoServiceRoles.h"
#include "platform/graphics/Types.h"

#include <string>

class THintParameter;
class TQuillCustomMemoStyler;
class TQuillHintForm;
class TTimer;
struct TMessage;
enum TAutoHintParameters : int;
enum TAutoHintParameterPosition : int;

namespace memo {

// What a hover hint is asked for: the word or the token under the mouse.
enum class THoverHintSource { Word, Token };

// What hints ask of the memo beyond its lines and caret: its styler's call hints and the
// memo's parameter hint steps and events, where its rows and columns lie on screen, and the
// hint window with its settings.
class THintsOwner : public TServiceLines, public TServiceCaret {
public:
    virtual const TQuillCustomMemoStyler* ActiveStyler() = 0;
    virtual bool CaseSensitive() = 0;
    // The memo's overridable steps that find the call at the caret and its hint.
    virtual void GetParameterHintToken(std::string& Token, int& Index, bool& Show, bool& Handled) = 0;
    virtual void DoGetParameterHint(const std::string& Token, std::string& Hint, bool& Handled) = 0;
    // OnGetParameterHint: whether it is set, and asking it.
    virtual bool AsksParameterHint() = 0;
    virtual void AskParameterHint(const std::string& Token, std::string& Hint, bool& Handled) = 0;
    // OnRetrievedParameterHint, when set.
    virtual void RetrievedParameterHint(const std::string& Token, std::string& Part2) = 0;
    // OnHintForWord and OnHintForToken: whether one is set, and asking it.
    virtual bool AsksHoverHint(THoverHintSource Source) = 0;
    virtual void AskHoverHint(THoverHintSource Source, TPoint At, const std::string& Value, std::string& Hint, bool& Show) = 0;
    virtual std::string WordAtXY(int X, int Y) = 0;
    virtual std::string TokenAtXY(int X, int Y) = 0;
    // The platform control's own hint handling.
    virtual void DefaultHintShow(TMessage& Message) = 0;

    // A line's row counted from the top row shown (folded lines hidden), and the line shown at a row.
    virtual int ScreenRowOfLine(int Line) = 0;
    virtual int LineAtScreenRow(int Row) = 0;
    virtual int VisibleLineCount() = 0;
    virtual int RowHeight() = 0;
    virtual TRect TextAreaRect() = 0;
    // The client x of a column as scrolled, from the text area's left edge.
    virtual int ScrolledColumnX(int Line, int Col) = 0;
    virtual int ColumnAtClientX(int Line, int X) = 0;
    // The gutter's width when it shows, else 0.
    virtual int ShownGutterWidth() = 0;
    virtual TPoint ClientToScreen(TPoint P) = 0;

    virtual TQuillHintForm& HintForm() = 0;
    virtual TTimer& HintTimer() = 0;
    // Whether the memo shows hover hints at all.
    virtual bool ShowsHints() = 0;
    // While the hint window is being shown, caret moves do not move it again.
    virtual bool HintShowing() = 0;
    virtual void SetHintShowing(bool Value) = 0;
    // Whether the last key lets the hint open by itself (it was not a Ctrl chord).
    virtual bool AutoHintAllowed() = 0;
    virtual TAutoHintParameters AutoHintParameters() = 0;
    virtual void StoreAutoHintParameters(TAutoHintParameters Value) = 0;
    virtual void StoreAutoHintParameterDelay(int Value) = 0;
    virtual TAutoHintParameterPosition AutoHintParameterPosition() = 0;

protected:
    ~THintsOwner() = default;
};

// Shows and hides the memo's hints; the memo's hint members hand their work to it.
class TMemoHints {
public:
    explicit TMemoHints(THintsOwner& Owner) : FOwner(Owner) {}
    TMemoHints(const TMemoHints&) = delete;
    TMemoHints& operator=(const TMemoHints&) = delete;

    void DoGetParameterHint(const std::string& AToken, std::string& AParameterHint, bool& Handled);
    void ShowParameterHint();
    void HideHint();
    bool ParameterHintVisible() const;
    void FollowCaretWithHint();
    void SetAutoHintParameters(TAutoHintParameters Value);
    void SetAutoHintParameterDelay(int Value);
    void HandleHintShow(TMessage& Message);
    void ForgetHoverHint(int X, int Y);

private:
    // Leftwards from the caret to the opening of the call it is in: the called
    // name and the argument index; false when the caret is in no call.
    bool ScanCallAtCaret(const THintParameter& p, std::string& Token, int& Index) const;
    // The parts of the hint for the caret's call; false when there is none.
    bool ComputeParameterHint(std::string& Part1, std::string& Part2, std::string& Part3, int& Active);
    // The character (column, line) under a client point.
    TPoint CharacterAt(int X, int Y);

    THintsOwner& FOwner;
    // The character the last hover hint was given for; (-1, -1) for none.
    TPoint FLastHintPos{-1, -1};
};

} // namespace memo
