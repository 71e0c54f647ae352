// The kinds each family file defines, for the table of kinds.
#pragma once

#include "grid/paint/kinds/CellKind.h"

namespace grid::kinds {

// Checks: check boxes of every kind, radio buttons and radio groups.
extern const TCellKind& CheckBox;
extern const TCellKind& DataCheckBox;
extern const TCellKind& TriStateCheckBox;
extern const TCellKind& RadioButton;
extern const TCellKind& RadioGroup;

// Images: bitmaps, icons, image lists, pictures, application objects.
extern const TCellKind& Bitmap;
extern const TCellKind& Icon;
extern const TCellKind& ImageListImage;
extern const TCellKind& DataImage;
extern const TCellKind& Images;
extern const TCellKind& Picture;
extern const TCellKind& FilePicture;
extern const TCellKind& Interface;

// Progress: bars, level bars, pies and signed range bars.
extern const TCellKind& Progress;
extern const TCellKind& LevelProgress;
extern const TCellKind& ProgressPie;
extern const TCellKind& RangeIndicator;

// Buttons: push buttons with a caption or a glyph, and expand buttons.
extern const TCellKind& Button;
extern const TCellKind& Expand;

// Marks: comment corners, shapes, star ratings and tree nodes.
extern const TCellKind& Comment;
extern const TCellKind& Shape;
extern const TCellKind& Rating;
extern const TCellKind& Node;

} // namespace grid::kinds
