// The grid's answers to its file readers and writers: its virtuals and
// events per cell and row, its size, widths and layout, and where a save
// starts and a load goes.
#pragma once

#include <memory>

#include "grid/QuillGrid.h"
#include "grid/CellLayout.h"
#include "grid/files/GridFiles.h"

// Answers the file and clipboard code's questions about the grid and carries out its changes, so
// that code works through an abstract owner instead of the grid class. Most calls go straight to
// the grid's methods; the rest raise its events or turn displayed columns and rows into real ones.
// Looks and graphics built for cells with a slim object are held in two members that the next such
// call replaces. It keeps a reference to the grid and parts of it, so it must not outlive the
// grid.
class TQuillStringGrid::TFileAccess final : public grid::files::TGridFileOwner {
public:
    // TFileOwner and TBaseGridOwner are virtual bases, so this most derived class must construct
    // them itself, ahead of TGridFileOwner. The layout and shape are dereferenced here and have to
    // exist already.
    explicit TFileAccess(TQuillStringGrid& Grid)
        : TFileOwner(*Grid.FLayout, *Grid.FShape), TBaseGridOwner(Grid),
          TGridFileOwner(Grid.Navigation(), Grid.ColumnSize(), Grid.MouseActions(), Grid.CellGraphicObjects(),
                         Grid.Model().CellTexts(), Grid.FExcelClipboardFormat),
          FGrid(Grid)
    {
    }

    // Hidden columns are added only when both WithHidden and the grid's SaveHiddenCells are set:
    // with a last column of 9 and 2 hidden ones, LastCol is 11, otherwise 9.
    grid::files::TSaveArea SaveArea(bool WithHidden = true) const override;
    // A load begins at the same SaveStartCol and SaveStartRow as a save, so a saved area goes back
    // where it came from while those stay unchanged.
    grid::files::TLoadPlace LoadPlace() const override;

    void GetSaveCellText(int ACol, int ARow, std::string& Value) override { FGrid.GetSaveCellText(ACol, ARow, Value); }
    bool GetExchangeCellText(int ACol, int ARow, std::string& Value) override
    {
        return FGrid.GetExchangeCellText(ACol, ARow, Value);
    }
    bool SaveTextFollowsStore() const override;
    // Stricter than SaveTextFollowsStore, which it calls first. With virtual cells saved and only
    // OnGetFloatFormat set, that one answers true and this one false.
    bool SavesStoredTexts() const override;
    bool ExchangesStoredText(std::string_view Stored) const override { return FGrid.ExchangesStoredText(Stored); }
    void DoLoadCell(int ACol, int ARow, const std::string& Value) override { FGrid.DoLoadCell(ACol, ARow, Value); }
    void DoLoadExchangeCell(int ACol, int ARow, const std::string& Value, bool MarkedText) override
    {
        FGrid.DoLoadExchangeCell(ACol, ARow, Value, MarkedText);
    }
    void ExportNotification(TExportState AState, int ARow) override { FGrid.ExportNotification(AState, ARow); }
    void ImportNotification(TImportState AState, int ARow) override { FGrid.ImportNotification(AState, ARow); }
    bool WantsFileProgress() const override { return static_cast<bool>(FGrid.OnFileProgress); }
    void SetColCount(int Value) override { FGrid.SetColCount(Value); }
    void SetRowCount(int Value) override { FGrid.SetRowCount(Value); }
    // A column at or past ColCount gets the default width instead of being looked up: with 5
    // columns, column 7 is answered by DefaultColWidth.
    int ColWidth(int ACol) const override;
    void SetColWidth(int ACol, int Value) override { FGrid.SetColWidths(ACol, Value); }
    grid::files::TTextAlign CellTextAlign(int ACol, int ARow) override;
    std::string CellText(int ACol, int ARow) const override { return FGrid.Cells(ACol, ARow); }
    void DisplayCellText(int ACol, int ARow, std::string& Value) override
    {
        FGrid.GetDisplayCellText(ACol, ARow, Value);
    }

