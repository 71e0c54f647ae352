// The grid drop-down: construction, settings, opening and closing the
// popup around its grid, typing and searching.
#include "grideditors/QuillCustomGridDropDown.h"

#include <algorithm>
#include <cmath>

#include "controls/dropdown/DropDownForm.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/SortSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/MessageQueue.h"

namespace grideditors {

namespace {
// Six keys count as navigation. Left and Right are not among them, so callers that care about
// those two test for them separately.
bool IsNavigationKey(unsigned short Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN;
}
} // namespace

// The items, columns and settings objects are owned here. The grid is not: it is made later, with
// this control as its component owner, and held through a plain pointer.
TCustomQuillGridDropDown::TCustomQuillGridDropDown(TComponent* AOwner)
    : TQuillCustomDropDown(AOwner), FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)), FLookupItems(std::make_unique<TStringList>()),
      FSearchFooter(std::make_unique<TSearchFooter>(this, false)), FBands(std::make_unique<TBands>()),
      FNavigation(std::make_unique<TNavigation>()), FMouseActions(std::make_unique<TMouseActions>(this))
{
    FItems.reset(CreateDropDownItems(this));
    SetDropDownColor(static_cast<TColor>(0xFFFFFF));
    SetDropDownHeight(200);
    SetAutoSelect(true);
    SetSelectionColorStyle(controls::scOffice2007);
    FNavigation->SetHomeEndKey(heFirstLastRow);
    // Runs after the settings above because the new grid copies DropDownColor() as it is made.
    // With the order reversed, it would start with the colour from before the constructor set
    // white.
    CreateDropDownForm();
}

// Defined in this file, where the headers above make the types of the owned settings objects
// complete, as deleting them requires.
TCustomQuillGridDropDown::~TCustomQuillGridDropDown() = default;

TDropDownItems* TCustomQuillGridDropDown::CreateDropDownItems(TPersistent* AOwner) { return new TDropDownItems(AOwner); }

// The grid is made once. A repeated call still runs the base step but returns before a second grid
// could replace the first.
void TCustomQuillGridDropDown::CreateDropDownForm()
{
    TQuillCustomDropDown::CreateDropDownForm();
    if (FQuillColGrid) return;
    FQuillColGrid = new TQuillColGrid(this);
    FQuillColGrid->SetParent(DropDownForm());
    // The back pointer ties the grid to this control. Loaded() sets it again before it asks the
    // grid to load its items.
    FQuillColGrid->FQuillDropDown = this;
    FQuillColGrid->SetBounds(0, 0, FQuillColGrid->Width(), 180);
    FQuillColGrid->SetColor(DropDownColor());
    FQuillColGrid->Navigation().SetHomeEndKey(heFirstLastRow);
}

// The editor is enabled for dsDropDown alone. Other styles choose from the list, and LookupKey()
// and KeyDown() treat their typing differently.
void TCustomQuillGridDropDown::SetStyle(TDropDownStyle Value)
{
    FStyle = Value;
    SetEditorEnabled(Value == dsDropDown);
}

// The images reach an existing grid at once, and BeforeDropDown() hands them over again at each
// opening.
void TCustomQuillGridDropDown::SetGridImages(TImageList* Value)
{
    FGridImages = Value;
    if (FQuillColGrid) FQuillColGrid->SetGridImages(Value);
}
// This setter and the next three copy into the objects held here, not into the grid.
// BeforeDropDown() passes them on, so a change made while the popup is open waits for the next
// opening.
void TCustomQuillGridDropDown::SetSearchFooter(const TSearchFooter& Value) { FSearchFooter->Assign(&Value); }
void TCustomQuillGridDropDown::SetBands(const TBands& Value) { FBands->Assign(&Value); }
void TCustomQuillGridDropDown::SetNavigation(const TNavigation& Value) { FNavigation->Assign(&Value); }
void TCustomQuillGridDropDown::SetMouseActions(const TMouseActions& Value) { FMouseActions->Assign(&Value); }

// The lookup list is rebuilt here because items and lookup column are both in place once streaming
// has finished.
void TCustomQuillGridDropDown::Loaded()
{
    TQuillCustomDropDown::Loaded();
    RebuildLookupList();
    if (FQuillColGrid) {
        FQuillColGrid->FQuillDropDown = this;
        FQuillColGrid->LoadItems();
    }
}

// Dropping the pointer when the grid is removed is what makes the null tests on FQuillColGrid
// throughout the class meaningful. Without it they would pass on a dangling pointer.
void TCustomQuillGridDropDown::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TQuillCustomDropDown::HandleNotification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FQuillColGrid) FQuillColGrid = nullptr;
}

// Counts selectable entries in whichever source is active. Fixed rows are left out, so a grid of 6
// rows with 1 fixed row gives 5 entries and the last index is 4.
int TCustomQuillGridDropDown::EntryCount() const
{
    if (FUseItems) return FItems->Count();
    return FQuillColGrid ? FQuillColGrid->RowCount() - FQuillColGrid->FixedRows() : 0;
}

