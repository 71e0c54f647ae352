// Cell property objects: initial values, copying and the base-cell rule.
#include "grid/base/CellProperties.h"

#include "grid/base/BaseGrid.h"

// AOwner may be null: word wrap then starts as true instead of taking the grid's setting, and
// later repaints are skipped.
TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow), FWordWrap(AOwner ? AOwner->WordWrap() : true)
{
    if (AOwner) AOwner->FHasCellProps = true;
}

void TCellProperties::Assign(const TPersistent* Source)
{
    // The cast also gives null for a null Source, so that case goes to the base class too.
    const auto* source = dynamic_cast<const TCellProperties*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FIsBaseCell = source->FIsBaseCell;
    FCellSpanX = source->FCellSpanX;
    FCellSpanY = source->FCellSpanY;
    // The owner cell is copied but FOwnerGrid is not: a copy meant for another cell needs
    // SetOwnerRow and SetOwnerCol afterwards, or its repaints go to the source's coordinates.
    FOwnerRow = source->FOwnerRow;
    FOwnerCol = source->FOwnerCol;
    FObject = source->FObject;
    FAlignment = source->FAlignment;
    FBorderColor = source->FBorderColor;
    FBorderWidth = source->FBorderWidth;
    FBrushColor = source->FBrushColor;
    FBrushStyle = source->FBrushStyle;
    FFontColor = source->FFontColor;
    FFontStyle = source->FFontStyle;
    FFontName = source->FFontName;
    FFontSize = source->FFontSize;
    FReadOnly = source->FReadOnly;
    FEditor = source->FEditor;
    FVAlignment = source->FVAlignment;
    FWordWrap = source->FWordWrap;
    FNodeLevel = source->FNodeLevel;
    FControl = source->FControl;
}

void TCellProperties::AssignLook(const TCellProperties& Source)
{
    // Fields are written directly rather than through the setters, so the whole look costs one
    // repaint.
    FAlignment = Source.FAlignment;
    FVAlignment = Source.FVAlignment;
    FBorderColor = Source.FBorderColor;
    FBorderWidth = Source.FBorderWidth;
    FBrushColor = Source.FBrushColor;
    FBrushColorTo = Source.FBrushColorTo;
    FBrushStyle = Source.FBrushStyle;
    FGradientDirection = Source.FGradientDirection;
    FFontColor = Source.FFontColor;
    FFontStyle = Source.FFontStyle;
    FFontName = Source.FFontName;
    FFontSize = Source.FFontSize;
    FReadOnly = Source.FReadOnly;
    FWordWrap = Source.FWordWrap;
    RepaintOwnerCell();
}

TPoint TCellProperties::GetBaseCell(int ACol, int ARow) const noexcept
{
    // A covered cell at (4, 4) with spans (2, 1) gives the base (2, 3). A base cell's spans are
    // sizes, not offsets, so it must answer with its own place.
    if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1) return {ACol - FCellSpanX, ARow - FCellSpanY};
    return {ACol, ARow};
}

void TCellProperties::SetBrushColor(TColor Value)
{
    // Stored before the repaint is asked for, and repainted even when the value is unchanged.
    FBrushColor = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor Value)
{
    FBrushColorTo = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetVAlignment(TVAlignment Value)
{
    FVAlignment = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    RepaintOwnerCell();
}

void TCellProperties::RepaintOwnerCell()
{
    if (FOwnerGrid) FOwnerGrid->RepaintRealCell(FOwnerCol, FOwnerRow);
}
