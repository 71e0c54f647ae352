// The texts the grid's writers save and the store of loaded and pasted texts,
// with progress reports: the file functions' steps, through the grid's side
// of a file.
#include "grid/QuillGrid.h"

#include "grid/files/CellFileTexts.h"
#include "grid/files/GridFileAccess.h"
#include "grid/settings/NavigationSettings.h"

void TQuillStringGrid::GetSaveCellText(int ACol, int ARow, std::string& Value)
{
    TFileAccess access(*this);
    grid::files::SaveCellText(access, ACol, ARow, Value);
}

void TQuillStringGrid::DoLoadCell(int ACol, int ARow, const std::string& Value)
{
    TFileAccess access(*this);
    grid::files::LoadCellText(access, ACol, ARow, Value);
}

void TQuillStringGrid::ExportNotification(TExportState, int) {}

void TQuillStringGrid::ImportNotification(TImportState, int) {}

void TQuillStringGrid::ReportFileProgress(int& Last, double Fraction)
{
    TFileAccess access(*this);
    grid::files::ReportProgress(access, Last, Fraction);
}

bool TQuillStringGrid::UseFormattedClipboard() { return Navigation().AllowFmtClipboard(); }

void TQuillStringGrid::PastedCells(TPoint, TRect, TClipOperation) {}

void TQuillStringGrid::PasteCellText(int ACol, int ARow, const std::string& Text)
{
    TFileAccess access(*this);
    grid::files::StorePastedText(access, ACol, ARow, Text);
}
