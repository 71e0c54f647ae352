/*
 * Stores the footer strip's settings and passes changes on through callbacks, each of which may be
 * unset. The On... events announce changes of look, style and visibility, while the TGridAccess
 * functions reach the footer cells and the strip itself. Setters store the value before calling
 * out, so a handler reads the new one.
 */
#include "grid/model/FloatingFooter.h"

void TFloatingFooter::Changed()
{
    if (OnChange) OnChange(this);
}

TColumnCalcType TFloatingFooter::GetColumnCalc(int ACol) const
{
    return FAccess.ReadCalc ? FAccess.ReadCalc(ACol) : acNONE;
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType Value)
{
    if (FAccess.WriteCalc) FAccess.WriteCalc(ACol, Value);
}

void TFloatingFooter::Invalidate()
{
    if (FAccess.RepaintStrip) FAccess.RepaintStrip();
}

void TFloatingFooter::SetCustomTemplate(const std::string& Value)
{
    FCustomTemplate = Value;
    Changed();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
    FFooterStyle = Value;
    if (OnStyleChange) OnStyleChange(this);
    Changed();
}

void TFloatingFooter::SetVisible(bool Value)
{
    FVisible = Value;
    if (OnLayoutChange) OnLayoutChange(this);
}

void TFloatingFooter::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (FAccess.SizeStrip) FAccess.SizeStrip();
}

void TFloatingFooter::SetHeight(int Value)
{
    FHeight = Value;
    // Zero or less is stored, but the strip is not sized to it.
    if (Value > 0 && FAccess.SizeStrip) FAccess.SizeStrip();
}

void TFloatingFooter::Assign(const TPersistent* SourceObject)
{
    const auto* source = dynamic_cast<const TFloatingFooter*>(SourceObject);
    if (!source) return;
    FCalculateHiddenRows = source->FCalculateHiddenRows;
    FColor = source->FColor;
    FColumn = source->FColumn;
    FCustomTemplate = source->FCustomTemplate;
    FFooterStyle = source->FFooterStyle;
    FShowHint = source->FShowHint;
    // Comes last, so that an OnLayoutChange handler finds the other settings already copied.
    SetVisible(source->FVisible);
}
