// The push buttons the application's windows lay out by hand.
#pragma once

class TButton;
class TComponent;
class TWinControl;

// A button of the windows' one height showing Caption, Width pixels wide at Left, Top of
// Parent, owned by Owner.
TButton* AddButton(TWinControl* Parent, TComponent* Owner, int Left, int Top, int Width, const char* Caption);
