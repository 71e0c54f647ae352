// The custom-pan window.
#include "app/UCustomPan.h"

#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/WindowPlace.h"
#include "app/UMarker.h"
#include "map/UGeolith.h"
#include "map/UGeolithScripts.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

TFrmCustomPan* FrmCustomPan = nullptr;

namespace {

// The map's full size when the window was last shown.
int gMapWidth = 0;
int gMapHeight = 0;

constexpr int ButtonSize = 46;

// The buttons are named by pad and place (SB1TopLeft ... SB2BottomRight).
constexpr const char* PlaceNames[] = {"TopLeft",    "TopCenter",  "TopRight",     "CenterLeft", "Center",
                                      "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

// Where each place pans the map, for the buttons' hints.
constexpr const char* PlaceDirections[] = {"up and left", "up",   "up and right", "left", "",
                                           "right",       "down and left", "down", "down and right"};

std::string PadHint(bool fullSize, int place)
{
    if (static_cast<TPadPlace>(place) == TPadPlace::Center) return fullSize ? "Create Marker" : "Pan to position";
    return std::string("Pan ") + PlaceDirections[place] + (fullSize ? " by the map's whole size" : " by a sixth of the map");
}

// The pictures' resource names follow the pads and the places: arrows for the
// steps (PANSTEP...) and double arrows for the map's whole size (PANPAGE...);
// the centres show a cross-hair (pan to the position) and a new marker.
void LoadPadPicture(TBitBtn& button, bool fullSize, int place)
{
    TBitmap picture;
    picture.LoadFromResourceName(HInstance, std::string(fullSize ? "PANPAGE" : "PANSTEP") + UpperCase(PlaceNames[place]));
    button.SetGlyph(picture);
}

}  // namespace

TFrmCustomPan::TFrmCustomPan(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Custom Pan");
    SetBorderStyle(bsToolWindow);
    // Opens over the main window the first time, beside the map's centre, then where the user left it
    // as seen from the main window.
    SetPosition(poMainFormCenter);
    app::CloseOnEscape(*this);
    app::HandMenuKeysToMainWindow(*this);
    SetClientWidth(290);
    SetClientHeight(148);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetCaption("");
    for (int pad = 0; pad < 2; ++pad) {
        auto& buttons = pad == 0 ? SB1 : SB2;
        for (int i = 0; i < 9; ++i) {
            auto* button = new TBitBtn(this);
            button->SetName(std::string(pad == 0 ? "SB1" : "SB2") + PlaceNames[i]);
            button->SetParent(Panel1);
            button->SetBounds(4 + (pad * 3 + i % 3) * ButtonSize, 4 + (i / 3) * ButtonSize, ButtonSize, ButtonSize);
            button->SetCaption("");
            // The picture alone, centred.
            button->SetSpacing(0);
            const auto place = static_cast<TPadPlace>(i);
            const bool fullSize = pad == 1;
            button->OnClick = [this, place, fullSize](TObject*) { PadClick(place, fullSize); };
            LoadPadPicture(*button, fullSize, i);
            button->SetHint(PadHint(fullSize, i));
            button->SetShowHint(true);
            buttons[i] = button;
        }
    }
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    app::OpenBesideMapCentre(*this);
    app::FollowMainWindow(*this);
}

TFrmCustomPan::~TFrmCustomPan()
{
    if (FrmCustomPan == this) FrmCustomPan = nullptr;
}

void TFrmCustomPan::FormShow(TObject*)
{
    FPanStepHor = FrmMain->Geolith1->Width() / 6;
    FPanStepVer = FrmMain->Geolith1->Height() / 6;
    gMapWidth = FrmMain->Geolith1->Width();
    gMapHeight = FrmMain->Geolith1->Height();
}

void TFrmCustomPan::FormClose(TObject*, TCloseAction&)
{
    if (FrmMain) FrmMain->CustomPanControl1->SetChecked(false);
}

void TFrmCustomPan::PadClick(TPadPlace Place, bool FullSize)
{
    if (Place == TPadPlace::Center) {
        if (FullSize) {
            if (FrmMarker) FrmMarker->Show();
        } else {
            FrmMain->PanToEdits();
        }
        return;
    }
    const int h = FullSize ? gMapWidth : FPanStepHor;
    const int v = FullSize ? gMapHeight : FPanStepVer;
    const int column = static_cast<int>(Place) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(Place) / 3;     // 0 top, 1 centre, 2 bottom
    // The position edits follow the map, so that "Pan to position" afterwards stays where the pan went.
    // The page rests as soon as the pan is done: the report is asked for first.
    (void)FrmMain->Geolith1->ExecJScript(map::scripts::ReportCenterWhenIdle());
    FrmMain->Geolith1->MapPanBy((column - 1) * h, (row - 1) * v);
}
