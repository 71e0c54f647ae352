// The grid's settings objects as its controllers are handed them.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/GridSettingsObjects.h"

namespace grid {

inline TGridSettingsObjects SettingsObjectsOf(TQuillStringGrid& Grid, const TPaintSettings& Paint)
{
    return {Grid.MouseActions(), Grid.Navigation(),  Grid.Grouping(),     Grid.DragDropSettings(),
            Grid.OfficeHint(),   Grid.FloatingFooter(), Grid.SearchFooter(), Grid.ColumnSize(),
            Grid.Balloon(),      Grid.SyncGrid(),   Grid.ShowModified(), Grid.SortSettings(),
            Grid.SortIndexes(),  Grid.FilterDropDown(), Grid.Filter(),    Grid.FilterList(), Paint};
}

} // namespace grid
