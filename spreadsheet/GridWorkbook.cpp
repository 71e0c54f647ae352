// The workbook control: sheets kept as grid streams, switched through the tabs.
#include <algorithm>
#include <utility>

#include "grid/model/SortSettings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"

namespace {

// A sheet's cells are kept as the grid's own stream, which a person never sees: one that
// does not read back is told as the sheet and what is wrong with it, the stream's place
// ("<stream>: <record> at offset <n>: <problem>") kept last for whoever looks into it.
std::string SheetReadBackError(const std::string& Sheet, const std::string& Detail)
{
    const std::string told = "Sheet \"" + Sheet + "\" cannot be shown: ";
    // The search for ": " starts at " at offset ", so the colon after the stream's name is passed
    // over. "S: R at offset 12: bad" for sheet X gives: Sheet "X" cannot be shown: bad (S: R at
    // offset 12). A detail without that shape is appended whole.
    const std::size_t at = Detail.find(" at offset ");
    const std::size_t problem = at == std::string::npos ? at : Detail.find(": ", at);
    if (problem == std::string::npos) return told + Detail;
    return told + Detail.substr(problem + 2) + " (" + Detail.substr(0, problem) + ")";
}

} // namespace

// Sheets.

TGridSheet::TGridSheet(TCollection* Collection) : TCollectionItem(Collection) { NotifyCollection(); }

TGridSheet::~TGridSheet()
{
    // The cast yields null for a sheet without a collection or in one of another type, and then
    // nobody is told.
    if (auto* sheets = dynamic_cast<TGridSheetCollection*>(Collection()); sheets && sheets->OnChange)
        sheets->OnChange(sheets);
}

void TGridSheet::SetName(const std::string& Value)
{
    FName = Value;
    NotifyCollection();
}

// The constructor calls this too, so a listener can be told of a sheet before SetName has given it
// a name.
void TGridSheet::NotifyCollection()
{
    if (auto* sheets = dynamic_cast<TGridSheetCollection*>(Collection()); sheets && sheets->OnChange)
        sheets->OnChange(sheets);
}

TGridSheetCollection::TGridSheetCollection(TQuillGridWorkbook* AOwner)
    : TCollection(ItemClassOf<TGridSheet>()), FOwner(AOwner)
{
}

TGridSheetCollection::~TGridSheetCollection()
{
    // Cleared first because each sheet's destructor raises OnChange, which would otherwise call
    // into a workbook that is itself going away.
    OnChange = nullptr;
    DestroyItems();
}

TPersistent* TGridSheetCollection::GetOwner() const { return FOwner; }

void TGridSheetCollection::Update(TCollectionItem* Item)
{
    TCollection::Update(Item);
    // The sheets raise OnChange as well, so a handler must bear being told of one change more than
    // once.
    if (OnChange) OnChange(this);
}

// Goes through the workbook so that the grid and the tabs follow. RemoveEverySheet then calls the
// base class's Clear by its qualified name, which keeps the two from calling each other forever.
void TGridSheetCollection::Clear() { FOwner->RemoveEverySheet(); }

// Tab look.

TTabLook::TTabLook() : FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this](TObject*) { Changed(); };
}

void TTabLook::Changed()
{
    if (OnChange) OnChange(this);
}

void TTabLook::SetSelectColor(TColor Value)
{
    FSelectColor = Value;
    Changed();
}

void TTabLook::SetUnSelectColor(TColor Value)
{
    FUnSelectColor = Value;
    Changed();
}

void TTabLook::SetDitherBackground(bool Value)
{
    FDitherBackground = Value;
    Changed();
}

void TTabLook::SetBackgroundColor(TColor Value)
{
    FBackgroundColor = Value;
    Changed();
}

// The workbook.

