// The string grid a client program uses: cells as text and typed values,
// hidden rows and columns, row blocks, moves, insertion, removal, clearing
// and merging. The cell data lives in the grid model (grid/model).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "grid/base/BaseGrid.h"
#include "grid/files/FileSettings.h"
#include "grid/GridScrollTypes.h"
#include "grid/settings/GridControlLook.h"
#include "grid/settings/OwnedSettings.h"
#include "grid/interact/GridEditEvents.h"
#include "grid/interact/PointerEvents.h"
#include "grid/model/GridSettingsOwner.h"
#include "grid/print/PrintEvents.h"
#include "grid/model/FilledColumns.h"
#include "grid/model/FindParams.h"
#include "grid/model/FloatingPictures.h"
#include "grid/util/GridRects.h"
#include "render/QuillStyleIF.h"
#include "platform/rtl/DateTime.h"

struct TRichTextRun;
// The settings objects the grid owns and hands out by reference.
class TBackGround;
class TBalloonSettings;
class TBands;
class TCellGraphic;
class TCellNode;
class TDragDropSettings;
class TDragScrollOptions;
class TFilterDropDown;
class TFloatingFooter;
class TGridChangeNotifier;
class TGridProgressAppearance;
class TGridSelectionListener;
class THTMLSettings;
class TPrintSettings;
class TSearchFooter;
class TShowModified;
class TSizeWhileTyping;
class TSyncGrid;
class TThemeNotifier;
class THeaderDragButton;
class TArrowWindow;
struct THintInfo;
// The controls the grid lays over its bottom edge, the custom editor link
// and the rich-text control (grid/interact/FooterPanel.h, grid/interact/SearchPanel.h,
// grid/interact/EditLink.h, grid/interact/QuillRichEdit.h).
class TFooterPanel;
class TSearchPanel;
class TEditLink;
class TQuillRichEdit;
// The editors made by the library above the grid (grideditors/), which
// defines the grid's accessors of them.
namespace grideditors {
class TGridDateTimePicker;
class TGridTrackbarDropDown;
class TGridMemoDropDown;
class TGridCalculatorDropDown;
class TGridTimepickerDropDown;
class TGridDetailPickerDropDown;
class TGridGridDropDown;
class TGridColorDropDown;
class TGridImageDropDown;
class TGridQuillGridDropDown;
} // namespace grideditors
// The settings' enumerations (grid/model/ModelEnums.h) the grid's members take.
enum TSortDirection : int;
enum TFilterCells : int;
namespace grid {
enum TControlStyle : int;
} // namespace grid
// The grid's private states and its collaborators' records.
namespace grid {
class TFooterPanelHost;
std::unique_ptr<TFooterPanelHost> FooterPanelHostOf(TComponent* Owner);
class TInplaceEditHost;
std::unique_ptr<TInplaceEditHost> InplaceEditHostOf(TQuillStringGrid& Grid);
class TEditorWrapperHost;
std::unique_ptr<TEditorWrapperHost> EditorWrapperHostOf(TComponent* Owner);
class TGridShape;
class TCellLayout;
class TCellLookOf;
class TCellGraphicObjects;
struct TCellGradient;
struct TFooterCellValue;
struct TGridLookColors;
class TDesignPanel;
class TContentSizer;
class TGridPainter;
struct TPaintMarks;
class TGridNotifierList;
class TPointerController;
struct TPointerControllerDeleter {
    void operator()(TPointerController* Controller) const noexcept;
};
using TRichRun = ::TRichTextRun;
enum class TRowChange;
struct TSearchPanelState;
struct TSelectionState;
class TSelectionListenerLink;
class TBaseGridNodes;
class TRowRuns;
namespace files {
class TStreamWindow;
class TGridFiles;
struct TGridFilesDeleter {
    void operator()(TGridFiles* Files) const noexcept;
};
} // namespace files
struct TSearchArea;
} // namespace grid

class TIntList;
class TSortIndexList;
class TSortSettings;
class TFilter;
class TGrouping;
class TColumnSize;
class TForm;
class TIcon;
class TPicture;
class TFilePicture;
class TImageList;
class TMouseActions;
class TFocusHelper;
class TNavigation;
class TQuillInplaceEdit;
class TPopupMenu;
class TCustomListBox;
struct THTMLRenderParams;
struct THTMLRenderResult;
class THintWindow;
class TStringList;
class TStrings;
class TStream;
class TCustomForm;
class TGridSpin;
class TGridCombo;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridCheckBox;
class TGridButton;
class TGridTransEdit;
class TGridTransCombo;
class TQuillHintInfo;
class TQuillStringGridCheck;
class THTMLPictureCache;
namespace grid {
class TCellControls;
class TFormResizeLink;
class TGridModel;
class TColumnLooks;
class TEditController;
struct TEditControllerDeleter {
    void operator()(TEditController* Controller) const noexcept;
};
class TSpecialEditors;
class TFooterPanelController;
class TSearchPanelController;
}

using TCellsChangedEvent = std::function<void(TObject* Sender, TRect R)>;
// A date cell's text read for its date editor; ADate arrives as the present moment.
using TCustomStrToDateEvent = std::function<void(TObject* Sender, const std::string& Value, TDateTime& ADate)>;
// The colour or image a cell's picker closed on, before the cell takes it.
using TColorSelectedEvent = std::function<void(TObject* Sender, int ACol, int ARow, TColor& Color, std::string& Value)>;
using TImageSelectedEvent = std::function<void(TObject* Sender, int ACol, int ARow, int& Index)>;
using TRowChangedEvent = std::function<void(TObject* Sender, int OldRow, int NewRow)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TWordWrapEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using TGetCheckEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TCustomFilterEvent = std::function<void(TObject* Sender, int ARow, bool& AcceptRow)>;
using TGridProgressEvent = std::function<void(TObject* Sender, short Progress)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, int Column, TStrings* Filter)>;
using TFilterSelectEvent = std::function<void(TObject* Sender, int Column, int ItemIndex, std::string FriendlyName,
                                              std::string& FilterCondition)>;
using TFooterCalcEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGroupCalcEvent = std::function<void(TObject* Sender, int ACol, int FromRow, int ToRow, double& Res)>;
// Paints a column's part of the footer strip (Sender: the strip).
using TFooterPaintEvent = std::function<void(TObject* Sender, int AColumn, TCanvas* Canvas, TRect ARect)>;

// The grid module's shared state.
namespace grid {
// The names of the two messages the grid and its date editor post to themselves.
inline constexpr const char* GridEditDoneMessageName = "GridEditDone";
inline constexpr const char* DTPShiftFocusMessageName = "DTPShiftFocus";
// The hand cursor shown over hyperlinks in cells.
inline constexpr int GridLinkCursorHandPoint = -21;
} // namespace grid

class TQuillStringGrid;
namespace grid::print {
class TGridPrinter;
}
extern TQuillStringGrid* FocusFrameGrid;
extern int GridLinkCursor;

// Separators and formats of the process's current format settings.
char CurrentTimeSeparator();
char CurrentDateSeparator();
char CurrentThousandSeparator();
char CurrentDecimalSeparator();
std::string CurrentShortDateFormat();
std::string CurrentShortTimeFormat();
std::string CurrentLongTimeFormat();

class TQuillStringGrid : public TBaseGrid, public IQORStyle, public IQORTones, public grid::TGridSettingsOwner {
    VISTRA_CLASS(TQuillStringGrid, TBaseGrid)

    explicit TQuillStringGrid(TComponent* AOwner);
    ~TQuillStringGrid() override;

    // Copies dimensions, sizes, settings named by the grid and every cell of
    // another string grid; any other source is ignored.
    void Assign(const TPersistent* Source) override;
    // Copies only the cell texts of another string grid (hidden rows and
    // columns included, hidden state too).
    virtual void AssignCells(const TPersistent* Source);
    // The component's version, one byte each for major, minor, release and
    // build, most significant first.
    virtual int GetVersionNr();
    // The four numbers joined by "." and the release date.
    virtual std::string GetVersionString();
    // The four numbers joined by "."; assigning it changes nothing.
    std::string Version();
    void SetVersion(const std::string&) noexcept {}
    // The look follows the Office theme: at once, after loading and at every
    // change of the theme the shared theme notifier reports.
    bool AutoThemeAdapt() const noexcept { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool Value);
    // The colours of highlighted text in HTML cells (for every renderer of
    // the program); a change repaints.
    TColor HighlightColor() const noexcept { return FHighlightColor; }
    void SetHighlightColor(TColor Value);
    TColor HighlightTextColor() const noexcept { return FHighlightTextColor; }
    void SetHighlightTextColor(TColor Value);
    // Columns sized to their contents when it is set outside loading, and
    // after loading.
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool Value);
    // The repaint request repaints the footer strip with the grid; the one
    // that follows a change of goEditing for a cell's edit permission
    // (SetEditOptions) is skipped.
    void Invalidate() override;
    void SetEditOptions(TGridOptions Value);

protected:
    // Completes a grid read from a stored form.
    void Loaded() override;
    void DestroyWnd() override;
    // A new size: OnResize, a gradient background repainted, the always-shown
    // scroll bars and the controls in cells placed again.
    void Resize() override;

private:
    void JoinThemeNotifier();
    void LeaveThemeNotifier();
    bool FAutoThemeAdapt = false;
    TColor FHighlightColor = clHighlight;
    TColor FHighlightTextColor = clHighlightText;
    bool FAutoSize = false;
    // Set around the grid's own change of goEditing.
    bool FEditChange = false;
    // The cursor the grid had when loaded, given back when it goes.
    TCursor FLoadedCursor = crDefault;
    // The shared theme notifier and the window registered with it.
    TThemeNotifier* FThemeNotifier = nullptr;
    HWND FThemeWindow = 0;

public:

    // The settings objects the grid owns from construction to destruction.
    // Setters copy the given object.
    TGridControlLook& ControlLook() noexcept { return FOwnedSettings->ControlLook(); }
    TPrintSettings& PrintSettings() noexcept { return FOwnedSettings->PrintSettings(); }
    TBalloonSettings& Balloon() noexcept { return FOwnedSettings->Balloon(); }
    TBands& Bands() noexcept { return FOwnedSettings->Bands(); }
    TBackGround& BackGround() noexcept;
    TFloatingFooter& FloatingFooter() noexcept { return FOwnedSettings->FloatingFooter(); }
    TSearchFooter& SearchFooter() noexcept { return FOwnedSettings->SearchFooter(); }
    TDragDropSettings& DragDropSettings() noexcept { return FOwnedSettings->DragDropSettings(); }
    TSyncGrid& SyncGrid() noexcept { return FOwnedSettings->SyncGrid(); }
    TGridProgressAppearance& ProgressAppearance() noexcept { return FOwnedSettings->ProgressAppearance(); }
    TShowModified& ShowModified() noexcept;
    TFilterDropDown& FilterDropDown() noexcept { return FOwnedSettings->FilterDropDown(); }
    TSizeWhileTyping& SizeWhileTyping() noexcept { return FOwnedSettings->SizeWhileTyping(); }
    TQuillHintInfo& OfficeHint() noexcept { return FOwnedSettings->OfficeHint(); }
    THTMLPictureCache& ImageCache() noexcept;
    // The font of fixed cells and of the cell with the focus; a change repaints.
    TFont& FixedFont() noexcept;
    void SetFixedFont(const TFont* Value);
    TFont& ActiveCellFont() noexcept;
    void SetActiveCellFont(const TFont* Value);
    // The picture shown in column 0 of the current row; empty draws none.
    TBitmap& RowIndicator() noexcept;
    void SetRowIndicator(const TBitmap* Value);
    TStringList& LookupItems() noexcept { return FOwnedSettings->LookupItems(); }
    // Typing completes from LookupItems (Lookup); leaving an editor adds its
    // text to them (LookupHistory).
    bool Lookup();
    void SetLookup(bool Value);
    bool LookupCaseSensitive();
    void SetLookupCaseSensitive(bool Value);
    bool LookupHistory();
    void SetLookupHistory(bool Value);
    // Null is ignored.
    void SetLookupItems(const TStrings* Value);
    // Resizing with the form that owns the grid: the grid grows and shrinks
    // by the form's change of size.
    bool SizeWithForm() const noexcept { return FSizeWithForm; }
    void SetSizeWithForm(bool Value) noexcept { FSizeWithForm = Value; }

    // Printing (grid/print/): the whole grid, a range or the selection on the printer, the
    // same pages previewed on any canvas, or the grid drawn as one page.
    void Print();
    void PrintRect(const TGridRect& Gridrect);
    void PrintSelection();
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect);
    void PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect);
    void PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect);
    void PrintDraw(TCanvas& Canvas, const TRect& DrawRect);
    void PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect);
    void PrintGridRect(const TGridRect& GridRect, bool SelectedOnly);
    void PreviewGridRect(TCanvas& Canvas, const TRect& DisplayRect, bool SelectedOnly, const TGridRect& GridRect);
    // Lays the print range out: mode 0 previews, 1 draws, 2 and 3 count (print, preview).
    int PrintPages(TCanvas& Canvas, int Mode, int TotalPages, bool SelectedOnly);
    // The last layout's print width and left edge of a display column (0 to 511).
    int PrintColWidth(int ACol) const;
    int PrintColOffset(int ACol) const;
    // Font heights in tenths of a millimetre for a size in points, and back.
    int MapFontHeight(int pointsize) const;
    static int MapFontSize(int Height);
    int PreviewPage() const;
    void SetPreviewPage(int Value);
    int PrintNrOfPages() const;
    bool FastPrint() const;
    void SetFastPrint(bool Value);
    bool PrinterDriverFix() const;
    void SetPrinterDriverFix(bool Value);
    bool IsPrintPreview() const;
    TRect PrintPageRect() const;
    int PrintPageWidth() const;
    int PrintColStart() const;
    int PrintColEnd() const;
    grid::print::TGridPrinter& Printing() noexcept { return *FPrinting; }
    // The lines a printed cell gets: raises OnGetCellPrintBorder.
    virtual void DoGetCellPrintBorder(int ACol, int ARow, TCellBorders& Borders, TPen* APen);
    TPrintStartEvent OnPrintStart;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TFitToPageEvent OnFitToPage;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TPrintPageEvent OnPrintPage;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintCancelEvent OnPrintCancel;
    TGridBorderEvent OnGetCellPrintBorder;
    // The sides of a cell that carry a border line, and its pen: raises OnGetCellBorder.
    virtual void DoGetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
    TGridBorderEvent OnGetCellBorder;
    TGridBorderPropEvent OnGetCellBorderProp;
    // Nested brackets around a long change on a shown grid: nothing is
    // painted while one is open; the grid repaints once, when the last closes.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const noexcept { return FUpdateCount; }
    // A pair around a change that must not repaint (a scroll put back):
    // the count rises and falls back, redrawing is not touched.
    void StartUpdate() noexcept;
    void ResetUpdate() noexcept;
    bool LockUpdate() const noexcept { return FUpdateCount > 0; }
    void SetLockUpdate(bool Value);
    TCustomCellDrawEvent OnCustomCellDraw;
    TCustomCellSizeEvent OnCustomCellSize;
    // Over a cell's background, before its buttons, graphic and text (real column).
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    // After every paint of the grid.
    TNotifyEvent OnPainted;
    // Whether a cell shows its combo or spin buttons without an editor open.
    virtual bool DoHasComboBox(int ACol, int ARow);
    virtual bool DoHasSpinEdit(int ACol, int ARow);
    THasComboEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    // Cells with a graphic show no text; with OnDrawCell or OnCustomCellDraw
    // set, no cell shows its text.
    bool NoImageAndText() const noexcept;
    void SetNoImageAndText(bool Value);
    bool NoDefaultDraw() const noexcept;
    void SetNoDefaultDraw(bool Value);
    // Texts cut short with an ellipsis; "Multilinecells" lines; markup drawn as HTML.
    bool EnhTextSize() const noexcept;
    void SetEnhTextSize(bool Value);
    bool EnableHTML() const noexcept;
    void SetEnableHTML(bool Value);
    // The pen of the selection's frame.
    TColor SelectionRectangleColor() const noexcept;
    void SetSelectionRectangleColor(TColor Value);
    // Rich-text cells keep their own colours when selected.
    bool SelectionRTFKeep() const noexcept;
    void SetSelectionRTFKeep(bool Value) noexcept;
    // The client area that no cell covers: the background picture or gradient.
    void PaintGridBackground(TCanvas& ACanvas);
    void DrawPlacedBackground(TCanvas& ACanvas, const TRect& R);
    void TileBackground(TCanvas& ACanvas, const TRect& R);
    // A rich-text cell (real column) laid out in ARect of any canvas: the
    // screen's, a page's or a preview's.
    void DrawRichTextCell(int RCol, int ARow, const TRect& ARect, TCanvas& Canvas);
    // The longest line of a column's saved texts, in characters.
    int MaxCellTextLength(int ACol);
    // Every hint of the program shows in the HTML hint window.
    bool UseHTMLHints() const noexcept;
    void SetUseHTMLHints(bool Value);
    // The height is kept to whole rows.
    bool IntegralHeight() const noexcept;
    void SetIntegralHeight(bool Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The modern looks' border keeps a parent-coloured ring outside it.
    bool FitCellsInGrid() const noexcept;
    void SetFitCellsInGrid(bool Value);
    // Hands a component style to the drop-down editors made so far.
    void PropagateComponentStyle(TQORStyle AStyle);
    // Clearing cells clears their texts only and keeps their properties.
    bool ClearTextOnly() const noexcept;
    void SetClearTextOnly(bool Value) noexcept;
    // The editors' reports for the current cell (real row).
    virtual void DoComboCloseUp(int ACol, int ARow);
    virtual void DoComboDropDown(int ACol, int ARow);
    TClickCellEvent OnComboCloseUp;
    TClickCellEvent OnComboDropDown;
    void UnitEditChanged(TObject* Sender, const std::string& NewUnit);
    TUnitChangedEvent OnUnitChanged;
    void DateTimePickerChange(TObject* Sender);
    void DatePickerChange(TObject* Sender);
    // The special editor controls, made on first use and kept for every cell
    // of their kinds (Combobox and UniCombo are the one combo editor).
    TGridSpin* SpinEdit();
    TGridCombo* Combobox();
    TGridCombo* UniCombo();
    TGridEditBtn* EditBtn();
    TGridUnitEditBtn* UnitEditBtn();
    TGridCheckBox* EditCheck();
    TGridButton* GridButton();
    // The same controls by the names the grid's construction gives them.
    TGridCombo* EditCombo();
    TGridEditBtn* BtnEdit();
    TGridUnitEditBtn* BtnUnitEdit();
    TGridButton* Btn();
    // The edit and the combo laid over fixed cells.
    TGridTransEdit* EditTrans();
    TGridTransCombo* ComboTrans();
    TValidCharSet& ValidCharSet();
    // The longest text the combo editor's edit field takes; 0: no limit.
    int MaxComboLength();
    void SetMaxComboLength(int Value);
    // Copied cells of several lines are quoted with vertical tabs for their breaks.
    bool ExcelClipboardFormat() const noexcept { return FExcelClipboardFormat; }
    void SetExcelClipboardFormat(bool Value) noexcept { FExcelClipboardFormat = Value; }
    // Validation of an edit of a cell holding wide text: asks
    // OnCellValidateWide, and writes an accepted value as wide text.
    virtual bool ValidateCellWide(const std::string& NewValue);
    TCellValidateEvent OnCellValidateWide;
    // Repaints the header cells of the old and of the new current cell.
    void RepaintActiveHeaders(int OldCol, int OldRow, int NewRow, int NewCol);
    // Invalidates the cells of a rectangle of cells.
    void InvalidateGridRect(const TGridRect& R);
    // A synthetic left click 2 pixels inside the cell, as the moves use to
    // start editing there.
    void SimulateCellClick(int ACol, int ARow);
    // Opens the editor of a form control inside an HTML cell: the cell's text,
    // the control's type, row, real and display column, rectangle, value and ID.
    void ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType, int ARow, int ARealCol,
                               int ACol, const TRect& R, const std::string& CtrlValue, const std::string& CtrlID);
    // Forgets fixed-cell sizing and the lit fixed cell.
    void ResetFixedCellHighlight();
    // The balloon a refused value shows on its editor, when a title or a
    // text is set.
    const std::string& InvalidEntryTitle();
    void SetInvalidEntryTitle(const std::string& Value);
    const std::string& InvalidEntryText();
    void SetInvalidEntryText(const std::string& Value);
    TInvalidEntryIcon InvalidEntryIcon();
    void SetInvalidEntryIcon(TInvalidEntryIcon Value);
    // Space on a check box cell toggled it: fires OnCheckBoxClick.
    virtual void DoCheckBoxClick(int ACol, int ARow, bool State);
    void DatePickerCloseUp(TObject* Sender);
    void DatePickerDropDown(TObject* Sender);
    TDateTimeChangeEvent OnDateTimeChange;
    TClickCellEvent OnDatePickerCloseUp;
    TClickCellEvent OnDatePickerDropDown;
    TGridWideHintEvent OnGridWideHint;
    // Last word on a cell hint: the host may change the office hint's content.
    TOfficeHintEvent OnOfficeHint;
    // A row added or removed by the keys; a child row where the row has a parent node.
    virtual void InsertGridRow(int ARow);
    virtual void DoAutoDeleteRow(int ARow);
    TAutoDeleteRowEvent OnAutoDeleteRow;
    // The kind and values of a fixed cell's editor, as OnFixedEdit leaves them.
    virtual void DoFixedEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values);
    // Whether a column's headers show their drop-down button.
    virtual bool DoCanShowFixedDropDown(int ACol);
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    // The menu a header's drop-down button opens, its Tag the header's column;
    // OnFixedDropDownClick may give another menu (or none) and keep the header lit.
    TPopupMenu* FixedDropDownMenu() const noexcept;
    void SetFixedDropDownMenu(TPopupMenu* Value);
    std::function<void(TObject* Sender, int ACol, int ARow, TPopupMenu*& AMenu, bool& KeepFixedCellHighlighted)>
        OnFixedDropDownClick;
    // Hooks of the settings objects' changes; empty here.
    virtual void MouseActionsChanged();
    virtual void NavigationChanged();
    virtual void ColumnHeadersChanging();
    bool MouseActionsIsDesigning();
    void MouseActionsInvalidate();

