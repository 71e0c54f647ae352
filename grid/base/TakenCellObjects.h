// The objects of a block of rows' cells (property objects with their graphics, slim objects, the
// application's objects), taken out of the cells while the rows are away, as a removal that Undo
// may take back keeps them: given back, each cell is again what it was (its number format,
// looks, kept value). Never given back, they are freed as the grid frees a cell's objects.
#pragma once

#include <vector>

class TBaseGrid;
class TObject;

class TTakenCellObjects {
public:
    TTakenCellObjects() = default;
    ~TTakenCellObjects();
    TTakenCellObjects(const TTakenCellObjects&) = delete;
    TTakenCellObjects& operator=(const TTakenCellObjects&) = delete;

    // Takes the objects of the cells of Count shown rows from ARow (every column, hidden ones
    // too), leaving their slots empty, after freeing any taken before.
    void Take(TBaseGrid& Grid, int ARow, int Count);
    // Puts them back in the cells they came from, the rows counted from ARow again.
    void GiveBack(TBaseGrid& Grid, int ARow);
    bool Empty() const noexcept { return FTaken.empty(); }

private:
    struct TTaken {
        int Col;
        int RowOffset;
        TObject* Object;
    };
    void Free() noexcept;

    std::vector<TTaken> FTaken;
};
