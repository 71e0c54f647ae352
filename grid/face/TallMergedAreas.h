// Merged areas taller than a row through a change of the rows shown or their order.
#pragma once

#include <vector>

#include "grid/QuillGrid.h"

class TQuillStringGrid::TTallAreasKept {
public:
    explicit TTallAreasKept(TQuillStringGrid& AGrid);
    ~TTallAreasKept();
    TTallAreasKept(const TTallAreasKept&) = delete;
    TTallAreasKept& operator=(const TTallAreasKept&) = delete;

private:
    TQuillStringGrid& Grid;
    std::vector<TRect> Areas;
    // Per area, the property object of its first column's cell in each of its rows: it goes with
    // its row wherever the row goes.
    std::vector<std::vector<TObject*>> RowObjects;
};
