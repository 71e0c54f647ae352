// The styled-text control: characters with their own styles, the caret and
// selection, keyboard formatting (Ctrl+B, Ctrl+I, Ctrl+U, Ctrl+Shift+= for
// raised and Ctrl+= for lowered text), painting through the rich-text
// layout, resize requests, and the grid's side of the edRichEdit editor.
#include "grid/QuillRichEdit.h"

#include <algorithm>

#include "grid/QuillGrid.h"
#include "grid/interact/CellEditorFactory.h"
#include "grid/model/BehaviourSettings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// Holds styled text as two parallel sequences, FText with one code point per character and FStyles
// with that character's style, and edits, measures and paints it. Runs of equal style are built
// from them on demand, for the layout and for the grid. Each edit must change both sequences alike
// and then call Changed, which repaints, measures and raises the events. FAnchor and FCaret bound
// the selection, and FTyping is the style that the next typed character gets. At the end, the grid
// creates its two controls and the link through which cell values enter and leave the in-place
// one.
constexpr int TextMargin = 2;

// Compares everything but the text, since this decides whether neighbouring characters can share a
// run.
bool SameStyle(const grid::TRichRun& A, const grid::TRichRun& B)
{
    return A.FontName == B.FontName && A.HalfPoints == B.HalfPoints && A.Bold == B.Bold && A.Italic == B.Italic &&
           A.Underline == B.Underline && A.StrikeOut == B.StrikeOut && A.Color == B.Color &&
           A.Highlight == B.Highlight && A.Offset == B.Offset;
}

// The styles kept per character must have no text of their own: RunsOf starts a run from a copy of
// one and appends to it, so leftover text would turn up in the output.
grid::TRichRun StyleOnly(grid::TRichRun Run)
{
    Run.Text.clear();
    return Run;
}

} // namespace

// The grid is both owner and parent, and other methods use FGrid without a test, so any other
// owner is refused at once.
TQuillRichEdit::TQuillRichEdit(TComponent* AOwner) : TCustomControl(AOwner), FGrid(dynamic_cast<TQuillStringGrid*>(AOwner))
{
    if (!FGrid) throw EInvalidOperation("The rich edit needs a grid as owner");
    SetVisible(false);
    SetParent(FGrid);
    SetTabStop(true);
    SetColor(clWindow);
}

bool TQuillRichEdit::IsInplace() const { return FGrid->FInplaceRichEdit == this; }

// Covers From up to but not including To, cut to the text. For "abc" with only b bold it returns
// three runs, and for "abc" in one style a single run.
std::vector<grid::TRichRun> TQuillRichEdit::RunsOf(int From, int To) const
{
    std::vector<grid::TRichRun> runs;
    for (int i = std::max(From, 0); i < To && i < static_cast<int>(FText.size()); ++i) {
        const grid::TRichRun& style = FStyles[static_cast<std::size_t>(i)];
        if (runs.empty() || !SameStyle(runs.back(), style)) runs.push_back(style);
        rtl::Utf8Append(runs.back().Text, FText[static_cast<std::size_t>(i)]);
    }
    return runs;
}

std::vector<grid::TRichRun> TQuillRichEdit::Runs() const { return RunsOf(0, static_cast<int>(FText.size())); }

// Replaces the whole content and puts the caret at the start. Runs are split into characters here,
// so their boundaries are not kept: neighbours of equal style come back from Runs as one.
void TQuillRichEdit::SetRuns(const std::vector<grid::TRichRun>& Runs)
{
    FText.clear();
    FStyles.clear();
    for (const grid::TRichRun& run : Runs) {
        const grid::TRichRun style = StyleOnly(run);
        // Utf8Decode moves at past the character it read, which is why the loop has no step of its
        // own.
        for (std::size_t at = 0; at < run.Text.size();) {
            FText.push_back(rtl::Utf8Decode(run.Text, at));
            FStyles.push_back(style);
        }
    }
    FCaret = FAnchor = 0;
    PickTypingStyle();
    Changed();
}

std::string TQuillRichEdit::Text() const
{
    std::string text;
    for (const char32_t c : FText) rtl::Utf8Append(text, c);
    return text;
}