protected:
    // After the frame the platform paints, the border of the modern looks.
    void HandleNCPaint(TMessage& Message) override;

private:
    // What the printer asks of the grid; the printer owns it.
    class TPrintAccess;
    // The workbook export asks how each cell is painted.
    friend class TQuillGridExcelIO;
    // Fitting columns asks how cells look, row by row, as painting does.
    friend class grid::TContentSizer;
    int FUpdateCount = 0;
    // One entry per open bracket, innermost last: whether its BeginUpdate
    // counted (the grid was shown) or did nothing (hidden), so that each
    // EndUpdate undoes what its own BeginUpdate did.
    std::vector<bool> FUpdateBrackets;
    // The count StartUpdate found, which ResetUpdate returns to.
    int FStartUpdateBase = 0;
    // The lines OnGetCellBorder gives a cell, inside its grid lines (real column).
    void DrawCellBorders(TCanvas& ACanvas, int RCol, int ARow, const TRect& ARect);
    // Change handlers of ShowModified and Bands.
    void ShowModifiedChanged(TObject* Sender);
    void BandsChanged(TObject* Sender);
    std::unique_ptr<grid::print::TGridPrinter> FPrinting;
    void BuildOwnedSettings();
    void ApplyFloatingFooterLayout();
    // Copies the settings objects Assign takes from another grid.
    void AssignOwnedSettings(TQuillStringGrid& Source);
    // What the settings objects tell the grid; their owner holds it.
    class TOwnedSettingsAccess;
    std::unique_ptr<grid::TOwnedSettings> FOwnedSettings;
    // The grid's place among the grids that follow the owning form's resizes.
    std::unique_ptr<grid::TFormResizeLink> FFormResize;
    bool FSizeWithForm = false;

