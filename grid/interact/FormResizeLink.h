// A grid's place among the grids that follow their owning form's resizes.
#pragma once

#include <memory>
#include <utility>

class TControl;
class TCustomForm;

namespace grid {

struct TFormResizeChain;

// What the link asks of its grid.
class TFormResizeOwner {
public:
    virtual ~TFormResizeOwner() = default;
    // The grid as a control: its owner, its state and its bounds.
    virtual TControl& Control() = 0;
    virtual bool SizeWithForm() = 0;
    // With ColumnSize.Stretch, the stretched column fills the grid's width again.
    virtual void StretchColumn() = 0;
};

// The grids of one form share one resize handler that runs the form's own
// handler and each grid's resize; a grid that goes takes itself out, and the
// last one gives the form its own handler back, so the form never calls into
// a freed grid.
class TFormResizeLink {
public:
    explicit TFormResizeLink(std::unique_ptr<TFormResizeOwner> Owner) noexcept : FOwner(std::move(Owner)) {}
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

    std::unique_ptr<TFormResizeOwner> FOwner;
    // The form whose resizes reach the grid, and the chain of its grids; null when none.
    TCustomForm* FForm = nullptr;
    std::shared_ptr<TFormResizeChain> FChain;
    // The form's size at its last resize.
    int PrevSizeX = 0;
    int PrevSizeY = 0;
};

} // namespace grid
