// The factory the grid asks for the editors made here, and the grid's
// accessors of those editors: the grid declares them, and only this library,
// which sees their classes, can give them their type.
#include "grideditors/GridEditorRegistry.h"

#include "grid/face/GridEditorFactory.h"
#include "grid/interact/EditController.h"
#include "grid/interact/SpecialEditors.h"
#include "grideditors/GridDateEditors.h"
#include "grideditors/GridDropDownEditors.h"
#include "platform/classes/ClassRegistry.h"

namespace grideditors {

namespace {

// The editors can be made by their class names, as the grid's own classes
// can; a second start finds them registered and leaves them.
void RegisterEditorClasses()
{
    if (IsClassRegistered("TGridDateTimePicker")) return;
    RegisterComponentClass<TGridDateTimePicker>("TGridDateTimePicker");
    RegisterComponentClass<TGridTrackbarDropDown>("TGridTrackbarDropDown");
    RegisterComponentClass<TGridMemoDropDown>("TGridMemoDropDown");
    RegisterComponentClass<TGridCalculatorDropDown>("TGridCalculatorDropDown");
    RegisterComponentClass<TGridTimepickerDropDown>("TGridTimepickerDropDown");
    RegisterComponentClass<TGridDetailPickerDropDown>("TGridDetailPickerDropDown");
    RegisterComponentClass<TGridGridDropDown>("TGridGridDropDown");
    RegisterComponentClass<TGridColorDropDown>("TGridColorDropDown");
    RegisterComponentClass<TGridImageDropDown>("TGridImageDropDown");
}

} // namespace

void RegisterGridEditors()
{
    RegisterEditorClasses();
    grid::RegisterCellEditorFactory(
        [](TQuillStringGrid& Grid, grid::TSpecialEditors& Host, TEditorType Kind) -> grid::ICellEditorLink* {
            if (Kind == edDateTimeEdit) return AdoptGridEditor<TGridDateTimePicker>(Grid, Host);
            return MakeGridDropDownEditor(Grid, Host, Kind);
        });
}

} // namespace grideditors

namespace {

template <class T> T* As(TWinControl* Control) { return dynamic_cast<T*>(Control); }

} // namespace

using namespace grideditors;

TGridDateTimePicker* TQuillStringGrid::DateAndTimePicker() { return As<TGridDateTimePicker>(EditController().Specials().Control(edDateTimeEdit)); }
TGridTrackbarDropDown* TQuillStringGrid::TrackbarDropDown() { return As<TGridTrackbarDropDown>(EditController().Specials().Control(edTrackbarDropDown)); }
TGridMemoDropDown* TQuillStringGrid::MemoDropDown() { return As<TGridMemoDropDown>(EditController().Specials().Control(edMemoDropDown)); }
TGridCalculatorDropDown* TQuillStringGrid::CalculatorDropDown() { return As<TGridCalculatorDropDown>(EditController().Specials().Control(edCalculatorDropDown)); }
TGridTimepickerDropDown* TQuillStringGrid::TimePickerDropDown() { return As<TGridTimepickerDropDown>(EditController().Specials().Control(edTimePickerDropDown)); }
TGridDetailPickerDropDown* TQuillStringGrid::DetailPickerDropDown() { return As<TGridDetailPickerDropDown>(EditController().Specials().Control(edDetailDropDown)); }
TGridGridDropDown* TQuillStringGrid::GridDropDown() { return As<TGridGridDropDown>(EditController().Specials().Control(edGridDropDown)); }
TGridColorDropDown* TQuillStringGrid::ColorPickerDropDown() { return As<TGridColorDropDown>(EditController().Specials().Control(edColorPickerDropDown)); }
TGridImageDropDown* TQuillStringGrid::ImagePickerDropDown() { return As<TGridImageDropDown>(EditController().Specials().Control(edImagePickerDropDown)); }
TGridQuillGridDropDown* TQuillStringGrid::QuillGridDropDown() { return As<TGridQuillGridDropDown>(EditController().Specials().Control(edQuillGridDropDown)); }
