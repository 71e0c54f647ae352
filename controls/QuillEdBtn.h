// The typed edit with a button inside its right end (TQuillEditBtn): the
// button window (TEditButton) holding its painted button (TQuillSpeedButton),
// F4 as the keyboard click, and a lock that leaves the value to the button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/QuillEdit.h"
#include "platform/ui/Buttons.h"

class TEditButton;
class TQuillEditBtn;

enum TButtonStyle { bsButton, bsDropDown };

// What a button inside an edit reads of its edit: whether it can be used (not
// while the edit is disabled or read-only), the colour of the line at its
// left, its style, its caption's font and the window whose theme draws it.
class TEditButtonHost {
public:
    virtual bool ButtonDisabled() const = 0;
    virtual TColor ButtonEdgeColor() const = 0;
    virtual TButtonStyle ButtonStyle() const = 0;
    virtual const TFont& ButtonFont() const = 0;
    virtual HWND ButtonThemeWindow() = 0;

protected:
    ~TEditButtonHost() = default;
};

// The painted button: a push button with glyph and caption, or a drop-down
// arrow, in the edit's custom button colours or the classic look.
class TQuillSpeedButton : public TSpeedButton {
    VISTRA_CLASS(TQuillSpeedButton, TSpeedButton)

    explicit TQuillSpeedButton(TEditButton& Owner);

    bool Etched() const noexcept { return FEtched; }
    void SetEtched(bool Value);
    // Shown by nothing; kept for the flat edit's focus look.
    bool Focused() const noexcept { return FFocused; }
    void SetFocused(bool Value);
    bool Hot() const noexcept { return FHot; }
    // While set, a pressed button paints as not pressed.
    void SetUp(bool Value) { FUp = Value; }

protected:
    // The state the face is painted in.
    struct TLook {
        bool disabled, pressed, hot, custom;
        // The custom face and text colours for the current state.
        TColor face, text;
    };
    TLook LookNow() const;
    TEditButton& Owner() const noexcept { return FOwner; }

    void Paint() override;
    virtual void PaintDropDown(TCanvas& Canvas, const TLook& Look);
    virtual void PaintButton(TCanvas& Canvas, const TLook& Look);
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;

    // The faces' pieces.
    static void FillWith(TCanvas& Canvas, const TRect& R, TColor Color);
    static void DropTriangle(TCanvas& Canvas, TColor Color);
    // The desktop theme's face of the button; false when no theme is active.
    static bool ThemedFace(TCanvas& Canvas, HWND Window, std::string_view ThemeClass, int Part, const TRect& R,
                           const TLook& Look);

private:
    void PaintGlyphAndCaption(TCanvas& Canvas, const TLook& Look);

    TEditButton& FOwner;
    bool FEtched = false, FFocused = false, FHot = false, FUp = false;
};

// The window in the edit's right end; its width is held to the button width.
class TEditButton : public TWinControl {
    VISTRA_CLASS(TEditButton, TWinControl)

    explicit TEditButton(TQuillEditBtn& Edit);

    TEditButtonHost& Host() const noexcept { return FHost; }
    TQuillSpeedButton& Button() const noexcept { return *FButton; }
    int ButtonWidth() const noexcept { return FBWidth; }
    void SetButtonWidth(int Value);
    // The control that takes the focus after a click.
    TWinControl* FocusControl() const noexcept { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TBitmap& Glyph() const noexcept { return FButton->Glyph(); }
    void SetGlyph(const TBitmap& Value) { FButton->SetGlyph(Value); }
    std::string ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const std::string& Value) { FButton->SetCaption(Value); }

    // Custom colours; ButtonColor not clNone switches the painting to them.
    TColor ButtonColor = clNone, ButtonColorHot = clNone, ButtonColorDown = clNone;
    TColor ButtonTextColor = clNone, ButtonTextColorHot = clNone, ButtonTextColorDown = clNone;
    TColor ButtonBorderColor = clNone;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // A button window whose painted button is of a kind of its own: Make
    // creates it for this window.
    using TMakeButton = TQuillSpeedButton* (*)(TEditButton& Owner);
    TEditButton(TWinControl& Edit, TEditButtonHost& Host, TMakeButton Make);

    void HandleNotification(TComponent* AComponent, TOperation Operation) override;
    // A left release on the button acts, even when the pointer left it first,
    // and then hands the focus on.
    virtual void HandleButtonMouseUp(TMouseButton Button);

private:
    TEditButtonHost& FHost;
    TQuillSpeedButton* FButton;
    TWinControl* FFocusControl = nullptr;
    int FBWidth = 16;
};

class TQuillEditBtn : public TQuillEdit, public TEditButtonHost {
    VISTRA_CLASS(TQuillEditBtn, TQuillEdit)

    explicit TQuillEditBtn(TComponent* AOwner);
    ~TQuillEditBtn() override;

    TEditButton* Button() const noexcept { return FButton; }
    // False: typing, Delete, cut and paste change nothing; the button does.
    bool EditorEnabled() const noexcept { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) noexcept { FEditorEnabled = Value; }
    bool Flat() const noexcept { return FFlat; }
    void SetFlat(bool Value);
    bool Etched() const noexcept { return FEtched; }
    void SetEtched(bool Value);
    int ButtonWidth() const noexcept { return FButton ? FButton->ButtonWidth() : 17; }
    void SetButtonWidth(int Value);
    const std::string& ButtonHint() const noexcept { return FButtonHint; }
    void SetButtonHint(const std::string& Value);
    TButtonStyle ButtonStyle() const noexcept override { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    TBitmap& Glyph() const noexcept { return FButton->Glyph(); }
    void SetGlyph(const TBitmap& Value) { FButton->SetGlyph(Value); }
    std::string ButtonCaption() const { return FButton->ButtonCaption(); }
    void SetButtonCaption(const std::string& Value) { FButton->SetButtonCaption(Value); }
    void SetReadOnly(bool Value);
    void SetEnabled(bool Value) override;

    std::uint32_t GetVersionNr() const override { return 0x01030301; }

    // The formatting rectangle stops short of the button.
    void SetEditRect();

    // Runs on a click of the button and on F4.
    virtual void DoClickBtn();

    TNotifyEvent OnClickBtn;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void BoundsChanged() override;
    void HandleFontChanged(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;
    void WMChar(TMessage& Message) override;
    void HandleSetFocus(TMessage& Message) override;
    void HandleKillFocus(TMessage& Message) override;
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    bool ButtonDisabled() const override { return !Enabled() || ReadOnly(); }
    TColor ButtonEdgeColor() const override { return BorderColor(); }
    const TFont& ButtonFont() const override { return Font(); }
    HWND ButtonThemeWindow() override { return Handle(); }
    int GetMinHeight() const;
    void ResizeButton();
    void UpdateButtonFocus();
    bool IsButtonHot() const;
    void UpdateButtonEnabled();

    TEditButton* FButton = nullptr;
    bool FEditorEnabled = true;
    bool FFlat = false, FEtched = false;
    std::string FButtonHint;
    TButtonStyle FButtonStyle = bsButton;
    bool FResizing = false;
};
