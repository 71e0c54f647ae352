// Hints: the parameter hint for the call the caret is in, and the application's hint for the
// word or token under the mouse.
#include "memo/services/MemoHints.h"

#include "memo/MemoLines.h"
#include "memo/MemoParamHint.h"
#include "memo/MemoStyler.h"
#include "memo/QuillMemo.h"
#include "memo/MemoText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Timer.h"

namespace memo {

namespace {

// Both sides of the name comparison go through this, so upper-casing makes them match when the
// memo ignores case.
std::string Normalised(const std::string& S, bool CaseSensitive) { return CaseSensitive ? S : AnsiUpperCase(S); }

} // namespace

// Looks only at the caret's own line and only to the left of the caret. With "(" as the start
// character and "," as the write delimiter, a caret at the end of "x = obj.run(a, b" gives Token
// "obj.run" and Index 1.
bool TMemoHints::ScanCallAtCaret(const THintParameter& p, std::string& Token, int& Index) const
{
    // Decoded to UTF-32 so that the caret's column indexes whole characters rather than bytes.
    const std::u32string line = rtl::Utf8ToUtf32(FOwner.LineText(FOwner.CaretY()));
    // Leftwards from the caret to the call's opening character, counting the
    // arguments passed; a closed call or a long blank run means no call.
    int i = std::min(FOwner.CaretX(), static_cast<int>(line.size())) - 1, index = 0, blanks = 0;
    for (; i >= 0; --i) {
        char32_t ch = line[static_cast<size_t>(i)];
        if (ch == p.HintCharStart) break;
        if (ch == p.HintCharEnd) return false;
        if (ch == p.HintCharWriteDelimiter) {
            ++index;
            blanks = 0;
        } else if (ch == U' ' || ch == p.HintClassDelimiter) {
            // The run counts class delimiters as well as spaces, and the fifth in a row ends the
            // scan; any other character or a write delimiter starts the count again.
            if (++blanks >= 5) return false;
        } else {
            blanks = 0;
        }
    }
    // The line's start was reached without an opening character; an empty line ends here too, as i
    // starts at -1.
    if (i < 0) return false;
    int from = i;
    // The class delimiter does not stop this walk, so a qualified name stays whole. A space right
    // before the opening character leaves Token empty, which ComputeParameterHint turns down.
    while (from > 0 && line[static_cast<size_t>(from - 1)] != U' ' && line[static_cast<size_t>(from - 1)] != p.HintCharStart &&
           line[static_cast<size_t>(from - 1)] != p.HintCharEnd)
        --from;
    Token = rtl::Utf32ToUtf8(std::u32string_view(line).substr(static_cast<size_t>(from), static_cast<size_t>(i - from)));
    Index = index;
    return true;
}

// Without a handler both outputs keep the values they came with.
void TMemoHints::DoGetParameterHint(const std::string& AToken, std::string& AParameterHint, bool& Handled)
{
    if (FOwner.AsksParameterHint()) FOwner.AskParameterHint(AToken, AParameterHint, Handled);
}

bool TMemoHints::ComputeParameterHint(std::string& Part1, std::string& Part2, std::string& Part3, int& Active)
{
    const TQuillCustomMemoStyler* styler = FOwner.ActiveStyler();
    const int caretY = FOwner.CaretY();
    if (!styler || caretY < 0 || caretY >= FOwner.Lines().Count()) return false;
    const THintParameter& p = styler->HintParameter();
    // Nothing to show: the caret's line need not be read.
    if (p.Parameters().Count() == 0 && !FOwner.AsksParameterHint()) return false;
    std::string token;
    int index = 0;
    bool show = true, tokenHandled = false;
    FOwner.GetParameterHintToken(token, index, show, tokenHandled);
    // A refusal counts only together with tokenHandled; otherwise show is ignored and the scan of
    // the line supplies token and index.
    if (tokenHandled && !show) return false;
    if (!tokenHandled && !ScanCallAtCaret(p, token, index)) return false;
    token = Trim(token);
    // An empty name is a prefix of every entry, so going on would pick the first one in the list.
    if (token.empty()) return false;

    std::string hint;
    bool handled = false;
    FOwner.DoGetParameterHint(token, hint, handled);
    if (!handled) {
        std::u32string name = rtl::Utf8ToUtf32(token);
        // Entries are looked up by the last part of a qualified name: with "." as delimiter,
        // "a.b.run" is searched as "run".
        size_t dot = name.rfind(p.HintClassDelimiter);
        if (dot != std::u32string::npos) name.erase(0, dot + 1);
        std::string wanted = Normalised(rtl::Utf32ToUtf8(name), FOwner.CaseSensitive());
        // Entries are matched by prefix and the first in list order wins, so their order matters
        // when one name begins another.
        for (int k = 0; k < p.Parameters().Count() && hint.empty(); ++k)
            if (Normalised(p.Parameters().Strings(k), FOwner.CaseSensitive()).starts_with(wanted)) hint = p.Parameters().Strings(k);
    }
    if (hint.empty()) return false;

    std::u32string text = rtl::Utf8ToUtf32(hint);
    // Keeps what lies between the brackets: "Add(a, b): int" becomes "a, b". A hint without
    // brackets is kept whole.
    size_t open = text.find(p.HintCharStart);
    if (open != std::u32string::npos) text.erase(0, open + 1);
    size_t close = text.find(p.HintCharEnd);
    if (close != std::u32string::npos) text.erase(close);
    // Each parameter with the delimiter that follows it.
    std::vector<std::u32string> parameters(1);
    for (char32_t ch : text) {
        parameters.back() += ch;
        if (ch == p.HintCharWriteDelimiter || ch == p.HintCharDelimiter) parameters.emplace_back();
    }
    Part1.clear();
    Part3.clear();
    // With more arguments typed than the hint has parameters, none can be singled out, so the
    // whole text goes into Part2.
    if (index >= static_cast<int>(parameters.size())) {
        Part2 = rtl::Utf32ToUtf8(text);
    } else {
        for (int k = 0; k < static_cast<int>(parameters.size()); ++k) {
            std::string piece = rtl::Utf32ToUtf8(parameters[static_cast<size_t>(k)]);
            (k < index ? Part1 : k == index ? Part2 : Part3) += piece;
        }
    }
    FOwner.RetrievedParameterHint(token, Part2);
    // An empty Part2, as from a call without parameters, makes Active 1 instead of 2.
    Active = Part2.empty() ? 1 : 2;
    return true;
}

void TMemoHints::ShowParameterHint()
{
    std::string part1, part2, part3;
    int active = 0;
    const int visibleRow = FOwner.ScreenRowOfLine(FOwner.CaretY());
    // ComputeParameterHint stands last so that the owner is asked for a token and hint only when
    // the caret's row passes the screen test. Failing any test also takes down a hint shown
    // earlier.
    if (!FOwner.ActiveStyler() || visibleRow < 0 || visibleRow > FOwner.VisibleLineCount() || !ComputeParameterHint(part1, part2, part3, active)) {
        HideHint();
        return;
    }
    const THintParameter& p = FOwner.ActiveStyler()->HintParameter();
    TQuillHintForm& form = FOwner.HintForm();
    TPoint origin = FOwner.ClientToScreen({0, 0});
    // A hint already on screen keeps its left edge, so it does not slide along as the caret moves
    // through the arguments.
    int x = form.Visible() ? form.Left() : origin.X + FOwner.ShownGutterWidth() + FOwner.ScrolledColumnX(FOwner.CaretY(), FOwner.CaretX());
    // For a caret on row 4 with rows 16 high, the hint's top is 80 below the client origin, or 48
    // when it goes above the code.
    int rows = FOwner.AutoHintParameterPosition() == hpBelowCode ? visibleRow + 1 : visibleRow - 1;
    int y = origin.Y + rows * FOwner.RowHeight();
    form.Part1 = part1;
    form.Part2 = part2;
    form.Part3 = part3;
    form.Active = active;
    form.SetColor(p.BkColor);
    form.Font().SetColor(p.TextColor);
    TPoint size = form.Extent();
    // While this is set FollowCaretWithHint returns at once, so a caret update during activation
    // cannot show the hint a second time from within.
    FOwner.SetHintShowing(true);
    form.ActivateHint({x, y, x + size.X, y + size.Y}, part1 + part2 + part3);
    form.Invalidate();
    FOwner.SetHintShowing(false);
    // Switching the timer off first makes its wait start again with each showing.
    FOwner.HintTimer().SetEnabled(false);
    FOwner.HintTimer().SetEnabled(true);
}

void TMemoHints::HideHint()
{
    TQuillHintForm& form = FOwner.HintForm();
    if (form.Visible()) form.ReleaseHandle();
}

bool TMemoHints::ParameterHintVisible() const { return FOwner.HintForm().Visible(); }

void TMemoHints::FollowCaretWithHint()
{
    const TAutoHintParameters mode = FOwner.AutoHintParameters();
    if (mode == hpNone || FOwner.HintShowing()) return;
    // A visible hint is refreshed in every mode but hpNone, even where it would not open by
    // itself; ShowParameterHint hides it once the caret has left the call.
    if ((mode == hpAuto && FOwner.AutoHintAllowed()) || FOwner.HintForm().Visible()) ShowParameterHint();
}

void TMemoHints::SetAutoHintParameters(TAutoHintParameters Value)
{
    FOwner.StoreAutoHintParameters(Value);
    // Under hpNone FollowCaretWithHint no longer touches the hint, so one left open here would go
    // stale.
    HideHint();
}

void TMemoHints::SetAutoHintParameterDelay(int Value)
{
    FOwner.StoreAutoHintParameterDelay(Value);
    // A negative delay is stored but leaves the timer's interval alone, since the cast would turn
    // it into a huge unsigned number.
    if (Value >= 0) FOwner.HintTimer().SetInterval(static_cast<unsigned>(Value));
}

TPoint TMemoHints::CharacterAt(int X, int Y)
{
    const TRect area = FOwner.TextAreaRect();
    // Points above the text area count as row 0, and the height of at least 1 avoids a division by
    // zero. With Top 4 and height 16, Y 40 gives row 2.
    const int row = std::max(0, (Y - area.Top) / std::max(FOwner.RowHeight(), 1));
    const int line = std::max(FOwner.LineAtScreenRow(row), 0);
    return {FOwner.ColumnAtClientX(line, X), line};
}

void TMemoHints::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (!info) return FOwner.DefaultHintShow(Message);
    const TPoint at = CharacterAt(info->CursorPos.X, info->CursorPos.Y);
    // Kept before any test below, so ForgetHoverHint has a character to compare with even when no
    // handler supplies a hint.
    FLastHintPos = at;
    bool show = true;
    Message.Result = 0;
    // Over the gutter or below the last line no handler is asked, and HintStr stays as it arrived.
    if (info->CursorPos.X <= FOwner.ShownGutterWidth() || at.Y >= FOwner.Lines().Count()) return;
    auto ask = [&](THoverHintSource Source, const std::string& Value) {
        if (!FOwner.AsksHoverHint(Source) || Value.empty()) return false;
        // The hint starts out as the word or token itself, which is what shows if the handler
        // leaves it unchanged.
        std::string hint = Value;
        FOwner.AskHoverHint(Source, at, Value, hint, show);
        if (!show) return false;
        info->HintStr = hint;
        return true;
    };
    // The token is asked for only when the word gave no hint. A refusal for the word leaves show
    // false, so it stands unless the token's handler sets it back.
    if (ask(THoverHintSource::Word, FOwner.WordAtXY(at.X, at.Y)) || ask(THoverHintSource::Token, FOwner.TokenAtXY(at.X, at.Y))) return;
    Message.Result = show ? 0 : 1;
}

// Moving off the character a hint was given for takes the hint away, so the
// next pause shows the hint of what is under the mouse then.
void TMemoHints::ForgetHoverHint(int X, int Y)
{
    // A negative X means no position is remembered, so further mouse moves cost nothing until
    // HandleHintShow stores one.
    if (!FOwner.ShowsHints() || FLastHintPos.X < 0) return;
    const TPoint at = CharacterAt(X, Y);
    if (at.X == FLastHintPos.X && at.Y == FLastHintPos.Y) return;
    if (Application) Application->CancelHint();
    FLastHintPos = {-1, -1};
}

} // namespace memo
