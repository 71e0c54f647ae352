// The string grid's module state, construction, copying and destruction,
// and the cell store behind the base grid's accessors.
#include "grid/QuillGrid.h"
#include "grid/face/GridPrintAccess.h"
#include "grid/face/CellObjectsAccess.h"
#include "grid/print/GridPrinter.h"
#include "grid/interact/CellControls.h"
#include "grid/interact/EditLink.h"
#include "grid/face/GridFormResizeAccess.h"
#include "grid/QuillGridUnit.h"
#include "grid/interact/QuillRichEdit.h"
#include "grid/interact/SearchPanel.h"
#include "grid/interact/FooterPanelController.h"
#include "grid/face/GridCellControlsAccess.h"
#include "grid/face/GridFooterPanelAccess.h"
#include "grid/face/GridSearchPanelAccess.h"
#include "grid/interact/SearchPanelController.h"

#include <algorithm>

#include "grid/util/AuxLists.h"
#include "grid/base/CellProperties.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/model/GridModel.h"
#include "grid/model/GridShape.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridChangeNotifier.h"
#include "grid/model/GridSelectionListener.h"
#include "grid/model/PrintSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "grid/util/QuillHintInfo.h"
#include "grid/interact/PointerController.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/CellLayout.h"
#include "grid/NodeRows.h"
#include "grid/paint/DesignPanel.h"
#include "grid/paint/GridLooks.h"
#include "grid/paint/GridPainter.h"
#include "grid/face/GridPaintAccess.h"
#include "grid/model/SearchPanelState.h"
#include "render/PictureContainer.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"

TQuillStringGrid* FocusFrameGrid = nullptr;
int GridLinkCursor = grid::GridLinkCursorHandPoint;

char CurrentTimeSeparator() { return FormatSettings().TimeSeparator; }
char CurrentDateSeparator() { return FormatSettings().DateSeparator; }
char CurrentThousandSeparator() { return FormatSettings().ThousandSeparator; }
char CurrentDecimalSeparator() { return FormatSettings().DecimalSeparator; }
std::string CurrentShortDateFormat() { return FormatSettings().ShortDateFormat; }
std::string CurrentShortTimeFormat() { return FormatSettings().ShortTimeFormat; }
std::string CurrentLongTimeFormat() { return FormatSettings().LongTimeFormat; }

namespace {

constexpr int ConstructedRowCount = 10;
constexpr int ConstructedWidth = 400;
constexpr int ConstructedHeight = 250;
constexpr int ConstructedRowHeight = 22;

} // namespace

TQuillStringGrid::TQuillStringGrid(TComponent* AOwner)
    : TBaseGrid(AOwner),
      FModel(std::make_unique<grid::TGridModel>(this)),
      FShape(std::make_unique<grid::TGridShape>()),
      FLayout(std::make_unique<grid::TCellLayout>(*this, *FShape)),
      FNodes(std::make_unique<grid::TBaseGridNodes>(*this, *FLayout, *FModel)),
      FMouseActions(std::make_unique<TMouseActions>(this))
{
    grid::StartGridUnit();
    FCellObjectsAccess = std::make_unique<TCellObjectsAccess>(*this);
    FCellObjects = std::make_unique<grid::TCellGraphicObjects>(*FCellObjectsAccess);
    FPaintAccess = std::make_unique<TPaintAccess>(*this);
    FPainter = std::make_unique<grid::TGridPainter>(*FPaintAccess, *FPaintAccess, *FLayout);
    FDesignPanel = std::make_unique<grid::TDesignPanel>(*this, FPainter->Settings());
    FNavigation = std::make_unique<TNavigation>();
    FNavigation->OnChange = [this](TObject*) { NavigationChanged(); };
    FMouseActions->OnChange = [this](TObject*) { MouseActionsChanged(); };
    FMouseActions->OnIsDesigning = [this](TObject*, bool& IsDesigning) { IsDesigning = MouseActionsIsDesigning(); };
    FMouseActions->OnInvalidate = [this](TObject*) { MouseActionsInvalidate(); };
    FMouseActions->OnDisableEdit = [this](TObject*) { DisableEditing(); };
    FShape->ColumnHeaders().OnChange = [this](TObject*) { HandleColumnHeadersChange(); };
    FShape->RowHeaders().OnChange = [this](TObject*) { HandleRowHeadersChange(); };
    FGrouping = std::make_unique<TGrouping>();
    FColumnSize = std::make_unique<TColumnSize>(this);
    // The files read the navigation and column sizing settings, which are there by now.
    BuildFiles();
    // The pointer's settings live in its controller, which is there from the start
    // (once the files it drags and drops through are).
    PointerController();
    FPrinting = std::make_unique<grid::print::TGridPrinter>(std::make_unique<TPrintAccess>(*this), *FLayout);
    BuildOwnedSettings();
    BuildPeripherals();
    FModel->Rows().SetShownCount(TCustomGrid::RowCount());
    FModel->Rows().SetRowWidthHint(ColCount());
    GridLinkCursor = grid::GridLinkCursorHandPoint;
    SetRowCount(ConstructedRowCount);
    SetBounds(Left(), Top(), ConstructedWidth, ConstructedHeight);
    SetDefaultRowHeight(ConstructedRowHeight);
    SetFixedRowHeight(DefaultRowHeight());
    NoteColCount(ColCount());
    ApplyLookPreset(Look());
    FFormResize = std::make_unique<grid::TFormResizeLink>(std::make_unique<grid::TGridFormResizeAccess>(*this));
    FFormResize->Join();
}

