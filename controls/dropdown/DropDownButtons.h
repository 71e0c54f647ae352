// The gradient buttons of a popup's header and footer strips: what a strip
// asks for (its button list), how the buttons look (one appearance shared by a
// drop-down's buttons) and the button control itself.
#pragma once

#include <string>
#include <vector>

#include "controls/dropdown/DropDownDrawing.h"
#include "platform/classes/ComponentRef.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Forms.h"

class TTimer;

namespace controls {

class TQuillCustomDropDown;

enum TButtonAlignment { baLeft, baRight };
// A push button, or a check button that stays down until clicked again.
enum TQuillButtonStyle { tasButton, tasCheck };
enum TQuillButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

class TQuillButtonAppearance {
public:
    TQuillButtonAppearance();
    TQuillButtonAppearance(const TQuillButtonAppearance&) = delete;
    TQuillButtonAppearance& operator=(const TQuillButtonAppearance&) = delete;

    void Assign(const TQuillButtonAppearance& Source);
    TFont& Font() const noexcept { return *FFont; }

    TColor BorderColor = clNone, BorderColorHot = TColor(0x808080), BorderColorDown = TColor(0x800000),
           BorderColorDisabled = TColor(0x808080), BorderColorChecked = TColor(0xFF0000);
    TColor Color = clNone, ColorTo = clNone;
    TColor ColorHot = TColor(0xF5F0E1), ColorHotTo = TColor(0xF9D2B2);
    TColor ColorDown = TColor(0xF5D8CA), ColorDownTo = TColor(0xF9BDA0);
    TColor ColorDisabled = TColor(0xF2F2F2), ColorDisabledTo = clNone;
    // The checked colours are the hot ones a tone darker.
    TColor ColorChecked, ColorCheckedTo;
    TGradientDirection Gradient = gdVertical;

private:
    std::unique_ptr<TFont> FFont;
};

// A strip button: a gradient face with a picture and a caption, hot under the
// pointer, pressed while held; it clicks on release inside, or by Enter,
// Space or its caption's accelerator while it has the focus. Buttons of one
// GroupIndex (above 0) on one parent stay down one at a time.
class TQuillButton : public TCustomControl {
    VISTRA_CLASS(TQuillButton, TCustomControl)

    TQuillButton(TComponent* AOwner, const TQuillButtonAppearance& Appearance);
    ~TQuillButton() override;

    TQuillButtonStyle Style() const noexcept { return FStyle; }
    void SetStyle(TQuillButtonStyle Value);
    int GroupIndex() const noexcept { return FGroupIndex; }
    void SetGroupIndex(int Value);
    // A down button of a group may be released only with AllowAllUp.
    bool AllowAllUp() const noexcept { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    bool Down() const noexcept { return FDown; }
    void SetDown(bool Value);
    TQuillButtonState State() const noexcept { return FState; }

    void SetImages(const TImageList* Images, int ImageIndex);
    TModalResult ModalResult() const noexcept { return FModalResult; }
    // The drop-down a decisive ModalResult closes.
    void SetModalResult(TModalResult Value, TQuillCustomDropDown* DropDown);
    bool Hot() const noexcept { return FHot; }
    // Closes the drop-down by the modal result, then raises OnClick.
    void Click() override;

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void HandleKeyUp(unsigned short& Key, TShiftState Shift) override;
    void HandleGetDlgCode(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleEnabledChanged(TMessage& Message) override;
    void HandleDialogChar(TMessage& Message) override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;

private:
    const TQuillButtonAppearance& FAppearance;
    classes::TComponentRef<const TImageList> FImages;
    int FImageIndex = -1;
    TModalResult FModalResult = mrNone;
    TQuillCustomDropDown* FDropDown = nullptr;
    bool FHot = false, FPressed = false, FPressedInside = false;
    TQuillButtonStyle FStyle = tasButton;
    TQuillButtonState FState = absUp;
    int FGroupIndex = 0;
    bool FDown = false, FAllowAllUp = false, FKeyPressed = false, FInternalClick = false;
    // Checks the pointer every millisecond while hot: a leave the window layer
    // missed still clears the hot look.
    std::unique_ptr<TTimer> FUnHotTimer;

    void NormaliseState();
    // A button of the group went down: this one comes up and takes its AllowAllUp.
    void GroupButtonDown(TQuillButton& Presser);
    void UnHotTick();
    void KeyClick();
};

} // namespace controls
