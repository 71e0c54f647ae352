// The quick-configuration panel a string grid in design mode shows in its
// bottom-right corner: "Allow edit", "Column numbers", the look, and a close
// button. It works the grid through the grid's public face and the column
// numbers switch of the painter's settings.
#pragma once

#include "platform/graphics/Types.h"

class TCanvas;
class TPopupMenu;
class TQuillStringGrid;

namespace grid {

struct TPaintSettings;

class TDesignPanel {
public:
    // The panel's items as its hit test answers them.
    enum TItem { None = 255, AllowEdit = 1, ColumnNumbers = 2, Look = 3, Close = 4 };

    TDesignPanel(TQuillStringGrid& Grid, TPaintSettings& Settings) : FGrid(Grid), FSettings(Settings) {}

    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool Value);
    // Whether it shows: in design mode, while not closed.
    bool Shown() const;
    void Paint(TCanvas& Canvas);
    int HitTest(int X, int Y);
    // The designer's hit test: true when P is on an item, so that the click
    // goes to the grid; repaints the panel when the item under P changes.
    bool HandleHitTest(TPoint P);
    void Click(int X, int Y);

private:
    TQuillStringGrid& FGrid;
    TPaintSettings& FSettings;
    bool FVisible = true;
    int FLastItem = None;
    // Owned as a component of the grid.
    TPopupMenu* FLookMenu = nullptr;
};

} // namespace grid
