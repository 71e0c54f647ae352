// The markers list.
#include "app/UMarkers.h"

#include "app/ListGrid.h"
#include "app/PositionText.h"
#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/WindowPlace.h"
#include "map/UGeolith.h"
#include "map/UGeolithMarkers.h"
#include "platform/rtl/Numbers.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/grids/StringGrid.h"

#include <algorithm>

TFrmMarkers* FrmMarkers = nullptr;

TFrmMarkers::TFrmMarkers(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Markers");
    SetBorderStyle(bsSizeToolWin);
    // Opens over the main window the first time, beside the map's centre, then where the user left it
    // as seen from the main window.
    SetPosition(poMainFormCenter);
    app::CloseOnEscape(*this);
    app::HandMenuKeysToMainWindow(*this);
    SetClientWidth(440);
    SetClientHeight(418);
    auto* list = new app::TListGrid(this);
    SGMarkers = list;
    // A column dragged wider widens the window with it, as the window is made
    // as wide as its columns: the columns right of it stay in sight.
    list->OnColWidthsChanged = [this](TObject*) { WidenToColumns(); };
    SGMarkers->SetParent(this);
    SGMarkers->SetAlign(alClient);
    SGMarkers->SetColCount(3);
    // A heading row names the columns; the markers follow it.
    SGMarkers->SetRowCount(2);
    SGMarkers->SetFixedRows(1);
    SGMarkers->SetFixedCols(0);
    SGMarkers->SetCells(0, 0, "Marker");
    SGMarkers->SetCells(1, 0, "Latitude");
    SGMarkers->SetCells(2, 0, "Longitude");
    SGMarkers->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing});
    HighlightRows(false);
    SGMarkers->SetScrollBars(ssVertical);
    // Rows are chosen whole and there is no horizontal bar: the list never
    // scrolls sideways (Ctrl+End did, by the width of a grid line), so the names stay in sight.
    SGMarkers->OnTopLeftChanged = [this](TObject*) {
        if (SGMarkers->LeftCol() != 0) SGMarkers->SetLeftCol(0);
    };
    SGMarkers->OnClick = [this](TObject* sender) { SGMarkersClick(sender); };
    // Ctrl+C copies the chosen marker's row: title, latitude and longitude, tab-separated.
    SGMarkers->OnKeyDown = [this](TObject*, unsigned short& Key, TShiftState Shift) {
        if (Key != 'C' || Shift != TShiftState{ssCtrl}) return;
        const int row = SGMarkers->Row();
        if (MarkerOfRow(row) < 0) return;
        Clipboard()->SetAsText(SGMarkers->Cells(0, row) + "\t" + SGMarkers->Cells(1, row) + "\t" + SGMarkers->Cells(2, row));
        Key = 0;
    };
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    app::OpenBesideMapCentre(*this);
    app::FollowMainWindow(*this);
    if (FrmMain) FrmMain->Geolith1->Markers()->OnListChange = [this](TMarker* marker) { MarkersChanged(marker); };
}

TFrmMarkers::~TFrmMarkers()
{
    if (FrmMain) FrmMain->Geolith1->Markers()->OnListChange = nullptr;
    if (FrmMarkers == this) FrmMarkers = nullptr;
}

void TFrmMarkers::MarkersChanged(TMarker* Marker)
{
    if (Marker && Marker->Index() >= 0 && Marker->Index() + 1 < SGMarkers->RowCount()) ShowMarker(*Marker, Marker->Index());
    else ShowAllMarkers();
    HighlightRows(FrmMain && FrmMain->Geolith1->Markers()->Count() > 0);
}

void TFrmMarkers::HighlightRows(bool Highlight)
{
    // The empty row of an empty list is shown as no row: without whole-row
    // selection the current cell is not highlighted.
    TGridOptions options = SGMarkers->Options();
    if (Highlight) options.Include(goRowSelect);
    else options.Exclude(goRowSelect);
    SGMarkers->SetOptions(options);
}

void TFrmMarkers::ShowMarker(const TMarker& Marker, int Index)
{
    const int row = Index + 1;
    SGMarkers->SetCells(0, row, IntToStr(Index + 1) + " - " + Marker.Title());
    SGMarkers->SetCells(1, row, app::PositionText(Marker.Latitude()));
    SGMarkers->SetCells(2, row, app::PositionText(Marker.Longitude()));
}

int TFrmMarkers::MarkerOfRow(int Row) const
{
    if (!FrmMain || Row < 1 || Row > FrmMain->Geolith1->Markers()->Count()) return -1;
    return Row - 1;
}

void TFrmMarkers::ShowAllMarkers()
{
    if (!FrmMain) return;
    const TMarkers& markers = *FrmMain->Geolith1->Markers();
    // An empty map leaves one empty row under the headings, the grid's least.
    SGMarkers->SetRowCount(std::max(1, markers.Count()) + 1);
    if (markers.Count() == 0) SGMarkers->Rows(1)->Clear();
    for (int i = 0; i < markers.Count(); ++i) ShowMarker(*markers.Items(i), i);
}

void TFrmMarkers::WidenToColumns()
{
    const int wanted = SGMarkers->ColWidths(0) + SGMarkers->ColWidths(1) + SGMarkers->ColWidths(2) + 24;
    const int room = Screen ? Screen->WorkAreaWidth() : wanted;
    if (wanted > Width()) SetWidth(std::min(wanted, std::max(room, Width())));
}

void TFrmMarkers::FormCreate(TObject*)
{
    SGMarkers->SetColWidths(0, 300);
    SGMarkers->SetColWidths(1, 80);
    SGMarkers->SetColWidths(2, 80);
    // The grid fills the window, so its width is taken from the columns rather than read back.
    const int gridWidth = SGMarkers->ColWidths(0) + SGMarkers->ColWidths(1) + SGMarkers->ColWidths(2);
    SGMarkers->SetWidth(gridWidth);
    SetWidth(gridWidth + 24);
}

void TFrmMarkers::FormClose(TObject*, TCloseAction&)
{
    if (FrmMain) FrmMain->ShowMarkerslist1->SetChecked(false);
}

void TFrmMarkers::SGMarkersClick(TObject*)
{
    const int row = SGMarkers->Row();
    // The empty row of an empty list names no place.
    const int marker = MarkerOfRow(row);
    if (marker < 0) return;
    // The marker picked is the one "Delete selected marker" deletes, as one clicked on the map.
    FrmMain->SelectMarker(marker);
    FrmMain->ELatitude->SetText(SGMarkers->Cells(1, row));
    FrmMain->ELongitude->SetText(SGMarkers->Cells(2, row));
    FrmMain->PanToEdits();
}
