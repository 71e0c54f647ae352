// Value enumerations of the standard controls that other layers name without
// needing the controls themselves: text alignment and layout, an edit's scroll
// bars and letter case, and a check box's state.
#pragma once

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