// Both ends are clamped to the text. A negative Length puts the caret before the anchor: Start 5
// with Length -2 gives anchor 5 and caret 3 in a text that is long enough.
void TQuillRichEdit::SetSelection(int Start, int Length)
{
    const int size = static_cast<int>(FText.size());
    FAnchor = std::clamp(Start, 0, size);
    FCaret = std::clamp(Start + Length, 0, size);
    PickTypingStyle();
    Invalidate();
    if (OnSelectionChange) OnSelectionChange(this);
}

// The reference points into FStyles or at FTyping, so copy the style before changing the text.
const grid::TRichRun& TQuillRichEdit::SelStyle() const
{
    // A selection answers by its first character.
    if (SelLength() > 0) return FStyles[static_cast<std::size_t>(SelStart())];
    return FTyping;
}

// With nothing selected only the typing style changes, so no character is touched and OnChange is
// not raised. Otherwise each selected character is changed on its own, which keeps its other
// attributes as they were.
template <typename F> void TQuillRichEdit::ChangeSelStyle(F Change)
{
    if (SelLength() == 0) {
        Change(FTyping);
        return;
    }
    for (int i = SelStart(); i < SelStart() + SelLength(); ++i) Change(FStyles[static_cast<std::size_t>(i)]);
    Changed();
}

void TQuillRichEdit::SetSelOffset(int Offset)
{
    ChangeSelStyle([Offset](grid::TRichRun& Style) { Style.Offset = Offset; });
}

void TQuillRichEdit::SetSelBold(bool Value)
{
    ChangeSelStyle([Value](grid::TRichRun& Style) { Style.Bold = Value; });
}

void TQuillRichEdit::SetSelItalic(bool Value)
{
    ChangeSelStyle([Value](grid::TRichRun& Style) { Style.Italic = Value; });
}

void TQuillRichEdit::SetSelUnderline(bool Value)
{
    ChangeSelStyle([Value](grid::TRichRun& Style) { Style.Underline = Value; });
}

// Typing continues the style of the character before the caret: at caret 3 that is character 2. At
// caret 0 the index is raised from -1 to 0, so the first character's style is used, and an empty
// text falls back to the default style.
void TQuillRichEdit::PickTypingStyle()
{
    if (FText.empty()) FTyping = {};
    else FTyping = FStyles[static_cast<std::size_t>(std::clamp(FCaret - 1, 0, static_cast<int>(FText.size()) - 1))];
}

// Removes the same range from both sequences and leaves the caret where it began. It does not call
// Changed, so that a caller can combine it with an insertion and report once.
void TQuillRichEdit::DeleteSelection()
{
    if (SelLength() == 0) return;
    const auto from = static_cast<std::size_t>(SelStart()), count = static_cast<std::size_t>(SelLength());
    FText.erase(from, count);
    FStyles.erase(FStyles.begin() + static_cast<std::ptrdiff_t>(from),
                  FStyles.begin() + static_cast<std::ptrdiff_t>(from + count));
    FCaret = FAnchor = static_cast<int>(from);
}

void TQuillRichEdit::InsertText(const std::string& Value)
{
    const grid::TRichRun style = FTyping;
    DeleteSelection();
    for (std::size_t at = 0; at < Value.size();) {
        const char32_t c = rtl::Utf8Decode(Value, at);
        // Dropping the carriage return leaves a CR LF pair as one line feed, the only line break
        // that LineStart and CharAt look for.
        if (c == U'\r') continue;
        FText.insert(FText.begin() + FCaret, c);
        FStyles.insert(FStyles.begin() + FCaret, style);
        ++FCaret;
    }
    FAnchor = FCaret;
    FTyping = style;
    Changed();
}

// The size is brought up to date before the events, so an OnChange handler can already read it.
void TQuillRichEdit::Changed()
{
    Invalidate();
    RequestResize();
    if (OnChange) OnChange(this);
    if (OnSelectionChange) OnSelectionChange(this);
}

