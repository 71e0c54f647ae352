// Panels, labels, group boxes, images and the status bar.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/ui/ControlEnums.h"
#include "platform/ui/CustomControl.h"

// Gives forms their containers, captions, pictures and status line as controls that paint
// themselves from private fields. TPanel and TLabel only add a class of their own; state and
// behaviour sit in TCustomPanel and TCustomLabel. Getters just read a field, while setters also
// see to the repaint, realignment or resize that the change calls for. TImage and TStatusBar hand
// out references to their data as well: a picture reports its changes through a handler, but edits
// to a status panel need a call to PanelsChanged.
class TPicture;

// A container with up to two bevels and a caption. From the outside inwards come the border, the
// outer bevel, the inner bevel and then the children; NonClientMargins accounts for the first and
// AdjustClientRect for the bevels.
class TCustomPanel : public TCustomControl {
    VISTRA_CLASS(TCustomPanel, TCustomControl)

    explicit TCustomPanel(TComponent* AOwner);
    TBevelCut BevelInner() const noexcept { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const noexcept { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const noexcept { return FBevelWidth; }
    void SetBevelWidth(int Value);
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
    TRect NonClientMargins() const override;

private:
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    // Width of one bevel, at least 1. With both bevels on, the children lose it twice on each
    // side.
    int FBevelWidth = 1;
    TAlignment FAlignment = taCenter;
    TBorderStyle FBorderStyle = bsNone;
};

class TPanel : public TCustomPanel {
    VISTRA_CLASS(TPanel, TCustomPanel)
    using TCustomPanel::TCustomPanel;
};

// A container with an etched frame whose top line is broken by the caption. AdjustClientRect keeps
// the children below that line.
class TGroupBox : public TCustomControl {
    VISTRA_CLASS(TGroupBox, TCustomControl)
    explicit TGroupBox(TComponent* AOwner);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
};

// Text drawn straight onto the parent. The label does not take the focus itself: its access key
// passes the focus on to FFocusControl.
class TCustomLabel : public TGraphicControl {
    VISTRA_CLASS(TCustomLabel, TGraphicControl)

    explicit TCustomLabel(TComponent* AOwner);
    TAlignment Alignment() const noexcept { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const noexcept { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool ShowAccelChar() const noexcept { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // The control that gets the focus when the label's access key is pressed.
    TWinControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

protected:
    void Paint() override;
    // A new caption and a new font both change the size of the text, so both overrides measure
    // again.
    void TextChanged() override;
    void HandleFontChanged(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    // Draws (or with tfCalcRect measures) the caption in Rect.
    void DoDrawText(TRect& Rect, TTextFormat Flags);
    // Fits the bounds to the caption; does nothing while AutoSize is off.
    void AdjustBounds();

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true, FTransparent = false, FWordWrap = false, FShowAccelChar = true;
    // Not owned. Cleared when the control is removed, and null when the access key leads nowhere.
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    VISTRA_CLASS(TLabel, TCustomLabel)
    using TCustomLabel::TCustomLabel;
};

// A picture shown in a control; an animated GIF plays while Animate is set.
class TImage : public TGraphicControl {
    VISTRA_CLASS(TImage, TGraphicControl)

    explicit TImage(TComponent* AOwner);
    // Defined in the .cpp file because unique_ptr needs the full TPicture type to delete it, and
    // only a forward declaration is known here.
    ~TImage() override;
    // Changes made through this reference reach the image by way of the picture's OnChange, which
    // the constructor sets.
    TPicture& Picture() noexcept { return *FPicture; }
    void SetPicture(const TPicture& Value);
    bool Stretch() const noexcept { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const noexcept { return FCenter; }
    void SetCenter(bool Value);
    bool Proportional() const noexcept { return FProportional; }
    void SetProportional(bool Value);
    bool Transparent() const noexcept { return FTransparent; }
    void SetTransparent(bool Value);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Animate() const noexcept { return FAnimate; }
    void SetAnimate(bool Value);
    // Where the picture is drawn inside the control.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);
    // Restarts the wait for the next frame, or just ends it when there is nothing to animate.
    void ScheduleFrame();

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false, FCenter = false, FProportional = false, FTransparent = false;
    // Animate starts out on, so a GIF with two or more frames plays without further setup.
    bool FAutoSize = false, FAnimate = true;
    // Zero while no frame is due.
    std::uintptr_t FFrameTimer = 0;
};

class TStatusPanel {
public:
    std::string Text;
    // The last panel may be drawn wider than this to fill the bar.
    int Width = 50;
    TAlignment Alignment = taLeftJustify;
};

class TStatusBar : public TCustomControl {
    VISTRA_CLASS(TStatusBar, TCustomControl)

    explicit TStatusBar(TComponent* AOwner);
    // With SimplePanel set the bar shows SimpleText alone.
    bool SimplePanel() const noexcept { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const std::string& SimpleText() const noexcept { return FSimpleText; }
    void SetSimpleText(const std::string& Value);
    int PanelCount() const noexcept { return static_cast<int>(FPanels.size()); }
    // Index runs from 0 to PanelCount() - 1; anything else throws EListError.
    TStatusPanel& Panels(int Index);
    TStatusPanel& AddPanel();
    void ClearPanels();
    // Call after changing a panel's fields.
    void PanelsChanged() { Invalidate(); }

protected:
    void Paint() override;

private:
    bool FSimplePanel = false;
    std::string FSimpleText;
    std::vector<TStatusPanel> FPanels;
};
