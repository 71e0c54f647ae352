// Help while a formula is typed: the function hint, cell names clicked in, the look kept.
#include "spreadsheet/FormulaEditAids.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "platform/rtl/Format.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/TypedNumber.h"

namespace spreadsheet {

namespace {

// ASCII letters and digits only; in ShowHint any other character ends the function name being
// gathered.
bool IsNameChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The hint of a function of two values: the signature with the current one in bold.
std::string TwoValueHint(const char* Name, int Param, const char* Returns)
{
    const std::string first = Param == 0 ? "<b>Value 1</b>" : "Value 1";
    const std::string second = Param == 1 ? "<b>Value 2: Double</b>" : "Value 2: Double";
    return std::string(Name) + "(" + first + "; " + second + "):Double<HR><i>" + Returns + "</i>";
}

} // namespace

TFormulaEditAids::TFormulaEditAids(TQuillSpreadGrid& Grid) : FGrid(Grid) {}

TFormulaEditAids::~TFormulaEditAids() = default;

// Asks the bound libraries first and falls back on the built-in hints when they give none.
// Built-in names are matched in upper case, so the caller must convert the name; ParamIndex counts
// from 0. An empty result means there is nothing to show.
std::string TFormulaEditAids::FunctionHint(const std::string& Name, int ParamIndex) const
{
    std::string hint;
    if (TLibBinder* libBinder = FGrid.Libs()) {
        TLibBinderItems& libs = libBinder->Libs();
        // The loop runs on after a match, so of several libraries handling the name the last one
        // decides.
        for (int k = 0; k < libs.Count(); ++k)
            if (TMathLib* lib = libs.GetItem(k)->MathLib(); lib && lib->HandlesFunction(Name))
                hint = lib->GetEditHint(Name, ParamIndex);
    }
    if (!hint.empty()) return hint;
    static const char* const chooseTail = "<HR><i>If Selector &lt;&gt; 0, returns Value 2 otherwise Value 1</i>";
    if (Name == "CHOOSE") {
        switch (ParamIndex) {
        case 0: return std::string("Choose(<b>Selector</b>;Value 1; Value 2: Double):Double") + chooseTail;
        case 1: return std::string("Choose(Selector;<b>Value 1</b>; Value 2: Double):Double") + chooseTail;
        case 2: return std::string("Choose(Selector;Value 1; <b>Value 2: Double</b>):Double") + chooseTail;
        default: return {};
        }
    }
    if (ParamIndex < 0 || ParamIndex > 1) return {};
    if (Name == "EQ") return TwoValueHint("Eq", ParamIndex, "Returns 1 if Value 1 = Value 2 or 0 otherwise");
    if (Name == "LT") return TwoValueHint("Lt", ParamIndex, "Returns 1 if Value 1 &gt; Value 2 or 0 otherwise");
    if (Name == "GT") return TwoValueHint("Gt", ParamIndex, "Returns 1 if Value 1 &gt; Value 2 or 0 otherwise");
    return {};
}

// Releases the window's handle but keeps the object, which the next ShowHint uses again.
void TFormulaEditAids::HideHint()
{
    FShownHint.clear();
    if (FHintWindow) FHintWindow->ReleaseHandle();
}

// Finds the call the caret stands in by reading the text before the caret backwards, counting
// argument separators until an opening parenthesis with a name before it. For "=EQ(A1;B" it passes
// one ";" and then gathers EQ, so the second value is shown in bold.
void TFormulaEditAids::ShowHint(const std::string& Text, TPoint CaretPos, int SelStart)
{
    if (!FGrid.EditHint()) return;
    if (SelStart == -1 || (Text.empty() && !FShownHint.empty())) return HideHint();
    std::string s = Text.substr(0, static_cast<size_t>(std::clamp<int>(SelStart, 0, static_cast<int>(Text.size()))));
    if (s.find('(') == std::string::npos || !TQuillSpreadGrid::IsFormulaText(s)) return HideHint();
    int count = 0;
    std::string name;
    bool collecting = false;
    const char decimal = FormatSettings().DecimalSeparator;
    while (!s.empty()) {
        const char ch = s.back();
        s.pop_back();
        // Where the comma is the decimal separator it belongs to a number: "=EQ(1,5;" then counts
        // one separator, not two.
        if ((ch == ',' || ch == ';') && ch != decimal) {
            ++count;
        } else if (ch == ')' && name.empty()) {
            // A closing parenthesis met before any name ends the search without one, so the hint
            // goes away, as after "=EQ(1;2)".
            break;
        } else if (ch == '(' && name.empty()) {
            // A parenthesis with no name before it, as the inner one of "=EQ((A", gathers nothing,
            // and the search goes on to the outer one.
            collecting = true;
        } else if (collecting) {
            if (IsNameChar(ch)) name.insert(name.begin(), ch);
            else collecting = false;
        }
    }
    std::string upper = name;
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    const std::string hint = name.empty() ? std::string() : FGrid.GetFunctionHint(upper, count);
    if (hint.empty()) return HideHint();
    FShownHint = hint;
    if (!FGrid.HandleAllocated()) return;
    if (!FHintWindow) FHintWindow.reset(new THTMLHintWindow(nullptr));
    TRect r = FHintWindow->CalcHintRect(600, hint);
    const TPoint p = FGrid.NormalEdit() ? FGrid.NormalEdit()->ClientToScreen(CaretPos) : FGrid.ClientToScreen(CaretPos);
    // Taken before Top is overwritten. The window ends 8 pixels above the caret: with a rectangle
    // from 0 to 20 and the caret at 300, it spans 272 to 292.
    const int height = r.Bottom - r.Top;
    r.Left += p.X;
    r.Right += p.X;
    r.Top = p.Y + r.Top - height - 8;
    r.Bottom = r.Top + height;
    FHintWindow->SetColor(FGrid.HintColor());
    FHintWindow->ActivateHint(r, hint);
}

// Returns the mode now in force, which stays off when the grid does not allow clicking cells into
// formulas.
bool TFormulaEditAids::SetCellSelectMode(bool Value)
{
    FCellSelectMode = Value && FGrid.FormulaCellClick();
    return FCellSelectMode;
}

// Returns whether the press was taken as pointing. With the text "=A1+", pressing a cell named B2
// gives "=A1+B2"; pressing C3 next replaces that name and gives "=A1+C3", because the text is
// still the one the last press left. Once something else is typed, the text must again end where
// an operand is due.
bool TFormulaEditAids::PointAt(int ACol, int ARow)
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    if (!editor) return false;
    const bool replaces = FPointed && editor->Text() == FPointed->Text;
    if (!replaces && !EditEndsAwaitingOperand()) return false;
    // A fixed cell has no name: the press is taken and changes nothing.
    if (ACol < FGrid.FixedCols() || ARow < FGrid.FixedRows()) return true;
    int from = replaces ? FPointed->From : 0;
    if (!replaces) {
        // The position is read back because the edit, not this code, decides where its text ends.
        editor->SetSelStart(std::numeric_limits<int>::max());
        from = editor->SelStart();
    }
    // Text stays empty until PutPointedName fills it with what the edit then holds.
    FPointed = TPointed{from, {}, {ACol, ARow}, {ACol, ARow}, true};
    PutPointedName(FGrid.CellToName(ACol, ARow), false);
    return true;
}

