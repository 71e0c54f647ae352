// A workbook of several grid sheets: one grid shows the active sheet, every other
// sheet is kept as a binary grid stream with its position and sizes, and a tab set
// along the bottom switches between them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "grid/model/ColumnLooks.h"
#include "grid/model/FloatingPictures.h"
#include "grid/util/AuxLists.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Streams.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/TabSet.h"

class TQuillGridWorkbook;
class TQuillStringGrid;

using TSheetChangeEvent = std::function<void(TObject* Sender, int NewSheet, bool& AllowChange)>;

class TGridSheet : public TCollectionItem {
    VISTRA_CLASS(TGridSheet, TCollectionItem)

    explicit TGridSheet(TCollection* Collection);
    ~TGridSheet() override;

    // The sheet's grid as a binary grid stream; empty until the sheet is first left.
    TMemoryStream& Data() noexcept { return FData; }
    int Tag() const noexcept { return FTag; }
    void SetTag(int Value) noexcept { FTag = Value; }
    const std::string& Name() const noexcept { return FName; }
    void SetName(const std::string& Value);
    int Col() const noexcept { return FCol; }
    void SetCol(int Value) noexcept { FCol = Value; }
    int Row() const noexcept { return FRow; }
    void SetRow(int Value) noexcept { FRow = Value; }
    int LeftCol() const noexcept { return FLeftCol; }
    void SetLeftCol(int Value) noexcept { FLeftCol = Value; }
    int TopRow() const noexcept { return FTopRow; }
    void SetTopRow(int Value) noexcept { FTopRow = Value; }
    TIntList& ColWidths() noexcept { return FColWidths; }
    TIntList& RowHeights() noexcept { return FRowHeights; }
    int SortColumn() const noexcept { return FSortColumn; }
    void SetSortColumn(int Value) noexcept { FSortColumn = Value; }
    // The looks of the sheet's columns and of the sheet, kept while another sheet shows.
    grid::TColumnLooks& ColumnLooks() noexcept { return FColumnLooks; }
    // The pictures floating over the sheet's cells, kept while another sheet shows.
    grid::TFloatingPictures& FloatingPictures() noexcept { return FFloatingPictures; }
    std::string DisplayName() const override { return FName; }

private:
    void NotifyCollection();

    TMemoryStream FData;
    int FTag = 0;
    std::string FName;
    int FCol = 0;
    int FRow = 0;
    int FLeftCol = 0;
    int FTopRow = 0;
    TIntList FColWidths{0, 0};
    TIntList FRowHeights{0, 0};
    int FSortColumn = -1;
    grid::TColumnLooks FColumnLooks;
    grid::TFloatingPictures FFloatingPictures;
};

class TGridSheetCollection : public TCollection {
    VISTRA_CLASS(TGridSheetCollection, TCollection)

    explicit TGridSheetCollection(TQuillGridWorkbook* AOwner);
    ~TGridSheetCollection() override;
    TGridSheet* Add() { return static_cast<TGridSheet*>(TCollection::Add()); }
    TGridSheet* Insert(int Index) { return static_cast<TGridSheet*>(TCollection::Insert(Index)); }
    TGridSheet* GetItem(int Index) const { return static_cast<TGridSheet*>(Items(Index)); }
    void SetItem(int Index, const TGridSheet* Value) { SetItems(Index, Value); }
    // Removes every sheet through the workbook, as removing the first one until none is left
    // would, at the cost of the sheets once.
    void Clear();

    TNotifyEvent OnChange;

protected:
    TPersistent* GetOwner() const override;
    void Update(TCollectionItem* Item) override;

private:
    friend class TGridSheet;
    TQuillGridWorkbook* FOwner;
};

// The look of the sheet tabs; every change fires OnChange.
class TTabLook : public TPersistent {
    VISTRA_CLASS(TTabLook, TPersistent)

    TTabLook();
    TFont& Font() noexcept { return *FFont; }
    TColor SelectColor() const noexcept { return FSelectColor; }
    void SetSelectColor(TColor Value);
    TColor UnSelectColor() const noexcept { return FUnSelectColor; }
    void SetUnSelectColor(TColor Value);
    bool DitherBackground() const noexcept { return FDitherBackground; }
    void SetDitherBackground(bool Value);
    TColor BackgroundColor() const noexcept { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value);

    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TFont> FFont;
    TColor FSelectColor = clBtnFace;
    TColor FUnSelectColor = clWhite;
    bool FDitherBackground = true;
    TColor FBackgroundColor = clBtnFace;
};

