// The memo's gutter settings, its active-line settings and the memo's named looks.
#pragma once

#include "platform/classes/Object.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Types.h"

#include <functional>
#include <memory>
#include <string>

// Declares the settings objects for the gutter and the active line, along with the list of named
// looks. Each object keeps its values in private fields and holds a plain pointer to the memo,
// which its setters ask for a repaint. The gutter also carries its live position and size, stored
// without any repaint, and paints itself from a snapshot of the visible rows. Canvas, memo and
// snapshot are only named here, since pointers and references need no full definition.
class TCanvas;
class TQuillCustomMemo;
namespace memo {
struct TGutterSnapshot;
}

using TQuillMemoGutterDrawEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, int LineNo, TRect rct)>;

// Values count up from 0 in this order, which makes msCustom 8. Inserting a name in the middle
// shifts the later ones and would change the meaning of any number stored elsewhere.
enum TQuillMemoStyle {
    msOffice2003Blue, msOffice2003Olive, msOffice2003Silver, msOffice2003Classic, msOffice2007Luna,
    msOffice2007Obsidian, msWindowsXP, msWhidbey, msCustom, msOffice2007Silver, msWindowsVista, msWindows7,
    msTerminal, msOffice2010Blue, msOffice2010Silver, msOffice2010Black
};

// The band at the memo's left edge: its geometry, colours, font and line-number settings.
class TQuillGutter : public TPersistent {
    VISTRA_CLASS(TQuillGutter, TPersistent)

    explicit TQuillGutter(TQuillCustomMemo* AOwner);
    ~TQuillGutter() override;