public:

    // Cells by real column and display row; anything may be read, writing
    // repaints the cell. Object slots hold the cells' property objects.
    const std::string& Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);
    TObject* Objects(int ACol, int ARow) const { return GetGridObject(ACol, ARow); }
    void SetObjects(int ACol, int ARow, TObject* Value) { SetGridObject(ACol, ARow, Value); }
    const std::string& GetGridCell(int ACol, int ARow) const override;
    void SetGridCell(int ACol, int ARow, const std::string& Value) override;
    TObject* GetGridObject(int ACol, int ARow) const override;
    void SetGridObject(int ACol, int ARow, TObject* Value) override;
    // False while no cell has held an object since the grid was made or emptied: no cell has a
    // look or a graphic of its own, and a caller may leave the cells' objects unread.
    bool MayHoldCellObjects() const noexcept;

    // Real-row access: hidden rows are reached too.
    std::string AllCells(int ACol, int ARow);
    void SetAllCells(int ACol, int ARow, const std::string& Value);
    std::string GetCellsEx(int ACol, int ARow) { return AllCells(ACol, ARow); }
    std::string AllGridCells(int ACol, int ARow) const;
    void SetAllGridCells(int ACol, int ARow, const std::string& Value);
    std::u16string AllWideCells(int ACol, int ARow);
    void SetAllWideCells(int ACol, int ARow, const std::u16string& Value);
    TObject* AllObjects(int ACol, int ARow) const;
    void SetAllObjects(int ACol, int ARow, TObject* Value);
    int AllColCount() const { return TotalColCount(); }
    int AllRowCount() const { return TotalRowCount(); }
    int AllColWidths(int ACol) const;
    void SetAllColWidths(int ACol, int Value);

    // Typed views of the shown text. Reading a text that is no number raises
    // EQuillGridError and changes nothing.
    int Ints(int ACol, int ARow);
    void SetInts(int ACol, int ARow, int Value);
    int AllInts(int ACol, int ARow);
    void SetAllInts(int ACol, int ARow, int Value);
    double Floats(int ACol, int ARow);
    void SetFloats(int ACol, int ARow, double Value);
    double AllFloats(int ACol, int ARow);
    void SetAllFloats(int ACol, int ARow, double Value);
    TDateTime Dates(int ACol, int ARow);
    void SetDates(int ACol, int ARow, TDateTime Value);
    TDateTime Times(int ACol, int ARow);
    void SetTimes(int ACol, int ARow, TDateTime Value);
    std::u16string WideCells(int ACol, int ARow) const;
    void SetWideCells(int ACol, int ARow, const std::u16string& Value);
    std::string StrippedCells(int ACol, int ARow);
    int LinesInCell(int ACol, int ARow);
    std::string OriginalCells(int ACol, int ARow);
    void SetOriginalCells(int ACol, int ARow, const std::string& Value);
    std::string UnSortedCells(int ACol, int ARow);
    void SetUnSortedCells(int ACol, int ARow, const std::string& Value);
    int SortedRowIndex(int ARow) const;
    int UnSortedRowIndex(int ARow) const;

    // The current cell at its real column and, when merged, its base cell.
    virtual std::string CurrentCell();
    virtual void SetCurrentCell(const std::string& Value);
    virtual std::string GetCurrentCellValue();
    virtual void SetCurrentCellValue(const std::string& Value);

    // Values of the HTML form controls in a cell, by control ID (real
    // column, display row): empty when the cell has no such control. Writing
    // rewrites the control in the stored text; a cell without it is left as it is.
    std::string ControlValues(int ACol, int ARow, const std::string& ID);
    void SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value);
    // Rich text. A rich editor's content is its
    // styled runs: a cell holding RTF loads formatted, any other text as it
    // is, every character kept; RichToString gives the content as RTF.
    void CellToRich(int Col, int Row, std::vector<grid::TRichRun>& RichEditor);
    std::string RichToString(const std::vector<grid::TRichRun>& RichEditor);
    void RichToCell(int Col, int Row, const std::vector<grid::TRichRun>& RichEditor);

    const std::string& FloatFormat() const noexcept;
    void SetFloatFormat(const std::string& Value);
    bool ShowNullDates() const noexcept;
    void SetShowNullDates(bool Value) noexcept;
    bool URLShowInText() const noexcept;
    void SetURLShowInText(bool Value);
    bool EditWithTags() const noexcept;
    void SetEditWithTags(bool Value) noexcept;
    const std::string& CheckTrue() const noexcept;
    void SetCheckTrue(const std::string& Value);
    const std::string& CheckFalse() const noexcept;
    void SetCheckFalse(const std::string& Value);

    // Index mapping between real and display rows and columns.
    int RealColIndex(int ACol) const override;
    int DisplColIndex(int ACol) override;
    int RealRowIndex(int ARow) const override;
    int DisplRowIndex(int ARow) const;
    int RealCol() const { return RealColIndex(Col()); }
    // The real column of a display column, as a press looks it up.
    int DisplToRealCol(int ACol) const { return RealColIndex(ACol); }
    int RealRow() const { return RealRowIndex(Row()); }
    bool IsHiddenColumn(int ColIndex) const;
    bool IsHiddenRow(int RowIndex) const;
    int NumHiddenColumns() const;
    int NumHiddenRows() const;
    int TotalColCount() const override;
    int TotalRowCount() const override { return RowCount() + NumHiddenRows(); }
    int ShownRowsBefore(int AReal) const override { return DisplRowIndex(AReal); }
    bool IsRealRowShown(int AReal) const override { return !IsHiddenRow(AReal); }
    // Rows' lasting names live with the rows' records: they follow sorts, moves, hides and filters.
    int RowKey(int AReal) override;
    void SetRowKey(int AReal, int Key) override;
    int RealRowOfKey(int Key) const override;
    std::string RealCellText(int ACol, int AReal) override { return AllCells(ACol, AReal); }
    void SetRealCellText(int ACol, int AReal, const std::string& Value) override { SetAllCells(ACol, AReal, Value); }
    void ShowRealRow(int AReal) override { UnHideRow(AReal); }
    int NodeSpanOf(int ARow) override { return IsNode(ARow) ? GetNodeSpan(ARow) : 0; }
    void RestoreNodeSpan(int ARow, int Span) override { SetNodeSpan(ARow, Span); }
    void MoveRealColumn(int AFrom, int ATo) override;
    void MoveRealRow(int AFrom, int ATo) override;
    bool IsIgnoredColumn(int ACol) const;
    TIntList& IgnoreColumns() noexcept;

    // Hiding and showing; column and row arguments are real indexes.
    void HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll();
    void HideRow(int RowIndex) { HideRows(RowIndex, RowIndex); }
    void HideRows(int FromRow, int ToRow);
    void HideRowsEx(int FromRow, int ToRow) { HideRows(FromRow, ToRow); }
    void UnHideRow(int RowIndex) { UnHideRows(RowIndex, RowIndex); }
    void UnHideRows(int FromRow, int ToRow);
    void UnHideRowsAll();
    // A filter pass: hides the rows at the given display indexes (ascending)
    // as one level; UnHideRowList shows the rows of the last level again.
    void HideRowList(const TIntList& RowList);
    void UnHideRowList();
    int FilterLevel() const noexcept;
    void SetFilterLevel(int Value) noexcept;

    // Dimensions.
    void SetRowCount(int Value);
    void SetColCount(int Value);
    int FixedRows() const;
    void SetFixedRows(int Value);
    int FixedCols() const;
    void SetFixedCols(int Value);
    bool FixedRowAlways() const noexcept;
    void SetFixedRowAlways(bool Value) noexcept;
    bool FixedColAlways() const noexcept;
    void SetFixedColAlways(bool Value) noexcept;
    void SetDefaultRowHeight(int Value);
    int FixedRowHeight() const noexcept;
    void SetFixedRowHeight(int Value);
    int FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(int Value);
    int FixedFooters() const noexcept;
    void SetFixedFooters(int Value);
    int FixedRightCols() const noexcept;
    void SetFixedRightCols(int Value);
    // A program's or the user's choice of the current row; with
    // DisjunctRowSelect the rows of the selection are flagged too.
    void SetRow(int Value);
    void SetTopRow(int Value);
    int MaxRowCount() const noexcept;
    int MaxColCount() const noexcept;
    bool SaveFixedCells() const noexcept;
    void SetSaveFixedCells(bool Value) noexcept;
    bool SaveFixedRows() const noexcept;
    void SetSaveFixedRows(bool Value) noexcept;
    bool SaveFixedCols() const noexcept;
    void SetSaveFixedCols(bool Value) noexcept;
    bool SaveHiddenCells() const noexcept;
    void SetSaveHiddenCells(bool Value) noexcept;
    int SaveStartCol() const;
    int SaveEndCol() const;
    int SaveColCount() const;
    int SaveStartRow() const;
    int SaveEndRow() const;
    int SaveRowCount() const;
    // The smallest rectangle holding every shown non-empty text.
    virtual TRect UsedCells();
    TColor SelectionColor() const noexcept;
    void SetSelectionColor(TColor Value);
    // The highlight of the fixed cells heading the current cell's row and
    // column (ActiveCellShow), as a gradient from the first to the second.
    TColor ActiveCellColor() const noexcept;
    void SetActiveCellColor(TColor Value);
    TColor ActiveCellColorTo() const noexcept;
    void SetActiveCellColorTo(TColor Value);
    TColor SelectionTextColor() const noexcept;
    void SetSelectionTextColor(TColor Value);
    int SelectionColorMixerFactor() const noexcept;
    void SetSelectionColorMixerFactor(int Value);
    TVAlignment VAlignment() const noexcept;
    void SetVAlignment(TVAlignment Value);
    // Also the plain cell editor's word wrap.
    void SetWordWrap(bool Value);
    TAlignment DefaultAlignment() const noexcept;
    void SetDefaultAlignment(TAlignment Value);

    // Row blocks and moves; rows are display indexes.
    void InsertRowBlock(int ARow, int ACount, bool AUpdate);
    void DeleteRowBlock(int ARow, int ACount, bool AUpdate);
    // Through InsertRows, so that a derived grid's insertion runs as for any other rows.
    void ReinsertRows(int RowIndex, int AReal, int RCount) override;
    virtual void RemoveRowRange(int ARow, int ACount);
    void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true) override;
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    void SetColumnOrder();
    void ResetColumnOrder();
    int ColumnPosition(int ACol) const;
    int ColumnAtPosition(int APos);
    int ColumnByHeader(std::string_view AValue) const;
    int GroupColumn() const noexcept;
    void ScrollInView(int ColIndex, int RowIndex);
    void HideSelection();
    void UnHideSelection();
    bool SelectionHidden() const noexcept;

    // Insertion, removal, clearing and merging.
    void AddRow();
    void RemoveRows(int RowIndex, int RCount) override;
    virtual void RemoveRowsEx(int RowIndex, int RCount) { RemoveRows(RowIndex, RCount); }
    void RemoveDuplicates(int ACol, bool DoCase);
    void SwapRows(int Index, int Index2);
    // Removes the normal rows whose check box in the column (real) is in the
    // given state; rows without a check box there stay.
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
    // The rows and columns of the selection rectangle, or all other normal
    // ones; hidden columns between shown ones stay.
    void RemoveSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void AddColumn() { InsertCols(ColCount(), 1); }
    void InsertCols(int ColIndex, int CCount) override;
    void RemoveCols(int ColIndex, int CCount) override;
    void MergeCols(int ColIndex1, int ColIndex2, std::string_view Separator);
    void SwapColumns(int Index, int Index2);
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearRows(int RowIndex, int RCount);
    void ClearCols(int ColIndex, int CCount);
    void ClearNormalRows(int RowIndex, int RCount);
    void ClearNormalCols(int ColIndex, int CCount);
    void ClearNormalCells();
    void ClearSelection();
    void Clear();
    void ClearAll();
    virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
    void TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
    void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
    void MergeColumnCells(int ColIndex, bool MainMerge);
    void MergeRowCells(int RowIndex, bool MainMerge);
    void SplitColumnCells(int ACol);
    void SplitRowCells(int ARow);
    void SplitAllCells();
    // The real columns First .. Last whose cells in row ARow hold a text or an object,
    // ascending: work over a grid declared far larger than what it holds visits only these.
    // With DisplayColumns the columns are counted as shown, hidden ones passed over.
    void FilledColumns(int ARow, int First, int Last, std::vector<int>& Out, bool DisplayColumns = false) const;
    // The same cells, each with the text it stores, for work that reads them all.
    void FilledTexts(int ARow, int First, int Last, std::vector<grid::TFilledCell>& Out) const;
    // The same by real row, hidden rows too, as AllGridCells reads them.
    void AllFilledTexts(int AReal, int First, int Last, std::vector<grid::TFilledCell>& Out) const;
    bool IsCell(std::string_view SubStr, int& ACol, int& ARow) const;
    bool IsWideCell(int ACol, int ARow);

    // The graphic of a cell (display row, real column); ctEmpty without one.
    virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
    virtual TCellType GetCellType(int ACol, int ARow);
    TCellGraphic* CellGraphics(int ACol, int ARow) { return GetCellGraphic(ACol, ARow); }
    TCellType CellTypes(int ACol, int ARow) { return GetCellType(ACol, ARow); }

    // Check boxes (plain, data, virtual, row and tri-state), radio groups,
    // radio buttons, buttons and expand buttons. Columns are real, rows
    // display rows unless a reading below says otherwise.
    void AddCheckBox(int ACol, int ARow, bool State, bool Data);
    void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
    void AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox);
    void RemoveCheckBox(int ACol, int ARow);
    void RemoveCheckBoxColumn(int ACol);
    bool HasCheckBox(int ACol, int ARow);
    bool HasDataCheckBox(int ACol, int ARow);
    // With hidden rows, ARow is a real row here and in SetCheckBoxState.
    bool GetCheckBoxState(int ACol, int ARow, bool& State);
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State);
    bool IsChecked(int ACol, int ARow);
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
    virtual bool ToggleCheck(int ACol, int ARow, bool CheckEditable);
    // A check box or three-state box of the cell (display row) in the state an undo or redo gives it.
    void RestoreCheckBoxState(int ACol, int ARow, TCheckBoxState State) override;
    bool ToggleCheckBox(int ACol, int ARow) { return ToggleCheck(ACol, ARow, false); }
    void CheckAll(int ACol);
    void UnCheckAll(int ACol);
    virtual void DoCheckBoxChange(int ACol, int ARow, bool State);
    TCheckBoxClickEvent OnCheckBoxChange;
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings* sl);
    TStrings* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    void RemoveRadio(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadio); }
    bool IsRadio(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadio}); }
    bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
    TStrings* GetRadioStrings(int ACol, int ARow);
    void AddRadioButton(int ACol, int ARow, bool State);
    void RemoveRadioButton(int ACol, int ARow);
    bool HasRadioButton(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadioButton}); }
    bool IsRadioButtonChecked(int ACol, int ARow);
    bool SetRadioButtonState(int ACol, int ARow, bool State);
    virtual bool ToggleRadio(int ACol, int ARow, bool CheckEditable);
    void AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal, TCellVAlign val);
    void RemoveButton(int ACol, int ARow);
    bool HasButton(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctButton, ctBitButton}); }
    void SetButtonText(int ACol, int ARow, const std::string& Caption);
    std::string GetButtonText(int ACol, int ARow);
    void AddExpand(int ACol, int ARow, int ExpandedHeight);
    void RemoveExpand(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctExpand); }
    bool HasExpand(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctExpand}); }
    bool ToggleExpand(int ACol, int ARow);
    bool GetExpandState(int ACol, int ARow);
    int GetExpandHeight(int ACol, int ARow, bool Expanded);

    // Pictures, indicators, comments, markers and rotated text. An Add
    // operation borrows the caller's object; a Create operation makes one the
    // cell owns and returns it.
    void AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitmap(int ACol, int ARow, bool transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* GetBitmap(int ACol, int ARow);
    bool HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }
    void RemoveBitmap(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }
    void AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    TIcon* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
    void RemoveIcon(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctIcon); }
    void AddPicture(int ACol, int ARow, TPicture* APicture, bool transparent, TStretchMode stretchmode, int padding,
                    TCellHAlign hal, TCellVAlign val);
    TPicture* CreatePicture(int ACol, int ARow, bool transparent, TStretchMode stretchmode, int padding,
                            TCellHAlign hal, TCellVAlign val);
    TPicture* GetPicture(int ACol, int ARow);
    bool HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }
    void RemovePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctPicture); }
    // Pictures that float over the cells at a size of their own (as a workbook places them),
    // apart from the pictures of cells, which are drawn inside their cell. Clearing the grid
    // removes them; a change to them repaints nothing: Invalidate after.
    grid::TFloatingPictures& FloatingPictures();
    const grid::TFloatingPictures& FloatingPictures() const;
    void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor, TColor BKTextColor);
    void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const std::string& Fmt, int Min, int Max);
    bool HasProgress(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctProgress}); }
    void RemoveProgress(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctProgress); }
    void AddQuillProgress(int ACol, int ARow, int Min, int Max);
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    void SetProgressPie(int ACol, int ARow, int Value);
    void RemoveProgressPie(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctProgressPie); }
    void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
    void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    bool HasRating(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRating}); }
    void AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    void SetShapeColor(int ACol, int ARow, TColor FillColor);
    TColor GetShapeColor(int ACol, int ARow);
    void RemoveShape(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctShape); }
    void AddScrollBar(int ACol, int ARow, bool AutoRange);
    bool HasScrollBar(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctScrollbar}); }
    void SetScrollPosition(int ACol, int ARow, int Pos);
    int GetScrollPosition(int ACol, int ARow);
    // Marked in ControlLook().CommentColor.
    void AddComment(int ACol, int ARow, const std::string& Comment);
    void AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color);
    bool IsComment(int ACol, int ARow, std::string& comment);
    std::string GetComment(int ACol, int ARow);
    void SetComment(int ACol, int ARow, const std::string& value);
    void RemoveComment(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctComment); }
    void RemoveAllComments();
    void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void RemoveMarker(int ACol, int ARow);
    // The red marker of the cell's text; a grid that keeps markers elsewhere gives them too.
    virtual void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);
    void AddRotated(int ACol, int ARow, int AAngle, const std::string& s);
    // Turns the cell's graphic into rotated text; a node, or a graphic that
    // owns an object, is left as it is rather than lost.
    void SetRotated(int ACol, int ARow, int AAngle);
    bool IsRotated(int ACol, int ARow, int& aAngle);
    void RemoveRotated(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRotated); }
    // The grid's image list (not owned): the images of image-list, data-image
    // and multi-image cells and of "IDX:" images in HTML cells.
    TImageList* GridImages() const noexcept;
    void SetGridImages(TImageList* Value);
    // The image list a cell's images come from: GridImages for every cell.
    virtual TImageList* GetCellImageList(int ACol, int ARow);
    // The image-list kinds do nothing while GridImages is unassigned.
    void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int ACol, int ARow, int& idx);
    void SetImageIdx(int ACol, int ARow, int Idx);
    void RemoveImageIdx(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctImageList); }
    // A data image shows the image whose index is the cell's integer value.
    void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool HasDataImage(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctDataImage}); }
    void RemoveDataImage(int ACol, int ARow);
    // Several images side by side (Dir 0) or one above the other; the caller
    // adds their indexes to CellImages, and each change repaints the cell.
    void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
    TIntList* CellImages(int ACol, int ARow);
    void RemoveMultiImage(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctImages); }
    void AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent, TStretchMode stretchmode,
                        int padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                                    TCellHAlign hal, TCellVAlign val);
    TFilePicture* GetFilePicture(int ACol, int ARow);
    void RemoveFilePicture(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctFilePicture); }
    // An application object that draws the cell through IInterfacedCell (not owned).
    void AddInterfacedCell(int ACol, int ARow, TPersistent* AObject);
    TPersistent* GetInterfacedCell(int ACol, int ARow);
    void RemoveInterfacedCell(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctInterface); }
    // Balloon hints: attached to a check box or radio button, else a graphic of their own.
    void AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text, TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool HasBalloon(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctBalloon}); }
    bool IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon);
    bool HasAutoRangeScrollBar(int ACol, int ARow);
    void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
    TScrollProp GetScrollProp(int ACol, int ARow);
    void RemoveScrollBar(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctScrollbar); }
    void RemoveQuillProgress(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctXPProgress); }
    void RemoveRangeIndicator(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRangeIndicator); }
    void RemoveRating(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRating); }
    // Asked when a rating is clicked; answers whether NewRate may be taken.
    virtual bool DoRatingChange(int ACol, int ARow, double& NewRate);
    TRatingChangeEvent OnRatingChange;
    std::string CellComment(int ACol, int ARow) { return GetComment(ACol, ARow); }
    void SetCellComment(int ACol, int ARow, const std::string& Value) { SetComment(ACol, ARow, Value); }
    void RemoveAllMarkers();
    // Tri-state check boxes and radio buttons down a column's normal rows.
    void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState state);
    void AddRadioButtonColumn(int ACol);
    void RemoveRadioButtonColumn(int ACol);
    void SetRadioButtonColumnIndex(int ACol, int Index);
    int GetRadioButtonColumnIndex(int ACol);
    void AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                      TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                             TCellVAlign val);
    // ACol is a display column.
    void PushButton(int ACol, int ARow, bool push);
    void RemoveAllButtons();
    // A click moved a radio group to option AIdx, or switched a radio button on (real column).
    TRadioClickEvent OnRadioClick;
    TRadioButtonClickEvent OnRadioButtonClick;

    // Per-cell looks kept in the cell's property object (column as stored,
    // display row). Reading a cell without one answers the default and makes
    // none, except ReadOnly and WordWraps.
    TColor Colors(int ACol, int ARow) const;
    void SetColors(int ACol, int ARow, TColor Value);
    TColor ColorsTo(int ACol, int ARow) const;
    void SetColorsTo(int ACol, int ARow, TColor Value);
    TCellGradientDirection Gradients(int ACol, int ARow) const;
    void SetGradients(int ACol, int ARow, TCellGradientDirection Value);
    TColor FontColors(int ACol, int ARow) const;
    void SetFontColors(int ACol, int ARow, TColor Value);
    TFontStyles FontStyles(int ACol, int ARow) const;
    void SetFontStyles(int ACol, int ARow, TFontStyles Value);
    int FontSizes(int ACol, int ARow) const;
    void SetFontSizes(int ACol, int ARow, int Value);
    std::string FontNames(int ACol, int ARow) const;
    void SetFontNames(int ACol, int ARow, const std::string& Value);
    TAlignment Alignments(int ACol, int ARow) const;
    void SetAlignments(int ACol, int ARow, TAlignment Value);
    bool ReadOnly(int ACol, int ARow);
    void SetReadOnly(int ACol, int ARow, bool Value);
    bool WordWraps(int ACol, int ARow);
    void SetWordWraps(int ACol, int ARow, bool Value);
    // Whole rows from the first normal column.
    void SetRowColor(int ARow, TColor Value);
    void SetRowColorTo(int ARow, TColor Value);
    void SetRowFontColor(int ARow, TColor Value);
    // The colour all of a row's normal cells share; clNone when they differ.
    TColor RowColor(int ARow) const;
    TColor RowColorTo(int ARow) const;
    TColor RowFontColor(int ARow) const;
    void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    // The looks of the normal cells that have none of their own: a column's
    // (column as stored), and the sheet's beneath every column's. Each is made
    // on first use, a column's as the sheet's look, the sheet's with the
    // looks a new cell gets; a cell given a look of its own starts from the
    // one it showed. Their writers repaint nothing: Invalidate after.
    TCellProperties& ColumnLook(int ACol);
    TCellProperties& SheetLook();
    bool HasColumnLook(int ACol) const;
    // Every column's and the sheet's look handed out, the grid keeping none,
    // and handed back, as a workbook keeps them with a sheet it does not show.
    grid::TColumnLooks TakeColumnLooks();
    void PutColumnLooks(grid::TColumnLooks Looks);
    // A copy of such looks, for one more grid or a sheet put back as it was.
    static grid::TColumnLooks CopyOfColumnLooks(const grid::TColumnLooks& Looks);
    // The look a cell shows (its own, else its column's, else the sheet's),
    // which painting, printing, the files and the read-only state ask; null
    // when none.
    const TCellProperties* FindLook(int ACol, int ARow) const;
    // The column's or the sheet's look of a normal cell; null when none.
    const TCellProperties* InheritedLook(int ACol, int ARow) const;
    // How a cell with no look of its own aligns Text under Look: as the look
    // says, except that a left-aligned look (a spreadsheet's general
    // alignment) puts numbers right, as AutoNumAlign does for any look.
    TAlignment InheritedAlignment(const TCellProperties& Look, std::string_view Text) const;
    TColor QORGradientFrom() const noexcept;
    void SetQORGradientFrom(TColor Value);
    TColor QORGradientTo() const noexcept;
    void SetQORGradientTo(TColor Value);
    // The lower half of the fixed cells' gradient; clNone for none.
    TColor QORGradientMirrorFrom() const noexcept;
    void SetQORGradientMirrorFrom(TColor Value);
    TColor QORGradientMirrorTo() const noexcept;
    void SetQORGradientMirrorTo(TColor Value);
    // The hovered and the pressed fixed cell's gradients and frames.
    TColor QORGradientHoverFrom() const noexcept;
    void SetQORGradientHoverFrom(TColor Value);
    TColor QORGradientHoverTo() const noexcept;
    void SetQORGradientHoverTo(TColor Value);
    TColor QORGradientHoverMirrorFrom() const noexcept;
    void SetQORGradientHoverMirrorFrom(TColor Value);
    TColor QORGradientHoverMirrorTo() const noexcept;
    void SetQORGradientHoverMirrorTo(TColor Value);
    TColor QORGradientHoverBorder() const noexcept;
    void SetQORGradientHoverBorder(TColor Value);
    TColor QORGradientDownFrom() const noexcept;
    void SetQORGradientDownFrom(TColor Value);
    TColor QORGradientDownTo() const noexcept;
    void SetQORGradientDownTo(TColor Value);
    TColor QORGradientDownMirrorFrom() const noexcept;
    void SetQORGradientDownMirrorFrom(TColor Value);
    TColor QORGradientDownMirrorTo() const noexcept;
    void SetQORGradientDownMirrorTo(TColor Value);
    TColor QORGradientDownBorder() const noexcept;
    void SetQORGradientDownBorder(TColor Value);

    // Nodes: a node row holds the glyph in column 0 and spans rows below it;
    // contracting hides them, expanding shows them in place. Row arguments
    // are display rows unless named real.
    bool IsNode(int ARow);
    bool IsSummary(int ARow);
    bool GetNodeState(int ARow);
    int GetNodeLevel(int ARow);
    int GetNodeSpan(int ARow);
    int GetSubNodeCount(int ARow);
    int GetParentRow(int ARow);
    // 0 for a node row, 2 when the next row is at the same or a deeper
    // level, else 1 (the last row of its level).
    int GetNodeSpanType(int ARow);
    int NumNodes() const noexcept;
    // Real rows.
    void AddNode(int ARow, int Span);
    void RemoveNode(int ARow);
    void RemoveAllNodes();
    void ExpandNode(int ARow);
    void ContractNode(int ARow);
    void ExpandAll();
    void ContractAll();
    void InsertNormalRow(int ARow);
    // Display rows.
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    void UpdateSubNodeCount(int ARow, int Delta);
    void SetNodeState(int ARow, bool Value);
    void RemoveNormalRow(int ARow);
    // A new row under the node holding real row ARow, InsertAt rows below
    // it; on a node row with InsertAt 0 the node's texts move down into the
    // new first child. RemoveChildRow takes a child row (real) out of its
    // nodes. Rows hidden inside contracted nodes are left alone.
    void InsertChildRow(int ARow, int InsertAt);
    void RemoveChildRow(int ARow);
    TCellNode& CellNode();
    // Whether a point lies on the check box or radio button of a cell (real
    // column, display row), to the pixel with PreciseCheckBoxCheck.
    bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
    static constexpr int NodeIndentPixels = 12;

    // Column and row statistics over the numbers of a range; -1 for either
    // row means all normal rows. A text that is no number is left out of
    // every statistic, including the count an average divides by.
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    double ColumnMin(int ACol, int FromRow, int ToRow);
    double ColumnMax(int ACol, int FromRow, int ToRow);
    double ColumnStdDev(int ACol, int FromRow, int ToRow);
    double ColumnDistinct(int ACol, int FromRow, int ToRow);
    double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
    double RowSum(int ARow, int FromCol, int ToCol);
    double RowAvg(int ARow, int FromCol, int ToCol);
    double RowMin(int ARow, int FromCol, int ToCol);
    double RowMax(int ARow, int FromCol, int ToCol);
    TGroupCalcEvent OnColumnCalc;

    // Numbering a column or row from its first normal cell.
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    int AutoNumberStart() const noexcept;
    void SetAutoNumberStart(int Value) noexcept;
    int AutoNumberOffset() const noexcept;
    void SetAutoNumberOffset(int Value) noexcept;
    TSortDirection AutoNumberDirection() const noexcept;
    void SetAutoNumberDirection(TSortDirection Value) noexcept;

    // Sizes of cell graphics (real column, display row): on screen, and for
    // printing and export in a cell of the given size and scale.
    virtual TPoint GetCellGraphicSize(int ACol, int ARow);
    virtual TPoint GetCellGraphicExtent(int ACol, int ARow, int CellWidth, int CellHeight, double Scale);
    TPoint CellGraphicSize(int ACol, int ARow) { return GetCellGraphicSize(ACol, ARow); }

    // Sizing columns and rows to their contents (display indexes) and fitting
    // the columns into the control's width. Limits of 0 or less are no limit.
    int MinColWidth() const noexcept;
    void SetMinColWidth(int Value) noexcept;
    int MaxColWidth() const noexcept;
    void SetMaxColWidth(int Value) noexcept;
    int MinRowHeight() const noexcept;
    void SetMinRowHeight(int Value) noexcept;
    int MaxRowHeight() const noexcept;
    void SetMaxRowHeight(int Value) noexcept;
    bool SizeGrowOnly() const noexcept;
    void SetSizeGrowOnly(bool Value) noexcept;
    TPoint XYOffset() const noexcept;
    void SetXYOffset(TPoint Value) noexcept;
    bool XYOffsetTopLeftOnly() const noexcept;
    void SetXYOffsetTopLeftOnly(bool Value) noexcept;
    int HorzTextMargin() const noexcept;
    int VertTextMargin() const noexcept;
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    void AutoSizeColumns(bool DoFixedCols, int Padding);
    void AutoSizeCol(int ACol, int Padding);
    void AutoSizeRows(bool DoFixedRows, int Padding);
    void AutoSizeRow(int ARow, int Padding);
    void SizeColumnToContent(int ACol, bool GrowOnly);
    void SizeRowToContent(int ARow, bool GrowOnly);
    void SizeRowToLines(int ARow, int Lines, int Padding);
    // The most text lines of a cell in the row (1 without multi-line cells).
    int RowLineCount(int ARow);
    void AutoFitColumns(bool DoFixedCells);
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    std::function<void(TObject* Sender, int ACol, int& AWidth)> OnUpdateColumnSize;
    virtual void DoUpdateAutoColumnSize(int ACol, int& AWidth);
    // At the end of a column's sizing by the mouse: OnUpdateColumnSize may change the width.
    virtual void DoUpdateColumnSize(int ACol, int& AWidth);

    // Selection sets. Disjunct cells are kept as full coordinates, so any
    // row and column of a large grid can be selected.
    TMouseActions& MouseActions() noexcept { return *FMouseActions; }
    const TMouseActions& MouseActions() const noexcept { return *FMouseActions; }
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    std::string SelectedText();
    bool IsSelected(int ACol, int ARow);
    bool SelectedCells(int ACol, int ARow) const;
    void SetSelectedCells(int ACol, int ARow, bool Value);
    TGridCoord SelectedCell(int Index) const;
    int SelectedCellsCount() const;
    int SelectedRowCount() const;
    int SelectedColCount() const;
    int SelectedRow(int Index) const;
    void ClearSelectedCells();

    // Row and column flags. With
    // MouseActions().DisjunctRowSelect rows are flagged one by one (by real
    // row with RowSelectPersistent), with DisjunctColSelect columns; without,
    // the selection rectangle answers. Bad indexes raise EQuillGridError.
    bool RowSelect(int ARow) const;
    void SetRowSelect(int ARow, bool Value);
    bool ColSelect(int ACol) const;
    void SetColSelect(int ACol, bool Value);
    void ClearRowSelect();
    void ClearColSelect();
    void SelectRows(int RowIndex, int RCount);
    void UnSelectRows(int RowIndex, int RCount);
    void SelectCols(int ColIndex, int CCount);
    void UnSelectCols(int ColIndex, int CCount);
    int RowSelectCount() const;
    int ColSelectCount() const;
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    void GotoCell(int ACol, int ARow);
    // Rows flagged as modified (marked in column 0) and rows disabled.
    bool RowModified(int ARow) const;
    void SetRowModified(int ARow, bool Value);
    int ModifiedRowCount() const noexcept;
    void ClearModifiedRows();
    bool RowEnabled(int ARow) const;
    // Disabling or enabling the current row first moves the current row to
    // the first other enabled normal row, when there is one.
    void SetRowEnabled(int ARow, bool Value);
    bool UseEnabledRows() const noexcept;
    // Hiding and removing the flagged rows or all others, each in one pass.
    void HideSelectedRows() { HideRowsByFlag(true); }
    void HideUnSelectedRows() { HideRowsByFlag(false); }
    void RemoveUnSelectedRows();
    std::function<void(TObject* Sender, int ARow, bool Value, bool& Allow)> OnRowDisjunctSelect;
    std::function<void(TObject* Sender, int ARow)> OnRowDisjunctSelected;