// Yields an empty string for a negative or too large index, for no lookup column, and for an item
// with fewer texts than the lookup column needs. Callers can pass -1 to mean no entry.
std::string TCustomQuillGridDropDown::LookupText(int Item) const
{
    if (Item < 0 || FLookupColumn < 0 || Item >= FItems->Count()) return {};
    const TStringList& texts = FItems->Items(Item)->Text();
    return FLookupColumn < texts.Count() ? texts.Strings(FLookupColumn) : std::string();
}

// FCompleting marks text set by the control itself. Change() returns early while it is set, so
// that such text does not start another type-ahead completion.
void TCustomQuillGridDropDown::ShowText(const std::string& Value)
{
    FCompleting = true;
    ApplyText(Value);
    FCompleting = false;
}

// Value counts entries from 0, without fixed rows, and -1 means none. An index past the end is
// ignored, leaving both index and text as they were.
void TCustomQuillGridDropDown::SetItemIndex(int Value)
{
    if (FUseItems) {
        if (Value >= FItems->Count()) return;
        FItemIndex = Value;
        // In item mode the text is written even if the index is unchanged. HandleKeyUp() relies on
        // this to put the whole entry back after a completion.
        ShowText(LookupText(Value));
        return;
    }
    if (!FQuillColGrid) {
        FItemIndex = Value;
        return;
    }
    // An unchanged index returns without touching the text. Code that assigns FItemIndex directly
    // must therefore show the matching text itself.
    if (Value == FItemIndex || Value >= FQuillColGrid->RowCount()) return;
    FItemIndex = Value;
    // Entry numbers become grid rows by adding the fixed rows: entry 3 below one fixed row is row
    // 4.
    const int row = Value + FQuillColGrid->FixedRows();
    ShowText(Value < 0 || FLookupColumn < 0 || row >= FQuillColGrid->RowCount()
                 ? std::string()
                 : FQuillColGrid->Cells(FLookupColumn, row));
}

void TCustomQuillGridDropDown::SelectFirst()
{
    if (EntryCount() > 0) SetItemIndex(0);
}

void TCustomQuillGridDropDown::SelectLast()
{
    if (EntryCount() > 0) SetItemIndex(EntryCount() - 1);
}

void TCustomQuillGridDropDown::SelectNext()
{
    // With nothing chosen, a step in either direction lands on the first entry. Otherwise the
    // index moves by one and stops at the end instead of wrapping round.
    if (EntryCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 1, EntryCount() - 1));
}

void TCustomQuillGridDropDown::SelectPrevious()
{
    if (EntryCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 1, 0));
}

void TCustomQuillGridDropDown::SelectNextPage()
{
    // A page is 10 entries, clamped to the list. From index 5 of 12 entries this gives min(15, 11)
    // = 11, and a page back from 5 gives max(-5, 0) = 0.
    if (EntryCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, EntryCount() - 1));
}

void TCustomQuillGridDropDown::SelectPreviousPage()
{
    if (EntryCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 10, 0));
}

void TCustomQuillGridDropDown::RebuildLookupList()
{
    if (FLookupColumn < 0 || FItems->Count() == 0) return;
    FLookupItems->Clear();
    // Adds one string per item, even an empty one, so that a position in FLookupItems is also an
    // item index. Change() and KeyDown() use it as such without conversion.
    for (int i = 0; i < FItems->Count(); ++i) FLookupItems->Add(LookupText(i));
}

// ---- Opening and closing

