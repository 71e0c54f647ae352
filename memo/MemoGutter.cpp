// The gutter and the active-line settings, the default mark painter and the memo's named looks.
#include "memo/QuillMemo.h"

#include "memo/view/MemoPaintState.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

// Holds the gutter's and the active line's settings and paints the gutter band. Most gutter
// setters store a value and call Changed, which invalidates the gutter's rectangle, while the
// active-line setters invalidate the whole memo. PaintTo builds the band in a bitmap from a
// snapshot of rows and colours, then draws it in one go. Both Assign methods go through the
// setters, so copied values meet the same limits and cause the same repaints.
TQuillGutter::TQuillGutter(TQuillCustomMemo* AOwner) : Memo(AOwner), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Courier New");
    FFont->SetSize(10);
    // Set after the name and size, so the defaults raise no event. The font belongs to the gutter,
    // which keeps the captured pointer valid for as long as the gutter owns it.
    FFont->OnChange = [this](TObject* sender) {
        if (FOnChange) FOnChange(sender);
    };
}

TQuillGutter::~TQuillGutter() = default;

void TQuillGutter::Changed()
{
    // Without a memo the settings are still stored and nothing is repainted.
    if (Memo) {
        TRect r = FullRect();
        Memo->InvalidateRect(&r, false);
    }
}

void TQuillGutter::SetGutterColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TQuillGutter::SetGutterColorTo(TColor Value)
{
    FColorTo = Value;
    Changed();
}

void TQuillGutter::SetShowLeadingZeros(bool Value)
{
    FShowLeadingZeros = Value;
    Changed();
}

void TQuillGutter::SetVisible(bool Value)
{
    FShowGutter = Value;
    Changed();
    // Changed reaches the gutter's own rectangle only; this repaints the text beside it too.
    if (Memo) Memo->Invalidate();
}

// For example, -3 is stored as 0 and 25 as 10.
void TQuillGutter::SetDigitCount(int Value)
{
    // A count beyond any line number would only pad every number on each paint.
    FDigitCount = std::clamp(Value, 0, 10);
    Changed();
}

void TQuillGutter::SetGutterWidth(int Value)
{
    FGutterWidth = Value;
    // FWidth is the width that painting uses and FGutterWidth the setting, so both must change
    // together here.
    FWidth = Value;
    // During loading the layout is left alone, as more properties may still arrive.
    if (Memo && !Memo->ComponentState().Contains(csLoading)) Memo->UpdateLayout();
}

void TQuillGutter::SetGutterMargin(int Value)
{
    // A margin of 30 is stored as 45, while 60 stays 60.
    if (FGutterMargin != Value) FGutterMargin = std::max(Value, 45);
}

void TQuillGutter::SetNumberSuffix(const std::string& Value)
{
    FNumberSuffix = Value;
    Changed();
}

void TQuillGutter::SetLineNumberTextColor(TColor Value)
{
    if (FLineNumberTextColor == Value) return;
    FLineNumberTextColor = Value;
    Changed();
}

void TQuillGutter::SetShowLineNumbers(bool Value)
{
    FShowLineNumbers = Value;
    Changed();
}

void TQuillGutter::SetShowModified(bool Value)
{
    FShowModified = Value;
    Changed();
}

void TQuillGutter::SetLineNumberStart(int Value)
{
    // A negative start is ignored rather than clamped, so the former start stays.
    if (Value < 0 || Value == FLineNumberStart) return;
    FLineNumberStart = Value;
    Changed();
}

void TQuillGutter::SetModifiedColor(TColor Value)
{
    FModifiedColor = Value;
    Changed();
}

void TQuillGutter::SetModifiedColorBkg(TColor Value)
{
    FModifiedColorBkg = Value;
    Changed();
}

void TQuillGutter::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Changed();
}

