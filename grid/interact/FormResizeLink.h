// A grid's place among the grids that follow their owning form's resizes.
#pragma once

#include <memory>

class TCustomForm;
class TQuillStringGrid;

namespace grid {

struct TFormResizeChain;

// The grids of one form share one resize handler that runs the form's own
// handler and each grid's resize; a grid that goes takes itself out, and the
// last one gives the form its own handler back, so the form never calls into
// a freed grid. The link reaches its grid through the grid's public face.
class TFormResizeLink {
public:
    explicit TFormResizeLink(TQuillStringGrid& Grid) noexcept : FGrid(Grid) {}
    TFormResizeLink(const TFormResizeLink&) = delete;
    TFormResizeLink& operator=(const TFormResizeLink&) = delete;

    // Joins the chain of the form that owns the grid; nothing without such a
    // form or while the grid is being designed.
    void Join();
    // Leaves the chain; a form that is not being destroyed gets its own
    // handler back when its last grid leaves.
    void Leave();

private:
    // With SizeWithForm, the grid grows and shrinks by what the form did.
    void HandleFormResize(const TCustomForm& Form);

    TQuillStringGrid& FGrid;
    // The form whose resizes reach the grid, and the chain of its grids; null when none.
    TCustomForm* FForm = nullptr;
    std::shared_ptr<TFormResizeChain> FChain;
    // The form's size at its last resize.
    int PrevSizeX = 0;
    int PrevSizeY = 0;
};

} // namespace grid
