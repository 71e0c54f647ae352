// The system image lists: the desktop's icons of files, folders and file types,
// small and large, each added the first time it is asked for.
#pragma once

#include <string>

class TImageList;

namespace ui {

// The list of small (16-pixel) or large (32-pixel) icons.
TImageList& SystemImageList(bool Large);
// The index in that list of the icon of the file or folder Name, or, when there
// is none such, of a file of Name's type; -1 when the desktop has no icon for it.
int SystemIconIndex(const std::string& Name, bool Large);

} // namespace ui