void TCustomQuillGridDropDown::BeforeDropDown()
{
    DropDownForm()->SetCancelOnDeActivate(false);
    TQuillColGrid* grid = FQuillColGrid;
    if (grid) {
        grid->LoadGrid(this);
        grid->SetColor(DropDownColor());
        grid->SortSettings().SetShow(FSorting != gsNone);
        grid->SortSettings().SetIndexShow(FSorting == gsMultiColumn);
        FBalloonInit = false;
        AttachGridEvents();
        grid->SearchFooter().Assign(FSearchFooter.get());
        grid->MouseActions().Assign(FMouseActions.get());
        grid->Navigation().Assign(FNavigation.get());
        grid->Bands().Assign(FBands.get());
        // The options are edited in a local copy, so nothing takes effect until SetOptions()
        // below.
        TGridOptions options = grid->Options();
        options.Include(goThumbTracking);
        if (FRowSelect) options.Include(goRowSelect);
        else options.Exclude(goRowSelect);
        if (FGridEditable) options.Include(goEditing);
        else options.Exclude(goEditing);
        grid->SetOptions(options);
        grid->SetGridImages(FGridImages);
        grid->SetComponentStyle(GetComponentStyle());
        if (FUseItems) {
            TQuillCustomDropDown::BeforeDropDown();
            // One row is added for the header, with a minimum of two: 5 items give 6 rows and an
            // empty list gives 2. A row thus remains below the fixed one, and the count is set
            // before SetFixedRows() needs it.
            grid->SetRowCount(std::max(FItems->Count() + 1, 2));
            grid->SetFixedRows(1);
            grid->LoadItems();
            // Sorting can move rows away from item order, so the grid is asked where the item is.
            // If there is no usable row, the first one below the header becomes current.
            const int row = grid->RowOfItem(FItemIndex);
            grid->SetRow(row >= grid->FixedRows() && row < grid->RowCount() ? row : grid->FixedRows());
        } else {
            std::string found;
            // Without items, the current text decides the row. An empty text is the beginning of
            // every string, so it finds the first data row if the lookup column exists.
            const int row = FindLookupItem(Text(), found);
            grid->SetRow(row >= grid->FixedRows() ? row : std::min(grid->FixedRows(), grid->RowCount() - 1));
        }
        if (grid->SortSettings().Column() >= 0 && grid->SortSettings().Show()) grid->QSort();
    }
    // Remembers the entry to return to if the popup is cancelled, since moving through the list
    // changes FItemIndex as it goes.
    FOldItemIndex = FItemIndex;
    if (!FUseItems || !grid) TQuillCustomDropDown::BeforeDropDown();
}

void TCustomQuillGridDropDown::PlaceDropDownControl()
{
    SetDropDownControl(FQuillColGrid);
    TQuillCustomDropDown::PlaceDropDownControl();
}

// The base result for the height is kept and only the width is replaced. It is the grid's content
// plus a border on both sides.
void TCustomQuillGridDropDown::AdaptDropDownSize(int& Width, int& Height)
{
    TQuillCustomDropDown::AdaptDropDownSize(Width, Height);
    if (!FDropDownAutoWidth || !FQuillColGrid) return;
    Width = FQuillColGrid->ContentWidth() + 2 * DropDownBorderWidth();
}

void TCustomQuillGridDropDown::DoShowDropDown()
{
    TQuillCustomDropDown::DoShowDropDown();
    TQuillColGrid* grid = FQuillColGrid;
    // The base call may leave the popup closed, in which case there is nothing to size or scroll.
    if (!grid || !DroppedDown()) return;
    if (!FUseItems)
        while (FColumns->Count() < grid->ColCount()) FColumns->Add();
    SizeColumnsToDropDown();
    const int visible = grid->VisibleRowCount();
    // Scrolls only if the rows do not all fit and the current one is out of view. With 1 fixed
    // row, 8 visible, 30 in all and top row 1, row 20 fails 20 < 9 and becomes the top row.
    if (visible + grid->FixedRows() < grid->RowCount() &&
        (grid->Row() < grid->TopRow() || grid->Row() >= grid->TopRow() + visible))
        grid->SetTopRow(grid->Row());
    FSelRow = grid->FixedRows();
    grid->SetTabStop(true);
}

// Cancelling restores the entry from before opening, and a confirmed selection takes the row in
// FSelRow. If neither applies, the index stays where moving through the list left it.
void TCustomQuillGridDropDown::DoHideDropDown(bool Cancel)
{
    if (DropDownForm()->Visible() && FQuillColGrid) {
        if (Cancel) {
            SetItemIndex(FOldItemIndex);
        } else if (FQuillColGrid->ConfirmSelection()) {
            SetItemIndex(FUseItems ? FQuillColGrid->ItemOfRow(FSelRow) : FSelRow - FQuillColGrid->FixedRows());
            // The confirmed entry becomes the one a later cancel returns to.
            FOldItemIndex = FItemIndex;
        }
    }
    // The cancel text of the framework is the text of the entry now chosen.
    const std::string text = Text();
    TQuillCustomDropDown::DoHideDropDown(Cancel);
    if (!Cancel) ShowText(text);
    // Confirmation holds for one closing only. Left set, it would make the next closing count as
    // confirmed without a key or click.
    if (FQuillColGrid) FQuillColGrid->SetConfirmSelection(false);
}