protected:
    void UpdateRowSelectFromSelection(bool All);
    void UpdateColSelectFromSelection(bool All);

private:
    // The index a display row's selection flag is kept at.
    int RowFlagIndex(int ARow) const;
    void RepaintFlaggedRow(int AFlagIndex);
    void HideRowsByFlag(bool Flagged);
    void InsertRowFlags(int ARow, int AReal, int ACount);
    // Hides the shown real rows given as one pass at a filter level,
    // keeping at least one row shown.
    void HideRealRows(const std::vector<int>& Reals, int Level);
    // Hiding many rows in one pass: Drop names display rows, of which all
    // but one of the shown rows may be hidden. A filter pass hides its rows
    // as the next level.
    void HideDisplayRows(grid::TRowRuns Drop, int Level);
    // How the grid selects now, for the model's selection sets.
    grid::TSelectionState SelectionState() const;
    // Empties the set of cells selected one by one, without repainting.
    void ForgetDisjunctCells();
    // The row and column flags ask the grid through this.
    class TRowFlagAccess;

public:

    // Highlighting ("hi" tags) and marking ("e" tags) of text inside cells.
    // The stored text is tagged and untagged, so shown decoration never
    // becomes data and untagging gives the original back.
    static std::string HilightText(bool DoCase, std::string_view S, std::string_view Text);
    static std::string UnHilightText(std::string_view S);
    static std::string MarkText(bool DoCase, std::string_view S, std::string_view Text);
    static std::string UnMarkText(std::string_view S);
    void HilightInCell(bool DoCase, int Col, int Row, std::string_view HiText);
    void MarkInCell(bool DoCase, int Col, int Row, std::string_view HiText);
    void UnHilightInCell(int Col, int Row);
    void UnMarkInCell(int Col, int Row);
    void HilightInCol(bool DoFixed, bool DoCase, int Col, std::string_view HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, std::string_view HiText);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnMarkInCol(bool DoFixed, int Col);
    void HilightInGrid(bool DoFixed, bool DoCase, std::string_view HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, std::string_view HiText);
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInGrid(bool DoFixed);

    // Row variants, cell checking, test fills and swapping two cells.
    void HilightInRow(bool DoFixed, bool DoCase, int Row, std::string_view HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, std::string_view HiText);
    void UnHilightInRow(bool DoFixed, int Row);
    void UnMarkInRow(bool DoFixed, int Row);
    // The checker that corrects and marks cell texts; cleared when it is freed.
    TQuillStringGridCheck* CellChecker() const noexcept { return FCellChecker; }
    void SetCellChecker(TQuillStringGridCheck* Value);
    // True when the checker left the cell's text as it was (or there is none).
    bool CheckCell(int Col, int Row);
    // Checks every cell of the range, also after a failure; True when all passed.
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool CheckCol(bool DoFixed, int Col);
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);
    void TextFill(bool DoFixed, const std::string& Txt);
    // Each cell gets Fmt formatted with its column and row.
    void FormatFill(bool DoFixed, const std::string& Fmt);
    void RandomFill(bool DoFixed, int Rnd);
    void LinearFill(bool DoFixed);
    // Exchanges the stored texts and cell objects of two cells (real columns).
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    // Writes Text(c, r) into every cell of the fill range, then reports the change.
    void FillCells(bool DoFixed, const std::function<std::string(int, int)>& Text);
    TQuillStringGridCheck* FCellChecker = nullptr;

