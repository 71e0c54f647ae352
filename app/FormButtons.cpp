/*
 * Builds a push button at one fixed height, so callers choose its place and width but not its
 * height.
 */
#include "app/FormButtons.h"

#include "platform/ui/Buttons.h"

namespace {

constexpr int ButtonHeight = 25;

} // namespace

TButton* AddButton(TWinControl* Parent, TComponent* Owner, int Left, int Top, int Width, const char* Caption)
{
    auto* button = new TButton(Owner);
    button->SetParent(Parent);
    button->SetBounds(Left, Top, Width, ButtonHeight);
    button->SetCaption(Caption);
    return button;
}