// Scales the widths in FColumns to the popup's inner width. Working from those rather than from
// the grid's present widths keeps repeated resizing from building up rounding errors.
void TCustomQuillGridDropDown::SizeColumnsToDropDown()
{
    TQuillColGrid* grid = FQuillColGrid;
    if (!FColumnSizeWithDropDown || FColumns->Count() == 0 || !grid) return;
    // Starting at 1 keeps the division below from dividing by zero when the columns have no width.
    // Widths 100 and 200 give 301, so 602 available pixels give ratio 2 and widths 200 and 400.
    int total = 1;
    for (int i = 0; i < FColumns->Count(); ++i) total += FColumns->Items(i)->Width();
    int available = DropDownForm()->ClientWidth() - 2 * DropDownBorderWidth();
    // When some rows are out of view, room is kept for the vertical scroll bar.
    if (grid->VisibleRowCount() < grid->RowCount() - grid->FixedRows()) available -= GetSystemMetrics(SM_CXVSCROLL);
    const double ratio = static_cast<double>(available) / total;
    double error = 0;
    for (int i = 0; i < grid->ColCount() && i < FColumns->Count(); ++i) {
        const double x = FColumns->Items(i)->Width() * ratio;
        const double rounded = std::nearbyint(x);
        // Carries the rounding remainder from column to column. Three columns of 50.4 are rounded
        // to 50 each, the remainder grows 0.4, 0.8, 1.2, and the third gets the extra pixel,
        // leaving 0.2.
        error += x - rounded;
        int width = static_cast<int>(rounded);
        if (error > 1) {
            ++width;
            error -= 1;
        }
        grid->SetColWidths(i, width);
    }
}

void TCustomQuillGridDropDown::FormSizing()
{
    TQuillCustomDropDown::FormSizing();
    SizeColumnsToDropDown();
}

void TCustomQuillGridDropDown::SelectionWheelDown()
{
    TQuillCustomDropDown::SelectionWheelDown();
    SelectNext();
}

void TCustomQuillGridDropDown::SelectionWheelUp()
{
    TQuillCustomDropDown::SelectionWheelUp();
    SelectPrevious();
}

// ---- Following the list

void TCustomQuillGridDropDown::HandleGridSelectCell(int ARow)
{
    TQuillColGrid* grid = FQuillColGrid;
    if (!grid || !DroppedDown()) return;
    // Recorded before the wheel test, so a row reached by the wheel is still known to
    // DoHideDropDown() although index and text do not follow yet.
    FSelRow = ARow;
    if (grid->MouseWheelSelection()) return;
    if (FUseItems) {
        const int item = grid->ItemOfRow(ARow);
        if (item >= 0) SetItemIndex(item);
    } else if (ARow >= grid->FixedRows()) {
        FItemIndex = ARow - grid->FixedRows();
        if (FLookupColumn >= 0 && FLookupColumn < grid->ColCount()) ShowText(grid->Cells(FLookupColumn, ARow));
    }
}

// Applies the row, closes the popup, and only then raises OnSelect, so the handler sees the final
// index and a closed list.
void TCustomQuillGridDropDown::HandleGridSelect()
{
    TQuillColGrid* grid = FQuillColGrid;
    if (!grid) return;
    if (grid->ConfirmSelection()) {
        FSelRow = grid->Row();
        if (FUseItems) SetItemIndex(grid->ItemOfRow(grid->Row()));
        else SetItemIndex(grid->Row() - grid->FixedRows());
    }
    DoHideDropDown(false);
    if (OnSelect) OnSelect(this);
}

// Notes the chosen item before sorting moves the rows. HandleClickSort() uses it afterwards to
// make that item's new row current again.
void TCustomQuillGridDropDown::HandleCanSort(TObject* Sender, int ACol, bool& DoSort)
{
    FTempItemIndex = FItemIndex;
    DoGridCanSort(Sender, ACol, DoSort);
}

void TCustomQuillGridDropDown::HandleClickSort(TObject* Sender, int ACol)
{
    if (FQuillColGrid) {
        const int row = FQuillColGrid->RowOfItem(FTempItemIndex);
        if (row >= FQuillColGrid->FixedRows()) FQuillColGrid->SetRow(row);
    }
    DoGridClickSort(Sender, ACol);
}

