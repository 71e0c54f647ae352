// What an application keeps with a cell that has no look of its own, in the cell's object slot in
// place of a property object (CellPropertyObject.h) and the graphic of no kind that would carry
// it. A workbook's cells may keep values by the hundred thousand; a property object and a graphic
// cost ten times what they hold. The slot goes with the cell wherever it moves (sorts, rows and
// columns inserted, removed or moved), and the grid frees the object with its cell. Where the cell
// takes a property object (a look, a merge, an object of the application's) the property object
// takes the graphic the slim object stands for, and a graphic set on the cell takes its place.
#pragma once

#include <memory>

#include "platform/classes/Object.h"

namespace grid {

class TSlimCellObject : public TObject {
    VISTRA_CLASS(TSlimCellObject, TObject)

    // A new graphic object holding in its fields what this object keeps, as the cell's property
    // object would have held it.
    virtual std::unique_ptr<TObject> NewGraphic() const = 0;

    // Object as a slim object; null for any other object.
    static TSlimCellObject* From(TObject* Object) noexcept
    {
        return Object && Object->InheritsFrom(StaticClass()) ? static_cast<TSlimCellObject*>(Object) : nullptr;
    }
    static const TSlimCellObject* From(const TObject* Object) noexcept
    {
        return From(const_cast<TObject*>(Object));
    }
};

} // namespace grid