void TQuillStringGrid::BuildPeripherals()
{
    FCellControls = std::make_unique<grid::TCellControls>(
        std::make_unique<grid::TCellControlsAccess>(*this, [this](int ACol, int ARealRow) {
            return dynamic_cast<const TCellProperties*>(FModel->Rows().Object(ACol, ARealRow));
        }),
        *FLayout);
    FFooterPanel = std::make_unique<grid::TFooterPanelController>(std::make_unique<TFooterPanelAccess>(*this));
    FSearchPanel =
        std::make_unique<grid::TSearchPanelController>(std::make_unique<TSearchPanelAccess>(*this), *FLayout);
    FSearchPanel->FooterChanged();
    SyncGrid().OnGridChange = [this](TQuillStringGrid* Old, TQuillStringGrid* New) { SyncPartnerChanged(Old, New); };
}

TQuillStringGrid::~TQuillStringGrid()
{
    // Marked as going from the start, as it is when its owner goes first:
    // what runs while it is taken apart can tell.
    Destroying();
    FDestroying = true;
    if (FocusFrameGrid == this) FocusFrameGrid = nullptr;
    LeaveThemeNotifier();
    FFormResize->Leave();
    // The strips under the cells paint from the grid's settings: they go first.
    if (FEditLink && FEditLink->Grid() == this) FEditLink->SetGrid(nullptr);
    FFooterPanel.reset();
    FSearchPanel.reset();
    delete FRichEdit;
    delete FInplaceRichEdit;
    FRichEdit = FInplaceRichEdit = nullptr;
    Balloon().SetInitialized(false);
    if (FColumnSize->Save()) {
        try {
            SaveColSizes();
        } catch (const Exception&) {
            // A grid going away has no one to report a store it cannot write to.
        }
    }
    // Hidden rows hold property objects too; every record is visited.
    for (TObject* object : FModel->Rows().AllObjects()) FreeCellObject(object);
    FModel->Rows().Clear();
    SetCursor(FLoadedCursor);
}

// The rich-text controls, made on first use and freed with the grid.
TQuillRichEdit* TQuillStringGrid::RichEdit()
{
    if (!FRichEdit) {
        FRichEdit = new TQuillRichEdit(this);
        FRichEdit->SetBounds(0, 0, 0, 0);
    }
    return FRichEdit;
}

TQuillRichEdit* TQuillStringGrid::InplaceRichEdit()
{
    if (!FInplaceRichEdit) {
        FInplaceRichEdit = new TQuillRichEdit(this, EditController());
        FInplaceRichEdit->SetEnabled(false);
        FInplaceRichEdit->OnSelectionChange = [this](TObject* Sender) { RichEditSelectionChange(Sender); };
    }
    return FInplaceRichEdit;
}

// The controllers of the footer strip and of the find panel are made with
// the grid and freed with it; the find panel itself when first shown or asked for.
TFooterPanel* TQuillStringGrid::FooterPanel() const noexcept { return FFooterPanel ? &FFooterPanel->Panel() : nullptr; }
TSearchPanel* TQuillStringGrid::SearchPanel() const noexcept { return FSearchPanel ? &FSearchPanel->Panel() : nullptr; }
grid::TSearchPanelController& TQuillStringGrid::SearchPanelController() { return *FSearchPanel; }

