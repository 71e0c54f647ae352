// The grid's look beyond its cell controls: background, progress bars, tree nodes,
// modified-cell marks and the header's filter drop-down lists.
#include "grid/model/AppearanceSettings.h"

#include "grid/model/SettingsPictures.h"

using grid::CopyPicture;

// Carries changes of the look settings to whoever must react, and copies one settings object into
// another. TBackGround and TCellNode tell their owning grid directly, while the other classes call
// an OnChange handler; either may be absent, and then the change is only stored. Each Assign
// leaves its target untouched when the source is null or of another class.
void TBackGround::Changed()
{
    if (FGrid)
        FGrid->GridSettingsChanged(grid::TSettingsChange::Look());
}

void TBackGround::SetBitmap(const TBitmap* Value)
{
    // The picture is copied before the grid is told, so a repaint started by Changed already finds
    // the new one.
    CopyPicture(FBitmap, Value);
    Changed();
}

void TGridProgressAppearance::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGridProgressAppearance::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TGridProgressAppearance*>(SourceObject);
    // Returning here also skips Changed, so a source that does not fit fires no OnChange.
    if (!source)
        return;
    const TGridProgressAppearance& Source = *source;
    VISTRA_PROGRESS_OPTIONS(VISTRA_COPY_OPTION)
    Changed();
}

void TCellNode::Changed()
{
    if (FGrid)
        FGrid->GridSettingsChanged(grid::TSettingsChange::Look());
}

void TCellNode::SetExpandGlyph(const TBitmap* Value)
{
    CopyPicture(FExpandGlyph, Value);
}

void TCellNode::SetContractGlyph(const TBitmap* Value)
{
    CopyPicture(FContractGlyph, Value);
}

void TCellNode::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TCellNode*>(SourceObject);
    if (!source)
        return;
    const TCellNode& Source = *source;
    VISTRA_CELL_NODE_REPAINT_OPTIONS(VISTRA_COPY_OPTION)
    VISTRA_CELL_NODE_STORED_OPTIONS(VISTRA_COPY_OPTION)
    FExpandGlyph.Assign(&Source.FExpandGlyph);
    FContractGlyph.Assign(&Source.FContractGlyph);
}

void TShowModified::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TShowModified::Assign(const TPersistent* SourceObject)
{
    if (const auto* source = dynamic_cast<const TShowModified*>(SourceObject)) {
        // The fields are written directly because going through the Color setter would fire
        // OnChange.
        FColor = source->FColor;
        FEnabled = source->FEnabled;
    }
}

TFilterDropDown::TFilterDropDown()
{
    // Both glyphs share this handler. It looks up OnChange at each call, so OnChange may be set
    // after construction. It captures this object's address, so the object must stay where it was
    // built.
    auto pictureChanged = [this](TObject*) {
        if (OnChange)
            OnChange(this);
    };
    FGlyph.OnChange = pictureChanged;
    FGlyphActive.OnChange = pictureChanged;
}

void TFilterDropDown::SetGlyph(const TBitmap* Value)
{
    // No notification is needed here: the handler the constructor put on FGlyph passes the change
    // on.
    CopyPicture(FGlyph, Value);
}

void TFilterDropDown::SetGlyphActive(const TBitmap* Value)
{
    CopyPicture(FGlyphActive, Value);
}

void TFilterDropDown::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TFilterDropDown*>(SourceObject);
    if (!source)
        return;
    FColor = source->FColor;
    FColumnWidth = source->FColumnWidth;
    FFont.Assign(&source->FFont);
    FHeight = source->FHeight;
    FWidth = source->FWidth;
    // Copying a glyph can run OnChange, so the plain fields and the font go first. A handler
    // called for FGlyph sees the new colours and sizes but still the old FGlyphActive.
    FGlyph.Assign(&source->FGlyph);
    FGlyphActive.Assign(&source->FGlyphActive);
}
