// Settings of the search bar under the string grid.
#include "grid/settings/SearchFooter.h"

#include "platform/graphics/GraphicsObjects.h"

// Keeps the look, texts and switches of the search bar and reports changes through OnChange.
// Setters write the field first and then call Changed, some after checking that the value differs.
// The constructor and Assign write the fields directly, so neither reports anything; code that
// needs the bar redrawn after a copy has to see to it.
TSearchFooter::TSearchFooter(TPersistent* AOwner, bool InitDesign)
    : FOwner(AOwner), FFont(std::make_unique<TFont>())
{
    if (InitDesign) {
// Expands once for each listed text, so FindNextCaption becomes FFindNextCaption = "Find &next".
// Without InitDesign the strings stay empty.
#define VISTRA_SET_DESIGN_TEXT(Name, DesignText) F##Name = DesignText;
        VISTRA_SEARCH_FOOTER_TEXTS(VISTRA_SET_DESIGN_TEXT)
#undef VISTRA_SET_DESIGN_TEXT
    }
}

TSearchFooter::~TSearchFooter() = default;

void TSearchFooter::Changed()
{
    if (OnChange)
        OnChange(this);
}

// Field is a reference to the caller's member, so the comparison and the store work on the switch
// itself.
void TSearchFooter::StoreSwitchOnChange(bool& Field, bool Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TSearchFooter::SetColor(TColor Value)
{
    FColor = Value;
    Changed();
}

void TSearchFooter::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Changed();
}

void TSearchFooter::SetFont(const TFont& Value)
{
    // Copies into the existing font object, so references handed out by Font stay valid.
    FFont->Assign(&Value);
    Changed();
}

void TSearchFooter::SetShowClose(bool Value)
{
    FShowClose = Value;
    Changed();
}

void TSearchFooter::SetShowFindNext(bool Value)
{
    StoreSwitchOnChange(FShowFindNext, Value);
}

void TSearchFooter::SetShowFindPrev(bool Value)
{
    StoreSwitchOnChange(FShowFindPrev, Value);
}

void TSearchFooter::SetShowHighLight(bool Value)
{
    StoreSwitchOnChange(FShowHighLight, Value);
}

void TSearchFooter::SetShowMatchCase(bool Value)
{
    StoreSwitchOnChange(FShowMatchCase, Value);
}

void TSearchFooter::SetVisible(bool Value)
{
    StoreSwitchOnChange(FVisible, Value);
}

void TSearchFooter::SetAutoThemeAdapt(bool Value)
{
    FAutoThemeAdapt = Value;
    Changed();
}

void TSearchFooter::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TSearchFooter*>(SourceObject);
    if (!source)
        return;
    const TSearchFooter& Source = *source;
    // The option list below copies these two as well, so the target's values are saved first and
    // put back after it: target true and source false ends as true.
    const bool autoSearch = FAutoSearch;
    const bool searchFixedCells = FSearchFixedCells;
    VISTRA_SEARCH_FOOTER_OPTIONS(VISTRA_COPY_OPTION)
    FAutoSearch = autoSearch;
    FSearchFixedCells = searchFixedCells;
// Uses the local reference named Source; renaming that breaks the expansion. DesignText is unused
// here but must stay, as the list passes two arguments.
#define VISTRA_COPY_TEXT(Name, DesignText) F##Name = Source.F##Name;
    VISTRA_SEARCH_FOOTER_TEXTS(VISTRA_COPY_TEXT)
#undef VISTRA_COPY_TEXT
    FColor = Source.FColor;
    FColorTo = Source.FColorTo;
    // Each footer owns its font, so the contents are copied and not the pointer.
    FFont->Assign(Source.FFont.get());
    FShowClose = Source.FShowClose;
    FShowFindNext = Source.FShowFindNext;
    FShowFindPrev = Source.FShowFindPrev;
    FShowHighLight = Source.FShowHighLight;
    FShowMatchCase = Source.FShowMatchCase;
    FVisible = Source.FVisible;
}
