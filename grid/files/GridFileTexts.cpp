// The notices of exports and imports, and the clipboard's format setting
// and pasted-cells hook, which marks the pasted rows modified.
#include "grid/QuillGrid.h"

#include "grid/face/GridFileAccess.h"
#include "grid/settings/NavigationSettings.h"

#include <algorithm>

void TQuillStringGrid::ExportNotification(TExportState, int) {}

void TQuillStringGrid::ImportNotification(TImportState, int) {}

bool TQuillStringGrid::UseFormattedClipboard() { return Navigation().AllowFmtClipboard(); }

void TQuillStringGrid::PastedCells(TPoint, TRect Target, TClipOperation)
{
    // A block may reach past the grid's edge, whose cells were dropped.
    auto& files = static_cast<TFileAccess&>(FFiles->Owner());
    for (int row = std::max(Target.Top, 0), last = std::min(Target.Bottom, RowCount() - 1); row <= last; ++row)
        files.MarkRowModified(row);
}