void TQuillRichEdit::RequestResize()
{
    // The size the content takes, as the control's request-resize notice reports it.
    TBitmap scratch;
    // Measuring on a one-pixel bitmap needs no canvas of the control itself; the control's font
    // must be assigned, as the bitmap starts with its own.
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    canvas.Font()->Assign(&Font());
    const TSize size = grid::LayoutRichText(canvas, {0, 0, std::max(Width(), 1), 1 << 20}, Runs(), false, true);
    const int width = size.cx + 2 * TextMargin;
    // An empty or very low text still asks for one line of the control's font.
    const int height = std::max(size.cy, canvas.TextHeight("Ag")) + 2 * TextMargin;
    // The grid's separate rich edit only records its size; the growing of rows below is for the
    // in-place editor.
    if (FGrid->FRichEdit == this) {
        FReqWidth = width;
        FReqHeight = height;
    }
    // The lock keeps loading a cell's text from changing the row height; only later edits may do
    // that.
    if (!IsInplace() || !FGrid->SizeWhileTyping().Height() || FLocked) return;
    FReqWidth = width;
    FReqHeight = height;
    const int row = FGrid->Row();
    const TRect cell = FGrid->CellRect(FGrid->Col(), row);
    // Rows grow but do not shrink here, and only while the result still fits in the grid. A needed
    // height of 34 in a row of 20 makes the control 43 and the row 44; the next growth then waits
    // until the needed height reaches 40, so not every small change resizes the row.
    if (FGrid->RowHeights(row) < height + 5 && cell.Top + height + 5 < FGrid->Height()) {
        SetHeight(height + 9);
        FGrid->SetRowHeights(row, height + 10);
        if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, FGrid->RealRowIndex(row));
    }
}

// Gives the index just after the previous line feed, or 0 on the first line. In "ab\ncd", position
// 4 gives 3, and position 2, on the line feed itself, gives 0.
int TQuillRichEdit::LineStart(int At) const
{
    while (At > 0 && FText[static_cast<std::size_t>(At - 1)] != U'\n') --At;
    return At;
}

// The height of the lines above gives y and the width of the text before the caret on its own line
// gives x. For "ab\ncd" with the caret at 4 these are measured from "ab" and "c"; the line feed
// between them is left out of both.
TPoint TQuillRichEdit::CaretPoint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(&Font());
    const int lineStart = LineStart(FCaret);
    const TRect big{0, 0, 1 << 20, 1 << 20};
    const int y = lineStart == 0 ? 0 : grid::LayoutRichText(canvas, big, RunsOf(0, lineStart - 1), false, true).cy;
    const int x = grid::LayoutRichText(canvas, big, RunsOf(lineStart, FCaret), false, true).cx;
    return {TextMargin + x, TextMargin + y};
}

int TQuillRichEdit::CharAt(int X, int Y)
{
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(&Font());
    const TRect big{0, 0, 1 << 20, 1 << 20};
    // The line under Y, then the character whose middle lies right of X.
    int lineStart = 0;
    // Each line feed ends a line whose bottom is the height of all text before it. The first
    // bottom below Y stops the search; if none is, lineStart stays on the last line, so a click
    // under the text still finds a place.
    for (int i = 0; i < static_cast<int>(FText.size()); ++i) {
        if (FText[static_cast<std::size_t>(i)] != U'\n') continue;
        const int bottom = grid::LayoutRichText(canvas, big, RunsOf(0, i), false, true).cy + TextMargin;
        if (bottom > Y) break;
        lineStart = i + 1;
    }
    int at = lineStart;
    while (at < static_cast<int>(FText.size()) && FText[static_cast<std::size_t>(at)] != U'\n') {
        const int left = grid::LayoutRichText(canvas, big, RunsOf(lineStart, at), false, true).cx;
        const int right = grid::LayoutRichText(canvas, big, RunsOf(lineStart, at + 1), false, true).cx;
        // A character spanning 10 to 18 has its middle at 14, or 16 with the margin: a click at 15
        // puts the caret before it and one at 17 after it.
        if (TextMargin + (left + right) / 2 > X) break;
        ++at;
    }
    return at;
}

void TQuillRichEdit::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    canvas.Font()->Assign(&Font());
    const TRect text{client.Left + TextMargin, client.Top + TextMargin, client.Right - TextMargin, client.Bottom};
    // Without the focus the selection is kept but not shown.
    if (SelLength() > 0 && Focused()) {
        // The selection as highlighted runs, drawn in the same layout.
        std::vector<grid::TRichRun> runs = RunsOf(0, SelStart());
        // The loop works on copies, so the highlight colours never reach the stored styles.
        for (grid::TRichRun run : RunsOf(SelStart(), SelStart() + SelLength())) {
            run.Highlight = clHighlight;
            run.Color = clHighlightText;
            runs.push_back(run);
        }
        for (const grid::TRichRun& run : RunsOf(SelStart() + SelLength(), static_cast<int>(FText.size())))
            runs.push_back(run);
        grid::LayoutRichText(canvas, text, runs, false);
    } else {
        grid::LayoutRichText(canvas, text, Runs(), false);
    }
    // The caret is a drawn line, so it has to come after the text, and each caret move needs a
    // repaint.
    if (Focused()) {
        const TPoint caret = CaretPoint();
        canvas.Pen()->SetColor(clWindowText);
        canvas.MoveTo(caret.X, caret.Y);
        canvas.LineTo(caret.X, caret.Y + canvas.TextHeight("Ag"));
    }
}

