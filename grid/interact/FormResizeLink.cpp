// The owning form's resizes reach every grid on it through one shared handler.
#include "grid/interact/FormResizeLink.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/Forms.h"

namespace grid {

struct TFormResizeChain {
    struct TEntry {
        const TFormResizeLink* Link;
        std::function<void()> Resize;
        std::function<void()> Stretch;
    };
    TNotifyEvent Stored;
    // The form had a resize handler of its own when the first grid hooked it.
    bool ResizeAssigned = false;
    std::vector<TEntry> Entries;
};

namespace {

// The form's handler while grids are on it; found again in OnResize by its type.
struct TFormResizeDispatch {
    std::shared_ptr<TFormResizeChain> Chain;

    void operator()(TObject* Sender) const
    {
        // A grid may go while the chain runs: walk a copy.
        const std::shared_ptr<TFormResizeChain> chain = Chain;
        const std::vector<TFormResizeChain::TEntry> entries = chain->Entries;
        for (const auto& entry : entries) entry.Resize();
        if (chain->ResizeAssigned && chain->Stored) {
            try {
                chain->Stored(Sender);
            } catch (...) {
                // The form's own handler failing must not stop the grids' layout.
            }
        }
        for (const auto& entry : entries) entry.Stretch();
    }
};

} // namespace

void TFormResizeLink::Join()
{
    TControl& grid = FOwner->Control();
    auto* form = dynamic_cast<TCustomForm*>(grid.Owner());
    if (!form || grid.ComponentState().Contains(csDesigning)) return;
    if (const auto* dispatch = form->OnResize.target<TFormResizeDispatch>()) {
        FChain = dispatch->Chain;
    } else {
        FChain = std::make_shared<TFormResizeChain>();
        FChain->Stored = form->OnResize;
        FChain->ResizeAssigned = static_cast<bool>(form->OnResize);
        form->OnResize = TFormResizeDispatch{FChain};
    }
    FChain->Entries.push_back({this, [this, form] { HandleFormResize(*form); }, [this] { FOwner->StretchColumn(); }});
    FForm = form;
    PrevSizeX = form->Width();
    PrevSizeY = form->Height();
}

void TFormResizeLink::Leave()
{
    if (!FChain) return;
    std::erase_if(FChain->Entries, [this](const auto& entry) { return entry.Link == this; });
    // A form being destroyed has no use for its handler any more.
    if (FChain->Entries.empty() && !FForm->ComponentState().Contains(csDestroying)) {
        const auto* dispatch = FForm->OnResize.target<TFormResizeDispatch>();
        if (dispatch && dispatch->Chain == FChain) FForm->OnResize = FChain->Stored;
    }
    FChain.reset();
    FForm = nullptr;
}

void TFormResizeLink::HandleFormResize(const TCustomForm& Form)
{
    TControl& grid = FOwner->Control();
    const int width = grid.Width() + Form.Width() - PrevSizeX;
    const int height = grid.Height() + Form.Height() - PrevSizeY;
    if (FOwner->SizeWithForm() && width > 0 && height > 0) grid.SetBounds(grid.Left(), grid.Top(), width, height);
    PrevSizeX = Form.Width();
    PrevSizeY = Form.Height();
}

} // namespace grid