void TCustomQuillGridDropDown::HandleGridCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State)
{
    if (OnGridCheckBoxClick) OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

// ---- Searching

int TCustomQuillGridDropDown::FindLookupItem(const std::string& Text, std::string& Found) const
{
    const std::string key = FCaseSensitive ? Text : AnsiUpperCase(Text);
    auto begins = [this, &key](const std::string& S) {
        const std::string compared = FCaseSensitive ? S : AnsiUpperCase(S);
        return compared.compare(0, key.size(), key) == 0;
    };
    if (FUseItems) {
        for (int i = 0; i < FItems->Count(); ++i) {
            // Items without a text in the lookup column are skipped here. LookupText() would give
            // an empty string for them, which an empty key would match.
            if (FLookupColumn < 0 || FLookupColumn >= FItems->Items(i)->Text().Count()) continue;
            if (begins(LookupText(i))) {
                Found = LookupText(i);
                return i;
            }
        }
        return -1;
    }
    if (!FQuillColGrid || FLookupColumn < 0 || FLookupColumn >= FQuillColGrid->ColCount()) return -1;
    for (int r = FQuillColGrid->FixedRows(); r < FQuillColGrid->RowCount(); ++r) {
        if (begins(FQuillColGrid->Cells(FLookupColumn, r))) {
            Found = FQuillColGrid->Cells(FLookupColumn, r);
            return r;
        }
    }
    return -1;
}

// Handles one typed character against the search text in FLookupEntry. A result of 0 or more is an
// item index for a lookup in item mode and a grid row in the other cases, as ShowLookupRow()
// expects.
int TCustomQuillGridDropDown::LookupKey(char32_t Ch)
{
    if (Ch == 8) {
        if (SelLength() == 0) {
            if (!FLookupEntry.empty()) FLookupEntry = rtl::Utf8Copy(FLookupEntry, 1, rtl::Utf8Length(FLookupEntry) - 1);
            ShowText(FLookupEntry);
        } else {
            std::string text = TCustomEdit::Text();
            // SelStart() counts from 0 and Utf8Copy from 1. For "Berlin" with the last 3
            // characters selected, the first part is characters 1 to 3 and the second starts at 7,
            // leaving "Ber". The byte size is a large enough count for the remainder.
            text = rtl::Utf8Copy(text, 1, SelStart()) + rtl::Utf8Copy(text, SelStart() + SelLength() + 1, text.size());
            TCustomEdit::SetText(text);
        }
        SetSelStart(static_cast<int>(rtl::Utf8Length(TCustomEdit::Text())));
        return -1;
    }
    if (Ch != U'\t') FLookupEntry += rtl::Utf8Encode(Ch);
    const std::string entry = Trim(FLookupEntry);
    const int entryLength = static_cast<int>(rtl::Utf8Length(FLookupEntry));
    TQuillColGrid* grid = FQuillColGrid;
    if (FLookupMethod == lmNarrowDown) {
        if (!grid) return -1;
        if (entry.empty()) {
            grid->RemoveAllFilters();
        } else {
            grid->SetFixedRowAlways(true);
            grid->NarrowDown(entry, FLookupColumn);
            if (FStyle == dsDropDown && grid->RowCount() > grid->FixedRows() && FLookupColumn >= 0 &&
                FLookupColumn < grid->ColCount()) {
                // With an editable text, the first remaining row completes what was typed. The
                // added part is selected, so the next character typed replaces it.
                ShowText(grid->Cells(FLookupColumn, grid->FixedRows()));
                SetSelStart(entryLength);
                SetSelLength(std::max(0, static_cast<int>(rtl::Utf8Length(TCustomEdit::Text())) - entryLength));
            }
        }
        return grid->FixedRows();
    }
    std::string found;
    int result = FindLookupItem(entry, found);
    if (result >= 0) {
        // A grid row is turned into an entry index here: row 4 below one fixed row is entry 3. The
        // unconverted result is still what gets returned.
        FItemIndex = FUseItems ? result : result - (grid ? grid->FixedRows() : 0);
        ShowText(found);
        if (FStyle == dsDropDown) {
            SetSelStart(entryLength);
            SetSelLength(std::max(0, static_cast<int>(rtl::Utf8Length(found)) - entryLength));
        }
        return result;
    }
    if (FStyle == dsDropDown) return -1;
    // In list style a failed search starts again from the last character. With "Apple" and
    // "Banana", typing "a" then "b" finds nothing for "ab", so "b" alone is tried, finds "Banana"
    // and becomes the new search text.
    const std::string alone = rtl::Utf8Encode(Ch);
    result = FindLookupItem(alone, found);
    if (result >= 0) {
        FItemIndex = FUseItems ? result : result - (grid ? grid->FixedRows() : 0);
        ShowText(found);
        FLookupEntry = alone;
        return result;
    }
    FLookupEntry.clear();
    return -1;
}

void TCustomQuillGridDropDown::ShowLookupRow(int Result)
{
    TQuillColGrid* grid = FQuillColGrid;
    if (!grid) return;
    int row = Result;
    // Only an item index needs translating, since sorting may have moved its row. Narrowing down
    // and searching the grid already deliver rows.
    if (FLookupMethod == lmLookup && FUseItems && Result >= 0) row = grid->RowOfItem(Result);
    // A result outside the data rows, -1 included, ends the search, so the next character begins a
    // new one.
    if (row < grid->FixedRows() || row >= grid->RowCount()) {
        FLookupEntry.clear();
        return;
    }
    const int visible = grid->VisibleRowCount();
    if (visible + grid->FixedRows() < grid->RowCount() && (row < grid->TopRow() || row >= grid->TopRow() + visible))
        grid->SetTopRow(row);
    grid->FocusCell(0, row, true);
    grid->InvalidateRow(row);
}

// ---- Keys

void TCustomQuillGridDropDown::ControlKeyDown(unsigned short& Key, TShiftState Shift)
{
    // Plain navigation keys are withheld from the base class, but together with Alt they still
    // reach it. The grid's key event is raised either way.
    if (!(IsNavigationKey(Key) && !Shift.Contains(ssAlt))) TQuillCustomDropDown::ControlKeyDown(Key, Shift);
    if (OnGridKeyDown) OnGridKeyDown(this, Key, Shift);
}

void TCustomQuillGridDropDown::ControlKeyUp(unsigned short& Key, TShiftState Shift)
{
    if (IsNavigationKey(Key) && !Shift.Contains(ssAlt)) FLookupEntry.clear();
    else TQuillCustomDropDown::ControlKeyUp(Key, Shift);
    if (OnGridKeyUp) OnGridKeyUp(this, Key, Shift);
}

void TCustomQuillGridDropDown::ControlKeyPress(char32_t& Key)
{
    // A character message carries no shift state, so Alt is read from the keyboard.
    const bool alt = GetKeyState(VK_MENU) < 0;
    // Return and Escape end the search instead of joining it. With an editable grid, characters
    // belong to the cell and are not searched for.
    if (((Key == U'\r' || Key == 27) && !alt) || FGridEditable) {
        FLookupEntry.clear();
    } else {
        ShowLookupRow(LookupKey(Key));
    }
    if (OnGridKeyPress) OnGridKeyPress(this, Key);
}

void TCustomQuillGridDropDown::KeyDown(unsigned short& Key, TShiftState Shift)
{
    TQuillColGrid* grid = FQuillColGrid;
    // Return during cell editing ends the edit and takes over the cell's row. Clearing Key stops
    // the base class from handling the same press.
    if (grid && FGridEditable && grid->EditMode() && Key == VK_RETURN && !Shift.Contains(ssShift)) {
        grid->HideInplaceEdit();
        if (FLookupColumn >= 0 && FLookupColumn < grid->ColCount()) ShowText(grid->Cells(FLookupColumn, grid->Row()));
        FItemIndex = grid->Row() - grid->FixedRows();
        Key = 0;
        return;
    }
    if (Key == VK_ESCAPE || IsNavigationKey(Key) || Key == VK_LEFT || Key == VK_RIGHT) FLookupEntry.clear();
    // The open list takes its keys from the edit, which keeps the keyboard.
    if (DroppedDown() && grid && IsNavigationKey(Key) && !Shift.Contains(ssAlt)) {
        // Rows reached by keyboard count as confirmed, so closing the popup without a cancel keeps
        // them.
        grid->SetConfirmSelection(true);
        grid->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && grid) grid->SetConfirmSelection(true);
    if (FLookupColumn >= 0 && FItems->Count() > 0) {
        // Erasing switches type-ahead off. Otherwise, deleting the selected "lin" from a completed
        // "Berlin" would leave "Ber", which Change() would complete again at once.
        if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) FWorkMode = false;
        else if (Key != VK_RETURN) FWorkMode = true;
        if (Key == VK_RETURN && FUseItems) {
            const int i = FLookupItems->IndexOf(Text());
            if (i >= 0) {
                SetItemIndex(i);
                Change();
            }
        }
    }
    // The base class may alter Key, so the test for Escape after the call uses this copy.
    const unsigned short key = Key;
    TQuillCustomDropDown::KeyDown(Key, Shift);
    if (key == VK_ESCAPE && FUseItems && FLookupColumn >= 0 && FItems->Count() > 0 && !DroppedDown())
        FItemIndex = FLookupItems->IndexOf(Text());
    // What remains works on the closed control only. A zero Key means the press was already
    // handled.
    if (Key == 0 || Shift.Contains(ssAlt) || !Enabled() || DroppedDown()) return;
    switch (Key) {
    case VK_PRIOR: SelectPreviousPage(); Key = 0; break;
    case VK_NEXT: SelectNextPage(); Key = 0; break;
    case VK_UP: SelectPrevious(); Key = 0; break;
    case VK_DOWN: SelectNext(); Key = 0; break;
    case VK_HOME:
    case VK_END:
        // Home and End choose entries in list style only. With an editable text they stay free to
        // move the caret.
        if (!Shift.Contains(ssShift) && FStyle == dsDropDownList) {
            if (Key == VK_HOME) SelectFirst();
            else SelectLast();
            Key = 0;
        }
        break;
    default: break;
    }
}

