// Completing typed text from a list, as the grid's editors do with its
// LookupItems and a combo editor with its own items.
#pragma once

class TCustomEdit;
class TStrings;

namespace grid {

// Completes the text before Edit's caret with the first of Items that begins
// with it (in upper case unless CaseSensitive): the typed part keeps its
// case, at most 255 characters are added, and the added part is selected.
// The index of the item taken, -1 when none begins so.
int CompleteFromList(TCustomEdit& Edit, const TStrings& Items, bool CaseSensitive);

} // namespace grid