void TQuillStringGrid::Assign(const TPersistent* Source)
{
    const auto* constSource = dynamic_cast<const TQuillStringGrid*>(Source);
    if (!constSource || constSource == this) return;
    // The source's settings objects are only read; their accessors are not const.
    auto& source = const_cast<TQuillStringGrid&>(*constSource);
    Font().Assign(&source.Font());
    SetActiveCellShow(source.ActiveCellShow());
    ActiveCellFont().Assign(&source.ActiveCellFont());
    SetActiveRowShow(source.ActiveRowShow());
    SetAlign(source.Align());
    FilterDropDown().Assign(&source.FilterDropDown());
    FAutoSize = source.FAutoSize;
    FAutoThemeAdapt = source.FAutoThemeAdapt;
    SetAutoFilterUpdate(source.AutoFilterUpdate());
    AssignOwnedSettings(source);
    SetFixedRowAlways(source.FixedRowAlways());
    SetFixedColAlways(source.FixedColAlways());
    SetColCount(source.ColCount());
    SetRowCount(source.RowCount());
    SetFixedRows(source.TCustomGrid::FixedRows());
    SetFixedCols(source.TCustomGrid::FixedCols());
    SetDefaultColWidth(source.DefaultColWidth());
    SetDefaultRowHeight(source.DefaultRowHeight());
    SetFixedRowHeight(source.FixedRowHeight());
    SetOptions(source.Options());
    for (int c = 0; c < ColCount(); ++c) SetColWidths(c, source.ColWidths(c));
    SetColumnHeaders(source.ColumnHeaders());
    for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, source.RowHeights(r));
    SetScrollProportional(source.ScrollProportional());
    SetScrollSynch(source.ScrollSynch());
    SetScrollHints(source.ScrollHints());
    SetScrollBars(source.ScrollBars());
    SetScrollType(source.ScrollType());
    AssignCells(Source);
}

// The store behind the base grid: real columns, display rows.

const std::string& TQuillStringGrid::GetGridCell(int ACol, int ARow) const
{
    return FModel->Rows().DisplText(ACol, ARow);
}

void TQuillStringGrid::SetGridCell(int ACol, int ARow, const std::string& Value)
{
    StoreCellText(ACol, FModel->Rows().DisplToReal(ARow), Value);
}

TObject* TQuillStringGrid::GetGridObject(int ACol, int ARow) const
{
    return FModel->Rows().DisplObject(ACol, ARow);
}

void TQuillStringGrid::SetGridObject(int ACol, int ARow, TObject* Value)
{
    FModel->Rows().SetObject(ACol, FModel->Rows().DisplToReal(ARow), Value);
}

bool TQuillStringGrid::MayHoldCellObjects() const noexcept { return FModel->Rows().MayHoldObjects(); }

const std::string& TQuillStringGrid::Cells(int ACol, int ARow) const { return GetGridCell(ACol, ARow); }

void TQuillStringGrid::SetCells(int ACol, int ARow, const std::string& Value) { WriteCellText(ACol, ARow, Value); }

TObject* TQuillStringGrid::GetRealCellObject(int ACol, int ARow) const { return FModel->Rows().Object(ACol, ARow); }

// The platform grid's structure hooks keep the model in step.

void TQuillStringGrid::SetAxisRowCount(int Value)
{
    FAxisOnly = true;
    rtl::ScopeExit restore([this] { FAxisOnly = false; });
    TCustomGrid::SetRowCount(Value);
    // Rows inserted, removed, hidden or filtered are rows of the grid as those it is given are:
    // each gets its display text.
    FNormalRowCount = Value;
}

void TQuillStringGrid::AppendAxisRows(int ACount)
{
    FAxisOnly = true;
    rtl::ScopeExit restore([this] { FAxisOnly = false; });
    TCustomGrid::AppendRows(ACount, FirstRowShapedByCount());
    FNormalRowCount = RowCount();
    // The floating footer shows the last row, which is another one now.
    RepaintFooterPanel();
}

int TQuillStringGrid::FirstRowShapedByCount() const
{
    // The last row draws the end of the node lines or is the floating
    // footer's, and the fixed footers are the last rows; a grid cut down to
    // its chosen fixed rows keeps them fixed only while it has no others.
    const grid::TFixedLines& rows = FShape->FixedRowLines();
    if (rows.Always() && RowCount() == rows.Chosen()) return 0;
    return std::max(RowCount() - 1 - FixedFooters(), 0);
}