    // Outside the fixed cells the background starts as clNone, and the font colour does for all
    // cells, so clNone in the result means that nothing gave a colour. With Header set the
    // background is FixedColor whatever the cell's own look.
    grid::files::THtmlCellLook HtmlCellLook(int ACol, int ARow, bool Header) override;
    const TCellGraphic* CellGraphic(int ACol, int ARow) override { return FGrid.GetCellGraphic(ACol, ARow); }
    std::optional<int> PlainCellLookKind(int ARow) override { return FGrid.PlainCellLookKind(ARow); }
    const TImageList* CellImageList(int ACol, int ARow) override { return FGrid.GetCellImageList(ACol, ARow); }
    bool ShowsMarkup() const override { return FGrid.EnableHTML(); }

    bool ShowsStoredTexts() const override;
    // Null means the cell has no slim object. Otherwise the result points into FSlimLook and is
    // valid only until the next call for a slim cell, so it must be read before another cell is
    // asked for.
    const TCellProperties* SlimCellLook(int ACol, int ARow) const override
    {
        if (!FGrid.SlimCellObject(ACol, ARow)) return nullptr;
        // The look a property object made for the cell would have: the defaults and its column's.
        FSlimLook = std::make_unique<TCellProperties>(nullptr, ACol, ARow);
        FGrid.ApplyDefaultCellProps(*FSlimLook, ACol, ARow);
        return FSlimLook.get();
    }
    // The graphic of a slim cell is built anew and owned by FSlimGraphic, so the pointer lasts
    // until the next slim cell is asked for; that of another cell comes from the grid. The result
    // may be null.
    const TCellGraphic* SavedCellGraphic(int ACol, int ARow) override
    {
        const grid::TSlimCellObject* slim = FGrid.SlimCellObject(ACol, ARow);
        if (!slim) return FGrid.GetCellGraphic(ACol, ARow);
        FSlimGraphic = slim->NewGraphic();
        return dynamic_cast<const TCellGraphic*>(FSlimGraphic.get());
    }
    TCellGraphic& CreateCellGraphic(int ACol, int ARow) override { return *FGrid.CreateCellGraphic(ACol, ARow); }
    void ClearGrid() override { FGrid.Clear(); }
    void BeginUpdate() override { FGrid.BeginUpdate(); }
    void EndUpdate() override { FGrid.EndUpdate(); }

