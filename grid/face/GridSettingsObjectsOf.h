// The grid's settings objects as its controllers are handed them.
#pragma once

#include "grid/QuillGrid.h"
#include "grid/interact/GridSettingsObjects.h"
#include "grid/settings/GridControlLook.h"

namespace grid {

// The painter's, the files' and the fixed rows' settings are kept by collaborators the grid
// alone reaches: it hands them in.
inline TGridSettingsObjects SettingsObjectsOf(TQuillStringGrid& Grid, const TPaintSettings& Paint,
                                              const TFileSettings& Files, const TFixedLines& FixedRows)
{
    return {Grid.MouseActions(), Grid.Navigation(),  Grid.Grouping(),     Grid.DragDropSettings(),
            Grid.OfficeHint(),   Grid.FloatingFooter(), Grid.SearchFooter(), Grid.ColumnSize(),
            Grid.Balloon(),      Grid.SyncGrid(),   Grid.ShowModified(), Grid.SortSettings(),
            Grid.SortIndexes(),  Grid.FilterDropDown(), Grid.Filter(),    Grid.FilterList(), Paint,
            Files,               FixedRows,         Grid.ControlLook(), Grid.CellNode()};
}

} // namespace grid
