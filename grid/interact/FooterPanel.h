// The strip under the grid's cells that stays in place while the rows
// scroll: the grid's last row, one column of the current row, a template
// filled from the current row, or what the application paints. Its mouse
// actions become the grid's hints and clicks.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ExtCtrls.h"

class TQuillStringGrid;
namespace grid {
class TFooterPanelHost;
}

class TFooterPanel : public TCustomPanel {
    VISTRA_CLASS(TFooterPanel, TCustomPanel)

    // The owner must be the grid, which becomes the parent too.
    explicit TFooterPanel(TComponent* AOwner);
    ~TFooterPanel() override;

    TQuillStringGrid* Grid() const noexcept { return FGrid; }
    // The display column under x in the strip: the fixed columns first,
    // then the columns from the grid's left column on; -1 past the last one.
    int ColumnAt(int X) const;
    // The column of the hint shown last; -1 when none.
    int HintColumn() const noexcept { return FLastHintColumn; }

    // Fills "<#n>" tags of a template with the texts of the grid's current
    // row's column n; a tag that is no number is dropped.
    std::string ExpandTemplate(const std::string& Template) const;

    // The grid's footer values changed: the strip repaints, once however
    // many change before its next paint.
    void ValuesChanged();

protected:
    void CreateWnd() override;
    void Paint() override;
    void HandleHintShow(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // The width the grid's columns take from the left column on, fixed ones included.
    int PaintedWidth() const;
    // Mirrors a rectangle within the strip for right-to-left reading.
    TRect Placed(const TRect& R) const;
    void PaintLastRow(TCanvas& ACanvas, int Width);
    void PaintPreview(TCanvas& ACanvas, int Width, bool Template);
    std::unique_ptr<grid::TFooterPanelHost> FHost;
    TQuillStringGrid* FGrid;
    int FLastHintColumn = -1;
    // Invalidated since the last paint.
    bool FRepaintPending = false;
};