    // No value means that the cell has no check box or its state could not be read, which differs
    // from an unchecked box, whose text is CheckFalse.
    std::optional<std::string> CheckBoxText(int ACol, int ARow) override;
    // The cells' properties are kept by real column: each shown column's are freed where they
    // are, and a hidden column's between them stay.
    void FreeCellProperties(const TGridRect& R) override
    {
        // With real column 2 hidden, shown columns 1 and 2 may be real 1 and 3; a single call from
        // 1 to 3 would free column 2 as well. Both bounds are included, and a rectangle with Right
        // below Left frees nothing.
        for (int col = R.Left; col <= R.Right; ++col) {
            const int real = FGrid.RealColIndex(col);
            FGrid.FreeCellPropertiesRect(real, R.Top, real, R.Bottom);
        }
    }
    TRect FullCell(int ACol, int ARow) const override { return FGrid.FullCell(ACol, ARow); }
    // Merges live in the cells' property objects.
    bool MayHaveMergedAreas() const override { return FGrid.Model().Rows().MayHoldObjects(); }
    // Takes a displayed row and marks its real row; nothing happens unless ShowModified is
    // enabled.
    void MarkRowModified(int ARow) override;
    // The answer starts as true and DoCanEditCell may turn it to false, so a cell is editable
    // unless something objects.
    bool CanEditCell(int ACol, int ARow) override;
    void PasteCellText(int ACol, int ARow, const std::string& Text) override { FGrid.PasteCellText(ACol, ARow, Text); }
    // False means the cell is to be left out of the paste. The handler may also rewrite Value, so
    // the caller has to use it as it stands after the call.
    bool BeforePasteCell(int ACol, int ARow, std::string& Value) override;
    // While this is false, BeforePasteCell answers true and leaves the value alone.
    bool DecidesPastedCells() override { return static_cast<bool>(FGrid.OnClipboardBeforePasteCell); }
    void AfterPasteCell(int ACol, int ARow, const std::string& Value) override;
    void AfterPasteWideCell(int ACol, int ARow, const std::u16string& Value) override;
    void BeforePasteCells() override { FGrid.BeforePasteCells(); }
    void AfterPasteCells() override { FGrid.AfterPasteCells(); }
    void PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp) override { FGrid.PastedCells(Origin, Target, LastOp); }
    void CellsChanged(const TRect& R) override { FGrid.DoCellsChanged(R); }
    void SetAllColWidth(int ACol, int Value) override { FGrid.SetAllColWidths(ACol, Value); }
    void SetDefaultColWidth(int Value) override { FGrid.SetDefaultColWidth(Value); }
    void HideColumn(int ACol) override { FGrid.HideColumn(ACol); }
    void UnHideColumnsAll() override { FGrid.UnHideColumnsAll(); }
    void ResetColumnOrder() override { FGrid.ResetColumnOrder(); }
    bool UseFormattedClipboard() override { return FGrid.UseFormattedClipboard(); }

    void NodesLoaded() override { FGrid.CountLoadedNodes(); }
    void SetFixedCols(int Value) override { FGrid.SetFixedCols(Value); }
    void SetFixedRows(int Value) override { FGrid.SetFixedRows(Value); }

    std::string FormattedCell(int ACol, int ARow) override { return FGrid.GetFormattedCell(ACol, ARow); }
    TCellType CellType(int ACol, int ARow) override { return FGrid.GetCellType(ACol, ARow); }
    bool CheckBoxState(int ACol, int ARow, bool& State) override { return FGrid.GetCheckBoxState(ACol, ARow, State); }
    bool CheckBoxState(int ACol, int ARow, TCheckBoxState& State) override
    {
        return FGrid.GetCheckBoxState(ACol, ARow, State);
    }
    bool SetCheckBoxState(int ACol, int ARow, bool State) override { return FGrid.SetCheckBoxState(ACol, ARow, State); }
    // Passes the cell's position and the text by reference, so the answer can vary by cell, while
    // CheckBoxText uses the grid-wide CheckTrue and CheckFalse.
    void CheckText(int ACol, int ARow, bool Checked, std::string& Value) override
    {
        Checked ? FGrid.DoGetCheckTrue(ACol, ARow, Value) : FGrid.DoGetCheckFalse(ACol, ARow, Value);
    }
    // Tests for the handler itself, so it may be called at any time; without one Value is
    // unchanged.
    void SaveCellEvent(int ACol, int ARow, std::string& Value) override
    {
        if (FGrid.OnSaveCell) FGrid.OnSaveCell(&FGrid, ACol, ARow, Value);
    }
    bool HasLoadCellEvent() const override { return static_cast<bool>(FGrid.OnLoadCell); }
    // The event is called without a test, so HasLoadCellEvent must have answered true first.
    void LoadCellEvent(int ACol, int ARow, std::string& Value) override { FGrid.OnLoadCell(&FGrid, ACol, ARow, Value); }
    // Call this only while WantsFileProgress is true, as the event is not tested here either.
    void FileProgress(int Percent) override { FGrid.OnFileProgress(&FGrid, Percent); }

private:
    TQuillStringGrid& FGrid;
    // What the records of the last cell with a slim object carry.
    mutable std::unique_ptr<TCellProperties> FSlimLook;
    // Keeps the object made by NewGraphic alive after SavedCellGraphic returns a plain pointer to
    // it.
    std::unique_ptr<TObject> FSlimGraphic;
};