void TQuillGutter::Assign(const TPersistent* Source)
{
    // The cast gives null for a null Source as well as for another type, and the gutter then keeps
    // all its settings.
    auto* other = dynamic_cast<const TQuillGutter*>(Source);
    if (!other) return;
    SetDigitCount(other->DigitCount());
    SetFont(other->Font());
    SetBorderColor(other->BorderColor());
    // The live width follows the other gutter's setting, not its current Width.
    SetGutterWidth(other->GutterWidth());
    SetGutterMargin(other->GutterMargin());
    SetGutterColor(other->GutterColor());
    SetGutterColorTo(other->GutterColorTo());
    SetLineNumberStart(other->LineNumberStart());
    SetLineNumberTextColor(other->LineNumberTextColor());
    SetModifiedColorBkg(other->ModifiedColorBkg());
    SetModifiedColor(other->ModifiedColor());
    SetNumberSuffix(other->NumberSuffix());
    SetShowLineNumbers(other->ShowLineNumbers());
    SetShowModified(other->ShowModified());
    SetVisible(other->Visible());
    SetShowLeadingZeros(other->ShowLeadingZeros());
}

void TQuillGutter::PaintTo(TCanvas& Canvas)
{
    if (Memo) PaintTo(Canvas, Memo->GutterSnapshot());
}

void TQuillGutter::PaintTo(TCanvas& Canvas, const memo::TGutterSnapshot& Snapshot)
{
    // Visible is not tested here, so the caller decides whether a hidden gutter is painted.
    if (FWidth < 1 || FHeight < 1 || !Memo) return;
    TBitmap bitmap;
    bitmap.SetSize(FWidth, FHeight);
    TCanvas& c = *bitmap.Canvas();
    // The bitmap is placed at (Left, Top); inside it everything starts at 0.
    TRect back{0, 0, FWidth - 3, FHeight};
    if (FColorTo == clNone) {
        c.Brush()->SetColor(FColor);
        c.FillRect(back);
    } else {
        TQuillCustomMemo::DrawGutterGradient(c, FColor, FColorTo, true, back, 48);
    }
    c.Brush()->SetColor(Snapshot.BkColor);
    c.FillRect({FWidth - 3, 0, FWidth, FHeight});
    c.Pen()->SetColor(FBorderColor);
    c.MoveTo(FWidth - 1, 0);
    c.LineTo(FWidth - 1, FHeight);
    c.Pen()->SetColor(clWhite);
    c.MoveTo(FWidth - 2, 0);
    c.LineTo(FWidth - 2, FHeight);
    // Runs after the background so that marks lie on top. The rectangle is in bitmap coordinates
    // and stops short of the white and border lines.
    if (Memo->OnGutterDraw)
        for (const memo::TGutterSnapshot::TRow& row : Snapshot.Rows)
            Memo->OnGutterDraw(Memo, c, row.Number, {0, row.Y, FWidth - 2, row.Y + Snapshot.RowHeight});
    Canvas.Draw(FLeft, FTop, &bitmap);
}

void TQuillActiveLineSettings::SetActiveLineColor(TColor Value)
{
    if (FActiveLineColor == Value) return;
    FActiveLineColor = Value;
    if (Memo) Memo->Invalidate();
}

void TQuillActiveLineSettings::SetActiveLineTextColor(TColor Value)
{
    if (FActiveLineTextColor == Value) return;
    FActiveLineTextColor = Value;
    if (Memo) Memo->Invalidate();
}

void TQuillActiveLineSettings::SetActiveLineAtCursor(bool Value)
{
    if (FActiveLineAtCursor == Value) return;
    FActiveLineAtCursor = Value;
    // Switching on moves the active line to the cursor at once; switching off leaves it where it
    // is.
    if (Memo && Value) Memo->SetActiveLine(Memo->CurY());
    if (Memo) Memo->Invalidate();
}

void TQuillActiveLineSettings::SetShowActiveLine(bool Value)
{
    FShowActiveLine = Value;
    if (Memo) Memo->Invalidate();
}

void TQuillActiveLineSettings::SetShowActiveLineIndicator(bool Value)
{
    if (FShowActiveLineIndicator == Value) return;
    FShowActiveLineIndicator = Value;
    if (Memo) Memo->Invalidate();
}

void TQuillActiveLineSettings::Assign(const TPersistent* Source)
{
    auto* other = dynamic_cast<const TQuillActiveLineSettings*>(Source);
    if (!other) return;
    SetShowActiveLine(other->ShowActiveLine());
    SetShowActiveLineIndicator(other->ShowActiveLineIndicator());
    SetActiveLineColor(other->ActiveLineColor());
    // When this switches the option on, the line comes from this memo's own cursor, not from the
    // source's memo.
    SetActiveLineAtCursor(other->ActiveLineAtCursor());
    SetActiveLineTextColor(other->ActiveLineTextColor());
}
