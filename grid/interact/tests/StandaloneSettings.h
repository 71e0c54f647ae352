// The grid's settings objects with their defaults, for a controller worked
// through a recording owner with no grid behind it.
#pragma once

#include "grid/interact/GridSettingsObjects.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FilterSettings.h"
#include "grid/files/FileSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridShape.h"
#include "grid/model/SortSettings.h"
#include "grid/model/tests/RecordingGridOwner.h"
#include "grid/paint/PaintSettings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "render/PictureContainer.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/util/AuxLists.h"
#include "grid/util/QuillHintInfo.h"
#include "platform/classes/StringList.h"

// Builds the settings objects a grid controller works with, so that one can be driven without a
// grid. Objects that take an owner are given either Reports or null. A recording owner keeps this
// struct as a member, and the result of Objects goes to the controller's AdoptSettingsObjects, as
// TRecordingEditOwner does for its pointer controller. Reports is declared first so that it is
// built before the objects holding its address and destroyed after them.
struct TStandaloneSettings {
    // What the settings objects report their changes to.
    TRecordingGridOwner Reports;
    TMouseActions MouseActions{nullptr};
    TNavigation Navigation;
    TGrouping Grouping;
    TDragDropSettings DragDrop{&Reports};
    TQuillHintInfo OfficeHint;
    TFloatingFooter FloatingFooter;
    TSearchFooter SearchFooter{nullptr, false};
    TColumnSize ColumnSize{&Reports};
    TBalloonSettings Balloon;
    TSyncGrid Sync{nullptr};
    TShowModified ShowModified;
    TSortSettings Sorting{&Reports};
    TSortIndexList SortIndexes;
    TFilterDropDown FilterDropDown;
    TFilter Filter{&Reports};
    TStringList FilterList;
    grid::TPaintSettings Paint;
    grid::TFileSettings Files;
    grid::TFixedLines FixedRows;
    TControlLook ControlLook{&Reports};
    TCellNode CellNode{&Reports};

    // A plain look: no HTML in cells and no frame colour.
    TStandaloneSettings()
    {
        // By now every member is built, so these three values replace the ones Paint started with;
        // its other fields keep theirs.
        Paint.Look = glStandard;
        Paint.SelectionRectangleColor = clNone;
        Paint.EnableHTML = false;
    }

    grid::TGridSettingsObjects Objects()
    {
        // The list is matched by position and follows the declaration order above. Reports is left
        // out because it is the receiver of changes, not a setting.
        return {MouseActions, Navigation, Grouping,   DragDrop, OfficeHint,   FloatingFooter,
                SearchFooter, ColumnSize, Balloon,    Sync,     ShowModified, Sorting,
                SortIndexes,  FilterDropDown, Filter, FilterList, Paint,    Files,
                FixedRows,    ControlLook,    CellNode};
    }
};
