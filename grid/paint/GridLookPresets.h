// What a look, a grid style, a component style, an Office theme, a set of
// colour tones or an older colour scheme writes into a string grid: the
// painter's settings directly, everything else through the grid's own
// setters, as the preset tables say.
#pragma once

#include "grid/util/GridEnums.h"
#include "render/QuillStyleIF.h"

class TQuillStringGrid;

namespace grid {

struct TCellGradient;
struct TPaintSettings;

// The presets applied to one grid and its painter's settings; made where a
// preset is applied, it keeps nothing of its own.
class TLookPresets {
public:
    TLookPresets(TQuillStringGrid& Grid, TPaintSettings& Settings) : FGrid(Grid), FSettings(Settings) {}

    void ApplyLook(TGridLook Value);
    // The colours, look and selection style of a grid style.
    void ApplyStyle(TQuillGridStyle AStyle);
    // The style asked for is what the grid remembers, whatever look it sets.
    void ApplyComponentStyle(TQuillGridStyle AStyle);
    // An Office theme other than the one applied last sets its style.
    void AdaptToOfficeTheme(TOfficeTheme Theme);
    void ApplyColorTones(const TColorTones& ATones);
    // The fixed cells', active cell's and search footer's colours of an
    // older colour scheme; one of no known kind changes nothing.
    void ApplyColorScheme(TXPColorScheme Scheme);
    // The sort header's gradient, kept by the sort settings.
    void SetSortHeaderColors(const TCellGradient& Colors);

private:
    TQuillStringGrid& FGrid;
    TPaintSettings& FSettings;
};

} // namespace grid