public:

    // Headers written into the fixed row and column.
    const TStringList& ColumnHeaders() const noexcept;
    void SetColumnHeaders(const TStrings& Value);
    void ShowColumnHeaders();
    void ClearColumnHeaders();
    const TStringList& RowHeaders() const noexcept;
    void SetRowHeaders(const TStrings& Value);
    void ShowRowHeaders();
    void ClearRowHeaders();

    // The questions the grid asks: a default answer, then the event.
    virtual void DoCanEditCell(int ACol, int ARow, bool& CanEdit);
    virtual void DoButtonClick(int ACol, int ARow);
    // Fires OnExpandClick, then gives the row the expand button's height.
    virtual void DoExpandClick(int ACol, int ARow, bool Expanded);
    virtual void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetEditorTypeForStore(int ACol, int ARow, TEditorType& AEditor);
    virtual void GetEditorTypeForShow(int ACol, int ARow, TEditorType& AEditor);
    virtual bool IsEditorNone(int ACol, int ARow);
    virtual void DoIsPasswordCell(int ACol, int ARow, bool& IsPassword);
    virtual void DoGetWordWrap(int ACol, int ARow, bool& WordWrap);
    // A cell's colour or image editor chose: the events get the current cell
    // and the editor's colour with its text, or its image index. The editors
    // stand above the grid and hand their choice in.
    virtual void DoColorSelect(TColor Color, const std::string& Value);
    virtual void DoImageSelect(int Index);
    // The grid's font, or a scratch font the painter owns loaded with the
    // cell's own font; the next call overwrites it.
    TFont& GetCellFont(int ACol, int ARow);
    TCanEditCellEvent OnCanEditCell;
    TButtonClickEvent OnButtonClick;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    TColorSelectedEvent OnColorSelected;
    TImageSelectedEvent OnImageSelected;
    TCustomStrToDateEvent OnCustomStrToDate;
    // The editors of the library above the grid, made on first use and kept
    // for every cell of their kind; null when no such library registered them.
    grideditors::TGridDateTimePicker* DateAndTimePicker();
    grideditors::TGridTrackbarDropDown* TrackbarDropDown();
    grideditors::TGridMemoDropDown* MemoDropDown();
    grideditors::TGridCalculatorDropDown* CalculatorDropDown();
    grideditors::TGridTimepickerDropDown* TimePickerDropDown();
    grideditors::TGridDetailPickerDropDown* DetailPickerDropDown();
    grideditors::TGridGridDropDown* GridDropDown();
    grideditors::TGridColorDropDown* ColorPickerDropDown();
    grideditors::TGridImageDropDown* ImagePickerDropDown();
    grideditors::TGridQuillGridDropDown* QuillGridDropDown();
    TExpandClickEvent OnExpandClick;
    TGridAlignEvent OnGetAlignment;
    // A number's display format; the spreadsheet grid asks it for every numeric result.
    TFloatFormatEvent OnGetFloatFormat;
    TGetEditorTypeEvent OnGetEditorType;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;

    // A cell's colours as painting (printing) resolves them: the fixed cells
    // heading the current cell, the cell's own colours, then OnGetCellColor
    // (OnGetCellPrintColor).
    virtual void DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    // Gives Font the colour OnGetValueColor names for the cell's value, if any.
    void ShowValueColor(int ACol, int ARow, TFont& Font);
    // Footer rows, right fixed columns and what OnIsFixedCell declares fixed
    // (base cell of a merged area; display column).
    bool IsFixed(int ACol, int ARow) override;
    // Fixed rows and columns always; otherwise OnIsFixedCell decides.
    virtual void DoIsFixedCell(int ACol, int ARow, bool& IsFixed);
    // The cell's text as shown: a number through FloatFormat when
    // OnGetFloatFormat asks for it; the raw text when it cannot be formatted.
    virtual std::string GetFormattedCell(int ACol, int ARow);
    // The text a formula cell shows; the string grid shows what it stores.
    virtual void GetDisplayCellText(int ACol, int ARow, std::string& Value);
    // The text a cell shows in a room Room pixels wide, Width measuring a text in the cell's
    // font; the string grid shows its texts as they are, cut at the cell's edge, unless
    // OnFitShownText shows them otherwise.
    virtual void FitShownText(int ACol, int ARow, std::string& Text, int Room,
                              const std::function<int(const std::string&)>& Width);
    TFitShownTextEvent OnFitShownText;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    // Asked before OnGetCellColor (OnGetCellPrintColor), for what the cell shows: a workbook
    // saved from the grid writes the cell's own font, without it.
    TValueColorEvent OnGetValueColor;
    TGridGradientEvent OnGetCellGradient;
    TIsFixedCellEvent OnIsFixedCell;
    // Numbers right-aligned whatever the default alignment.
    bool AutoNumAlign() const noexcept;
    void SetAutoNumAlign(bool Value);
    // Disabled rows (and a disabled grid) written in DisabledFontColor.
    bool UseDisabledFont() const noexcept;
    void SetUseDisabledFont(bool Value);
    TColor DisabledFontColor() const noexcept;
    void SetDisabledFontColor(TColor Value);
    // The selection's gradient to this colour; clNone for none.
    TColor SelectionColorTo() const noexcept;
    void SetSelectionColorTo(TColor Value);
    // The lower half of the selection's gradient; clNone for none.
    TColor SelectionMirrorColor() const noexcept;
    void SetSelectionMirrorColor(TColor Value);
    TColor SelectionMirrorColorTo() const noexcept;
    void SetSelectionMirrorColorTo(TColor Value);
    // What files and the clipboard get: the formatted texts, HTML kept, RTF kept.
    bool SaveVirtCells() const noexcept;
    void SetSaveVirtCells(bool Value) noexcept;
    bool SaveWithHTML() const noexcept;
    void SetSaveWithHTML(bool Value) noexcept;
    bool SaveWithRTF() const noexcept;
    void SetSaveWithRTF(bool Value) noexcept;

    // Looks, grid styles and colour schemes.
    TGridLook Look() const noexcept;
    void SetLook(TGridLook Value);
    TQuillGridStyle Style() const noexcept;
    virtual void SetStyle(TQuillGridStyle AStyle);
    void SetComponentStyle(TQuillGridStyle AStyle);
    void SetComponentStyle(TQORStyle AStyle) override { SetComponentStyle(static_cast<TQuillGridStyle>(AStyle)); }
    // The flat look built from five tones.
    void SetColorTones(const TColorTones& ATones) override;
    const TColorTones& ColorTones() const noexcept;
    // Follows the Office theme found on the system; a theme seen last time
    // changes nothing.
    void AdaptToOfficeTheme() { AdaptToOfficeTheme(DetectOfficeTheme()); }
    void AdaptToOfficeTheme(TOfficeTheme Theme);
    void SetTheme(TXPColorScheme Scheme);
    const grid::TGridLookColors& LookColors() const noexcept;
    // For colours no setter of their own covers; repaint afterwards.
    grid::TGridLookColors& LookColors() noexcept;
    // Fixed cells that light up under the mouse, and the fixed cell the
    // mouse is over (-1, -1 for none) and whether its button is down; the
    // mouse handling reports them, painting reads them.
    THoverFixedCells HoverFixedCells() const noexcept;
    void SetHoverFixedCells(THoverFixedCells Value);
    TPoint HotFixedCell() const noexcept;
    bool HotFixedCellPressed() const noexcept;
    void SetHotFixedCell(TPoint Cell, bool Pressed);
    // The fixed cells at the current row and column light up in the look's
    // active-cell colours.
    bool ActiveCellShow() const noexcept;
    void SetActiveCellShow(bool Value);
    bool HideFocusRect() const noexcept;
    void SetHideFocusRect(bool Value);
    bool Flat() const noexcept;
    void SetFlat(bool Value);
    // Blends the selection colour with a coloured cell's own colour.
    bool SelectionColorMixer() const noexcept;
    void SetSelectionColorMixer(bool Value);
    TColor URLColor() const noexcept;
    void SetURLColor(TColor Value);

    // How a cell looks: colours, gradient,
    // font, alignment and word wrap in their order of precedence. Painting
    // only asks; nothing of the grid changes.
    std::pair<TAlignment, TVAlignment> ResolveCellAlignment(int ACol, int ARow);
    void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont, TBrush& ABrush);
    // The size of a cell's rendered text; ACol is a real column. VS measures
    // wrapped text in the cell's width; SB leaves room for an in-cell scroll bar.
    TSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
    TSize MeasureCellText(int RealCol, int DisplCol, int ARow, bool VS, bool SB);
    // Moves R's top-left corner to where text rotated by Angle degrees is
    // drawn inside R with the canvas's current font.
    void RotatedTextOrigin(TRect& R, int Angle, const std::string& Text, TAlignment HA, TVAlignment VA);
    // Around the cells: the border of the modern
    // looks, the focus glow around the edited cell's rectangle (client
    // coordinates), and the sizing lines, drawn with XOR so that drawing one
    // again takes it away.
    TColor BorderColor() const noexcept;
    void SetBorderColor(TColor Value);
    void ShowFocusWindow(const TRect& Rect);
    void PlaceFocusWindow();
    void HideFocusWindow();
    bool FocusWindowShown() const noexcept;
    TRect FocusWindowRect() const noexcept;
    // Whether an opened editor gets the glow.
    TFocusHelper& FocusHelper();
    void DrawColSizeLine(int X);
    void DrawRowSizeLine(int Y);

    // The quick-configuration panel of a grid in design mode. Items: 1
    // "Allow edit", 2 "Column numbers", 3 the look, 4 close; 255 none.
    bool DesignMode() const;
    void SetDesignMode(bool Value);
    bool ShowDesignHelper() const noexcept;
    void SetShowDesignHelper(bool Value);
    bool ShowColumnNumbers() const noexcept;
    virtual void PaintDesignHelper(TCanvas& ACanvas);
    int DesignHitTest(int X, int Y);
    // The designer's hit test: true when the point is on an item, so that
    // the click goes to the grid.
    bool HandleDesignHitTest(TPoint P);
    virtual void DesignHelperClick(int X, int Y);

    // The sort mark of the header of real column ACol, centred on (X, Y).
    void DrawSortIndicator(TCanvas& ACanvas, int ACol, int X, int Y);

    // Called after bulk changes with the rectangle that changed: fires
    // OnCellsChanged, tells the notifiers, then runs CellsChanged.
    virtual void DoCellsChanged(TRect R);
    // What the grid itself does after bulk changes: it calculates the footer.
    virtual void CellsChanged(TRect R);
    // What the grid does once a validated edit or a footer calculation kind
    // changed a cell (real column): it calculates that column's footer.
    virtual void CellValueChanged(int ACol, int ARow);
    TCellsChangedEvent OnCellsChanged;
    TRowChangedEvent OnRowUpdate;

    // Sorting: by one column with the following columns breaking ties, by the
    // sort indexes, or inside the groups of an outline. Sorts are stable, and
    // every sort style orders its values consistently, ranking numbers before
    // texts where a style meets both. Columns are real indexes.
    TSortSettings& SortSettings() noexcept;
    TSortIndexList& SortIndexes() noexcept;
    TNavigation& Navigation() noexcept { return *FNavigation; }
    virtual void QSort();
    void Sort(int Column, TSortDirection Direction);
    void SortByColumn(int Col);
    // Raises EQuillGridError without sort indexes.
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    // Sort the display rows Left..Right only.
    virtual void QuickSort(int Col, int Left, int Right);
    virtual void QuickSortIndexed(int Left, int Right);
    // Puts every row back where it was before the first sort.
    virtual void QUnSort();
    void InitSortXRef();
    bool SortLine(int Col, int ARow1, int ARow2);
    virtual void SortSwapRows(int Index, int Index2);
    // The rows move as a sort moves them, with their flags, heights and record of origins.
    void PutRowsInOrder(int FirstRow, std::span<const int> Source) override;
    // The sort column, direction and sort indexes the headers mark.
    TSortMark SortMark() override;
    void ShowSortMark(const TSortMark& Mark) override;
    // For each row (hidden ones included), the row its data stood in when the record of
    // origins started (InitSortXRef, or the first sort of this many rows).
    std::vector<int> SortOrigins() const;
    // The same, the record started afresh first unless it covers every row, as the next sort
    // starts it: the origins that sort's are compared with.
    std::vector<int> SortOriginsForSort();
    // 1 when the first row comes after the second ascending, 0, or -1. Blank
    // placement is already turned for Descending, which the caller applies.
    int CompareRowCells(int ACol, int ARow1, int ARow2, bool Descending);
    int CompareRows(int ACol, int ARow1, int ARow2);
    // By the sort indexes from entry Index, each entry's direction applied.
    int CompareRowsIndexed(int Index, int ARow1, int ARow2);
    virtual void DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix);
    int Compares = 0;
    int Swaps = 0;
    TGridFormatEvent OnGetFormat;
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;

    // Files (grid/files). Every save writes a new file beside the old one and
    // renames it over, so a failed save leaves the old file as it was.
    char Delimiter() const noexcept;
    void SetDelimiter(char Value) noexcept;
    bool AlwaysQuotes() const noexcept;
    void SetAlwaysQuotes(bool Value) noexcept;
    bool QuoteEmptyCells() const noexcept;
    void SetQuoteEmptyCells(bool Value) noexcept;
    bool JavaCSV() const noexcept;
    void SetJavaCSV(bool Value) noexcept;
    bool OemConvert() const noexcept;
    void SetOemConvert(bool Value) noexcept;
    bool LoadFirstRow() const noexcept;
    void SetLoadFirstRow(bool Value) noexcept;
    bool MultiLineCells() const noexcept;
    void SetMultiLineCells(bool Value) noexcept;
    // The text a writer saves for a cell, and the store of a loaded text.
    virtual void GetSaveCellText(int ACol, int ARow, std::string& Value);
    // The text a CSV file gives other programs: the save text, less what only this grid reads
    // back. True when the text would read as something else (a formula) and the file quotes
    // it to mark it a text.
    virtual bool GetExchangeCellText(int ACol, int ARow, std::string& Value)
    {
        GetSaveCellText(ACol, ARow, Value);
        return false;
    }
    // Whether a cell that holds no object and stores Stored has that very text as its exchange
    // text, whatever this grid's settings: a derived grid says so of the texts its virtuals
    // pass through. The string grid's own cells are told apart by its file access.
    virtual bool ExchangesStoredText(std::string_view) const { return false; }
    virtual void DoLoadCell(int ACol, int ARow, const std::string& Value);
    // Stores a CSV field, as other programs write them; MarkedText when the file quoted it
    // though nothing in it needed quotes, which marks a text.
    virtual void DoLoadExchangeCell(int ACol, int ARow, const std::string& Value, bool MarkedText)
    {
        (void)MarkedText;
        DoLoadCell(ACol, ARow, Value);
    }
    virtual void ExportNotification(TExportState AState, int ARow);
    virtual void ImportNotification(TImportState AState, int ARow);
    // Office exchange: sheets through the registered spreadsheet application
    // (grid/files/OfficeApps.h), the grid as a table in an RTF document, and
    // query results of a SQLite database file.
    std::unique_ptr<TStringList> GetXLSSheets(const std::string& FileName);
    void LoadFromXLS(const std::string& Filename);
    void LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName);
    void SaveToXLS(const std::string& Filename, bool CreateNewSheet);
    void SaveToXLSSheet(const std::string& Filename, const std::string& SheetName);
    void SaveToDOC(const std::string& Filename, bool CreateNewDocument);
    // The document SaveToDOC writes, on the clipboard as rich text beside the
    // save range as text, so that word processors paste the table.
    void CopyToClipBoardAsRTF();
    void AppendToDoc(const std::string& Filename, const std::string& Bookmark);
    void LoadFromMDBSQL(const std::string& Filename, const std::string& SQL);
    void LoadFromMDBTable(const std::string& Filename, const std::string& Table);
    // Scales the fixed-cell and active-cell fonts by M/D.
    void HandleChangeScale(int M, int D);
    TCellTextEvent OnSaveCell;
    TCellTextEvent OnLoadCell;
    TFileProgressEvent OnFileProgress;
    // CSV: a missing or unreadable file raises the platform's file error, an
    // empty one Exception "File is empty"; MaxRows 0 or less loads every line.
    // Loading tells what it found beyond the cells (an unclosed quote).
    void SaveToCSV(const std::string& FileName, bool Unicode = true);
    void SaveToCSV(const std::string& FileName, grid::TCsvEncoding Encoding);
    void AppendToCSV(const std::string& FileName, bool Unicode = true);
    grid::TCsvLoaded LoadFromCSV(const std::string& FileName, int MaxRows = -1);
    void LoadFromCSVStream(TStream& AStream, int MaxRows = -1);
    // Loads as LoadFromCSV(FileName) does from the file's decoded text, which a caller that
    // reads the text for more than its cells read once.
    void LoadFromCSVText(std::string_view Text, const std::string& FileName, int MaxRows = -1);
    void InsertFromCSV(const std::string& FileName, int MaxRows = -1);
    // The text grid file (size, column widths, each non-empty cell by its
    // coordinates) and the same lines in UTF-16 on a stream, relative to the
    // save range; loading a stream stops at the first line that is no grid line.
    void SaveToFile(const std::string& FileName, bool Unicode = false);
    void LoadFromFile(const std::string& FileName);
    void SaveToStream(TStream& Stream);
    void LoadFromStream(TStream& Stream);
    // The binary cell stream: a header, then every cell of a rectangle with its
    // properties. Loading at a point clips cells that fall outside the grid.
    void SaveRectToBinStream(const TRect& Rect, TStream& Stream);
    void SaveToBinStream(TStream& Stream);
    void SaveToBinFile(const std::string& FileName);
    void LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream);
    void LoadFromBinStream(TStream& Stream);
    void LoadFromBinFile(const std::string& FileName);
    // Column text padded with blanks, multi-line cells over continuation lines.
    void SaveToASCII(const std::string& FileName, bool Unicode = false);
    void AppendToASCII(const std::string& FileName, bool Unicode = false);
    // Fixed-width text: Positions holds each saved column's width in
    // characters (missing ones are added); for loading, the 1-based positions
    // where fields begin, the last one ending the last field.
    void SaveToFixed(const std::string& FileName, TIntList& Positions);
    void LoadFromFixed(const std::string& FileName, TIntList& Positions, bool DoTrim = true, int MaxRows = -1);
    // A cell's number, read strictly from its shown text reduced to a plain
    // number: an empty cell is 0; a text that is no number raises
    // EQuillGridError naming the position and the cell.
    double CellToReal(int ACol, int ARow);
    // XML: a list element, a record element per row, a field element per cell.
    // The file is written in the declared encoding (UTF-8 or ISO-8859-1, other
    // characters as references); FieldDescr names the field elements (FIELD0,
    // FIELD1 ... without). The first HeadingRows rows saved head the columns
    // (FieldDescr holds their names) and are no records. Loading reads any
    // document of records and fields.
    const std::string& XMLEncoding() const noexcept;
    void SetXMLEncoding(const std::string& Value);
    void SaveToXML(const std::string& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                   const TStrings* FieldDescr = nullptr, bool ExportEmptyCells = false, int HeadingRows = 0);
    void LoadFromXML(const std::string& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);
    // HTML: one table with a CSS class per cell look. Texts are always
    // escaped; a file in UTF-16 (Unicode) or ASCII with character references.
    THTMLSettings& HTMLSettings() noexcept;
    bool URLShow() const noexcept;
    void SetURLShow(bool Value) noexcept;
    bool URLFull() const noexcept;
    void SetURLFull(bool Value) noexcept;
    std::string SaveToHTMLString();
    // Show (or HTMLSettings' AutoPreview) opens the written file in the desktop's program for it.
    void SaveToHTML(const std::string& FileName, bool Show = false, bool Unicode = false);
    void AppendToHTML(const std::string& FileName, bool Show = false, bool Unicode = false);
    // The table as an HTML document in UTF-8 under "HTML Format" (text/html
    // here, so without the header of that format's other platforms), and as text.
    void CopyToClipBoardAsHTML();
    // The clipboard as tab-separated text: a cell holding a tab, a quote or a
    // line break is quoted with its quotes doubled. Pasting into a larger
    // selection with Navigation().AllowSmartClipboard continues a number series
    // or repeats the pasted block.
    void CopySelectionToClipboard();
    void CutSelectionToClipboard();
    void PasteSelectionFromClipboard();
    void CopyToClipBoard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Stores one pasted value: a check-box cell takes its state (Text equal to
    // CheckTrue), any other cell the text; the change goes to the undo object.
    virtual void PasteCellText(int ACol, int ARow, const std::string& Text);
    // With Navigation().AllowRTFClipboard a copy adds the top-left cell's rich
    // text as "Rich Text Format" (8-bit text), and a paste takes it into one
    // cell; with AllowFmtClipboard a copy adds every cell with its properties
    // and graphics as GridCellsClipboardFormatName, and a paste prefers it,
    // placing the block at the paste cell whatever grid it came from.
    virtual bool UseFormattedClipboard();
    virtual void BeforePasteCells() {}
    virtual void AfterPasteCells() {}
    // Told of every pasted block: Origin is the top-left cell of this grid's
    // last copy when the block came from it, else (-1, -1).
    virtual void PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp);
    TClipboardBeforePasteCellEvent OnClipboardBeforePasteCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;
    // Wide-encoded pasted values skip OnClipboardBeforePasteCell and are told here instead of
    // OnClipboardAfterPasteCell.
    TClipboardAfterPasteWideCellEvent OnClipboardAfterPasteWideCell;
    // The clipboard shortcuts of Navigation().AllowClipboardShortCuts, each
    // asked first: Ctrl+X or Shift+Delete cut, Ctrl+V or Shift+Insert paste,
    // Ctrl+C or Ctrl+Insert copy.
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;
    TClipboardEvent OnClipboardCopy;
    // Visual properties (colours, fonts, look, bands, grouping, background
    // ...) as key=value lines; the print settings in an INI file's section.
    // Saving goes through a temporary file; loading never writes, and a
    // malformed value raises EConvertError before anything changes.
    void SaveVisualProps(const std::string& FileName);
    void LoadVisualProps(const std::string& FileName);
    void SavePrintSettings(const std::string& Key, const std::string& Section);
    void LoadPrintSettings(const std::string& Key, const std::string& Section);
    // Column layout: "N#widths#order#visibility" (widths by real column), and
    // "Col"/"Pos" keys in the store ColumnSize() names. A malformed string
    // raises EConvertError before anything changes; loading never writes the store.
    std::string ColumnStatesToString();
    void StringToColumnStates(const std::string& Value);
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();

    // Filtering: each pass hides the normal rows that fail the conditions of
    // Filter as one level, so later passes narrow and removing a level shows
    // exactly its rows again. Conditions are read once per pass.
    TFilter& Filter() noexcept;
    const TFilter& Filter() const noexcept;
    bool FilterActive() const noexcept;
    void SetFilterActive(bool Value);
    bool FilterNormalCellsOnly() const noexcept;
    void SetFilterNormalCellsOnly(bool Value) noexcept;
    bool FilterIncremental() const noexcept;
    void SetFilterIncremental(bool Value) noexcept;
    bool AutoFilterUpdate() const noexcept;
    void SetAutoFilterUpdate(bool Value) noexcept;
    bool FilterDropDownAuto() const noexcept;
    void SetFilterDropDownAuto(bool Value);
    bool FilterDropDownCheck() const noexcept;
    void SetFilterDropDownCheck(bool Value) noexcept;
    const std::string& FilterDropDownClear() const noexcept;
    void SetFilterDropDownClear(const std::string& Value);
    // Only a fixed row is taken.
    int FilterDropDownRow() const noexcept;
    void SetFilterDropDownRow(int Value);
    // The entries of the open drop-down, and the real column it belongs to (-1: none).
    TStringList& FilterList() noexcept;
    int FilterCol() const noexcept;
    void SetFilterCol(int Value) noexcept;
    virtual bool DoCustomFilter(int ARow);
    void FilterRow(int ARow);
    void ApplyFilter();
    bool RemoveLastFilter();
    void RemoveAllFilters();
    // Type-ahead narrowing on one column, or on whole rows with AColumn -1;
    // the typed text is matched literally.
    void NarrowDown(const std::string& ACondition, int AColumn);
    // Fills FilterList for a column; the column's own values become entries
    // that match exactly that value, whatever characters it holds.
    virtual bool DoGetColumnFilter(int ACol);
    virtual void FilterListSelect(TObject* Sender, int ItemIndex);
    // The check-list drop-down: the entries whose boxes are ticked.
    virtual void FilterCheckListSelect(const std::vector<int>& CheckedItems);
    // Filters the column (real index) on rows matching any of the conditions.
    void FilterOnConditions(int ACol, const std::vector<std::string>& Conditions);
    virtual void DoFilterDone();
    TCustomFilterEvent OnCustomFilter;
    TGridProgressEvent OnFilterProgress;
    TGetColumnFilterEvent OnGetColumnFilter;
    TFilterSelectEvent OnFilterSelect;
    TNotifyEvent OnFilterDone;

    // Search and replace. Cells are walked row by row or column by column
    // within the bounds the options give; a hit is (column, row), a miss
    // (-1, -1). Replace changes stored texts only.
    TPoint Find(TPoint StartCell, const std::string& s, TFindParams FindParams);
    TPoint FindWide(TPoint StartCell, const std::u16string& s, TFindParams FindParams);
    TPoint FindFirst(const std::string& s, TFindParams FindParams);
    TPoint FindNext();
    int Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams);
    // The first normal row whose sort column starts with s (given in upper case); -1 for none.
    int Search(const std::string& s);
    int FindCol() const noexcept;
    void SetFindCol(int Value) noexcept;
    int FindRow() const noexcept;
    void SetFindRow(int Value) noexcept;
    TPoint SearchCell() const noexcept;
    void SetSearchCell(TPoint Value) noexcept;
    const std::string& SearchCache() const noexcept;

    // The find panel under the grid drives these: typing searches from the
    // start, Next and Previous step from the last hit, the highlight button
    // tags the text in the search column (all columns for -1).
    grid::TSearchPanelState& SearchPanelState() noexcept;
    void SearchPanelEditChange(const std::string& Text);
    void SearchPanelForwardClick();
    void SearchPanelBackwardClick();
    void SearchPanelHighLightClick(bool Down);
    void SearchPanelClose();
    virtual void DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction);
    TSearchEditChangeEvent OnSearchEditChange;
    TSearchFooterActionEvent OnSearchFooterAction;
    TNotifyEvent OnSearchFooterClose;

    // Grouping: rows sorted by a column become a one-level outline with a
    // header row per value (a node spanning its group) and, with
    // Grouping.Summary, a summary row after each group; the grouped column
    // leaves the grid until UnGroup brings it back. Column 0 holds the
    // outline and is never grouped by.
    TGrouping& Grouping() noexcept { return *FGrouping; }
    virtual void Group(int Colindex);
    virtual void UnGroup();
    // -1 ungroups, a column above 0 groups; 0 changes nothing.
    void SetGroupColumn(int Value);
    // Sub-groups inside the groups by a column: a header row before each run
    // of its values, the value moving into the next column of the header;
    // SubUnGroup gives the values back and removes those headers.
    virtual void SubGroup(int Colindex);
    virtual void SubUnGroup(int Colindex);
    bool IsGrouping() const noexcept;
    // Method: 1 sum, 2 average, 3 minimum, 4 maximum, 5 count, 6 custom,
    // 7 distinct values, 8 standard deviation; written into each expanded
    // group's header row, or its summary row with Grouping.Summary.
    void GroupCalc(int ACol, int Method);
    void GroupSum(int Colindex) { GroupCalc(Colindex, 1); }
    void GroupAvg(int Colindex) { GroupCalc(Colindex, 2); }
    void GroupMin(int Colindex) { GroupCalc(Colindex, 3); }
    void GroupMax(int Colindex) { GroupCalc(Colindex, 4); }
    void GroupCount(int ColIndex) { GroupCalc(ColIndex, 5); }
    void GroupCustomCalc(int Colindex) { GroupCalc(Colindex, 6); }
    void GroupDistinct(int ColIndex) { GroupCalc(ColIndex, 7); }
    void GroupStdDev(int ColIndex) { GroupCalc(ColIndex, 8); }
    TGroupCalcEvent OnGroupCalc;

    // Components told of changed cells after OnCellsChanged, in the order
    // they registered; each is registered once.
    void RegisterNotifier(TGridChangeNotifier* ANotifier);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    // The one listener told of every accepted move of the current cell; a
    // new one replaces it, and it is forgotten when freed.
    void RegisterSelListener(TGridSelectionListener* AListener);
    // Forgets the listener, whichever is passed.
    void UnRegisterSelListener(TGridSelectionListener* AListener);

    // Footers and column stretching. A footer row (FixedFooters) whose cells
    // carry a calculation type shows that statistic of the normal rows above
    // it, hidden rows included.
    virtual void UpdateFooterValues(int ACol);
    // Merging and splitting change which cells a footer counts.
    void MergeCells(int ACol, int ARow, int SpanX, int SpanY) override;
    void SplitCells(int ACol, int ARow) override;
    // ACol -1: every column. Footers keep running totals of the shown texts
    // and move them by each stored change; when OnGetDisplText starts
    // answering differently for cells already counted, or FixedRows changes,
    // call CalcFooter(-1) to count the column afresh.
    void CalcFooter(int ACol) { UpdateFooterValues(ACol); }
    TFooterCalcEvent OnFooterCalc;
    TColumnSize& ColumnSize() noexcept { return *FColumnSize; }
    // Widens or narrows a display column (-1: the last) to fill the client
    // width; raises EQuillGridError "Stretch column index out of range" for
    // a column outside the grid.
    void StretchColumn(int ACol);
    void StretchRightColumn() { StretchColumn(ColCount() - 1); }

    // Scrolling. A proportional thumb covers the visible share of the rows or
    // columns over the thumb positions 0 to 127.
    TScrollType ScrollType() const noexcept;
    void SetScrollType(TScrollType Value);
    TColor ScrollColor() const noexcept;
    // With ssFlat or ssEncarta the window's bars take this track colour
    // (clNone: the standard one) and this thickness.
    void SetScrollColor(TColor Value);
    int ScrollWidth() const noexcept;
    void SetScrollWidth(int Value);
    TScrollBarAlways ScrollBarAlways() const noexcept;
    // Keeps the named bars shown, empty, while all rows (columns) fit.
    void SetScrollBarAlways(TScrollBarAlways Value);
    void UpdateScrollBarsAlways(bool Forced);
    bool ScrollProportional() const noexcept;
    void SetScrollProportional(bool Value);
    void UpdateVertProportionalScroll();
    void UpdateHorzProportionalScroll();
    TScrollHintType ScrollHints() const noexcept;
    void SetScrollHints(TScrollHintType Value) noexcept;
    // Scroll while the thumb is dragged, not only when it is released.
    bool ScrollSynch() const noexcept;
    void SetScrollSynch(bool Value) noexcept;
    TColor HintColor() const noexcept;
    void SetHintColor(TColor Value) noexcept;
    // The window showing the row or column a dragged thumb points at; null before the first drag.
    THintWindow* ScrollHintWindow() const noexcept;
    TScrollHintEvent OnScrollHint;
    // Pressing and dragging near or beyond an edge scrolls on a timer.
    TDragScrollOptions& DragScrollOptions() noexcept;
    TDragScrollEvent OnDragScroll;