TQuillGridWorkbook::TQuillGridWorkbook(TComponent* AOwner)
    : TCustomControl(AOwner), FSheets(std::make_unique<TGridSheetCollection>(this)),
      FTabLook(std::make_unique<TTabLook>())
{
    SetBorderWidth(1);
    // Added before a handler is attached, so SheetsChanged does not run for the starting sheets.
    for (const char* name : {"Sheet 1", "Sheet 2", "Sheet 3"}) FSheets->Add()->SetName(name);
    // Serves only until EnsureCreated has made the tabs and puts SyncTabs in its place.
    FSheets->OnChange = [this](TObject* Sender) { SheetsChanged(Sender); };
    SetWidth(320);
    SetHeight(150);
    ControlStyle().Include(csAcceptsControls);
}

TQuillGridWorkbook::~TQuillGridWorkbook()
{
    // Both handlers capture this workbook. The sheets are freed while its members still exist, and
    // the tab set, which has the workbook as its owner, may outlive this body.
    FSheets->OnChange = nullptr;
    FSheets.reset();
    if (FTabSet) FTabSet->OnChange = nullptr;
}

int TQuillGridWorkbook::GetVersionNr() { return (3 << 24) | (3 << 16) | (1 << 8) | 0; }

std::string TQuillGridWorkbook::Version() const
{
    const int v = const_cast<TQuillGridWorkbook*>(this)->GetVersionNr();
    return std::to_string((v >> 24) & 0xFF) + "." + std::to_string((v >> 16) & 0xFF) + "." +
           std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

TClass TQuillGridWorkbook::GetGridClass() { return TQuillStringGrid::StaticClass(); }

TQuillStringGrid* TQuillGridWorkbook::CreateGrid()
{
    spreadsheet::StartSpreadsheetUnit();
    const TClass gridClass = GetGridClass();
    // Held here until the cast has succeeded, so an object of the wrong class is destroyed when
    // the exception leaves. After release the workbook, passed as owner, is responsible for it.
    std::unique_ptr<TComponent> made(CreateRegisteredComponent(gridClass->Name, this));
    auto* grid = dynamic_cast<TQuillStringGrid*>(made.get());
    if (!grid) throw EClassRegistryError(std::string("Class ") + gridClass->Name + " is no string grid");
    made.release();
    return grid;
}

void TQuillGridWorkbook::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (int k = 0; k < ControlCount(); ++k)
        if (Controls(k)->Owner() == Root) Proc(Controls(k));
    // A grid from CreateGrid is owned by the workbook, so the loop misses it when Root is another
    // component. FAutoCreated marks the opposite case, a grid found among the child controls,
    // which is left to the loop.
    if (FWinCreated && !FAutoCreated && FGrid) Proc(FGrid);
}

TQuillStringGrid* TQuillGridWorkbook::Grid()
{
    // During loading a grid may still arrive as a child control, and creating one now would leave
    // two. The result can therefore be null, which callers have to check.
    if (!ComponentState().Contains(csLoading)) EnsureCreated();
    return FGrid;
}

void TQuillGridWorkbook::CreateWnd()
{
    TCustomControl::CreateWnd();
    EnsureCreated();
}

