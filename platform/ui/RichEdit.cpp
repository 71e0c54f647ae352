// The rich-text edit: characters with their own formats, the caret and
// selection, the formatting keys, drawing through the runs' layout, and the
// size request after every change.
#include "platform/ui/RichEdit.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

namespace {

constexpr int TextMargin = 2;

} // namespace

TRichEdit::TRichEdit(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    SetColor(clWindow);
}

// Joins neighbouring characters of equal format into runs, clipping the range to the text. Three
// characters of which the last is bold give two runs; an empty range gives none.
std::vector<TRichTextRun> TRichEdit::RunsOf(int From, int To) const
{
    std::vector<TRichTextRun> runs;
    for (int i = std::max(From, 0); i < To && i < static_cast<int>(FText.size()); ++i) {
        const TCharFormat& format = FFormats[static_cast<std::size_t>(i)];
        if (runs.empty() || !(runs.back() == format)) runs.push_back({format, {}});
        rtl::Utf8Append(runs.back().Text, FText[static_cast<std::size_t>(i)]);
    }
    return runs;
}

std::vector<TRichTextRun> TRichEdit::Runs() const { return RunsOf(0, static_cast<int>(FText.size())); }

void TRichEdit::SetRuns(const std::vector<TRichTextRun>& Runs)
{
    FText.clear();
    FFormats.clear();
    for (const TRichTextRun& run : Runs) {
        for (std::size_t at = 0; at < run.Text.size();) {
            FText.push_back(rtl::Utf8Decode(run.Text, at));
            // FText and FFormats stay the same length, with one format per character at the same
            // index, so an edit must change both.
            FFormats.push_back(run);
        }
    }
    FCaret = FAnchor = 0;
    PickTypingFormat();
    Changed();
}

std::string TRichEdit::Text() const
{
    std::string text;
    for (const char32_t c : FText) rtl::Utf8Append(text, c);
    return text;
}

void TRichEdit::SetSelection(int Start, int Length)
{
    const int size = static_cast<int>(FText.size());
    FAnchor = std::clamp(Start, 0, size);
    // A negative Length puts the caret before the anchor: with 10 characters, Start 5 and Length
    // -2 give anchor 5 and caret 3.
    FCaret = std::clamp(Start + Length, 0, size);
    PickTypingFormat();
    SelectionChanged();
}

const TCharFormat& TRichEdit::SelFormat() const
{
    // A selection answers with its first character's format, even when the rest differs.
    if (SelLength() > 0) return FFormats[static_cast<std::size_t>(SelStart())];
    return FTyping;
}

template <typename F> void TRichEdit::ChangeSelFormat(F Change)
{
    // Without a selection only the format for the next typed text changes, so nothing is repainted
    // or reported. With one, the text's size may change, so Changed measures it again.
    if (SelLength() == 0) {
        Change(FTyping);
        return;
    }
    for (int i = SelStart(); i < SelStart() + SelLength(); ++i) Change(FFormats[static_cast<std::size_t>(i)]);
    Changed();
}

void TRichEdit::SetSelBold(bool Value)
{
    ChangeSelFormat([Value](TCharFormat& Format) { Format.Bold = Value; });
}

void TRichEdit::SetSelItalic(bool Value)
{
    ChangeSelFormat([Value](TCharFormat& Format) { Format.Italic = Value; });
}

void TRichEdit::SetSelUnderline(bool Value)
{
    ChangeSelFormat([Value](TCharFormat& Format) { Format.Underline = Value; });
}

void TRichEdit::SetSelOffset(int Value)
{
    ChangeSelFormat([Value](TCharFormat& Format) { Format.Offset = Value; });
}

// New text takes the format of the character before the caret: caret 3 reads index 2, and caret 0
// is clamped to index 0. Empty text goes back to the default format.
void TRichEdit::PickTypingFormat()
{
    if (FText.empty()) FTyping = {};
    else FTyping = FFormats[static_cast<std::size_t>(std::clamp(FCaret - 1, 0, static_cast<int>(FText.size()) - 1))];
}