// Extends the name written by PointAt to a range. It does nothing once the text has changed since,
// as From might no longer mark the start of that name.
void TFormulaEditAids::DragTo(int ACol, int ARow)
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    if (!PointerHeld() || !editor || editor->Text() != FPointed->Text) return;
    // Outside the cells that have names the last range reached stays in place.
    if (ACol < FGrid.FixedCols() || ARow < FGrid.FixedRows() || ACol >= FGrid.ColCount() || ARow >= FGrid.RowCount())
        return;
    const TGridCoord reached{ACol, ARow};
    // Moves within one cell would otherwise undo and rewrite the same name.
    if (reached == FPointed->Reached) return;
    FPointed->Reached = reached;
    const TGridCoord a = FPointed->Pressed;
    // The corners are put in order whichever way the drag goes: from column 3, row 5 to column 1,
    // row 2 the range is columns 1 to 3, rows 2 to 5. Back on the pressed cell it is a single name
    // again.
    const std::string name =
        reached == a ? FGrid.CellToName(ACol, ARow)
                     : FGrid.RangeToName({std::min(a.X, ACol), std::min(a.Y, ARow), std::max(a.X, ACol), std::max(a.Y, ARow)});
    PutPointedName(name, true);
}

// Needs an open editor and FPointed set. Everything from From to the end of the text is replaced,
// so the pointed name must be the last thing in it.
void TFormulaEditAids::PutPointedName(const std::string& Name, bool SameGesture)
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    // The edit's one undo step goes back to the text before the press, not to the last step of the drag.
    if (SameGesture) editor->Undo();
    editor->SetSelStart(FPointed->From);
    // The largest length that, added to From, does not overflow an int.
    editor->SetSelLength(std::numeric_limits<int>::max() - FPointed->From);
    editor->SetSelText(Name);
    // Read back from the edit, since PointAt and DragTo compare it with the edit's text to see
    // whether anything else was typed.
    FPointed->Text = editor->Text();
    // The cell shows the formula as it grows; the edit owns what it wrote there, so that
    // ending the entry keeps it.
    FGrid.SetCurrentCellValue(FPointed->Text);
}