void TQuillGridWorkbook::EnsureCreated()
{
    if (FWinCreated) return;
    // Set before the work starts, so that a call to Grid() made during the set-up returns at once
    // instead of starting a second one.
    FWinCreated = true;
    // A grid that cannot be made leaves the set-up to be tried again.
    rtl::ScopeExit undo([this] {
        if (!FGrid) FWinCreated = false;
    });
    // The first string grid already among the children is adopted; one is made only when there is
    // none.
    for (int k = 0; k < ControlCount() && !FGrid; ++k)
        if (auto* grid = dynamic_cast<TQuillStringGrid*>(Controls(k))) {
            FGrid = grid;
            FAutoCreated = true;
        }
    if (!FGrid) {
        FGrid = CreateGrid();
        FGrid->SetParent(this);
        FGrid->SetVisible(true);
    }
    // An adopted grid may have another owner and be freed from outside; HandleNotification then
    // clears FGrid.
    FGrid->FreeNotification(this);
    // Taken before a sheet is loaded into the grid: LoadSheet puts these values back for a sheet
    // that has no stored cells.
    FDefaultRowCount = FGrid->RowCount();
    FDefaultColCount = FGrid->ColCount();
    FDefaultRowHeight = FGrid->DefaultRowHeight();
    FDefaultColWidth = FGrid->DefaultColWidth();
    FTabSet = new TTabSet(this);
    FTabSet->SetParent(this);
    FTabSet->SetAlign(alBottom);
    FTabSet->SetSoftTop(true);
    FGrid->SetAlign(alClient);
    TGridOptions options = FGrid->Options();
    options.Include(goEditing);
    FGrid->SetOptions(options);
    // The tabs are filled and the first one selected before OnChange is attached, so this does not
    // reach TabSetChange.
    for (int k = 0; k < FSheets->Count(); ++k) FTabSet->Tabs().Add(FSheets->GetItem(k)->Name());
    if (FTabSet->Tabs().Count() > 0) FTabSet->SetTabIndex(0);
    // Replaces SheetsChanged: from here on changes to the collection only update the tabs, and the
    // methods that switch, insert and remove sheets keep FActiveSheet themselves.
    FSheets->OnChange = [this](TObject*) { SyncTabs(); };
    FTabSet->OnChange = [this](TObject*, int NewTab, bool& AllowChange) { TabSetChange(NewTab, AllowChange); };
    FTabLook->OnChange = [this](TObject*) { ApplyTabLook(); };
    ApplyTabLook();
}

// Tabs are added and deleted at the end only, then the captions are matched by position. With tabs
// A, B, C and sheets A, C, the third tab goes and the second is renamed to C.
void TQuillGridWorkbook::SyncTabs()
{
    if (!FTabSet) return;
    TStringList& tabs = FTabSet->Tabs();
    while (tabs.Count() > FSheets->Count()) tabs.Delete(tabs.Count() - 1);
    while (tabs.Count() < FSheets->Count()) tabs.Add({});
    // A change names one sheet at most: only captions that differ are set, each of which repaints.
    for (int k = 0; k < tabs.Count(); ++k)
        if (const std::string& name = FSheets->GetItem(k)->Name(); tabs.Strings(k) != name) tabs.SetStrings(k, name);
}

void TQuillGridWorkbook::SheetsChanged(TObject*)
{
    // An index of -1 means no active sheet. The first sheet added to an empty workbook gives a
    // count of 1 and so becomes active as index 0.
    if (FActiveSheet == -1 && FSheets->Count() > 0) FActiveSheet = FSheets->Count() - 1;
    if (FSheets->Count() == 0) FActiveSheet = -1;
}

void TQuillGridWorkbook::ApplyTabLook()
{
    if (!FTabSet) return;
    FTabSet->SetSelectedColor(FTabLook->SelectColor());
    FTabSet->SetUnselectedColor(FTabLook->UnSelectColor());
    FTabSet->SetDitherBackground(FTabLook->DitherBackground());
    FTabSet->SetBackgroundColor(FTabLook->BackgroundColor());
    FTabSet->Font().Assign(&FTabLook->Font());
}

void TQuillGridWorkbook::TabSetChange(int NewTab, bool& AllowChange)
{
    // The handler can refuse the switch by clearing AllowChange. FChangingSheet marks tab moves
    // the workbook makes itself, which must not start another switch.
    if (OnSheetChange) OnSheetChange(this, NewTab, AllowChange);
    if (AllowChange && !FChangingSheet) SetActiveSheet(NewTab);
}

