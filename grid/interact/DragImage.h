// The picture of dragged cells that follows the pointer while they travel.
#pragma once

#include "platform/ui/Forms.h"

class TBitmap;

// The form of drag images: a disabled popup window with a thin frame that a
// click never activates, so the grid's form keeps the focus while it shows.
class TNoActiveForm : public TForm {
    VISTRA_CLASS(TNoActiveForm, TForm)

    explicit TNoActiveForm(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
    // Answered as handled once the form's own handling ran.
    void WMActivate(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
};

namespace grid {

// Shows Image in a new TNoActiveForm owned by Owner: stay-on-top, the
// image's size, three quarters opaque (alpha 192). The caller frees the form.
TForm* DragImageForm(TComponent* Owner, const TBitmap& Image);

} // namespace grid