void TQuillStringGrid::SetAxisColCount(int Value)
{
    FAxisOnly = true;
    rtl::ScopeExit restore([this] { FAxisOnly = false; });
    TCustomGrid::SetColCount(Value);
}

void TQuillStringGrid::MoveAxisColumn(int FromIndex, int ToIndex)
{
    FAxisOnly = true;
    rtl::ScopeExit restore([this] { FAxisOnly = false; });
    TCustomGrid::MoveColumn(FromIndex, ToIndex);
}

void TQuillStringGrid::MoveAxisRow(int FromIndex, int ToIndex)
{
    FAxisOnly = true;
    rtl::ScopeExit restore([this] { FAxisOnly = false; });
    TCustomGrid::MoveRow(FromIndex, ToIndex);
}

// The shape changes the platform's row axis through the grid's axis steps.
class TQuillStringGrid::TRowAxisAccess final : public grid::TRowAxisOwner {
public:
    explicit TRowAxisAccess(TQuillStringGrid& AGrid) : TRowAxisOwner(*AGrid.FLayout), Grid(AGrid) {}

    void SetRowHeight(int ARow, int Height) override { Grid.SetRowHeights(ARow, Height); }
    void SetAxisRowCount(int Value) override { Grid.SetAxisRowCount(Value); }
    void AppendAxisRows(int ACount) override { Grid.AppendAxisRows(ACount); }
    void MoveAxisRow(int FromIndex, int ToIndex) override { Grid.MoveAxisRow(FromIndex, ToIndex); }
    void CellControlsMoved() override { Grid.CellControlsUpdate(false); }

private:
    TQuillStringGrid& Grid;
};

void TQuillStringGrid::RemoveShownRowSizes(int ADispl, int ACount)
{
    TRowAxisAccess access(*this);
    FShape->RemoveAxisRows(ADispl, ACount, access);
}

void TQuillStringGrid::InsertShownRowSizes(int ADispl, const std::vector<int>& Heights)
{
    TRowAxisAccess access(*this);
    FShape->InsertAxisRows(ADispl, Heights, access);
}

void TQuillStringGrid::SetShownRowSizes(const std::vector<int>& Heights)
{
    SetAxisRowCount(std::max<int>(1, static_cast<int>(Heights.size())));
    for (std::size_t i = 0; i < Heights.size(); ++i) SetRowHeights(static_cast<int>(i), Heights[i]);
    CellControlsUpdate(false);
}

void TQuillStringGrid::HandleSizeChanged(int OldColCount, int OldRowCount)
{
    if (!FAxisOnly && FModel && RowCount() != FModel->Rows().ShownCount()) FModel->Rows().SetShownCount(RowCount());
    if (FModel) FModel->Rows().SetRowWidthHint(TotalColCount());
    TBaseGrid::HandleSizeChanged(OldColCount, OldRowCount);
    UpdateProportionalScroll();
}

void TQuillStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (FAxisOnly) return;
    if (FHideLastRow && ToIndex == RowCount() - 1) {
        // The last row is the floating footer's: nothing moves onto it. The
        // platform grid has moved its row already; the move is taken back.
        MoveAxisRow(ToIndex, FromIndex);
        return;
    }
    const int realFrom = RealRowIndex(FromIndex);
    const int realTo = RealRowIndex(ToIndex);
    FModel->Rows().MoveRow(realFrom, realTo);
    const bool byReal = MouseActions().RowSelectPersistent();
    FModel->RowFlagMoved(byReal ? realFrom : FromIndex, byReal ? realTo : ToIndex);
    FooterRowMoved(FromIndex, ToIndex);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
    MoveCellControls(false, realFrom, realTo);
    SyncPartnerMove(false, FromIndex, ToIndex);
    PointerController().RowMoved(FromIndex, ToIndex);
    // A step of its own, by real places: rows hidden since do not shift it.
    if (UndoRedo()) UndoRedo()->RegisterMove(TMovedAxis::Row, realFrom, realTo);
}