// Needs a grid and a valid FActiveSheet, which the callers check. It leaves SaveFixedCells
// switched on, so they also remember the user's setting and restore it.
void TQuillGridWorkbook::SaveActiveSheet()
{
    TGridSheet* sheet = FSheets->GetItem(FActiveSheet);
    sheet->Data().Clear();
    // Taken before the stream is written, which would give every cell that holds something its
    // column's or the sheet's look as its own: a look of its own aligns as it says, where the
    // inherited one aligns by the text (a number right), as a workbook's general alignment does.
    sheet->ColumnLooks() = FGrid->TakeColumnLooks();
    FGrid->SetSaveFixedCells(true);
    // Done before the rows are counted and measured below, so that positions and heights describe
    // the expanded grid.
    FGrid->ExpandAll();
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(FGrid))
        spread->SaveFormulasToBinStream(sheet->Data());
    else
        FGrid->SaveToBinStream(sheet->Data());
    sheet->SetRow(FGrid->RealRow());
    sheet->SetCol(FGrid->Col());
    sheet->SetTopRow(FGrid->TopRow());
    sheet->SetLeftCol(FGrid->LeftCol());
    sheet->SetSortColumn(FGrid->SortSettings().Column());
    sheet->RowHeights().Clear();
    for (int r = 0; r < FGrid->RowCount(); ++r) sheet->RowHeights().Add(FGrid->RowHeights(r));
    sheet->ColWidths().Clear();
    for (int c = 0; c < FGrid->ColCount(); ++c) sheet->ColWidths().Add(FGrid->ColWidths(c));
}

// Separate from SaveActiveSheet because a reload must park the pictures without saving the cells.
// LoadSheet takes them back from the sheet, so skipping this step would replace the grid's
// pictures with the sheet's empty list.
void TQuillGridWorkbook::KeepFloatingPictures()
{
    FSheets->GetItem(FActiveSheet)->FloatingPictures() = std::exchange(FGrid->FloatingPictures(), {});
}

void TQuillGridWorkbook::LoadSheet(int Index)
{
    TGridSheet* sheet = FSheets->GetItem(Index);
    // A stored position is used only if it lies outside the fixed cells and inside the grid: with
    // one fixed column and five in all, columns 1 to 4 pass.
    const auto placeCursor = [&] {
        if (sheet->Col() >= FGrid->FixedCols() && sheet->Col() < FGrid->ColCount() &&
            sheet->Row() >= FGrid->FixedRows() && sheet->Row() < FGrid->RowCount()) {
            FGrid->SetCol(sheet->Col());
            FGrid->SetRow(sheet->Row());
        }
    };
    if (sheet->Data().Size() > 0) {
        sheet->Data().SetPosition(0);
        try {
            FGrid->LoadFromBinStream(sheet->Data());
        } catch (const EReadError& e) {
            throw EReadError(SheetReadBackError(sheet->Name(), e.Message()));
        }
        placeCursor();
        // Keeps the scroll position out of the fixed rows: a stored top row of 0 with one fixed
        // row becomes 1.
        FGrid->SetTopRow(std::max(sheet->TopRow(), FGrid->FixedRows()));
        FGrid->SetLeftCol(std::max(sheet->LeftCol(), FGrid->FixedCols()));
        // Bounded by both counts, since the stored list and the grid just loaded may differ in
        // size.
        for (int c = 0; c < sheet->ColWidths().Count() && c < FGrid->ColCount(); ++c)
            FGrid->SetColWidths(c, sheet->ColWidths().GetInteger(c));
        for (int r = 0; r < sheet->RowHeights().Count() && r < FGrid->RowCount(); ++r)
            FGrid->SetRowHeights(r, sheet->RowHeights().GetInteger(r));
        FGrid->SortSettings().SetColumn(sheet->SortColumn());
        FGrid->PutColumnLooks(std::move(sheet->ColumnLooks()));
        // Handed over, not copied: while a sheet is active its pictures are in the grid, and the
        // sheet's own list is empty.
        FGrid->FloatingPictures() = std::exchange(sheet->FloatingPictures(), {});
        return;
    }
    // All sheets share one grid, so a sheet without stored cells has to reset what the previous
    // one left: contents, pictures, size, position and default measures.
    FGrid->Clear();
    FGrid->FloatingPictures() = std::exchange(sheet->FloatingPictures(), {});
    FGrid->SetColCount(FDefaultColCount);
    FGrid->SetRowCount(FDefaultRowCount);
    // A sheet never left has no current cell of its own: it starts at its first cell, not
    // at the one the sheet left behind had.
    if (FGrid->FixedCols() < FGrid->ColCount() && FGrid->FixedRows() < FGrid->RowCount()) {
        FGrid->SetCol(FGrid->FixedCols());
        FGrid->SetRow(FGrid->FixedRows());
    }
    // A valid position stored in the sheet overrides the first cell chosen above; otherwise that
    // cell stands.
    placeCursor();
    FGrid->SetTopRow(FGrid->FixedRows());
    FGrid->SetLeftCol(FGrid->FixedCols());
    FGrid->SetDefaultRowHeight(FDefaultRowHeight);
    FGrid->SetDefaultColWidth(FDefaultColWidth);
    // Clearing went through the string grid, which knows nothing of a spreadsheet's headers.
    if (auto* spread = dynamic_cast<TQuillSpreadGrid*>(FGrid); spread && spread->AutoHeaders())
        spread->AutoSpreadHeaders();
}

