// Editor controls made by a library above the grid: the drop-down editors
// wrap the input controls, which the grid's library cannot see. That library
// registers a factory once at start; the grid asks it for the control of a
// kind it has none of its own for, the first time a cell of that kind is
// edited. Beside it, the links of the grid's own custom and rich editors.
#pragma once

#include <functional>
#include <memory>

#include "grid/interact/CellEditorFactory.h"

class TQuillStringGrid;

namespace grid {

class TSpecialEditors;
class TEditController;

// Makes the control of Kind, owned by the grid, or null when the factory has
// none. Host is the grid's keeper of open editors, to which the control
// reports the focus leaving it.
using TCellEditorFactory = std::function<ICellEditorLink*(TQuillStringGrid& Grid, TSpecialEditors& Host, TEditorType Kind)>;

// Replaces the factory; an empty one removes it.
void RegisterCellEditorFactory(TCellEditorFactory Factory);
ICellEditorLink* MakeRegisteredCellEditor(TQuillStringGrid& Grid, TSpecialEditors& Host, TEditorType Kind);

// The links of the grid's own editors of edCustom cells (its EditLink's
// control) and of edRichEdit cells (its in-place rich edit).
std::shared_ptr<ICellEditorLink> MakeCustomEditorLink(TQuillStringGrid& Grid, TEditController& Edit);
std::shared_ptr<ICellEditorLink> MakeRichEditorLink(TQuillStringGrid& Grid);

} // namespace grid
