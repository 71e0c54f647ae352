// The string grid as the cells a formula reads.
#pragma once

#include <memory>

#include "spreadsheet/FormulaCellSource.h"

class TQuillStringGrid;

namespace spreadsheet {

std::unique_ptr<TFormulaCellSource> MakeGridCellSource(TQuillStringGrid& Grid);

} // namespace spreadsheet