// Leaves FTyping alone and neither repaints nor reports; callers follow it with Changed.
void TRichEdit::DeleteSelection()
{
    if (SelLength() == 0) return;
    const auto from = static_cast<std::size_t>(SelStart()), count = static_cast<std::size_t>(SelLength());
    FText.erase(from, count);
    FFormats.erase(FFormats.begin() + static_cast<std::ptrdiff_t>(from),
                   FFormats.begin() + static_cast<std::ptrdiff_t>(from + count));
    FCaret = FAnchor = static_cast<int>(from);
}

void TRichEdit::InsertText(const std::string& Value)
{
    const TCharFormat format = FTyping;
    DeleteSelection();
    for (std::size_t at = 0; at < Value.size();) {
        const char32_t c = rtl::Utf8Decode(Value, at);
        // Lines are separated by a newline alone, so a carriage return and newline pair goes in as
        // one character.
        if (c == U'\r') continue;
        FText.insert(FText.begin() + FCaret, c);
        FFormats.insert(FFormats.begin() + FCaret, format);
        ++FCaret;
    }
    FAnchor = FCaret;
    FTyping = format;
    Changed();
}

void TRichEdit::Changed()
{
    Invalidate();
    // The size the content takes, as wide as the control allows.
    TBitmap scratch;
    // The bitmap only lends a canvas to measure on, so its size does not matter.
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    canvas.Font()->Assign(&Font());
    const TSize size = LayoutRichText(canvas, {0, 0, std::max(Width(), 1), 1 << 20}, Runs(), false, true);
    // Empty text still asks for the height of one line.
    const int height = std::max(size.cy, canvas.TextHeight("Ag"));
    // Content of 100 by 20 asks for 104 by 24, with the margin on both sides. The request goes out
    // before OnChange.
    HandleRequestResize({0, 0, size.cx + 2 * TextMargin, height + 2 * TextMargin});
    if (OnChange) OnChange(this);
    if (OnSelectionChange) OnSelectionChange(this);
}

void TRichEdit::SelectionChanged()
{
    Invalidate();
    if (OnSelectionChange) OnSelectionChange(this);
}

void TRichEdit::HandleRequestResize(const TRect& Requested)
{
    if (OnResizeRequest) OnResizeRequest(this, Requested);
}

// Walks back to just after the previous newline, or to 0. With "ab", a newline and "cd", At 4
// gives 3, and 3 gives itself.
int TRichEdit::LineStart(int At) const
{
    while (At > 0 && FText[static_cast<std::size_t>(At - 1)] != U'\n') --At;
    return At;
}

TPoint TRichEdit::CaretPoint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(&Font());
    const int lineStart = LineStart(FCaret);
    const TRect big{0, 0, 1 << 20, 1 << 20};
    // The height of the lines above places the caret. The range ends before the newline at
    // lineStart - 1, so that newline is not measured.
    const int y = lineStart == 0 ? 0 : LayoutRichText(canvas, big, RunsOf(0, lineStart - 1), false, true).cy;
    const int x = LayoutRichText(canvas, big, RunsOf(lineStart, FCaret), false, true).cx;
    return {TextMargin + x, TextMargin + y};
}

int TRichEdit::CharAt(int X, int Y)
{
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(&Font());
    const TRect big{0, 0, 1 << 20, 1 << 20};
    // The line under Y, then the character whose middle lies right of X.
    int lineStart = 0;
    for (int i = 0; i < static_cast<int>(FText.size()); ++i) {
        if (FText[static_cast<std::size_t>(i)] != U'\n') continue;
        // The height of the text up to this newline is the bottom of the line it ends. The last
        // line has no newline, so a Y below everything falls to it.
        const int bottom = LayoutRichText(canvas, big, RunsOf(0, i), false, true).cy + TextMargin;
        if (bottom > Y) break;
        lineStart = i + 1;
    }
    int at = lineStart;
    while (at < static_cast<int>(FText.size()) && FText[static_cast<std::size_t>(at)] != U'\n') {
        const int left = LayoutRichText(canvas, big, RunsOf(lineStart, at), false, true).cx;
        const int right = LayoutRichText(canvas, big, RunsOf(lineStart, at + 1), false, true).cx;
        // For a character spanning 10 to 18, the middle with the margin is 16: X 15 lands before
        // it, X 16 after it.
        if (TextMargin + (left + right) / 2 > X) break;
        ++at;
    }
    return at;
}