// Extend leaves the anchor in place, so the selection grows or shrinks with the caret.
// Out-of-range targets are clamped, which lets the arrow keys pass FCaret - 1 or FCaret + 1
// unchecked.
void TQuillRichEdit::MoveCaret(int To, bool Extend)
{
    FCaret = std::clamp(To, 0, static_cast<int>(FText.size()));
    if (!Extend) FAnchor = FCaret;
    PickTypingStyle();
    Invalidate();
    if (OnSelectionChange) OnSelectionChange(this);
}

void TQuillRichEdit::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    const int size = static_cast<int>(FText.size());
    switch (Key) {
    case VK_LEFT: MoveCaret(FCaret - 1, shift); break;
    case VK_RIGHT: MoveCaret(FCaret + 1, shift); break;
    case VK_HOME: MoveCaret(ctrl ? 0 : LineStart(FCaret), shift); break;
    case VK_END: {
        int end = FCaret;
        while (!ctrl && end < size && FText[static_cast<std::size_t>(end)] != U'\n') ++end;
        MoveCaret(ctrl ? size : end, shift);
        break;
    }
    case VK_BACK:
        // With nothing selected, the character before the caret is selected first and then deleted
        // like any selection: caret 4 sets the anchor to 3 and removes character 3. Delete does
        // the same with the character after the caret.
        if (SelLength() == 0 && FCaret > 0) FAnchor = FCaret - 1;
        DeleteSelection();
        Changed();
        break;
    case VK_DELETE:
        if (SelLength() == 0 && FCaret < size) FAnchor = FCaret + 1;
        DeleteSelection();
        Changed();
        break;
    case VK_UP:
    case VK_DOWN:
        // Single-line cells: the key moves the grid's cell cursor.
        if (IsInplace() && !FGrid->WordWrap() && !FGrid->MultiLineCells()) {
            // The grid is given the key only once it has accepted the text; a refused text leaves
            // the editor open. Key must still hold its value here, as it is cleared only at the
            // end.
            if (FGrid->CommitEdit()) FGrid->DoneInplaceEdit(Key, Shift);
        }
        break;
    case VK_ESCAPE:
        if (IsInplace()) FGrid->CancelEdit();
        break;
    case VK_TAB:
        if (IsInplace() && FGrid->CommitEdit()) FGrid->DoneInplaceEdit(Key, Shift);
        break;
    case 'A':
        if (ctrl) SelectAll();
        break;
    case 'B':
        if (ctrl) SetSelBold(!SelBold());
        break;
    case 'I':
        if (ctrl) SetSelItalic(!SelItalic());
        break;
    case 'U':
        if (ctrl) SetSelUnderline(!SelUnderline());
        break;
    case VK_OEM_PLUS:
        // Ctrl+Shift+= raises the selection, Ctrl+= lowers it; again sets it back.
        if (ctrl && shift) IsSelSuperscript() ? SelNormal() : SelSuperscript();
        else if (ctrl) IsSelSubscript() ? SelNormal() : SelSubscript();
        break;
    default: return;
    }
    // Zero marks the key as used up; keys not listed above return earlier and keep their value.
    Key = 0;
}

// Enter arrives as a carriage return and is stored as a line feed. Other characters below 32 are
// left alone, so Backspace and Tab, which KeyDown deals with, are not inserted as text.
void TQuillRichEdit::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == U'\r') Key = U'\n';
    if (Key == 0 || (Key < 32 && Key != U'\n')) return;
    std::string text;
    rtl::Utf8Append(text, Key);
    InsertText(text);
    Key = 0;
}

void TQuillRichEdit::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    if (CanFocus() && !Focused()) SetFocus();
    // Shift keeps the anchor, so a Shift+click selects from there to the clicked character.
    if (Button == mbLeft) MoveCaret(CharAt(X, Y), Shift.Contains(ssShift));
}