void TQuillGridWorkbook::SetActiveSheet(int Value)
{
    // Grid() comes first because it creates the grid on demand; FGrid is used directly from here
    // on.
    if (!Grid() || Value == FActiveSheet || Value < 0 || Value >= FSheets->Count()) return;
    FGrid->HideInplaceEdit();
    const bool saveFixed = FGrid->SaveFixedCells();
    // With FActiveSheet at -1 nothing is saved. InsertSheet and RemoveSheet rely on this when the
    // grid's cells no longer belong to the sheet at the old index.
    if (FActiveSheet >= 0) {
        SaveActiveSheet();
        KeepFloatingPictures();
    }
    ActiveSheetLeaving();
    LoadSheet(Value);
    FGrid->SetSaveFixedCells(saveFixed);
    // Set after the load, and before the tab moves and ActiveSheetChanged runs, so that both find
    // the new index.
    FActiveSheet = Value;
    FChangingSheet = true;
    if (FTabSet) FTabSet->SetTabIndex(Value);
    FChangingSheet = false;
    ActiveSheetChanged();
}

void TQuillGridWorkbook::ReloadActiveSheet()
{
    if (!Grid() || FActiveSheet < 0 || FActiveSheet >= FSheets->Count()) return;
    FGrid->HideInplaceEdit();
    const bool saveFixed = FGrid->SaveFixedCells();
    // The cells are not saved: what the sheet has stored replaces whatever the grid shows. Only
    // the pictures are carried over.
    KeepFloatingPictures();
    ActiveSheetLeaving();
    LoadSheet(FActiveSheet);
    FGrid->SetSaveFixedCells(saveFixed);
    ActiveSheetChanged();
}

TQuillStringGrid* TQuillGridWorkbook::SheetGrid(int Index)
{
    // Only the active sheet has its cells in the grid; the others exist as streams, so there is no
    // grid to return.
    return Index == FActiveSheet && Index >= 0 ? Grid() : nullptr;
}

grid::TFloatingPictures& TQuillGridWorkbook::SheetFloatingPictures(int Index)
{
    // For the active sheet this is the grid's own list, so a reference kept across a switch shows
    // the next sheet's pictures.
    return Index == FActiveSheet && Grid() ? Grid()->FloatingPictures() : FSheets->GetItem(Index)->FloatingPictures();
}

void TQuillGridWorkbook::AddSheet(const std::string& SheetName)
{
    TGridSheet* sheet = FSheets->Add();
    sheet->SetName(SheetName);
    SetActiveSheet(FSheets->Count() - 1);
}