// Called with each component a stored form keeps as a child of a control.
using TGetChildProc = std::function<void(TComponent* Child)>;

class TQuillGridWorkbook : public TCustomControl {
    VISTRA_CLASS(TQuillGridWorkbook, TCustomControl)

    explicit TQuillGridWorkbook(TComponent* AOwner);
    ~TQuillGridWorkbook() override;

    int ActiveSheet() const noexcept { return FActiveSheet; }
    void SetActiveSheet(int Value);
    TGridSheetCollection& Sheets() noexcept { return *FSheets; }
    void SetSheets(const TGridSheetCollection& Value) { FSheets->Assign(&Value); }
    TTabLook& TabLook() noexcept { return *FTabLook; }
    // 3.3.1.0; writing it does nothing.
    std::string Version() const;
    void SetVersion(const std::string&) {}
    virtual int GetVersionNr();

    // The grid, made with the workbook's set-up on first use outside loading.
    TQuillStringGrid* Grid();
    TTabSet* TabSet() const noexcept { return FTabSet; }

    // The grid that holds sheet Index as it stands, without switching to it: the grid for the
    // sheet shown; for another, the grid a derived workbook keeps it in, or null when the sheet
    // lives only as its stream (then only a switch brings it into a grid).
    virtual TQuillStringGrid* SheetGrid(int Index);
    // What sheet Index is known by while the workbook holds it, whatever it is named or wherever
    // it stands: its item's ID. A derived workbook that puts a deleted sheet back gives it the
    // identity it had, so that what was kept of the sheet is found again.
    virtual int SheetIdentity(int Index) { return Sheets().GetItem(Index)->ID(); }
    // The pictures floating over sheet Index's cells, wherever the sheet is kept: a grid that holds
    // the sheet from its stream holds its cells alone.
    grid::TFloatingPictures& SheetFloatingPictures(int Index);

    void AddSheet(const std::string& SheetName);
    void InsertSheet(int Index, const std::string& SheetName);
    void RemoveSheet(int Index);

    // The one-time set-up: the grid (adopted from the children or made), the
    // tabs and the default sizes. Runs when the window is made, or at first use.
    void EnsureCreated();

    // The components a stored form keeps as the workbook's children: its child
    // controls that Root owns, then the grid when the workbook made it itself.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

    TSheetChangeEvent OnSheetChange;

protected:
    void Loaded() override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    void SetName(const std::string& Value) override;
    void CreateWnd() override;
    void Paint() override;
    virtual void SheetsChanged(TObject* Sender);
    // The class of grid the workbook makes: TQuillStringGrid.
    virtual TClass GetGridClass();
    // Makes the grid: a component of the class GetGridClass names, through the
    // class registry; raises EClassRegistryError for a class that is no string grid.
    virtual TQuillStringGrid* CreateGrid();
    // Saves the grid into the active sheet's stream, position and sizes.
    void SaveActiveSheet();
    // Loads the grid again from what the active sheet holds (its stream, position and sizes,
    // as SaveActiveSheet leaves them or a descendant put back), as entering the sheet does.
    void ReloadActiveSheet();
    // Called before a sheet is loaded into the grid, the sheet it showed saved if it is kept.
    virtual void ActiveSheetLeaving() {}
    // Called once a sheet has been loaded into the grid.
    virtual void ActiveSheetChanged() {}

private:
    friend class TGridSheetCollection;
    void SyncTabs();
    // What removing sheet 0 until none is left ends with: the grid shows the last sheet, no
    // sheet is active; the sheet shown is saved once and no other is loaded.
    void RemoveEverySheet();
    void ApplyTabLook();
    void TabSetChange(int NewTab, bool& AllowChange);
    void LoadSheet(int Index);
    // The sheet shown hands the grid's floating pictures to its sheet, as the grid leaves it:
    // its stream holds its cells alone. LoadSheet hands a sheet's back to the grid.
    void KeepFloatingPictures();

    TTabSet* FTabSet = nullptr;
    TQuillStringGrid* FGrid = nullptr;
    int FActiveSheet = 0;
    bool FAutoCreated = false;
    bool FWinCreated = false;
    std::unique_ptr<TGridSheetCollection> FSheets;
    int FDefaultColCount = 0;
    int FDefaultRowCount = 0;
    int FDefaultRowHeight = 0;
    int FDefaultColWidth = 0;
    std::unique_ptr<TTabLook> FTabLook;
    bool FChangingSheet = false;
};
