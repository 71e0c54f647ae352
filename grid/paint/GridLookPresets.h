// What a look, a component style, an Office theme or a set of colour tones
// writes into a string grid: the painter's settings directly, everything
// else through the grid's own setters, as the preset tables say.
#pragma once

#include "grid/util/GridEnums.h"
#include "render/QuillStyleIF.h"

class TQuillStringGrid;

namespace grid {

struct TPaintSettings;

void ApplyLookPreset(TQuillStringGrid& Grid, TPaintSettings& Settings, TGridLook Value);
// The style asked for is what the grid remembers, whatever look it sets.
void ApplyComponentStyle(TQuillStringGrid& Grid, TPaintSettings& Settings, TQuillGridStyle AStyle);
// An Office theme other than the one applied last sets its style.
void AdaptToOfficeTheme(TQuillStringGrid& Grid, TPaintSettings& Settings, TOfficeTheme Theme);
void ApplyColorTones(TQuillStringGrid& Grid, TPaintSettings& Settings, const TColorTones& ATones);

} // namespace grid
