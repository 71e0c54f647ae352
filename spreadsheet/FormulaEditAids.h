// Help while a formula is typed in a spreadsheet grid's editor: the hint of the function the
// caret is in, clicking a cell to insert its name, and a number typed over a cell keeping the
// look the cell showed.
#pragma once

#include <memory>
#include <string>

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

    // While set, a cell clicked during an edit appends its name to the formula.
    bool SetCellSelectMode(bool Value);
    bool CellSelectMode() const noexcept { return FCellSelectMode; }
    // Appends the name of the cell to the formula edited.
    void AppendCellName(int ACol, int ARow);
    // Whether a cell's name may go at the end of the text edited: it is a formula that ends
    // where an operand begins (after "=", an operator, an opening bracket or a separator).
    bool EditEndsAwaitingOperand() const;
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
};

} // namespace spreadsheet
