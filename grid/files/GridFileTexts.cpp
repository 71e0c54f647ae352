// The texts the grid's writers save and the store of loaded and pasted texts, with progress reports.
#include "grid/QuillGrid.h"

#include <cmath>

#include "grid/base/GridUndoRedo.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/buttons/QuillCheckBox.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/paint/RichText.h"
#include "render/HTMLUtils.h"

void TQuillStringGrid::GetSaveCellText(int ACol, int ARow, std::string& Value)
{
    Value = SaveVirtCells() ? GetFormattedCell(ACol, ARow) : GetGridCell(ACol, ARow);
    if (Value.empty()) {
        // An empty check box cell saves its state as the check texts.
        const TCellType type = GetCellType(ACol, ARow);
        if (type == ctCheckBox) {
            bool state = false;
            GetCheckBoxState(ACol, ARow, state);
            state ? DoGetCheckTrue(ACol, ARow, Value) : DoGetCheckFalse(ACol, ARow, Value);
        } else if (type == ctTriStateCheckBox) {
            TCheckBoxState state = cbUnchecked;
            GetCheckBoxState(ACol, ARow, state);
            state == cbChecked ? DoGetCheckTrue(ACol, ARow, Value) : DoGetCheckFalse(ACol, ARow, Value);
        }
    }
    const int kind = ClassifyCellText(Value, true);
    if (kind == grid::ctkHTML && !SaveWithHTML()) {
        Value = StripHTMLMarkup(Value);
    } else if (kind == grid::ctkRTF) {
        if (SaveWithRTF()) {
            std::erase_if(Value, [](char c) { return c == '\r' || c == '\n'; });
        } else {
            std::vector<grid::TRichRun> runs;
            CellToRich(ACol, ARow, runs);
            Value.clear();
            for (const grid::TRichRun& run : runs) Value += run.Text;
        }
    }
    if (OnSaveCell) OnSaveCell(this, ACol, ARow, Value);
}

void TQuillStringGrid::DoLoadCell(int ACol, int ARow, const std::string& Value)
{
    if (!OnLoadCell) {
        SetGridCell(ACol, ARow, Value);
        return;
    }
    std::string text = Value;
    OnLoadCell(this, ACol, ARow, text);
    SetGridCell(ACol, ARow, text);
}

void TQuillStringGrid::ExportNotification(TExportState, int) {}

void TQuillStringGrid::ImportNotification(TImportState, int) {}

void TQuillStringGrid::ReportFileProgress(int& Last, double Fraction)
{
    if (!OnFileProgress) return;
    const int percent = static_cast<int>(std::nearbyint(Fraction * 100.0));
    if (percent == Last) return;
    Last = percent;
    OnFileProgress(this, percent);
}

bool TQuillStringGrid::UseFormattedClipboard() { return Navigation().AllowFmtClipboard(); }

void TQuillStringGrid::PastedCells(TPoint, TRect, TClipOperation) {}

void TQuillStringGrid::PasteCellText(int ACol, int ARow, const std::string& Text)
{
    const int real = RealColIndex(ACol);
    if (UndoRedo()) {
        const std::string old = Cells(real, ARow);
        if (old != Text) UndoRedo()->RegisterChange(real, ARow, old, Text);
    }
    if (HasCheckBox(real, ARow))
        SetCheckBoxState(real, ARow, Text == CheckTrue());
    else
        SetCells(real, ARow, Text);
    if (real != ACol) RepaintCell(ACol, ARow);
}