void TRichEdit::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    canvas.Font()->Assign(&Font());
    const TRect text{client.Left + TextMargin, client.Top + TextMargin, client.Right - TextMargin, client.Bottom};
    if (SelLength() > 0 && Focused()) {
        // The selection as highlighted runs, drawn in the same layout.
        std::vector<TRichTextRun> runs = RunsOf(0, SelStart());
        // The highlight colours go into copies, so the stored formats stay as they are.
        for (TRichTextRun run : RunsOf(SelStart(), SelStart() + SelLength())) {
            run.Highlight = clHighlight;
            run.Color = clHighlightText;
            runs.push_back(run);
        }
        for (const TRichTextRun& run : RunsOf(SelStart() + SelLength(), static_cast<int>(FText.size())))
            runs.push_back(run);
        LayoutRichText(canvas, text, runs, false);
    } else {
        LayoutRichText(canvas, text, Runs(), false);
    }
    // Drawn after the text so it lies on top, and as tall as a line in the control's font whatever
    // the format at the caret.
    if (Focused()) {
        const TPoint caret = CaretPoint();
        canvas.Pen()->SetColor(clWindowText);
        canvas.MoveTo(caret.X, caret.Y);
        canvas.LineTo(caret.X, caret.Y + canvas.TextHeight("Ag"));
    }
}

void TRichEdit::MoveCaret(int To, bool Extend)
{
    // Callers may step past either end, as KeyDown does at the first and last position. With
    // Extend the anchor stays, so the selection grows or shrinks.
    FCaret = std::clamp(To, 0, static_cast<int>(FText.size()));
    if (!Extend) FAnchor = FCaret;
    PickTypingFormat();
    SelectionChanged();
}

void TRichEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    const int size = static_cast<int>(FText.size());
    switch (Key) {
    case VK_LEFT: MoveCaret(FCaret - 1, shift); break;
    case VK_RIGHT: MoveCaret(FCaret + 1, shift); break;
    case VK_HOME: MoveCaret(ctrl ? 0 : LineStart(FCaret), shift); break;
    case VK_END: {
        // The scan stops at the newline, not past it, so End stays on its line; with Ctrl it is
        // skipped.
        int end = FCaret;
        while (!ctrl && end < size && FText[static_cast<std::size_t>(end)] != U'\n') ++end;
        MoveCaret(ctrl ? size : end, shift);
        break;
    }
    case VK_BACK:
        // Selects the character before the caret for DeleteSelection to remove: in "abc" with the
        // caret at 2, the anchor moves to 1 and "b" is deleted.
        if (SelLength() == 0 && FCaret > 0) FAnchor = FCaret - 1;
        DeleteSelection();
        Changed();
        break;
    case VK_DELETE:
        if (SelLength() == 0 && FCaret < size) FAnchor = FCaret + 1;
        DeleteSelection();
        Changed();
        break;
    case 'A':
        // Without Ctrl the letter stays in Key, unhandled, so that it can still be typed.
        if (!ctrl) return;
        SelectAll();
        break;
    case 'B':
        if (!ctrl) return;
        SetSelBold(!SelBold());
        break;
    case 'I':
        if (!ctrl) return;
        SetSelItalic(!SelItalic());
        break;
    case 'U':
        if (!ctrl) return;
        SetSelUnderline(!SelUnderline());
        break;
    default: return;
    }
    // Zero marks the key as handled; the cases that return leave it as it was.
    Key = 0;
}

void TRichEdit::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == U'\r') Key = U'\n';
    // Zero means the key was already handled. Control codes other than the newline are not text
    // and keep their value.
    if (Key == 0 || (Key < 32 && Key != U'\n')) return;
    std::string text;
    rtl::Utf8Append(text, Key);
    InsertText(text);
    Key = 0;
}

void TRichEdit::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft) MoveCaret(CharAt(X, Y), Shift.Contains(ssShift));
}

void TRichEdit::HandleGetDlgCode(TMessage& Message)
{
    TCustomControl::HandleGetDlgCode(Message);
    // Adds to the inherited answer a claim on keys that a form would otherwise use to move between
    // controls.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

void TRichEdit::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    // Paint shows the caret and the highlight only with focus, so gaining or losing it needs a
    // repaint.
    Invalidate();
}

void TRichEdit::HandleKillFocus(TMessage& Message)
{
    TCustomControl::HandleKillFocus(Message);
    Invalidate();
}
