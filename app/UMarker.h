// The marker-properties window: a marker made from typed position, title, icon and z-index.
#pragma once

#include "platform/ui/Forms.h"

#include <string>
#include <vector>

class TPanel;
class TEdit;
class TButton;
class TLabel;
class TBitBtn;
class TOpenPictureDialog;

class TFrmMarker : public TForm {
    VISTRA_CLASS(TFrmMarker, TForm)

    explicit TFrmMarker(TComponent* AOwner);
    ~TFrmMarker() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void EIconExit(TObject* Sender);
    void BSelectImageClick(TObject* Sender);
    void BCreateMarkerClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);

    TPanel* Panel1 = nullptr;
    TEdit* ELatitude = nullptr;
    TEdit* ELongitude = nullptr;
    TEdit* EMText = nullptr;
    TEdit* EIcon = nullptr;
    TEdit* EZindex = nullptr;
    TButton* BSelectImage = nullptr;
    TButton* BCreateMarker = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TOpenPictureDialog* OpenPictureDialog1 = nullptr;
    // Says which marker Create Marker made last, or nothing before the first.
    TLabel* LCreated = nullptr;

private:
    // The icon of the marker Create Marker makes.
    std::string IconAddress() const;
    // After a message or a new marker: the keyboard goes back to Field.
    void FocusField(TEdit* Field);
    // The marker the fields describe: position, title, icon address and z-index texts.
    std::vector<std::string> MarkerFields() const;

    // Whether the fields describe the marker made last, still on the map as
    // many markers as it left: the same fields then make no second one.
    bool MadeAlready() const;

    // The fields of the marker made last since the window showed, and the
    // number of markers it left on the map.
    std::vector<std::string> FCreated;
    int FCreatedCount = -1;
};

extern TFrmMarker* FrmMarker;
