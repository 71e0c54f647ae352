// The drop-down's button: a window in the right end of the edit holding the
// painted button, which draws the drop-down arrow (or a push button with a
// caption and a glyph) in the button colours, the desktop theme or the
// classic look. It clicks on the release of the left button.
#pragma once

#include "controls/QuillEdBtn.h"

namespace controls {

class TQuillDropDownSpeedButton : public TQuillSpeedButton {
    VISTRA_CLASS(TQuillDropDownSpeedButton, TQuillSpeedButton)

    explicit TQuillDropDownSpeedButton(TEditButton& Owner) : TQuillSpeedButton(Owner) {}

    // bsDropDown: the arrow; bsButton: a push button with caption and glyph.
    TButtonStyle ButtonStyle() const noexcept { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    // The left button went down on it and is still held.
    using TQuillSpeedButton::Pressing;

protected:
    void PaintDropDown(TCanvas& Canvas, const TLook& Look) override;
    void PaintButton(TCanvas& Canvas, const TLook& Look) override;

private:
    void PaintThemedGlyphAndCaption(TCanvas& Canvas, const TLook& Look);

    TButtonStyle FButtonStyle = bsDropDown;
};

class TDropDownEditButton : public TEditButton {
    VISTRA_CLASS(TDropDownEditButton, TEditButton)

    TDropDownEditButton(TWinControl& Edit, TEditButtonHost& Host);

    TQuillDropDownSpeedButton& Button() const noexcept
    {
        return static_cast<TQuillDropDownSpeedButton&>(TEditButton::Button());
    }
    // How many pictures side by side the glyph holds (up, disabled, down, exclusive).
    int NumGlyphs() const noexcept { return Button().NumGlyphs(); }
    void SetNumGlyphs(int Value) { Button().SetNumGlyphs(Value); }

protected:
    // The release raises OnClick and nothing else: the drop-down decides
    // where the focus goes.
    void HandleButtonMouseUp(TMouseButton Button) override;
    void HandleEnabledChanged(TMessage& Message) override;
};

} // namespace controls
