// The state of the grid's filter lists, fixed-cell editors and form controls.
#include "grid/interact/FormsState.h"

#include "grid/interact/CellControlEditor.h"
#include "grid/interact/FixedCellEditor.h"

namespace grid {

TFormsState::TFormsState() = default;
TFormsState::~TFormsState() = default;

} // namespace grid
