// The markers list: under its headings one row per marker of the map, kept in step with its collection.
#pragma once

#include "platform/ui/Forms.h"

class TStringGrid;
class TMarker;

class TFrmMarkers : public TForm {
    VISTRA_CLASS(TFrmMarkers, TForm)

    explicit TFrmMarkers(TComponent* AOwner);
    ~TFrmMarkers() override;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Pans the map to the clicked row's position; its marker becomes the one to delete.
    void SGMarkersClick(TObject* Sender);

    TStringGrid* SGMarkers = nullptr;

private:
    // Under the heading row, row n+1 shows marker n: "n+1 - title", latitude and longitude.
    void ShowMarker(const TMarker& Marker, int Index);
    // The index of the marker a row shows; -1 for the heading and the empty row of an empty list.
    int MarkerOfRow(int Row) const;
    void ShowAllMarkers();
    void HighlightRows(bool Highlight);
    // Makes the window wide enough for its columns, within the screen; never narrower.
    void WidenToColumns();
    // A change of the map's markers: one row, or the whole list (null).
    void MarkersChanged(TMarker* Marker);
};

extern TFrmMarkers* FrmMarkers;