void TCustomQuillGridDropDown::HandleKeyUp(unsigned short& Key, TShiftState Shift)
{
    TQuillColGrid* grid = FQuillColGrid;
    if (grid && FGridEditable && grid->EditMode() && Key == VK_RETURN && !Shift.Contains(ssShift)) {
        if (grid->Col() == FLookupColumn) DoHideDropDown(false);
        else grid->HideInplaceEdit();
    }
    if (!(Key == VK_RETURN && ReturnIsTab())) TQuillCustomDropDown::HandleKeyUp(Key, Shift);
    // Completes what Change() prepared: the index is applied once the key is released. Since that
    // rewrites the text, the selection after the typed part has to be set again.
    if (FItemChange) {
        SetItemIndex(FItemIdx);
        SetSelStart(FItemSel);
        SetSelLength(std::max(0, static_cast<int>(rtl::Utf8Length(Text())) - FItemSel));
        FItemChange = false;
    }
}

void TCustomQuillGridDropDown::KeyPress(char32_t& Key)
{
    if (Key == U'\r' && ReturnIsTab()) {
        Key = 0;
        return;
    }
    TQuillCustomDropDown::KeyPress(Key);
}

void TCustomQuillGridDropDown::WMChar(TMessage& Message)
{
    const auto ch = static_cast<char32_t>(Message.WParam);
    // Typed into the open list, a character searches it; the edit shows
    // what was found.
    if (DroppedDown() && ch >= 32 && !FGridEditable) {
        char32_t key = ch;
        ControlKeyPress(key);
        return;
    }
    TQuillCustomDropDown::WMChar(Message);
    if (FLookupMethod == lmNarrowDown && ch >= 32 && FQuillColGrid) {
        FLookupEntry = Text();
        // The edit already contains the new character, but LookupKey() appends it itself. Dropping
        // the last one here keeps it from being counted twice.
        FLookupEntry = rtl::Utf8Copy(FLookupEntry, 1, rtl::Utf8Length(FLookupEntry) - 1);
        (void)LookupKey(ch);
    }
    // Opens after the character has been entered, so that BeforeDropDown() can look up the text
    // with it included.
    if (FAutoShowDropDown && ch >= 32 && !DroppedDown()) ShowDropDown();
}

