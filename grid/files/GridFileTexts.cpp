// The notices of exports and imports, and the clipboard's format setting
// and pasted-cells hook.
#include "grid/QuillGrid.h"

#include "grid/settings/NavigationSettings.h"

void TQuillStringGrid::ExportNotification(TExportState, int) {}

void TQuillStringGrid::ImportNotification(TImportState, int) {}

bool TQuillStringGrid::UseFormattedClipboard() { return Navigation().AllowFmtClipboard(); }

void TQuillStringGrid::PastedCells(TPoint, TRect, TClipOperation) {}