// Trailing spaces do not count: "=" and "=A1+ " await an operand, "=A1" does not.
bool TFormulaEditAids::EditEndsAwaitingOperand() const
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    if (!editor) return false;
    const std::string text = editor->Text();
    const size_t last = text.find_last_not_of(' ');
    return !text.empty() && text[0] == '=' && last != std::string::npos &&
           std::string_view("=+-*/^&<>(;,:").find(text[last]) != std::string_view::npos;
}

// Writes the name over the selection and leaves it selected, so that the next name inserted or key
// typed replaces it.
bool TFormulaEditAids::InsertCellName(int ACol, int ARow)
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    if (ACol < FGrid.FixedCols() || ARow < FGrid.FixedRows() || !editor || !editor->Visible()) return false;
    // Read before the text is set, as writing may move the caret.
    const int start = editor->SelStart();
    const std::string name = FGrid.CellToName(ACol, ARow);
    editor->SetSelText(name);
    editor->SetSelStart(start);
    editor->SetSelLength(static_cast<int>(name.size()));
    return true;
}

void TFormulaEditAids::EditorChanged()
{
    TQuillInplaceEdit* editor = FGrid.NormalEdit();
    if (!editor) return;
    const std::string text = editor->Text();
    SetCellSelectMode(!text.empty() && text[0] == '=');
    // The editor shows the hint itself after each key, over the character before
    // the caret; a change that leaves the caret at the start takes it away.
    if (editor->SelStart() <= 0) HideHint();
}

// Must run before the entry changes the cell: PutPointedName writes the growing formula into it,
// and InLookBeforeEdit needs the text from before. Forgetting the last pointed name keeps a press
// in this edit from replacing one left by an earlier edit.
void TFormulaEditAids::EditBegins(int ACol, int ARow)
{
    FPointed.reset();
    FTextBeforeEdit = ACol < FGrid.TotalColCount() && ARow < FGrid.RowCount()
                          ? PlainCellText(FGrid.GetGridCell(ACol, ARow))
                          : std::string();
}

// Returns Typed unchanged when the earlier text gives no look to keep.
std::string TFormulaEditAids::InLookBeforeEdit(const std::string& Typed) const
{
    // A number typed over a cell that showed a currency or a percentage keeps that look, as
    // the cell's format would in a workbook: the cell holds the text it shows.
    return TypedInHeldLook(Typed, FTextBeforeEdit).value_or(Typed);
}

} // namespace spreadsheet
