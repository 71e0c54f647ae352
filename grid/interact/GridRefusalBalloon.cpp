// What the balloon a refused value shows under its editor says: the grid's
// InvalidEntryTitle, InvalidEntryText and InvalidEntryIcon.
#include "grid/QuillGrid.h"
#include "grid/interact/EditState.h"

const std::string& TQuillStringGrid::InvalidEntryTitle() { return Edit().InvalidEntryTitle; }
void TQuillStringGrid::SetInvalidEntryTitle(const std::string& Value) { Edit().InvalidEntryTitle = Value; }
const std::string& TQuillStringGrid::InvalidEntryText() { return Edit().InvalidEntryText; }
void TQuillStringGrid::SetInvalidEntryText(const std::string& Value) { Edit().InvalidEntryText = Value; }
TInvalidEntryIcon TQuillStringGrid::InvalidEntryIcon() { return Edit().InvalidEntryIcon; }
void TQuillStringGrid::SetInvalidEntryIcon(TInvalidEntryIcon Value) { Edit().InvalidEntryIcon = Value; }