protected:
    void Paint() override;
    // True when OnGetCellBorder gives cells borders of the program's own.
    bool HasCustomBorders() override;
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override;
    void GetDefaultCellProps(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                             TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                             bool& WW, TCellGradientDirection& GD) override;
    // Whether the grid's class may answer a cell's look through virtuals of its own, cell by cell,
    // so that empty cells of one column need not look alike (PlainCellLookKind): true for every
    // class but this one unless it says otherwise.
    virtual bool LooksDifferCellByCell() const;
    // Whether the grid's class acts on each write of a cell's text (its own SetGridCell or
    // WriteCellText), so that a clear must write every filled cell through them rather than
    // empty the store at once: true for every class but this one unless it says otherwise.
    virtual bool HearsEachCellWrite() const;
    void InheritCellLook(TCellProperties& Props, int ACol, int ARow) override;
    void DoGetDisplText(int ACol, int ARow, std::string& Value) override;
    // Draws the cell's graphic and its text beside it; ACol is a display column.
    void DrawCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void WriteCellText(int ACol, int ARow, const std::string& Value) override;
    void CellTextChanged(int ACol, int ARow) override;
    // The footer strip shows the hidden last row.
    void UpdateFooterRow() override;
    // A cell's graphic with the room it takes and whether the cell's text is
    // drawn too; null without a graphic.
    TCellGraphic* GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& TextVisible,
                                       TCellHAlign& HAlign, TCellVAlign& VAlign);
    // Places and draws a cell's graphic in R; ACol is a display column, HA
    // and VA the text's alignment and TextWidth the width its text took.
    void DrawCellGraphic(TCanvas& ACanvas, int ACol, int ARow, TRect R, TCellGraphic& Graphic, TGridDrawState AState,
                         TAlignment HA, TVAlignment VA, int TextWidth);
    static double LimitPercent(double Value) { return Value < 0 ? 0 : Value > 100 ? 100 : Value; }
    // One check box, and Count radio buttons with captions, in the control style asked.
    void DrawCheckBox(TCanvas& ACanvas, TRect R, bool Checked, TCheckBoxState State, bool TriState,
                      grid::TControlStyle Style, bool Grayed, bool Enabled);
    void DrawRadioGroup(TCanvas& ACanvas, TRect R, bool Upward, double Scale, grid::TControlStyle Style, int ARow,
                        int ACol, bool Selected, const TStrings* Items, bool Disabled, bool Horizontal, int Index,
                        int Count);
    // The click on a radio group: the next option is chosen. Always false.
    bool SelectNextRadio(int ACol, int ARow, bool CheckEditable);
    // Where a cell's button or expand button lies; empty without one.
    TRect GetCellButtonRect(int ACol, int ARow);
    TRect GetExpandButtonRect(int ACol, int ARow);
    // Whether the cell's text is the value of its control.
    bool HasDataControl(int ACol, int ARow);
    void HandleCellImagesChange(TObject* Sender, int ACol, int ARow);
    // A press on a cell's radio button or button (ACol a display column)
    // works it; false when the cell has none under the press.
    bool PressCellGraphicControl(int ACol, int ARow, int X, int Y, bool Editable);
    // A cell button pressed by the pointer comes up, and clicks when released
    // on it; True then.
    bool ReleaseCellGraphicButton(int X, int Y);

private:
    // What the painter asks about a cell's graphic.
    // The cell shows the selection's colours (ACol a display column).
    bool CellShownSelected(int ACol, int ARow, TGridDrawState AState);
    // After grouping or ungrouping, which the undo history cannot follow.
    void ForgetUndoHistory();

protected:
    // The framework grid's cell access reads and writes the model too.
    const std::string& ReadCell(int ACol, int ARow) const override { return Cells(ACol, ARow); }
    void WriteCell(int ACol, int ARow, const std::string& Value) override { SetCells(ACol, ARow, Value); }
    TObject* ReadObject(int ACol, int ARow) const override { return Objects(ACol, ARow); }
    void WriteObject(int ACol, int ARow, TObject* Value) override { SetObjects(ACol, ARow, Value); }
    void HandleSizeChanged(int OldColCount, int OldRowCount) override;
    // A control dragged over the grid scrolls it at its edges (DragScrollOptions).
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    // The thumbs and bar rules follow a change of the control's size.
    void BoundsChanged() override;
    void CreateHandle() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    std::string ProvideEditText(int ACol, int ARow) override;
    void ApplyEditText(int ACol, int ARow, const std::string& Value) override;
    // The raw object of a cell by real row (normally its property object).
    TObject* GetRealCellObject(int ACol, int ARow) const;
    // The per-cell texts of a checked and an unchecked data check box.
    virtual void DoGetCheckTrue(int ACol, int ARow, std::string& Value);
    virtual void DoGetCheckFalse(int ACol, int ARow, std::string& Value);
    bool HasNodes() override;
    int GetNodeIndent(int ARow) override;
    void MarkSummaryRow(int ARow);
    // Sets a check box by a display row and reports a change.
    bool ChangeCheckBoxState(int ACol, int ARow, bool State);
    // The store of graphics: a new empty graphic replaces the cell's own.
    TCellGraphic* CreateCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType AType);
    // Whether the graphic of the cell's base cell is of one of these kinds.
    bool BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> ATypes);
    // The graphic's identity for sorting by graphic; -1 for other kinds.
    std::intptr_t GetCellImageKey(int ACol, int ARow);

private:
    // Frees a property object with the cell graphic it owns.
    void FreeCellObject(TObject* Object);
    // The footer row shows values calculated from the cells, which each write updates (a custom
    // value is asked for after each).
    bool FooterCalculates();
    // Repaints display rows FirstRow .. LastRow whose cells were emptied in the store at once.
    void RepaintClearedRows(int FirstRow, int LastRow);
    void FreeRowObjects(int AReal);
    // The model's cell store and its write of a cell ask the grid through this.
    class TCellStoreAccess;
    // Removes display rows [ADispl, ADispl + ACount) from the platform's row
    // axis only (their heights go, the rest move up).
    void RemoveShownRowSizes(int ADispl, int ACount);
    // Inserts shown rows with these heights at ADispl in the platform's row axis.
    void InsertShownRowSizes(int ADispl, const std::vector<int>& Heights);
    // Gives the platform's row axis exactly these rows.
    void SetShownRowSizes(const std::vector<int>& Heights);
    // Sets the platform's row or column count, or moves a platform column,
    // without touching the model.
    void SetAxisRowCount(int Value);
    void SetAxisColCount(int Value);
    // Adds rows after the last to the platform's row axis, repainting only
    // the rows whose look that changes.
    void AppendAxisRows(int ACount);
    // The first row whose look depends on the row count.
    int FirstRowShapedByCount() const;
    void MoveAxisColumn(int FromIndex, int ToIndex);
    void MoveAxisRow(int FromIndex, int ToIndex);
    // What a column move by real index changes beside the platform's columns.
    void MoveColumnData(int ARealFrom, int ARealTo);
    // The shape changes the platform's row axis through this.
    class TRowAxisAccess;
    void CloseEditor();
    // The model's row and column blocks ask the grid through this.
    class TStructureAccess;
    // Making and removing nodes asks the grid through this.
    class TNodeAccess;
    // The model's work over areas of cells and over sets of rows and
    // columns asks the grid through these.
    class TCellAreaAccess;
    class TRowSetAccess;
    // Expanding and contracting nodes asks the grid through this.
    class TNodeFoldAccess;
    // Clears one cell for the model: its object unless only texts are
    // cleared, and its text when Text.
    void ClearCell(int ACol, int ARow, bool Text);
    int CheckedInt(const std::string& Text) const;
    // The model's statistics and numbering ask the grid through this.
    class TStatisticsAccess;
    // The numbers of the admitted cells of a column range.
    std::vector<double> ColumnValues(int ACol, int FromRow, int ToRow);
    std::vector<double> RowValues(int ARow, int FromCol, int ToCol);
    double CheckedFloat(const std::string& Text) const;
    void RepaintShownColumn(int ARealCol, int ARow);
    // The model's cell graphics and child rows ask the grid through these.
    class TCellGraphicAccess;
    class TChildRowAccess;
    std::string CheckText(int ACol, int ARow, bool Checked);
    TCellGraphic* NodeGraphic(int ARow);
    // The graphic the cell's property object holds, whatever the row-check setting.
    TCellGraphic* OwnCellGraphic(int ACol, int ARow);
    // The shared check box of column 0 with HotmailRowSelect, set for ARow.
    TCellGraphic* RowCheckGraphic(int ARow);
    int CheckColumnFirstRow();
    const TCellProperties* FindProps(int ACol, int ARow) const;
    // The reader of the looks cells show, over this grid as it stands.
    grid::TCellLookOf LookOf() const;
    // The cell's property object, made when missing, for a write that is
    // then repainted by RepaintLooks.
    TCellProperties& WritableProps(int ACol, int ARow) { return *GetCellProperties(ACol, ARow); }
    void RepaintLooks(int ACol, int ARow);
    // Wraps every match of Match in the tag pair, or removes the pairs, in
    // the texts of a range.
    void TagMatchesInRange(int FromCol, int FromRow, int ToCol, int ToRow, std::string_view Tag,
                           std::string_view Match, bool DoCase);
    void UntagMatchesInRange(int FromCol, int FromRow, int ToCol, int ToRow, std::string_view Tag);
    // The same over the whole grid, as the model's TagGridMatches covers it.
    void TagMatchesInGrid(bool DoFixed, bool HiddenColumns, std::string_view Tag, std::string_view Match, bool DoCase);
    void UntagMatchesInGrid(bool DoFixed, std::string_view Tag);
    // The columns and rows the In- and Un-variants cover.
    int LastNormalRow() const { return RowCount() - FixedFooters() - 1; }
    void ChangeNodeLevels(int FromRow, int Count, int Delta);

    // Rows, cells, hidden columns and row flags.
    std::unique_ptr<grid::TGridModel> FModel;
    // The model, for the members that hand their work on to it.
    grid::TGridModel& Model() noexcept { return *FModel; }
    const grid::TGridModel& Model() const noexcept { return *FModel; }
    // Fixed lines, footers, largest counts, what saving and clearing take
    // in, sizing limits, headers and ignored columns.
    std::unique_ptr<grid::TGridShape> FShape;
    // Where cells lie, over the platform's axes and the shape above: what
    // the painter, the printer and the controllers read of the layout.
    std::unique_ptr<grid::TCellLayout> FLayout;
    // The node rows column 0 keeps, as the model's steps read them.
    std::unique_ptr<grid::TBaseGridNodes> FNodes;
    std::unique_ptr<TMouseActions> FMouseActions;
    // The width a column of the display index needs for its cells.
    int ContentWidth(int ACol);
    // Tree nodes' look, made on first use.
    std::unique_ptr<TCellNode> FCellNode;
    // Removes the real columns behind display columns [FromDispl, ToDispl].
    void RemoveShownCols(int FromDispl, int ToDispl);
    // Removes the normal columns whose selection flag is (or is not) set.
    void RemoveFlaggedCols(bool Flagged);
    // Set while the platform moves or counts rows for an operation that has
    // already updated the model.
    bool FAxisOnly = false;
    // Set by the destructor only: while an owner frees its other components
    // first, the grid is marked as destroying but still works as before.
    bool FDestroying = false;

    // Sorting: the model sorts, asking the grid through its sort access.
    class TSortAccess;
    // The row UnSortedCells reads for ARow.
    int UnSortedCellRow(int ARow) const;
    // A sort of the normal rows with the current row, scroll position and
    // fixed column kept as the settings ask.
    void SortNormalRows(bool Indexed);
    void SortGroups(bool Indexed);
    // The shown texts are the stored ones in every cell without properties.
    bool ShowsStoredTexts() const;
    // The kind of row ARow is for the printed, exported and saved look of its
    // cells that hold nothing (TGridPainter::PlainPrintedRowKind): such cells of one
    // column look alike in rows of one kind. None where the grid may give
    // such a cell a look or a text of its own; AlignmentAskedPerCell for a
    // caller that asks each such cell's alignment itself, which OnGetAlignment
    // may give each cell its own way: they then look alike but for it;
    // TextAskedPerCell likewise for a caller that asks each such cell's shown
    // text itself and takes a cell shown with a text as holding it.
    std::optional<int> PlainCellLookKind(int ARow, bool AlignmentAskedPerCell = false, bool TextAskedPerCell = false);
    std::unique_ptr<TNavigation> FNavigation;

    // Filtering.
    // The conditions of Filter read for one pass.
    struct TFilterPass;
    // The grid's part in the model's filtering.
    class TFilteringAccess;
    // The condition of a drop-down entry ("" for the clear entry) and its name.
    std::string FilterEntryCondition(int ItemIndex, std::string& FriendlyName) const;

    // Searching.
    // The grid's part in the model's search and its moves to a hit.
    class TSearchAccess;
    TFindParams SearchPanelParams(bool Typing);
    // What the find panel's controller asks of the grid (grid/face/GridSearchPanelAccess.h).
    class TSearchPanelAccess;
    grid::TSearchPanelController& SearchPanelController();

    // Grouping: the model groups the rows, asking the grid through this.
    class TGroupingAccess;
    // Inserts one empty shown row before each display row of Before
    // (ascending; RowCount() appends), moving every row at most once.
    void InsertRowsBefore(const std::vector<int>& Before);
    // Removes the display rows flagged in Drop in one pass, freeing their objects.
    void RemoveFlaggedRows(const std::vector<bool>& Drop);
    std::unique_ptr<TGrouping> FGrouping;

    // Footers and stretching.
    std::unique_ptr<TColumnSize> FColumnSize;
    // Stretching asks the grid through this.
    class TStretchAccess;
    // After a stretch, each change of widths stretches the column again.
    void StretchAgain();
    std::unique_ptr<grid::TGridNotifierList> FNotifierList;
    std::unique_ptr<grid::TSelectionListenerLink> FSelListener;
    // Tells the selection listener that the cell became current.
    void NotifySelectionChanged(int ACol, int ARow);
    void NotifyCellsChanged(const TRect& R);
    // What the model's footer calculation asks of the grid.
    struct TFooterAccess;
    grid::TFooterCellValue FooterCellValue(int ACol, int AReal, TColumnCalcType Calc);
    void FooterCellsChanged();
    // Brings the footer of ACol up to date once its cell in display row ARow changed.
    void FooterCellEdited(int ACol, int ARow);
    // Reports one cell whose new text was stored through the running totals:
    // the footers only show them.
    void NotifyCellEdited(int ACol, int ARow);
    // A row moved between the counted rows and the fixed or footer rows
    // changes what the footers count.
    void FooterRowMoved(int FromIndex, int ToIndex);
    // Stores a cell text by real row, moving the totals of its column.
    void StoreCellText(int ACol, int AReal, const std::string& Value);
    // Around row blocks: shown rows just inserted, or about to go.
    void FooterRowsChanging(int ARow, int ACount, grid::TRowChange Change);
    // Runs Change, a merge or split of Area, with the area's cells out of the
    // footer's totals while it writes them.
    void ChangeFooterArea(const TRect& Area, const std::function<void()>& Change);

    // Scrolling (the pointer controller's scroller).
    // Puts the proportional thumbs back after the platform set plain ones for a moved view.
    void UpdateProportionalScroll();
    void HandleScrollMessage(TMessage& Message);

    // The shape's steps: the largest counts follow the grid's, the fixed
    // lines a program chose come back, a move of the current row is reported.
    void NoteRowCount(int Value) noexcept;
    void NoteColCount(int Value) noexcept;
    void NoteRowsRemoved(int Count) noexcept;
    void RestoreChosenFixedRows();
    void RestoreChosenFixedCols();
    void ReportRowUpdate();

    // The looks' presets, which set the painter's settings and the grid's
    // colours (grid/paint/GridLookPresets.h).
    void ApplyLookPreset(TGridLook Value);
    void SetSortHeaderColors(const grid::TCellGradient& Colors);
    // A cell's text as the painter draws it.
    void DrawCellText(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState,
                      TAlignment HA, TVAlignment VA, bool WW, const TCellGraphic* Graphic);
    // What the pointer and the focus leave for this paint.
    grid::TPaintMarks PaintMarks();
    std::unique_ptr<grid::TDesignPanel> FDesignPanel;
    // What the painter asks of the grid (grid/face/GridPaintAccess.h); it
    // outlives the painter, which holds on to it.
    class TPaintAccess;
    std::unique_ptr<TPaintAccess> FPaintAccess;
    std::unique_ptr<grid::TGridPainter> FPainter;
    // What adds, reads and changes the graphic objects of the cells, over
    // the grid's store of cell graphics (grid/face/CellObjectsAccess.h).
    class TCellObjectsAccess;
    std::unique_ptr<TCellObjectsAccess> FCellObjectsAccess;
    std::unique_ptr<grid::TCellGraphicObjects> FCellObjects;
    grid::TCellGraphicObjects& CellGraphicObjects() noexcept { return *FCellObjects; }
    // What sizes columns and rows to their contents with the painter's measuring.
    grid::TContentSizer Sizer();

    // Keyboard and in-place editing (grid/interact): the editor a cell gets,
    // committing and validating its value, Enter and Tab moves, typing to
    // edit and search as you type.
