// Where the application's tool windows open.
#pragma once

class TForm;

namespace app {

// A window whose commands pan the map opens beside the map's centre, not over it:
// a pan puts the place a person chose there, and it must stay in sight. Only the
// first showing is placed; later the window opens where the person left it.
void OpenBesideMapCentre(TForm& Form);

// A tool window shown again opens where it was last, as seen from the main window:
// moved with it when the main window was moved meanwhile, and kept on the screen.
void FollowMainWindow(TForm& Form);

}  // namespace app