void TQuillStringGrid::MoveColumnData(int ARealFrom, int ARealTo)
{
    // The merged areas of the columns that shift: each cell keeps its offset to its base cell.
    std::vector<int> across;
    for (int c = std::min(ARealFrom, ARealTo); c <= std::max(ARealFrom, ARealTo); ++c) across.push_back(c);
    const auto merged = MergedAreasInCols(across);
    FModel->Rows().MoveColumn(ARealFrom, ARealTo);
    const auto after = [ARealFrom, ARealTo](int Index) {
        if (Index == ARealFrom) return ARealTo;
        if (ARealFrom < ARealTo && Index > ARealFrom && Index <= ARealTo) return Index - 1;
        if (ARealTo < ARealFrom && Index >= ARealTo && Index < ARealFrom) return Index + 1;
        return Index;
    };
    RelayMovedAreas(merged, after, [](int Index) { return Index; });
    FModel->Columns().Move(ARealFrom, ARealTo);
    FModel->ColumnLooks().Move(ARealFrom, ARealTo);
    FModel->SortColumnMoved(ARealFrom, ARealTo);
}

void TQuillStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (FAxisOnly) return;
    const int realFrom = RealColIndex(FromIndex);
    const int realTo = RealColIndex(ToIndex);
    MoveColumnData(realFrom, realTo);
    FModel->Columns().MoveInOrder(FromIndex, ToIndex);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
    MoveCellControls(true, realFrom, realTo);
    SyncPartnerMove(true, FromIndex, ToIndex);
    PointerController().ColumnMoved(FromIndex, ToIndex);
    // A step of its own, by real places: columns hidden since do not shift it.
    if (UndoRedo()) UndoRedo()->RegisterMove(TMovedAxis::Column, realFrom, realTo);
}

void TQuillStringGrid::MoveRealColumn(int AFrom, int ATo)
{
    const int total = TotalColCount();
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= total || ATo >= total) return;
    // Between shown places the move is the grid's own.
    if (!IsHiddenColumn(AFrom) && !IsHiddenColumn(ATo)) {
        MoveColumn(DisplColIndex(AFrom), DisplColIndex(ATo));
        return;
    }
    const bool shown = !IsHiddenColumn(AFrom);
    const int from = DisplColIndex(AFrom);
    MoveColumnData(AFrom, ATo);
    if (const int to = DisplColIndex(ATo); shown && to != from) {
        MoveAxisColumn(from, to);
        FModel->Columns().MoveInOrder(from, to);
    }
    MoveCellControls(true, AFrom, ATo);
    Invalidate();
}

void TQuillStringGrid::MoveRealRow(int AFrom, int ATo)
{
    const int total = TotalRowCount();
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= total || ATo >= total) return;
    if (!IsHiddenRow(AFrom) && !IsHiddenRow(ATo)) {
        MoveRow(DisplRowIndex(AFrom), DisplRowIndex(ATo));
        return;
    }
    // Among hidden rows the shown rows keep their order; a shown row moved there changes its
    // display place with its height.
    const bool shown = !IsHiddenRow(AFrom);
    const int from = DisplRowIndex(AFrom);
    FModel->Rows().MoveRow(AFrom, ATo);
    const int to = DisplRowIndex(ATo);
    if (MouseActions().RowSelectPersistent()) FModel->RowFlagMoved(AFrom, ATo);
    else if (shown) FModel->RowFlagMoved(from, to);
    if (shown && to != from) MoveAxisRow(from, to);
    MoveCellControls(false, AFrom, ATo);
    Invalidate();
}

int TQuillStringGrid::RowKey(int AReal) { return FModel->Rows().RowKey(AReal); }
void TQuillStringGrid::SetRowKey(int AReal, int Key) { FModel->Rows().SetRowKey(AReal, Key); }
int TQuillStringGrid::RealRowOfKey(int Key) const { return FModel->Rows().RealOfKey(Key); }

void TQuillStringGrid::DoCellsChanged(TRect R)
{
    if (OnCellsChanged) OnCellsChanged(this, R);
    NotifyCellsChanged(R);
    CellsChanged(R);
}

void TQuillStringGrid::CellsChanged(TRect) { FooterCellsChanged(); }

void TQuillStringGrid::CellValueChanged(int ACol, int ARow)
{
    // The footer cell itself may count another way now; a counted cell moves
    // the column's kept totals, so an edit costs no pass over the rows.
    if (ARow == RowCount() - 1) CalcFooter(ACol);
    else FooterCellEdited(ACol, ARow);
}