// Type-ahead: the text typed so far is completed with the first lookup
// entry it begins; the completed part is selected.
void TCustomQuillGridDropDown::Change()
{
    TQuillCustomDropDown::Change();
    if (FCompleting) return;
    FItemChange = false;
    // Type-ahead is for the closed list. An open list and narrowing down are searched through
    // LookupKey() instead.
    if (!FWorkMode || DroppedDown() || FLookupMethod == lmNarrowDown) return;
    const std::string text = Text();
    SetModified(!text.empty());
    // The caret position includes the prefix while Text() is cut from its own start, so the prefix
    // length is taken off, with 0 as the lower limit.
    const int caret = std::max(0, SelStart() - static_cast<int>(rtl::Utf8Length(Prefix())));
    const std::string typed = rtl::Utf8Copy(text, 1, caret);
    if (typed.empty()) return;
    const std::string key = FMatchCase ? typed : AnsiUpperCase(typed);
    const int keyLength = static_cast<int>(rtl::Utf8Length(key));
    for (int i = 0; i < FLookupItems->Count(); ++i) {
        const std::string entry = FLookupItems->Strings(i);
        const std::string compared = FMatchCase ? entry : AnsiUpperCase(entry);
        if (compared.compare(0, key.size(), key) != 0) continue;
        // Keeps the typed letters as typed and takes the rest from the entry: "ber" with entry
        // "Berlin" becomes "berlin" when case is ignored. The entry's own spelling returns in
        // HandleKeyUp().
        const std::string completed = rtl::Utf8Copy(rtl::Utf8Copy(text, 1, keyLength) + rtl::Utf8Copy(entry, keyLength + 1, 255), 1, 255);
        FItemIndex = FItemIdx = i;
        FItemSel = keyLength;
        FItemChange = true;
        ShowText(completed);
        const int prefix = static_cast<int>(rtl::Utf8Length(Prefix()));
        // The start lies beyond the end on purpose: for "Ber" completed to "Berlin" without a
        // prefix it is 6 to 3. This selects "lin" with the caret behind the typed part. Posting
        // lets the edit finish the current message first.
        PostMessage(Handle(), EM_SETSEL, prefix + static_cast<int>(rtl::Utf8Length(completed)), prefix + keyLength);
        return;
    }
    ShowText(typed);
    const int end = static_cast<int>(rtl::Utf8Length(Prefix() + typed));
    PostMessage(Handle(), EM_SETSEL, end, end);
}

// Each entry into the control starts with the full list and an empty search.
void TCustomQuillGridDropDown::HandleEnter(TMessage& Message)
{
    TQuillCustomDropDown::HandleEnter(Message);
    if (FQuillColGrid) FQuillColGrid->RemoveAllFilters();
    FLookupEntry.clear();
}

void TCustomQuillGridDropDown::HandleKillFocus(TMessage& Message)
{
    // A click in the list hands the focus to the grid for a moment; the
    // popup stays open and the grid gives the focus back.
    TWinControl* to = FindControl(static_cast<HWND>(Message.WParam));
    // The parent test covers controls placed inside the grid, not just the grid itself.
    // FindControl gives null for a window that is not one of the program's controls.
    const bool intoList = to && FQuillColGrid && (to == FQuillColGrid || to->Parent() == FQuillColGrid);
    controls::TDropDownForm* form = DropDownForm();
    const bool blocked = form->BlockActivate();
    if (intoList) form->SetBlockActivate(true);
    TQuillCustomDropDown::HandleKillFocus(Message);
    // The earlier value is restored, not simply cleared, so a block set elsewhere survives. The
    // extra block lasts only for the base call.
    form->SetBlockActivate(blocked);
}

