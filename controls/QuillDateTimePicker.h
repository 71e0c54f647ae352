// The date-time pickers of the library: TCustomDateTimePicker paints its own
// frame and drop-down button (flat look, custom button colours) and, with
// AutoTab, moves on to the next field by itself while digits are typed;
// TQuillDateTimePicker adds an attached label and the kinds date, time and
// date with time, the last with a companion time picker in its right end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/DateTimePicker.h"
#include "platform/ui/EditControls.h"

class TCustomDateTimePicker : public TDateTimePicker {
    VISTRA_CLASS(TCustomDateTimePicker, TDateTimePicker)

    explicit TCustomDateTimePicker(TComponent* AOwner);

    bool AutoTab() const noexcept { return FAutoTab; }
    void SetAutoTab(bool Value) { ApplyAutoTab(Value); }
    bool MetroStyle() const noexcept { return FMetroStyle; }
    void SetMetroStyle(bool Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value) { ApplyBorderStyle(Value); }
    TColor BorderColor() const noexcept { return FBorderColor; }
    void SetBorderColor(TColor Value);
    // The drop-down button's custom colours; ButtonColor not clNone turns them on.
    TColor ButtonColor = clNone, ButtonColorHot = clNone, ButtonColorDown = clNone;
    TColor ButtonTextColor = clNone, ButtonTextColorDown = clNone, ButtonBorderColor = clNone;

    bool ButtonHover() const noexcept { return FButtonHover; }
    int ButtonWidth() const noexcept { return FButtonWidth; }

protected:
    // Moves the caret to the next field once a typed digit completed one;
    // asked right after the digit is taken, before the next key.
    virtual void AdvanceTimeField();
    // Asked there: the digit completed the field, which then counts as typed even when it
    // holds the value it had (12 typed over December, 09 over nine o'clock). The value follows
    // every digit, so a change of value alone tells nothing: a 1 typed into the month makes it
    // January while a 2 may follow.
    bool FieldCompleted() const noexcept { return !DigitsPending() && !TypingRefused(); }
    virtual void ApplyAutoTab(bool Value) { FAutoTab = Value; }
    // True: the control keeps the platform's frame and paints no flat one.
    virtual bool HasDefaultBorder() const { return true; }
    virtual void ApplyBorderStyle(TBorderStyle Value);

    bool MetroBorder() const { return FMetroStyle && !HasDefaultBorder(); }
    void RedrawBorder() { Invalidate(); }

    void KeyPress(char32_t& Key) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;
    void HandleEnter(TMessage& Message) override;
    void HandleExit(TMessage& Message) override;
    void PaintNonClient(TCanvas& Canvas) override;
    void Paint() override;

    bool FIsThemed;
    bool FIsWinXP;

    // The desktop theme draws the button: the common controls are themed and
    // the theme library is bound with a theme active.
    bool ThemedDrawing() const;

private:
    void DrawButton(TCanvas& Canvas);
    void DrawColouredButton(TCanvas& Canvas, const TRect& r);
    void DrawButtonEdge(TCanvas& Canvas);
    bool ButtonEdgeHot() const;
    int ThemeButtonState() const;
    void DrawMetroBorder(TCanvas& Canvas);
    bool MouseButtonDown() const;

    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clBlack;
    int FButtonWidth;
    bool FButtonHover = false, FMouseInControl = false, FMetroStyle = false, FHasFocus = false, FAutoTab = false;
};

enum TQuillDateTimeKind { dkDate, dkTime, dkDateTime };

class TQuillDateTimePicker : public TCustomDateTimePicker {
    VISTRA_CLASS(TQuillDateTimePicker, TCustomDateTimePicker)

    explicit TQuillDateTimePicker(TComponent* AOwner);
    ~TQuillDateTimePicker() override;

    TQuillDateTimeKind Kind() const noexcept { return FKind; }
    void SetKind(TQuillDateTimeKind Value);
    // With a companion, the time part is the companion's.
    TDateTime DateTime() const override;
    void SetDateTime(TDateTime Value) { ApplyDateTime(Value); }
    TDateTime Date() const { return TDateTimePicker::Date(); }
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    void SetTime(TDateTime Value);
    const std::string& TimeFormat() const noexcept { return FTimeFormat; }
    void SetTimeFormat(const std::string& Value);
    // The companion time picker of dkDateTime; null otherwise.
    TCustomDateTimePicker* TimePicker() const noexcept { return FTimePicker; }
    void SetChecked(bool Value) override;

    // ---- Label
    TLabel* PickerLabel() const noexcept { return FLabelLink.Label(); }
    std::string LabelCaption() const { return FLabelLink.Caption(); }
    void SetLabelCaption(const std::string& Value);
    TLabelPosition LabelPosition() const noexcept { return FLabelLink.Position(); }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const noexcept { return FLabelLink.Margin(); }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const noexcept { return FLabelLink.Transparent(); }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const noexcept { return FLabelLink.AlwaysEnabled(); }
    void SetLabelAlwaysEnabled(bool Value);
    TFont& LabelFont() const noexcept { return FLabelLink.Font(); }
    bool FocusLabel() const noexcept { return FLabelLink.FocusLabel(); }
    void SetFocusLabel(bool Value) { FLabelLink.SetFocusLabel(Value); }

    virtual std::uint32_t GetVersionNr() const { return 0x01020000; }
    std::string Version() const;

    void SetParent(TWinControl* AParent) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetEnabled(bool Value) override;

    TNotifyEvent OnTimeChange;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    virtual void DoChange();
    virtual void DoClick();
    virtual void ApplyDateTime(TDateTime Value);
    virtual void TimePickerKeyPress(TObject*, char32_t&) {}

    void AdvanceTimeField() override;
    void ApplyAutoTab(bool Value) override;
    bool HasDefaultBorder() const override { return false; }
    void ApplyBorderStyle(TBorderStyle Value) override;
    void SetDateTimeValue(TDateTime Value) override;
    void DateTimeChanged(bool Unchecked) override;
    void Loaded() override;
    void Paint() override;
    void BoundsChanged() override;
    void HandleEnter(TMessage& Message) override;
    void HandleExit(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    void CreateTimePicker();
    void UpdateTimePicker();
    void UpdateLabel();
    // The companion follows the picker's enabled state and check box.
    void FollowChecked();

    TQuillDateTimeKind FKind = dkDateTime;
    std::string FTimeFormat;
    TEditLabelLink FLabelLink;
    bool FIgnoreTimePickerCheck = false;
    bool FFirstRun = true;
    bool FUpdatingTimePicker = false;
    TCustomDateTimePicker* FTimePicker = nullptr;
};