void TQuillRichEdit::HandleGetDlgCode(TMessage& Message)
{
    TCustomControl::HandleGetDlgCode(Message);
    // Without these flags a dialog would take keys such as the arrows and Tab for its own
    // navigation before they reached KeyDown. They are added to whatever the base class answered.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

void TQuillRichEdit::HandleSetFocus(TMessage& Message)
{
    TCustomControl::HandleSetFocus(Message);
    Invalidate();
}

void TQuillRichEdit::HandleKillFocus(TMessage& Message)
{
    // The focus going back to the grid ends the edit, storing the text.
    if (IsInplace() && FGrid->HandleAllocated() && static_cast<HWND>(Message.WParam) == FGrid->Handle())
        FGrid->HideInplaceEdit();
    TCustomControl::HandleKillFocus(Message);
    Invalidate();
}

// The grid's side: both controls made on first use, and the edRichEdit
// editor reached by the special-editor machinery.

namespace grid {

// Connects the grid's editor machinery to the in-place rich edit: cell text goes in as runs and
// comes back through RichToString. The control is fetched from the grid on each call, which
// creates it if needed.
class TRichEditorLink final : public ICellEditorLink {
public:
    explicit TRichEditorLink(TQuillStringGrid& Grid) : FGrid(&Grid) {}
    TWinControl& Control() override { return *FGrid->InplaceRichEdit(); }
    // The text passed in is not used; the runs are read from the current cell through CellToRich.
    void LoadCellText(const std::string&) override
    {
        std::vector<TRichRun> runs;
        FGrid->CellToRich(FGrid->RealCol(), FGrid->Row(), runs);
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        edit.LockResize();
        edit.SetRuns(runs);
        edit.UnlockResize();
        // The byte length of the text is at least its character count, so SetSelection clamps it
        // to the end: "é" has two bytes and the caret lands at 1.
        edit.SetSelection(static_cast<int>(edit.Text().size()), 0);
    }
    std::string CellValue() const override
    {
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        // An empty editor empties the cell rather than storing an empty document.
        return edit.Text().empty() ? std::string() : FGrid->RichToString(edit.Runs());
    }
    // Puts a refused value back for correction, fully selected. Rich text that cannot be read, or
    // that yields no runs, is shown as its raw source in one plain run, so nothing the user
    // entered is lost.
    void ShowRefused(const std::string& Text) override
    {
        TQuillRichEdit& edit = *FGrid->InplaceRichEdit();
        std::vector<TRichRun> runs;
        if (Text.starts_with("{\\rtf")) {
            try {
                runs = ReadRichText(Text);
            } catch (const Exception&) {
                runs.clear();
            }
        }
        if (runs.empty() && !Text.empty()) {
            runs.emplace_back();
            runs.back().Text = Text;
        }
        edit.SetRuns(runs);
        edit.SelectAll();
    }
    // The other methods use FGrid without a test, so none of them may be called after this.
    void DetachGrid() noexcept override { FGrid = nullptr; }

private:
    TQuillStringGrid* FGrid;
};

} // namespace grid

// Created at zero size and separate from the in-place editor, so content placed here does not
// disturb an edit in progress.
TQuillRichEdit* TQuillStringGrid::RichEdit()
{
    if (!FRichEdit) {
        FRichEdit = new TQuillRichEdit(this);
        FRichEdit->SetBounds(0, 0, 0, 0);
    }
    return FRichEdit;
}

// Callers do not free the control, as the grid owns it. The handler captures the grid itself,
// which is also the control's owner.
TQuillRichEdit* TQuillStringGrid::InplaceRichEdit()
{
    if (!FInplaceRichEdit) {
        FInplaceRichEdit = new TQuillRichEdit(this);
        FInplaceRichEdit->SetEnabled(false);
        FInplaceRichEdit->OnSelectionChange = [this](TObject* Sender) { HandleRichEditSelectionChange(Sender); };
    }
    return FInplaceRichEdit;
}

grid::ICellEditorLink* TQuillStringGrid::RichEditorLink()
{
    if (!FRichEditorLink) FRichEditorLink = std::make_shared<grid::TRichEditorLink>(*this);
    return FRichEditorLink.get();
}

void TQuillStringGrid::HandleRichEditSelectionChange(TObject* Sender)
{
    if (OnRichEditSelectionChange) OnRichEditSelectionChange(Sender);
}
