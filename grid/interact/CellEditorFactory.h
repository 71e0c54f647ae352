// Editor controls made by a library above the grid: the drop-down editors
// wrap the input controls, which the grid's library cannot see. That library
// registers a factory once at start; the grid asks it for the control of a
// kind it has none of its own for, the first time a cell of that kind is
// edited, and keeps the control for every later cell of the kind.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/classes/Component.h"

class TQuillStringGrid;
class TWinControl;

namespace grid {

class TSpecialEditors;
class TEditController;

// What the grid asks of such a control besides being a windowed control.
class ICellEditorLink {
public:
    virtual ~ICellEditorLink() = default;
    virtual TWinControl& Control() = 0;
    // The editor is about to open on a cell: it takes the grid's settings
    // before the program adjusts it and the cell's text is loaded.
    virtual void Opening() {}
    // Shows the cell's text.
    virtual void LoadCellText(const std::string& Text) = 0;
    // Shown and focused, the editor opens its popup at once (a drop-down
    // with MouseActions.DirectComboDrop); one without a popup does nothing.
    virtual void DropDown() {}
    // The value as the cell will store it.
    virtual std::string CellValue() const = 0;
    // Shows a value the validation refused, all of it selected.
    virtual void ShowRefused(const std::string& Text) = 0;
    // The grid is going away; the control must not call it any more.
    virtual void DetachGrid() noexcept = 0;
    // The grid took the value into the cell (real column) and closes the
    // editor; a control whose value is more than the text sets the rest here.
    virtual void Stored(int ACol, int ARow)
    {
        (void)ACol;
        (void)ARow;
    }
    // The editor was hidden: an edit ended or was dropped.
    virtual void Closed() {}
};

// Makes the control of Kind, owned by the grid, or null when the factory has
// none. Host is the grid's keeper of open editors, to which the control
// reports the focus leaving it.
using TCellEditorFactory = std::function<ICellEditorLink*(TQuillStringGrid& Grid, TSpecialEditors& Host, TEditorType Kind)>;

// An editor of class T that Owner (a grid) owns and has not adopted yet: a
// program may make the grid's editor of a kind by its class name, with the
// grid as its owner, before the grid first edits a cell of that kind.
template <class T> T* OwnedUnadopted(TComponent& Owner)
{
    for (int i = 0; i < Owner.ComponentCount(); ++i)
        if (auto* editor = dynamic_cast<T*>(Owner.Components(i)); editor && !editor->Adopted()) return editor;
    return nullptr;
}

// The links of the grid's own editors of edCustom cells (its EditLink's
// control) and of edRichEdit cells (its in-place rich edit).
std::shared_ptr<ICellEditorLink> MakeCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit);
std::shared_ptr<ICellEditorLink> MakeRichEditorLink(TQuillStringGrid& Grid);

// Replaces the factory; an empty one removes it.
void RegisterCellEditorFactory(TCellEditorFactory Factory);
ICellEditorLink* MakeRegisteredCellEditor(TQuillStringGrid& Grid, TSpecialEditors& Host, TEditorType Kind);

} // namespace grid
