// The code folding settings: whether regions fold, their line colour and glyphs.
#include "memo/MemoFolding.h"

#include "platform/graphics/Bitmap.h"

// Keeps the folding settings and reports changes through OnChange: the switch and the line colour
// when the value differs, the glyphs on each assignment. Both bitmaps are created here and never
// replaced, so references from the getters last as long as the object.
TCodeFolding::TCodeFolding() : FExpandGlyph(std::make_unique<TBitmap>()), FCollapsedGlyph(std::make_unique<TBitmap>()) {}

TCodeFolding::~TCodeFolding() = default;

void TCodeFolding::Notify(int ChangeMsg)
{
    if (OnChange) OnChange(this, ChangeMsg);
}

void TCodeFolding::SetEnabled(bool Value)
{
    // Leaving early also stops a handler that sets the same value again.
    if (FEnabled == Value) return;
    FEnabled = Value;
    Notify(2);
}

void TCodeFolding::SetLineColor(TColor Value)
{
    if (FLineColor == Value) return;
    FLineColor = Value;
    Notify(1);
}

void TCodeFolding::SetExpandGlyph(const TBitmap& Value)
{
    FExpandGlyph->Assign(&Value);
    Notify(1);
}

void TCodeFolding::SetCollapsedGlyph(const TBitmap& Value)
{
    FCollapsedGlyph->Assign(&Value);
    Notify(1);
}

void TCodeFolding::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TCodeFolding*>(Source)) {
        FEnabled = other->FEnabled;
        FLineColor = other->FLineColor;
    }
}
