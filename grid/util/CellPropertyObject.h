// What the model knows of the property object the grid keeps in a cell's
// object slot. The grid makes it, and the cell store frees it with its cell,
// together with the graphic it holds when that is one of the grid's own cell
// graphics; any other object in a slot belongs to the application. It also
// carries the application's object for the cell (never owned).
#pragma once

#include <cstdint>

class TObject;

namespace grid {

class TCellPropertyObject {
public:
    virtual TObject* GraphicObject() const noexcept = 0;
    virtual std::uintptr_t CellObject() const noexcept = 0;
    virtual void SetCellObject(std::uintptr_t Value) noexcept = 0;

protected:
    ~TCellPropertyObject() = default;
};

// Frees what the grid owns of the object in a cell's slot: a slim object, or a property object
// with the grid's cell graphic it holds. Any other object is the application's and stays alive.
void FreeCellSlotObject(TObject* Object);

} // namespace grid
