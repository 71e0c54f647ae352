// A hint window that shows its text as the grid's mini-HTML, in the font the
// grid last recorded for hints.
#pragma once

#include <string>

#include "platform/ui/Hints.h"

// The font name of the grid whose cell hint shows last; empty keeps the
// hint window's own font.
extern std::string HintFontName;

class THTMLHintWindow : public THintWindow {
    VISTRA_CLASS(THTMLHintWindow, THintWindow)

    explicit THTMLHintWindow(TComponent* AOwner);

    TRect CalcHintRect(int MaxWidth, const std::string& AHint) override;
    // Makes one for the application's hint (a THintWindowClass).
    static THintWindow* Create(TComponent* AOwner) { return new THTMLHintWindow(AOwner); }

protected:
    void Paint() override;
    void DrawHintText(TCanvas& ACanvas, const TRect& R) override;

private:
    void UseHintFont();
};
