// A drop-down whose popup lists items in several columns under a header row.
// Each item holds one text per column and an optional image; the lookup
// column's text is what the edit shows and what typing completes. The popup
// hosts a small grid that paints the items itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/dropdown/QuillDropDown.h"
#include "controls/pickers/DropDownItems.h"
#include "platform/classes/Collection.h"
#include "platform/classes/ComponentRef.h"
#include "platform/ui/grids/StringGrid.h"

namespace controls {

class TQuillMultiColumnDropDown;

using TGetCellTextEvent = std::function<void(TObject* Sender, int Column, int Row, std::string& Text)>;
using TDropDownDrawItemEvent = std::function<void(TObject* Sender, int Column, int Row, TCanvas& Canvas, TRect Rect)>;

// The popup's list: a string grid that paints the drop-down's items itself.
class TQuillColGrid : public TStringGrid {
    VISTRA_CLASS(TQuillColGrid, TStringGrid)

    explicit TQuillColGrid(TComponent* AOwner);
    ~TQuillColGrid() override;

    void SetDropDown(TQuillMultiColumnDropDown* Value) noexcept { FQuillDropDown = Value; }
    TDropDownColumns& Columns() const noexcept { return *FColumns; }
    TColor LineColor = 0xC0C0C0, FixedLineColor = clGray, HeaderColor = clWhite, HeaderColorTo = clGray;
    int HeaderHeight = 25;
    TFont& HeaderFont() const noexcept { return *FHeaderFont; }
    // The drop-down's list; null once the list is freed, even while the popup is open.
    classes::TComponentRef<const TImageList> Images;
    // Its own line width; the platform grid's stays 0 and the cells paint their lines.
    int GridLineWidth() const noexcept { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    bool ConfirmSelection() const noexcept { return FConfirmSelection; }

    // The current row is chosen: Enter, or a mouse release on a data row.
    virtual void DoSelect();
    TNotifyEvent OnSelect;
    std::function<void(int Row)> OnRowChanged;

    void AutoSizeColumns();
    void AutoSizeRows();

protected:
    void HandleDrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool HandleSelectCell(int ACol, int ARow) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void HandleGetDlgCode(TMessage& Message) override;

private:
    friend class TQuillMultiColumnDropDown;
    TQuillMultiColumnDropDown* FQuillDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    int FGridLineWidth = 1;
    bool FMouseWheelSelection = false, FConfirmSelection = false;
};

class TQuillMultiColumnDropDown : public TQuillCustomDropDown {
    VISTRA_CLASS(TQuillMultiColumnDropDown, TQuillCustomDropDown)

    explicit TQuillMultiColumnDropDown(TComponent* AOwner);
    ~TQuillMultiColumnDropDown() override;

    TDropDownColumns& Columns() const noexcept { return *FColumns; }
    void SetColumns(const TDropDownColumns& Value) { FColumns->Assign(&Value); }
    TDropDownItems& Items() const noexcept { return *FItems; }
    void SetItems(const TDropDownItems& Value) { FItems->Assign(&Value); }
    // The item chosen; -1 none. A value past the items is ignored.
    int ItemIndex() const noexcept { return FItemIndex; }
    void SetItemIndex(int Value);
    int LookupColumn() const noexcept { return FLookupColumn; }
    void SetLookupColumn(int Value) noexcept { FLookupColumn = Value; }
    int RowCount() const { return FItems->Count(); }
    // The first item whose lookup text equals Value; -1 none.
    int GetItemIndex(const std::string& Value) const;
    void BeginUpdate() {}
    void EndUpdate() { RebuildLookupList(); }

    TColor HeaderColor = clWhite, HeaderColorTo = clGray;
    int HeaderHeight = 25;
    TFont& HeaderFont() const noexcept { return *FHeaderFont; }
    void SetHeaderFont(const TFont& Value);
    TColor LineColor = 0xC0C0C0, FixedLineColor = clGray;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    bool DropDownAutoWidth = true;
    int DropDownRowHeight = 22;
    TColor SelectionTextColor = clBlack;
    // The open list's search compares letter case.
    bool CaseSensitive = false;
    // The edit's completion compares letter case.
    bool MatchCase = false;

    TQuillColGrid* Grid() const noexcept { return FQuillColGrid; }
    const TStringList& LookupItems() const noexcept { return *FLookupItems; }

    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();

    void Assign(const TPersistent* Source) override;
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQORStyle AStyle) override;

    // The widths of the columns scaled to fill Available pixels, the rounding
    // error carried from column to column.
    static std::vector<int> ScaledWidths(const std::vector<int>& Widths, int Available);

    TNotifyEvent OnSelect;
    TDropDownDrawItemEvent OnDropDownDrawItem;
    TGetCellTextEvent OnDropDownGetItemText;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void AdaptDropDownSize(int& Width, int& Height) override;
    void DoHideDropDown(bool Cancel) override;
    void ControlKeyDown(unsigned short& Key, TShiftState Shift) override;
    void ControlKeyUp(unsigned short& Key, TShiftState Shift) override;
    void ControlKeyPress(char32_t& Key) override;
    void FormSizing() override;
    void SelectionWheelDown() override;
    void SelectionWheelUp() override;
    void Loaded() override;
    void Change() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void WMChar(TMessage& Message) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    friend class TQuillColGrid;
    void LoadGrid();
    void RebuildLookupList();
    void SizeColumnsToDropDown();
    void HandleGridSelectCell(int Row);
    void HandleGridSelect();
    int LookupKey(char32_t Ch);
    int FindLookupItem(const std::string& Entry);
    std::string LookupText(int Index) const;
    void StepTo(int Index);

    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    int FLookupColumn = 0;
    int FItemIndex = -1, FOldItemIndex = -1;
    std::unique_ptr<TStringList> FLookupItems;
    std::unique_ptr<TFont> FHeaderFont;
    bool workmode = true;
    bool FItemChange = false;
    int FItemIdx = -1, FItemSel = 0;
    std::string FLookupEntry;
    bool FShowing = false;
    bool FCompleting = false;
    TQuillColGrid* FQuillColGrid = nullptr;
};

} // namespace controls
