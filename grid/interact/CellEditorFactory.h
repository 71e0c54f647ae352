// What the grid asks of an editor control it did not make itself: the
// drop-down editors of a library above the grid (registered through
// grid/face/GridEditorFactory.h), its custom editor link's control and its
// in-place rich edit. The grid keeps such a control for every later cell of
// its kind.
#pragma once

#include <string>

#include "grid/util/GridEnums.h"
#include "platform/classes/Component.h"

class TWinControl;

namespace grid {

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

// An editor of class T that Owner (a grid) owns and has not adopted yet: a
// program may make the grid's editor of a kind by its class name, with the
// grid as its owner, before the grid first edits a cell of that kind.
template <class T> T* OwnedUnadopted(TComponent& Owner)
{
    for (int i = 0; i < Owner.ComponentCount(); ++i)
        if (auto* editor = dynamic_cast<T*>(Owner.Components(i)); editor && !editor->Adopted()) return editor;
    return nullptr;
}

} // namespace grid