    int Left() const noexcept { return FLeft; }
    int Top() const noexcept { return FTop; }
    int Width() const noexcept { return FWidth; }
    int Height() const noexcept { return FHeight; }
    // The four geometry setters only store; whoever moves or resizes the gutter has to see to the
    // repaint.
    void SetLeft(int Value) noexcept { FLeft = Value; }
    void SetTop(int Value) noexcept { FTop = Value; }
    // Changes the live width alone and leaves GutterWidth as set, whereas SetGutterWidth writes
    // both.
    void SetWidth(int Value) noexcept { FWidth = Value; }
    void SetHeight(int Value) noexcept { FHeight = Value; }
    // Right and bottom lie just outside the band: at the default position and width, a height of
    // 30 gives {1, 1, 46, 31}.
    TRect FullRect() const noexcept { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

    TColor GutterColor() const noexcept { return FColor; }
    void SetGutterColor(TColor Value);
    // clNone turns the gradient off, and PaintTo then fills with GutterColor alone.
    TColor GutterColorTo() const noexcept { return FColorTo; }
    void SetGutterColorTo(TColor Value);
    bool ShowLeadingZeros() const noexcept { return FShowLeadingZeros; }
    void SetShowLeadingZeros(bool Value);
    // Hiding does not set Width to 0, so code that reserves room for the gutter must test this
    // first, as the hover hint code does.
    bool Visible() const noexcept { return FShowGutter; }
    void SetVisible(bool Value);
    int DigitCount() const noexcept { return FDigitCount; }
    void SetDigitCount(int Value);
    int GutterWidth() const noexcept { return FGutterWidth; }
    void SetGutterWidth(int Value);
    int GutterMargin() const noexcept { return FGutterMargin; }
    void SetGutterMargin(int Value);
    // Callers can change the font through this reference; such changes are reported through
    // FOnChange.
    TFont& Font() const noexcept { return *FFont; }
    // Copies into the gutter's own font, so Value stays with the caller.
    void SetFont(const TFont& Value) { FFont->Assign(&Value); }
    const std::string& NumberSuffix() const noexcept { return FNumberSuffix; }
    void SetNumberSuffix(const std::string& Value);
    TColor LineNumberTextColor() const noexcept { return FLineNumberTextColor; }
    void SetLineNumberTextColor(TColor Value);
    bool ShowLineNumbers() const noexcept { return FShowLineNumbers; }
    void SetShowLineNumbers(bool Value);
    bool ShowModified() const noexcept { return FShowModified; }
    void SetShowModified(bool Value);
    int LineNumberStart() const noexcept { return FLineNumberStart; }
    void SetLineNumberStart(int Value);
    TColor ModifiedColor() const noexcept { return FModifiedColor; }
    void SetModifiedColor(TColor Value);
    TColor ModifiedColorBkg() const noexcept { return FModifiedColorBkg; }
    void SetModifiedColorBkg(TColor Value);
    TColor BorderColor() const noexcept { return FBorderColor; }
    void SetBorderColor(TColor Value);
    // The style setters write the colours without repainting.
    void StoreColors(TColor Color, TColor ColorTo) noexcept
    {
        FColor = Color;
        FColorTo = ColorTo;
    }

    // Position, height, Memo and FOnChange are not copied.
    void Assign(const TPersistent* Source) override;
    // Paints the background, the border lines and, through the memo's
    // OnGutterDraw, every visible row's marks: of the rows and colours a paint
    // gathered in Snapshot, or of those the memo shows now.
    void PaintTo(TCanvas& Canvas);
    // The memo is still needed with a snapshot, because its OnGutterDraw is called for the rows.
    void PaintTo(TCanvas& Canvas, const memo::TGutterSnapshot& Snapshot);

    // Not owned. It may be null, but otherwise must stay valid while setters or painting can run.
    TQuillCustomMemo* Memo;
    // Raised for font changes only; the other settings go to the memo directly.
    TNotifyEvent FOnChange;

private:
    // Repaints the gutter's rectangle of the memo.
    void Changed();

    // With the height at 0 PaintTo draws nothing, so a height must be set before the first paint.
    int FLeft = 1, FTop = 1, FWidth = 45, FHeight = 0;
    TColor FColor = clBtnFace;
    TColor FColorTo = clWhite;
    bool FShowLeadingZeros = false;
    bool FShowGutter = true;
    // SetDigitCount keeps this within 0 to 10.
    int FDigitCount = 4;
    int FGutterWidth = 45;
    int FGutterMargin = 45;
    // Created in the constructor and never replaced, so Font() can dereference it without a test.
    std::unique_ptr<TFont> FFont;
    std::string FNumberSuffix;
    TColor FLineNumberTextColor = clBlack;
    bool FShowLineNumbers = true;
    bool FShowModified = false;
    int FLineNumberStart = 1;
    TColor FModifiedColor = clYellow;
    TColor FModifiedColorBkg = clLime;
    TColor FBorderColor = clGray;
};

// How the active line shows in the text and in the gutter.
class TQuillActiveLineSettings : public TPersistent {
    VISTRA_CLASS(TQuillActiveLineSettings, TPersistent)

    explicit TQuillActiveLineSettings(TQuillCustomMemo* AOwner) : Memo(AOwner) {}

    TColor ActiveLineColor() const noexcept { return FActiveLineColor; }
    void SetActiveLineColor(TColor Value);
    TColor ActiveLineTextColor() const noexcept { return FActiveLineTextColor; }
    void SetActiveLineTextColor(TColor Value);
    bool ActiveLineAtCursor() const noexcept { return FActiveLineAtCursor; }
    // Besides storing the flag, a change to true sets the memo's active line.
    void SetActiveLineAtCursor(bool Value);
    bool ShowActiveLine() const noexcept { return FShowActiveLine; }
    void SetShowActiveLine(bool Value);
    bool ShowActiveLineIndicator() const noexcept { return FShowActiveLineIndicator; }
    void SetShowActiveLineIndicator(bool Value);
    void Assign(const TPersistent* Source) override;

    // Not owned; with null the setters store their values and skip the repaint.
    TQuillCustomMemo* Memo;

private:
    TColor FActiveLineColor = clNavy;
    TColor FActiveLineTextColor = clYellow;
    bool FActiveLineAtCursor = false;
    bool FShowActiveLine = false;
    bool FShowActiveLineIndicator = false;
};
