// The look of the grid's in-cell controls and of its fixed-cell gradients.
#include "grid/model/ControlLook.h"

#include "grid/model/SettingsPictures.h"

using grid::TFixedGradient;

TControlLook::TControlLook(grid::TGridSettingsOwner* AGrid) : FGrid(AGrid) {}

// Only colours go back: glyphs, sizes, styles and switches keep their values, and the fields are
// written past the setters so the grid hears nothing.
void TControlLook::Init()
{
    FColor = ColorDefault;
    FCommentColor = CommentColorDefault;
    FProgressBorderColor = ProgressBorderColorDefault;
#define VISTRA_RESET_GRADIENT(Name, Initial, Which, KeepGridOnNone) F##Name = Name##Default;
    VISTRA_CONTROL_LOOK_GRADIENTS(VISTRA_RESET_GRADIENT)
#undef VISTRA_RESET_GRADIENT
}

// A look without a grid keeps its settings and has nobody to tell.
void TControlLook::Changed()
{
    if (FGrid)
        FGrid->GridSettingsChanged(grid::TSettingsChange::Look());
}

// Rewrites the glyph member in place, so a pointer handed out earlier by a getter such as
// CheckedGlyph() still points at the current picture.
void TControlLook::SetGlyph(TBitmap& Glyph, const TBitmap* Value)
{
    grid::CopyPicture(Glyph, Value);
    Changed();
}

void TControlLook::SetCheckedGlyph(const TBitmap* Value)
{
    SetGlyph(FCheckedGlyph, Value);
}

void TControlLook::SetUnCheckedGlyph(const TBitmap* Value)
{
    SetGlyph(FUnCheckedGlyph, Value);
}

void TControlLook::SetRadioOnGlyph(const TBitmap* Value)
{
    SetGlyph(FRadioOnGlyph, Value);
}

void TControlLook::SetRadioOffGlyph(const TBitmap* Value)
{
    SetGlyph(FRadioOffGlyph, Value);
}

// The field takes every value, but a gradient marked KeepGridOnNone holds clNone back. Setting
// FixedGradientFrom to clNone therefore leaves the grid's own colour as it was, while
// FixedGradientMirrorFrom passes clNone on.
void TControlLook::SetGradient(TColor& Field, TColor Value, TFixedGradient Which, bool KeepGridOnNone)
{
    Field = Value;
    if (FGrid && !(KeepGridOnNone && Value == clNone))
        FGrid->SetGridFixedGradient(Which, Value);
}

void TControlLook::Assign(const TPersistent* SourceObject)
{
    // The cast gives null for a null source as well as for one of another class, and both leave
    // the look unchanged. FGrid is not copied: the look stays with its own grid.
    const auto* source = dynamic_cast<const TControlLook*>(SourceObject);
    if (!source)
        return;
    const TControlLook& Source = *source;
    FCheckSize = Source.FCheckSize;
    FRadioSize = Source.FRadioSize;
    FControlStyle = Source.FControlStyle;
    FCheckedGlyph.Assign(&Source.FCheckedGlyph);
    FUnCheckedGlyph.Assign(&Source.FUnCheckedGlyph);
    FRadioOnGlyph.Assign(&Source.FRadioOnGlyph);
    FRadioOffGlyph.Assign(&Source.FRadioOffGlyph);
    FProgressMarginX = Source.FProgressMarginX;
    FProgressMarginY = Source.FProgressMarginY;
    FCommentColor = Source.FCommentColor;
    FColor = Source.FColor;
    FProgressBorderColor = Source.FProgressBorderColor;
    FCheckAlwaysActive = Source.FCheckAlwaysActive;
    FRadioAlwaysActive = Source.FRadioAlwaysActive;
// Copies the fields without SetGradient, so the grid goes on with the gradient colours it had
// until a setter hands it new ones.
#define VISTRA_COPY_GRADIENT(Name, Initial, Which, KeepGridOnNone) F##Name = Source.F##Name;
    VISTRA_CONTROL_LOOK_GRADIENTS(VISTRA_COPY_GRADIENT)
#undef VISTRA_COPY_GRADIENT
    FDropDownAlwaysVisible = Source.FDropDownAlwaysVisible;
    FSpinButtonsAlwaysVisible = Source.FSpinButtonsAlwaysVisible;
    FDropDownCount = Source.FDropDownCount;
}
