// Help while a formula is typed in a spreadsheet grid's editor: the hint of the function the
// caret is in, clicking a cell to insert its name, and a number typed over a cell keeping the
// look the cell showed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"

class THintWindow;
class TQuillSpreadGrid;

namespace spreadsheet {

class TFormulaEditAids {
public:
    explicit TFormulaEditAids(TQuillSpreadGrid& Grid);
    ~TFormulaEditAids();
    TFormulaEditAids(const TFormulaEditAids&) = delete;
    TFormulaEditAids& operator=(const TFormulaEditAids&) = delete;

    // Shows the hint of the function whose arguments the caret at SelStart of Text is in
    // (CaretPos in the editor's coordinates), or hides it; SelStart -1 hides it.
    void ShowHint(const std::string& Text, TPoint CaretPos, int SelStart);
    void HideHint();
    // The hint shown; empty while none shows.
    const std::string& ShownHint() const noexcept { return FShownHint; }
    // The hint of a function's argument ParamIndex (from 0): its libraries' or a built-in's.
    std::string FunctionHint(const std::string& Name, int ParamIndex) const;

    // While set, a cell clicked during an edit names itself in the formula.
    bool SetCellSelectMode(bool Value);
    bool CellSelectMode() const noexcept { return FCellSelectMode; }
    // A press on a cell while a formula is edited: its name goes at the end where an operand
    // may follow, or in place of the name a press put there when the text is unchanged since.
    // False when the press names nothing there (the entry is to end instead).
    bool PointAt(int ACol, int ARow);
    // The pointer held down since its press named a cell is over (ACol, ARow): the name
    // becomes the range from the pressed cell to that one.
    void DragTo(int ACol, int ARow);
    bool PointerHeld() const noexcept { return FPointed && FPointed->Held; }
    void PointerReleased() noexcept
    {
        if (FPointed) FPointed->Held = false;
    }
    // Inserts the name of the cell at the editor's selection; false when no editor shows.
    bool InsertCellName(int ACol, int ARow);
    // The editor's text changed.
    void EditorChanged();

    // An edit of the cell begins: the text it holds is what a number typed over it takes its look from.
    void EditBegins(int ACol, int ARow);
    // The text typed, in the look the cell showed when its edit began.
    std::string InLookBeforeEdit(const std::string& Typed) const;

private:
    TQuillSpreadGrid& FGrid;
    bool FCellSelectMode = false;
    std::string FShownHint;
    std::unique_ptr<THintWindow> FHintWindow;
    // The edited cell's text when its edit began.
    std::string FTextBeforeEdit;

    // The cell name a press put in the text edited: from character From on, the text it left,
    // the pressed cell and the one the name reaches to, and whether the button is still down.
    struct TPointed {
        int From = 0;
        std::string Text;
        TGridCoord Pressed, Reached;
        bool Held = false;
    };
    std::optional<TPointed> FPointed;
    // Whether a cell's name may go at the end of the text edited: it is a formula that ends
    // where an operand begins (after "=", an operator, an opening bracket or a separator).
    bool EditEndsAwaitingOperand() const;
    // Puts Name in place of the pointed name; a drag's step replaces the press's own, so that
    // one undo takes back the whole gesture.
    void PutPointedName(const std::string& Name, bool SameGesture);
};

} // namespace spreadsheet