public:
    TEditorType DefaultEditor();
    void SetDefaultEditor(TEditorType Value);
    // The kind of the editor open or last open, and whether one is open.
    TEditorType EditControl();
    // The same by its public name.
    TEditorType CurrentEditor() { return EditControl(); }
    bool EditMode();
    bool AlwaysValidate();
    void SetAlwaysValidate(bool Value);
    int MaxEditLength();
    void SetMaxEditLength(int Value);
    std::string EditMask();
    void SetEditMask(const std::string& Value);
    std::string ValidChars();
    void SetValidChars(const std::string& Value);
    char32_t PasswordChar();
    void SetPasswordChar(char32_t Value);
    bool ExcelStyleDecimalSeparator();
    void SetExcelStyleDecimalSeparator(bool Value);
    // The text typed so far for search as you type.
    std::string SearchInc();
    // The normal text editor (null before the first edit) and the special
    // editor control open now (null when none).
    TQuillInplaceEdit* NormalEdit() const;
    TWinControl* EditCtrl();
    // Whether the cell (real column) may be edited: editing on for the grid
    // and the cell neither read-only, refused by OnCanEditCell nor fixed.
    bool IsEditable(int ACol, int ARow);
    bool IsCellEditable(int ACol, int ARow);
    void GetCellEditable(int ACol, int ARow, bool& CanEdit);
    // Whether x lies on the glyph of the node at display row ARow.
    bool IsNodeButtonHit(int ARow, int X);
    // Check boxes, radio buttons and cell buttons are worked by click and
    // key, never by an editor (real column).
    bool HasClickableControl(int ACol, int ARow);
    // Validates an edited text for the cell being edited: True when it was
    // accepted (and stored) or no validation was due. A refused text is
    // never stored; the editor stays open on it.
    virtual bool ValidateCell(const std::string& NewValue);
    void ShowInplaceEdit();
    void HideInplaceEdit();
    void ShowCellEdit();
    void HideCellEdit();
    // A key (Enter, Tab, an arrow) ended the edit of a special editor.
    void DoneInplaceEdit(unsigned short Key, TShiftState Shift);
    bool EditorWantsTab();
    void MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Edit);
    void MoveToNextTabCell(bool Backward);
    bool IsTabStopCell(int ACol, int ARow);
    int FirstTabStopColumn(int ARow);
    int LastTabStopColumn(int ARow);
    virtual void MoveToFirstRow();
    // The first normal row whose text in the sort column begins with the
    // upper-case text, -1 when none.
    int IncrementalSearchRow(const std::string& UpperText);
    // The one item list shared by every combo-box cell.
    void ClearComboString();
    void AddComboString(const std::string& S);
    bool RemoveComboString(const std::string& S);
    bool SetComboSelectionString(const std::string& S);
    void SetComboSelection(int Idx);
    int GetComboCount();
    void AddComboStringObject(const std::string& S, TObject* AObject);
    // Fill the list for the cell through OnGetEditorProp, then write item
    // Value into the cell, or answer the index of the cell's text (-1).
    void SetComboIndex(int ACol, int ARow, int Value);
    int GetComboIndex(int ACol, int ARow);
    // The combo's choice (by its list, its keys or the wheel), the spin
    // buttons and value keys, reported by the editors.
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TCellValidateEvent OnCellValidate;
    TNotifyEvent OnEditingDone;
    // A button editor was clicked: S is its caption, Result what the
    // caption and the cell become (S unless OnEllipsClick changes it).
    virtual void DoEllipsClick(const std::string& S, std::string& Result);
    TEllipsClickEvent OnEllipsClick;
    TEditCellDoneEvent OnEditCellDone;
    TAutoAdvanceEvent OnAutoAdvance;
    TCellChangingEvent OnCellChanging;
    TChangingEvent OnRowChanging;
    TChangingEvent OnColChanging;
    TCanAddRowEvent OnCanAddRow;
    TAutoAddRowEvent OnAutoAddRow;
    TAutoInsertColEvent OnAutoInsertCol;
    TGetEditorPropEvent OnGetEditorProp;
    TGetEditMaskEvent OnGetEditMask;
    TEditChangeEvent OnEditChange;
    TCheckBoxClickEvent OnCheckBoxClick;
    // Rows by key: Insert adds a row and Delete removes the current one
    // (Navigation's AllowInsertRow and AllowDeleteRow), each after asking.
    virtual void DoCanInsertRow(int ARow, bool& CanInsert);
    virtual void DoCanAddRow(bool& CanAdd);
    bool IsLastDataRow();
    // The first column a move may reach, and the fixed right columns shown.
    int EffectiveFixedCols();
    int VisibleFixedRightCols();
    TCanInsertRowEvent OnCanInsertRow;
    TAutoInsertRowEvent OnAutoInsertRow;
    TCanDeleteRowEvent OnCanDeleteRow;
    // Hooks for descendants, empty here: the normal editor's key-down and
    // its WM_KEYDOWN, F2 on the grid, and select-all before it applies.
    virtual void EditorKeyDown(unsigned short& Key, TShiftState Shift);
    virtual void EditorWMKeyDown(TMessage& Message);
    virtual void F2KeyPressed();
    virtual void AdjustSelectAll(TGridRect& R);
    // Masked cells: edPassword and cells OnIsPasswordCell names.
    bool IsPasswordCell(int ACol, int ARow);
    // Whole rows, columns and cell rectangles repainted.
    void RepaintRow(int ARow);
    void RepaintCol(int ACol);
    void RepaintRect(const TRect& R);
    // The grid takes the focus, moves to the cell and opens its editor.
    void EditCell(int ACol, int ARow);
    static TCustomForm* FindParentForm(TControl* AControl);
    // Set while an edit link's popup closes: the grid ignores the focus it gets back.
    bool InvokedFocusChange();
    void SetInvokedFocusChange(bool Value);
    // Told when the mouse handling starts and ends keeping the focus away.
    virtual void DoStartBlockFocus();
    virtual void DoEndBlockFocus();
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;
    // The mouse: a header click sorts, Ctrl+wheel zooms by steps in
    // -10..10 pixels, links in cells open only web and mail addresses.
    void Zoom(int X);
    bool IsOverSizingBorder(int X, int Y);
    TCanSortEvent OnCanSort;
    TClickSortEvent OnClickSort;
    TAnchorClickEvent OnAnchorClick;

protected:
    bool HandleCanEditShow() override;
    TInplaceEdit* HandleCreateEditor() override;
    bool HandleSelectCell(int ACol, int ARow) override;
    void HandleKeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKeyPress(char32_t& Key) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    int ProvideEditLimit() override;
    std::string ProvideEditMask(int ACol, int ARow) override;
    void WMKeyDown(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    virtual void DoCellChanging(int NewCol, int NewRow, bool& Allow);
    virtual void StoreOldCellValue(int ACol, int ARow);
    virtual void RestoreCellFromCache();
    virtual void OpenCellEditor(int ACol, int ARow);
    virtual void CloseCellEditor(int ACol, int ARow);
    virtual void StoreEditorText(int ACol, int ARow, const std::string& Value);
    virtual void DoGetEditorProp(int ACol, int ARow);
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseLeave(TMessage& Message) override;
    // The glow follows the edited cell when the view scrolls or sizes change.
    void HandleTopLeftChanged() override;
    void HandleColWidthsChanged() override;
    void HandleRowHeightsChanged() override;
    bool HandleWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool HandleWheelUp(TShiftState Shift, TPoint MousePos) override;
    // The wheel asks the parent first; the grid moves only when it declines.
    void WMMouseWheel(TMessage& Message) override;
    // Told the rows the current row moved after a wheel notch moved or
    // scrolled the grid; clearing Handled adds the platform's one-row step.
    virtual void MouseWheelScrolled(int Delta, bool& Handled);
    // The current cell moves there, the anchor with it, scrolled into view.
    void MoveCurrentCell(int ACol, int ARow);
    // Focus: with Navigation's AlwaysEdit the editor reopens when the grid
    // gets the focus; entering and clicking remember the cell's value for
    // the coming edit.
    void HandleSetFocus(TMessage& Message) override;
    void HandleEnter(TMessage& Message) override;
    // The platform's click processing runs the grid's click step: OnClick, then
    // the current cell's value is remembered for the coming edit.
    void Click() override { HandleClick(); }
    virtual void HandleClick();
    void HandleEnabledChanged(TMessage& Message) override;
    void HandleColorChanged(TMessage& Message) override;
    // While a special editor closes, losing the focus changes nothing.
    void HandleKillFocus(TMessage& Message) override;
    void HandleExit(TMessage& Message) override;
    // Switching EditOnDblClickOnly on takes editing away.
    virtual void DisableEditing();
    // Alt and the accelerators of the search footer's buttons work them.
    void HandleDialogChar(TMessage& Message) override;
    // A cursor set by the application ends the pointer's selection mode.
    void HandleCursorChanged(TMessage& Message);
    // The row Down adds on the last row.
    virtual void AppendRow();
    // Hooks for a grid that edits formulas: told the editor's text, where the
    // character before the caret stands and the caret (-1 hides); and asked
    // to enter or leave selecting cells while the text begins with "=" (the
    // answer: whether it selects cells now; never here).
    virtual void ShowEditHint(const std::string& Text, TPoint CaretPos, int SelStart);
    virtual bool SetCellSelectMode(bool Value);
    // A press on a cell while the editor is in cell-selector mode (after
    // SetCellSelectMode answered True): a derived grid names the cell in the editor.
    virtual void EditCellClick(int ACol, int ARow);
    // The change handlers of the header lists, the merged-column list and the
    // fonts and settings that only need a repaint.
    void HandleColumnHeadersChange();
    void HandleRowHeadersChange();
    void HandleMergedColumnsChange();
    void HandleAppearanceChange();
    int DisplToRealCol(int ACol) { return RealColIndex(ACol); }
    // The search footer covers no part of the last row.
    bool LastRowAboveSearchFooter();

private:
    // What the edit controller asks of the grid (grid/face/GridEditAccess.h),
    // and what both controllers ask (grid/face/GridSharedRolesAccess.h).
    class TEditAccess;
    class TSharedRolesAccess;
    grid::TEditController& EditController();
    // Validates the open editor's value and closes the editor when it was
    // accepted; a refused value stays in the editor. True when accepted.
    bool CommitEdit();
    // Special editors do not scroll with the cells: scrolling closes them.
    void CloseEditorOnScroll();
    bool FExcelClipboardFormat = false;
    // While ReinsertRows runs: the real row its rows take.
    std::optional<int> FReinsertAtReal;
    // The merged areas across a row range RemoveRowRange removes, taken
    // before it frees the rows' objects, for the row block's removal to lay
    // again.
    std::optional<std::vector<TRect>> FMergedAreasAcrossRemoval;
    void OpenCellLink(int ACol, int ARow, const std::string& Target);
    std::unique_ptr<grid::TEditController, grid::TEditControllerDeleter> FEditCtl;

    // Presses on the headers: whole rows, columns or the grid selected from the
    // fixed cells and dragged over, fixed columns and rows sized by their
    // borders, sizes reported while a border is dragged.
public:
    TSelectionChangedEvent OnSelectionChanged;
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;
    TRowSizeEvent OnRowSize;
    TEndRowSizeEvent OnEndRowSize;
    // Columns merged by equal neighbouring texts; every change merges them
    // afresh, and with SortSettings.AutoColumnMerge a header sort splits and
    // merges them again around the sort.
    TIntList& MergedColumns();
    // Splits the vertical merges of every column; merges the listed columns again.
    void SplitMergedColumns();
    void RemergeColumns();
    // Milliseconds the last sort by a header click took.
    int SortTime() const noexcept;

protected:
    // Reports a selection changed by the user, corners in order.
    virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    // Receives the selection a press on a fixed cell is about to apply.
    virtual void AdjustMouseSelection(TGridRect& ARect);
    // Also grabs fixed columns' and rows' far borders (SizeFixedCol,
    // SizeFixedRow); OnColumnSize and OnRowSize may refuse a border.
    void HandleCalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs,
                               const TGridDrawInfo& FixedInfo) override;

private:
    // The selection at a press; the release reports it when it changed.
    void BeginSelectionReport();
    void ReportSelectionChange();

    // Dragging cells and columns out of the grid with DragDropSettings'
    // OleDropSource.
public:
    // (row, real column) under the pointer as the drag starts, with its text;
    // Allow false turns the gesture into a selection.
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)> OnOleDrag;
    std::function<void(TObject* Sender, int ARow, int ACol)> OnOleDragStart;
    // The drop's effect (DROPEFFECT_COPY, DROPEFFECT_MOVE); never after a cancel.
    std::function<void(TObject* Sender, int OLEEffect)> OnOleDragStop;
    // The drag image of a cell range (in view or not, either corner first): a
    // borderless, stay-on-top form that never takes the activation, showing
    // the cells at three quarters opacity. The caller owns the form.
    TForm* SelectionToForm(TGridRect ARect);
    // The picture of the dragged cells while a drag with
    // DragDropSettings.ShowCells runs; null otherwise.
    TForm* DragImage() const noexcept;

    // Drops from other windows and programs with DragDropSettings'
    // OleDropTarget.
public:
    // The cell under a screen point; column or row -1 outside the cells.
    TGridCoord ScreenToCell(TPoint pt);
    // A column (real index ACol) is dragged out of the list box AList, where
    // it is item AIndex: the next column drop shows it again.
    void OleColumnDragStart(int ACol, int AIndex, class TCustomListBox* AList);
    // (target row, column) under a drag; Allow refuses the drop there.
    std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)> OnOleDragOver;
    // A drop of text, rich text or a file to load, with the text or file name.
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)> OnOleDrop;
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& URL, bool& Allow)> OnOleDropURL;
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& FileName, bool& Allow)> OnOleDropFile;
    // A column dropped: target row, the dragged column, the target column.
    std::function<void(TObject* Sender, int ARow, int PCol, int DropCol)> OnOleDropCol;
    // A drop completed; the rectangle it changed.
    std::function<void(TObject* Sender, const TGridRect& Rect)> OnOleDropped;

    // Header filter drop-downs, fixed-cell editors and form controls in
    // cells (grid/interact).