void TQuillGridWorkbook::InsertSheet(int Index, const std::string& SheetName)
{
    // The index must name an existing sheet; appending is done by AddSheet.
    if (Index < 0 || Index >= FSheets->Count()) return;
    if (Grid() && FActiveSheet >= 0) {
        FGrid->HideInplaceEdit();
        const bool saveFixed = FGrid->SaveFixedCells();
        SaveActiveSheet();
        KeepFloatingPictures();
        FGrid->SetSaveFixedCells(saveFixed);
    }
    // The insertion shifts indices: with sheet 2 active, inserting at 1 moves it to 3. It was
    // saved above under its old index, and -1 keeps SetActiveSheet from saving the grid again into
    // the wrong sheet, or from returning early when Index equals the old one.
    FActiveSheet = -1;
    FSheets->Insert(Index)->SetName(SheetName);
    SetActiveSheet(Index);
}

void TQuillGridWorkbook::RemoveSheet(int Index)
{
    if (Index < 0 || Index >= FSheets->Count()) return;
    // Switching first saves the sheet that was active, and leaves the grid holding only cells that
    // are about to be dropped.
    SetActiveSheet(Index);
    FChangingSheet = true;
    if (FTabSet && Index < FTabSet->Tabs().Count()) FTabSet->Tabs().Delete(Index);
    FChangingSheet = false;
    FSheets->GetItem(Index)->Free();
    // Without this the removed sheet's cells would be saved into the sheet that moved up, and
    // removing sheet 0 would make the next call return early. If no sheet is left, that call does
    // nothing and -1 stays.
    FActiveSheet = -1;
    SetActiveSheet(0);
}

void TQuillGridWorkbook::RemoveEverySheet()
{
    if (FSheets->Count() == 0) return;
    // Without a grid the workbook cannot switch: the sheets go directly.
    SetActiveSheet(FSheets->Count() - 1);
    FChangingSheet = true;
    if (FTabSet) FTabSet->Tabs().Clear();
    FChangingSheet = false;
    {
        // Each sheet going would have the tabs follow the sheets left: they follow once, at the end.
        TNotifyEvent told = std::exchange(FSheets->OnChange, nullptr);
        // Puts the handler back even if clearing throws.
        const rtl::ScopeExit restore([&] { FSheets->OnChange = std::move(told); });
        FSheets->TCollection::Clear();
    }
    FActiveSheet = -1;
    // Told after FActiveSheet is reset, so the handler finds a consistent empty workbook.
    if (FSheets->OnChange) FSheets->OnChange(FSheets.get());
}

void TQuillGridWorkbook::Loaded() { TCustomControl::Loaded(); }

void TQuillGridWorkbook::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::HandleNotification(AComponent, Operation);
    // The other methods test these pointers before use, so a freed grid or tab set must not leave
    // one dangling.
    if (Operation == opRemove && AComponent == FGrid) FGrid = nullptr;
    if (Operation == opRemove && AComponent == FTabSet) FTabSet = nullptr;
}

void TQuillGridWorkbook::SetName(const std::string& Value)
{
    TCustomControl::SetName(Value);
    // A workbook named Book names its grid BookGrid, provided the grid already exists.
    if (FGrid) FGrid->SetName(Value + "Grid");
}

void TQuillGridWorkbook::Paint()
{
    TCustomControl::Paint();
    if (BorderWidth() == 0) return;
    // The frame: an inner line of the workbook's colour, an outer one of the parent's.
    TCanvas& c = *Canvas();
    const int w = Width();
    const int h = Height();
    c.Pen()->SetColor(static_cast<TColor>(0xB99D7F));
    // For a control of 320 by 150 this line runs from 1,1 to 318,148 and the outer one from 0,0 to
    // 319,149, the last pixels inside the control.
    const TPoint inner[] = {{1, h}, {1, 1}, {w - 2, 1}, {w - 2, h - 2}, {1, h - 2}};
    c.Polyline(inner);
    if (Parent()) {
        c.Pen()->SetColor(Parent()->Color());
        const TPoint outer[] = {{0, h}, {0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
        c.Polyline(outer);
    }
}
