// The picture of a column header that follows the pointer while a column or
// row is dragged to a new place.
#pragma once

#include <string>

#include "platform/ui/CustomControl.h"

class TImageList;

namespace grid {

// What the moving header picture asks of its grid: the fixed cell's
// background painted into a rectangle and the images a caption's markup
// names.
class THeaderPictureOwner {
public:
    virtual void PaintFixedCellBackground(TCanvas& Canvas, const TRect& R) = 0;
    virtual TImageList* HeaderImages() = 0;

protected:
    ~THeaderPictureOwner() = default;
};

} // namespace grid

// A bordered popup that paints itself as the grid's fixed cell with the
// caption on it: markup is drawn as HTML, plain text on one line, centred,
// cut short with an ellipsis.
class THeaderDragButton : public TCustomControl {
    VISTRA_CLASS(THeaderDragButton, TCustomControl)

    explicit THeaderDragButton(TComponent* AOwner);

    grid::THeaderPictureOwner* Grid() const noexcept { return FGrid; }
    // The grid the picture is of, and the fixed cells' font its caption is
    // written in, which the grid keeps.
    void SetGrid(grid::THeaderPictureOwner* Value, const TFont* FixedFont) noexcept
    {
        FGrid = Value;
        FFixedFont = FixedFont;
    }
    const std::string& Caption() const noexcept { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Flat() const noexcept { return FFlat; }
    void SetFlat(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    grid::THeaderPictureOwner* FGrid = nullptr;
    const TFont* FFixedFont = nullptr;
    std::string FCaption;
    bool FFlat = false;
};