public:
    // Whether the header cell (display column) shows a filter button: a
    // cell of FilterDropDownRow whose column has filter entries.
    bool HasFilterButton(int ACol, int ARow);
    // Opens the list of the column's filter entries under its header cell
    // (display column); choosing an entry filters, with FilterDropDownCheck
    // ticking entries does. The open list closes first.
    void ShowFilterDropDown(int ACol, int ARow);
    void HideFilterDropDown();
    // The open filter list, null when none.
    TCustomListBox* FilterDropDownList();
    // Opens the editor over a fixed cell (display column) unless the open
    // one refuses to close or OnCanEditCell refuses.
    void ShowFixedCellEditor(int ACol, int ARow);
    // The open fixed-cell editor, null when none.
    TWinControl* FixedCellEditor();
    TDblClickCellEvent OnDblClickCell;
    // (row, column); -1 outside the cells.
    TClickCellEvent OnRightClickCell;
    TColumnSizeEvent OnColumnSize;
    TEndColumnSizeEvent OnEndColumnSize;
    // May change the kind of editor and the combo's values.
    std::function<void(TObject* Sender, int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values)>
        OnFixedEdit;
    // Form controls in HTML cells, (row, column): a click, with the value
    // from before it, and the end of an edit, with the new value.
    using TControlEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string CtrlID,
                                             std::string CtrlType, std::string CtrlVal)>;
    TControlEvent OnControlClick;
    TControlEvent OnControlEditDone;
    // Fills a COMBO control's list; Edit lets its text be typed.
    std::function<void(TObject* Sender, int ARow, int ACol, std::string CtrlID, std::string CtrlType,
                       std::string CtrlVal, TStrings* Values, bool& Edit, int& DropCount)>
        OnControlComboList;
    std::function<void(TObject* Sender, int ARow, int ACol, int ItemIndex, std::string CtrlID, std::string CtrlValue)>
        OnControlComboSelect;
    // The open editor of a form control in a cell, null when none; closing
    // it writes its text into the control.
    TWinControl* CellControlEditor();
    void EndCellControlEdit();

protected:
    void DrawFilterButton(TCanvas& ACanvas, int ACol, const TRect& ARect);
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) override;
    void CMWantSpecialKey(TMessage& Message) override;

private:
    // A left release on a filter button opens its list; True when the
    // release lay on a filter button (it then sorts nothing).
    bool FilterButtonRelease(int X, int Y);
    // The button messages WMMouseButton hands on, each the grid's whole answer to it.
    void HandleLButtonDown(TMessage& Message);
    void HandleLButtonDblClk(TMessage& Message);
    void HandleRButtonDown(TMessage& Message);
    void HandleRButtonUp(TMessage& Message);
    // The grid timer: incremental search, hover focus and blinking; other
    // timers' messages go on to the framework.
    void HandleTimer(TMessage& Message);
    // A press that opens a fixed cell's editor by MouseActions.
    void FixedCellPress(TMouseButton Button, int X, int Y);
    // A left press on a form control in an HTML cell works the control;
    // True when it did (nothing else answers the press then).
    bool PressCellControl(int X, int Y);
    // A press on a link in the cell (display column) opens it.
    void PressCellLink(int ACol, int ARow, int X, int Y);
    bool HitTestHTMLCell(int ACol, int ARow, int X, int Y, THTMLRenderResult& Result);
    // Lays Text out as the cell (display column) draws it, for the hit test
    // Params asks (a point or a control's ID); True when something was hit.
    bool HitTestHTMLText(int ACol, int ARow, const std::string& Text, THTMLRenderParams& Params,
                         THTMLRenderResult& Result);
    // Where a cell's text is laid out inside ARect.
    TRect CellTextRect(int ACol, int ARow, TRect ARect);

    // Hover and links: the row and the
    // cell button under the pointer lit, links underlined while the pointer
    // is on them, anchors entered and left, addresses edited by a right press.
public:
    bool URLUnderlineOnHover() const noexcept;
    void SetURLUnderlineOnHover(bool Value);
    bool URLEdit() const noexcept;
    void SetURLEdit(bool Value) noexcept;
    // The row painted in HoverRowColor; -1 when none.
    int HoverRowIndex() const noexcept { return FHoverRowIdx; }
    // The cell whose button is drawn hot; (-1, -1) when none.
    TGridCoord HoverButton() const noexcept;
    grid::TAnchorEvent OnAnchorEnter;
    grid::TAnchorEvent OnAnchorExit;
    // Balloon tips: with Balloon().Enable, a
    // window with a title and the cell's text shows after the pointer rests on a cell.
    void BalloonInit();
    void BalloonDone();
    // The balloon shown now; null when none.
    THintWindow* BalloonWindow() const noexcept;
    grid::TGridBalloonEvent OnCellBalloon;

private:
    // The cell (real column, row) of the BUTTON control held down, and where it is held.
    void MarkHeldCellButton(grid::TPaintMarks& Marks) const noexcept;

    // Pointer feedback: cell hints, the cursor of each
    // region, fixed cells pressed like buttons, sorting by several headers,
    // wheel panning and the fill handle.
public:
    // Hints over cells: every cell's text, only texts that do not fit, the
    // size while a column or row is sized, HTML shown as HTML, the title of
    // the link under the pointer. They need ShowHint.
    bool HintShowCells() const noexcept;
    void SetHintShowCells(bool Value) noexcept;
    bool HintShowLargeText() const noexcept;
    void SetHintShowLargeText(bool Value) noexcept;
    bool HintShowSizing() const noexcept;
    void SetHintShowSizing(bool Value) noexcept;
    bool HTMLHint() const noexcept;
    void SetHTMLHint(bool Value) noexcept;
    bool AnchorHint() const noexcept;
    void SetAnchorHint(bool Value) noexcept;
    bool UseInternalHintClass() const noexcept;
    void SetUseInternalHintClass(bool Value) noexcept;
    // Answers the hint request for the point in HintInfo.CursorPos.
    void GetCellHintInfo(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
    // The window of the sizing hint; null before the first sizing with HintShowSizing.
    THintWindow* SizingHintWindow() const noexcept;
    // Whether HoverFixedCells covers the cell.
    bool IsHoverFixedCell(int ACol, int ARow) const;
    // Hover of fixed cells stops while a fixed cell's drop-down menu is open.
    void SuspendFixedHover(bool Value);
    TMouseSelectMode MouseSelectMode() const noexcept;
    // Header cells drawn sunken while pressed (with the fixed grid lines).
    bool FixedAsButtons() const noexcept;
    void SetFixedAsButtons(bool Value) noexcept;
    TGridCoord PushedFixedCell() const noexcept;
    // The wheel: off with EnableWheel, Ctrl+wheel zoom with IntelliZoom, and
    // panning while the wheel button is pressed in the directions IntelliPan allows.
    bool EnableWheel() const noexcept;
    void SetEnableWheel(bool Value) noexcept;
    bool IntelliZoom() const noexcept;
    void SetIntelliZoom(bool Value) noexcept;
    TIntelliPan IntelliPan() const noexcept;
    void SetIntelliPan(TIntelliPan Value) noexcept;
    bool Panning() const noexcept;
    // A frame around the selection and, with SelectionResizer, the fill
    // handle at its corner: dragging it grows the selection and fills it.
    bool SelectionRectangle() const noexcept;
    void SetSelectionRectangle(bool Value);
    bool SelectionResizer() const noexcept;
    void SetSelectionResizer(bool Value);
    // Whether the point lies on the fill handle.
    bool OverFillHandle(int X, int Y);
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    // The zoom steps taken; cells paint their fonts this many points larger.
    int ZoomFactor() const noexcept;
    TAnchorHintEvent OnAnchorHint;
    TGridHintEvent OnGridHint;
    TCellCursorEvent OnGetCellCursor;

protected:
    void HandleHintShow(TMessage& Message) override;
    virtual void DoGridHint(int ACol, int ARow, std::string& HintStr);
    // The cursor for the cell (display column) under (X, Y), starting from ACursor.
    virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor);

private:
    void ShowGridCursor(TCursor Value);
    // Wheel panning's messages, ahead of every other handling; true when used up.
    bool PanMessage(TMessage& Message);
    TRect FillHandleRect();
    bool FillHandlePress(int X, int Y);
    bool FillHandleRelease();
    void MarkFillHandle(grid::TPaintMarks& Marks);

    // Presses on cells and what they hold, and columns and rows moved by
    // their headers, worked by the pointer controller (grid/interact).
public:
    // (row, column) of every left press first; refused, the press does nothing.
    TCanClickCellEvent OnCanClickCell;
    // A release on a fixed cell.
    TFixedCellClickEvent OnFixedCellClick;
    // A release on a check box or radio group cell, with its state.
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TRadioClickEvent OnRadioMouseUp;
    // A press on a node's glyph opens or closes it.
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;
    // Picks the item of a radio group cell (real column) under a point
    // given from the cell's top-left corner.
    void SelectRadioAt(int ACol, int ARow, int DY, int DX);
    // A column (row) dragged by its header with goColMoving (goRowMoving)
    // shows the header or the cells following the pointer and arrows where
    // it would drop; the drop happens at the release.
    bool EnhRowColMove() const noexcept;
    // What the pointer keeps between messages: the last press, the sizing and move gestures.
    const grid::TPointerController& PointerRecord() { return PointerController(); }
    void SetEnhRowColMove(bool Value) noexcept;
    // The colour of the drop arrows.
    TColor ArrowColor() const;
    void SetArrowColor(TColor Value);
    // Each move step of a column (row) drag; refused, the drag ends.
    TColumnSizeEvent OnColumnMove;
    TRowSizeEvent OnRowMove;
    // The column (row) the drag would drop on now; refused, it drops nothing there.
    TColumnSizeEvent OnColumnMoving;
    TRowSizeEvent OnRowMoving;
    // What a column (row) drag with EnhRowColMove shows: the header-like
    // button and the picture of the cells (null when none), and the arrows,
    // made on first use, each in a small window of its own.
    THeaderDragButton* MoveButton() const noexcept;
    TForm* MoveForm() const noexcept;
    TArrowWindow* MoveArrow(TArrowDirection Direction) const noexcept;
    // The focus follows the pointer onto data cells at the grid timer's pace.
    bool Hovering() const noexcept;
    void SetHovering(bool Value);
    // Cells whose text holds a blink tag repaint at every grid timer tick,
    // shown and hidden by turns.
    bool EnableBlink() const noexcept;
    void SetEnableBlink(bool Value);
    bool GridBlink() const noexcept;
    TScrollCellEvent OnScrollCell;
    // Stores XYOffset without repainting.
    void UpdateXYOffset(int X, int Y) noexcept;
    // Records every column's width and the grid's width as the originals.
    void InitOrigColSizes();
    void ScreenToCell(TPoint pt, int& ACol, int& ARow);
    // A header or footer button of the current cell's drop-down editor: (column, row, button).
    std::function<void(TObject* Sender, int ACol, int ARow, int ButtonIndex)> OnDropDownHeaderButtonClick;
    std::function<void(TObject* Sender, int ACol, int ARow, int ButtonIndex)> OnDropDownFooterButtonClick;
    void DoDropDownHeaderButtonClick(TObject* Sender, int ButtonIndex);
    void DoDropDownFooterButtonClick(TObject* Sender, int ButtonIndex);

protected:
    // Typed characters reach the grid also when it is not editable.
    void HandleGetDlgCode(TMessage& Message) override;
    virtual void DoScrollCell(int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax);

private:
    grid::TPointerController& PointerController();
    const grid::TPointerController& PointerController() const noexcept;
    // What the pointer controller asks of the grid beyond its public face.
    class TPointerAccess;
    struct TPointerAccessDeleter {
        void operator()(TPointerAccess* Access) const noexcept;
    };
    std::unique_ptr<TPointerAccess, TPointerAccessDeleter> FPointerAccess;
    std::unique_ptr<grid::TPointerController, grid::TPointerControllerDeleter> FPointerCtl;

private:
    // Files (grid/files).
    std::unique_ptr<grid::files::TGridFiles, grid::files::TGridFilesDeleter> FFiles;
    void BuildFiles();
    // Pastes tab-separated text as the clipboard's text paste does.
    int PasteTextBlock(int ACol, int ARow, const std::string& Text, int& BlockCols, int& BlockRows);
    // Counts the nodes of column 0 anew, after a whole-grid cell stream loaded.
    void CountLoadedNodes();
    // What the file readers and writers ask of the grid (grid/face/GridFileAccess.h).
    class TFileAccess;

private:
    // What the settings objects the grid owns ask of it.
    void GridSettingsChanged(const grid::TSettingsChange& Change) override;
    int GridFixedRows() const override;
    void SetGridFixedGradient(grid::TFixedGradient Which, TColor Value) override;
    bool GridHasParent() const override;
    void StretchGridColumn(int Col) override;
    bool GridDesigning() const override;
    bool GridDropTargetRegistered() const override;
    void RegisterGridDropTarget() override;
    void RevokeGridDropTarget() override;
    void SetGridOleRTFSupport(bool Value) override;
    TSortIndexList& GridSortIndexes() override;
    void SortGridByColumn() override;
    void SortGridByIndexes() override;

    // The footer strip and the search panel under the cells, partner grids,
    // the custom editor link, the rich-text controls and the form controls
    // of HTML cells.
public:
    TFooterPanel* FooterPanel() const noexcept;
    // The canvas of the floating footer's panel; null while there is no panel.
    TCanvas* FooterCanvas() const;
    TSearchPanel* SearchPanel() const noexcept;
    // While the search panel shows, scrolls until the last row ends above it.
    void ScrollAboveSearchFooter();
    TFooterPaintEvent OnFooterPaint;
    TNotifyEvent OnCreatedFloatingFooter;
    TNotifyEvent OnCreatedSearchFooter;
    // A click on a cell (row, real column), also on the footer strip.
    TClickCellEvent OnClickCell;
    // Setting the column lets a partner grid with SyncGrid.SelectionColumn follow.
    void SetCol(int Value);
    // The link whose control edits edCustom cells; null when none.
    TEditLink* EditLink() const noexcept { return FEditLink; }
    void SetEditLink(TEditLink* Value);
    // The hidden control that loads rich-text cells, and the in-place
    // editor of edRichEdit cells; both made on first use.
    TQuillRichEdit* RichEdit();
    TQuillRichEdit* InplaceRichEdit();
    // Moves the input to the next editable form control of the cell (real
    // column) after the control CurrentID; focuses the grid when none follows.
    void FocusNextCellControl(int ACol, int ARow, const std::string& CurrentID);
    // The in-place rich editor's selection changed.
    void RichEditSelectionChange(TObject* Sender);
    TNotifyEvent OnRichEditSelectionChange;
    // Spreadsheet-like use: whatever the value, the selection frame and its
    // fill handle, the smart clipboard, range selection and range editing.
    bool SpreadSheet() const noexcept;
    void SetSpreadSheet(bool Value);
    // Runs the cell-selection check on the current cell again, so that the
    // editing state follows the cell.
    void UpdateEditMode();
    // A control embedded in a cell (real column, display row); the grid
    // becomes its parent and places it on the cell. Null removes it. The
    // control is not owned.
    TControl* CellControls(int ACol, int ARow) const;
    void SetCellControls(int ACol, int ARow, TControl* Value);
    int NumCellControls() const noexcept;
    // Shows, hides and places every embedded control by whether its cell is
    // in view; with rebuildlist the list is first made again from the cells.
    void CellControlsUpdate(bool rebuildlist);

private:
    // What the footer strip asks of the grid (grid/face/GridPanelHosts.cpp).
    class TFooterPanelHostAccess;
    friend std::unique_ptr<grid::TFooterPanelHost> grid::FooterPanelHostOf(TComponent* Owner);
    // The cell editor's host is handed the grid's layout.
    friend std::unique_ptr<grid::TInplaceEditHost> grid::InplaceEditHostOf(TQuillStringGrid& Grid);
    // The wrapped editor controls' host is handed the edit controller's state.
    friend std::unique_ptr<grid::TEditorWrapperHost> grid::EditorWrapperHostOf(TComponent* Owner);
    void BuildPeripherals();
    // What the footer strip's controller asks of the grid (grid/face/GridFooterPanelAccess.h).
    class TFooterPanelAccess;
    // The footer strip's controller; null before the grid made it and once it went.
    grid::TFooterPanelController* FooterPanelController() noexcept { return FFooterPanel.get(); }
    // The partner grid follows this grid's view and current cell.
    void SyncPartnerTopLeft();
    void SyncPartnerCell();
    // Moves the current row as the grid's own step (after deleting, grouping,
    // sorting, searching, a key): SetRow without flagging the row selected.
    void StepToRow(int Value);
    void SyncPartnerMove(bool Column, int FromIndex, int ToIndex);
    // The view scrolled or columns sized: the footer strip repaints, the partner follows.
    void FollowTopLeft();
    void RepaintFooterPanel();
    void SyncPartnerChanged(TQuillStringGrid* Old, TQuillStringGrid* New);
    std::unique_ptr<grid::TFooterPanelController> FFooterPanel;
    std::unique_ptr<grid::TSearchPanelController> FSearchPanel;
    TEditLink* FEditLink = nullptr;
    TQuillRichEdit* FRichEdit = nullptr;
    TQuillRichEdit* FInplaceRichEdit = nullptr;
    // The controls embedded in cells.
    std::unique_ptr<grid::TCellControls> FCellControls;
    // Rows inserted before real row FromReal, display rows deleted, a column or row moved (real indexes).
    void InsertRowControls(int FromReal, int Count);
    void DeleteRowControls(int ARow, int ACount);
    void MoveCellControls(bool Column, int FromIndex, int ToIndex);
    // Columns or rows were sized: the footer strip and the embedded controls follow.
    void FollowSizes();
};
