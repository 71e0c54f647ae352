// The layered-window example: a window that counts the clicks it gets, under
// four windows that show through or let the mouse through in their own ways.
#pragma once

#include "platform/ui/Forms.h"

class TLayeredDemoForm : public TForm {
    VISTRA_CLASS(TLayeredDemoForm, TForm)

    explicit TLayeredDemoForm(TComponent* AOwner);

    // Over the counting window, left to right: a disc drawn with its own
    // alpha (clear corners), a window keyed on magenta with a blue square in
    // its middle, a white window at half opacity, and a window that lets the
    // mouse through everywhere.
    TCustomForm* Disc = nullptr;
    TCustomForm* Keyed = nullptr;
    TCustomForm* HalfOpaque = nullptr;
    TCustomForm* ClickThrough = nullptr;

    int Clicks() const noexcept { return FClicks; }

private:
    void ShowLayeredWindows();
    int FClicks = 0;
};
