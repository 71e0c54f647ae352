// Hidden columns of the string grid seen from its display indexes, and the
// editor closed before rows or columns leave the view.
#include "grid/QuillGrid.h"

void TQuillStringGrid::RepaintLooks(int ACol, int ARow) { RepaintCell(DisplColIndex(ACol), ARow); }

void TQuillStringGrid::CloseEditor()
{
    if (EditorMode()) SetEditorMode(false);
}

void TQuillStringGrid::UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }
