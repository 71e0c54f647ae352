// Freeing what the grid owns of a cell's object slot.
#include "grid/util/CellPropertyObject.h"

#include "grid/util/SlimCellObject.h"
#include "platform/classes/Object.h"

namespace grid {

void FreeCellSlotObject(TObject* Object)
{
    if (TSlimCellObject::From(Object)) {
        delete Object;
        return;
    }
    auto* props = dynamic_cast<TCellPropertyObject*>(Object);
    if (!props) return;
    // The grid's own cell graphics go with their cell; a graphic of any other class is the
    // application's.
    if (TObject* graphic = props->GraphicObject(); graphic && graphic->ClassName() == "TCellGraphic") delete graphic;
    delete Object;
}

} // namespace grid
