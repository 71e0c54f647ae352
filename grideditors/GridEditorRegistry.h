// The grid asks this library for the editors it has no control of its own
// for: the drop-down editors and the date-and-time picker.
#pragma once

namespace grideditors {

// Makes the grid ask for these editors; once, at start.
void RegisterGridEditors();

} // namespace grideditors