// ---- Styles

void TCustomQuillGridDropDown::SetSelectionColorStyle(controls::TSelectionColorStyle Value)
{
    switch (Value) {
    case controls::scOffice2007:
        FLineColor = static_cast<TColor>(0xF1EDEB);
        FFixedLineColor = static_cast<TColor>(0xD1BBA4);
        break;
    case controls::scWindowsVista:
    case controls::scWindows7:
        FLineColor = static_cast<TColor>(0xECECF0);
        FFixedLineColor = static_cast<TColor>(0xD4D2D1);
        break;
    default: break;
    }
    TQuillCustomDropDown::SetSelectionColorStyle(Value);
}

void TCustomQuillGridDropDown::SetComponentStyle(TQORStyle AStyle)
{
    TQuillCustomDropDown::SetComponentStyle(AStyle);
    struct Row {
        TQORStyle Style;
        TColor Header, HeaderTo;
        controls::TSelectionColorStyle Selection;
        TColor Font, SelectionText, Line, FixedLine, SelectionColor;
    };
    // Marks a table cell that changes nothing. Where it stands for the font, the header keeps the
    // colour it had before.
    constexpr TColor keep = static_cast<TColor>(-1);
    auto c = [](unsigned V) { return static_cast<TColor>(V); };
    const Row rows[] = {
        {tsOffice2003Blue, c(0xD68759), c(0x933803), controls::scOffice2007, c(0xFFFFFF), clBlack, c(0x962D00), c(0x962D00), keep},
        {tsOffice2003Silver, c(0xBDA4A5), c(0x957475), controls::scOffice2007, keep, clBlack, c(0x947C7C), c(0x947C7C), keep},
        {tsOffice2003Olive, c(0x82C0AF), c(0x447A63), controls::scOffice2007, keep, clBlack, c(0x588060), c(0x588060), keep},
        {tsOffice2003Classic, c(0x808080), c(0x808080), controls::scOffice2007, keep, clBlack, c(0x808080), c(0x808080), keep},
        {tsOffice2007Luna, c(0xFFEFE3), c(0xFFD2AF), controls::scOffice2007, c(0x723708), clBlack, c(0xFFD2AF), c(0xFFD2AF), keep},
        {tsOffice2007Obsidian, c(0xF2F1F0), c(0xC9C2BD), controls::scOffice2007, c(0x433C37), clBlack, c(0x5C534C), c(0x5C534C), keep},
        {tsWindowsXP, clBtnFace, clBtnFace, controls::scCustom, clBlack, clHighlightText, c(0xC0C0C0), clBlack, clHighlight},
        {tsWhidbey, c(0xEBEEEF), c(0x7E9898), controls::scOffice2007, c(0xFFFFFF), clBlack, c(0x962D00), c(0x962D00), keep},
        {tsOffice2007Silver, c(0xF8F7F6), c(0xE8E0DB), controls::scOffice2007, c(0x8B4215), clBlack, c(0x74706F), c(0x74706F), keep},
        {tsWindowsVista, c(0xFFFDF9), c(0xFFFAF0), controls::scWindowsVista, clBlack, clBlack, c(0xFCF2DA), c(0xFCF2DA), keep},
        {tsWindows7, c(0xFDFBFA), c(0xFDF3EB), controls::scWindows7, clBlack, clBlack, c(0xFBD6B8), c(0xFBD6B8), keep},
        {tsTerminal, clBtnFace, clBtnFace, controls::scCustom, clBlack, clHighlightText, c(0x808080), c(0x808080), clHighlight},
    };
    // A style that is not in the table changes nothing here beyond the base call above.
    for (const Row& row : rows) {
        if (row.Style != AStyle) continue;
        FHeaderColor = row.Header;
        FHeaderColorTo = row.HeaderTo;
        // Must come before the line colours are assigned, because it sets them too. For
        // tsOffice2007Luna it writes 0xF1EDEB, which the table's 0xFFD2AF then replaces.
        SetSelectionColorStyle(row.Selection);
        if (row.Font != keep) FHeaderFont->SetColor(row.Font);
        FSelectionTextColor = row.SelectionText;
        FLineColor = row.Line;
        FFixedLineColor = row.FixedLine;
        // Only the two scCustom rows name a selection colour. It is used for both ends of the
        // gradient, which gives a plain fill.
        if (row.SelectionColor != keep) {
            SetSelectionColor(row.SelectionColor);
            SetSelectionColorTo(row.SelectionColor);
        }
    }
}

} // namespace grideditors
