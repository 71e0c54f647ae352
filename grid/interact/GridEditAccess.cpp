// The grid's answers to its edit controller that need more than a line.
#include "grid/interact/GridEditAccess.h"


void TQuillStringGrid::TEditAccess::LoadCellLook(TWinControl& Editor)
{
    TGridDrawState state;
    TBrush brush;
    TFont font;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment horizontal = FGrid.DefaultAlignment();
    TVAlignment vertical = FGrid.VAlignment();
    bool wordWrap = FGrid.WordWrap();
    TCellGradientDirection direction = GradientVertical;
    FGrid.GetVisualProperties(FGrid.Col(), FGrid.Row(), state, false, false, true, brush, colorTo, mirror, mirrorTo, font,
                          horizontal, vertical, wordWrap, direction);
    // A cell without a colour of its own shows the grid's.
    Editor.SetColor(brush.Color() != clNone ? brush.Color() : FGrid.Color());
    Editor.Font().Assign(&font);
}
