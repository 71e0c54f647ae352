// The drop-down example window: a list drop-down, a typed edit with a lookup
// list, a directory edit, a date-time picker and a plain edit; beside them
// the pickers (details, images and colours in four styles); and a column of value editors (calculator, time, track bar, memo, multi-column list)
// with, below it, a dock site holding a second multi-column list that floats off it and docks back.
// Every picker shows its value to its right.
#pragma once

#include <memory>

#include "platform/ui/Forms.h"

class TEdit;
class TLabel;
class TPanel;
class TQuillEdit;
class TQuillDirectoryEdit;
class TQuillDateTimePicker;
namespace controls {
class TQuillListDropDown;
class TQuillDetailDropDown;
class TQuillImagePickerDropDown;
class TQuillColorPickerDropDown;
class TQuillCalculatorDropdown;
class TQuillTimePickerDropDown;
class TQuillTrackBarDropDown;
class TQuillMemoDropDown;
class TQuillMultiColumnDropDown;
}
class TImageList;

class TDropDownDemoForm : public TForm {
    VISTRA_CLASS(TDropDownDemoForm, TForm)

    explicit TDropDownDemoForm(TComponent* AOwner);
    ~TDropDownDemoForm() override;

    TLabel* LblCity;
    controls::TQuillListDropDown* DrpCity;
    TEdit* EdtNote;
    TQuillEdit* EdtTown;
    TQuillDirectoryEdit* DirFolder;
    TQuillDateTimePicker* DtpWhen;
    // A date in the flat look, its button drawn by the desktop theme.
    TQuillDateTimePicker* DtpDue;

    controls::TQuillDetailDropDown* DrpFruit;
    controls::TQuillImagePickerDropDown* DrpShape;
    // The colour styles: list, palette, honeycomb, spectrum.
    controls::TQuillColorPickerDropDown* DrpColors[4];
    // The value of each picker, beside it: fruit, shape, then the colours.
    TLabel* LblValues[6];
    // The values of the first column's pickers, beside them: city, when, due.
    TLabel* LblFirstValues[3];
    // The values of the value editors, beside them: amount, start, level, note, place.
    TLabel* LblEditorValues[5];

    // The value editors, in a third column.
    controls::TQuillCalculatorDropdown* DrpCalc;
    controls::TQuillTimePickerDropDown* DrpTime;
    controls::TQuillTrackBarDropDown* DrpLevel;
    controls::TQuillMemoDropDown* DrpNote;
    controls::TQuillMultiColumnDropDown* DrpPlace;
    // A place dragged here with Ctrl held shows its name.
    TPanel* PnlPlaceDrop;
    // The dock site and its client, dragged off to float in a window of its
    // own and back; the label says where the client is.
    TPanel* PnlDock;
    controls::TQuillMultiColumnDropDown* DrpStop;
    TLabel* LblDock;

private:
    // A label at (Left, Top) that shows a picker's value, kept as it changes.
    TLabel* ValueLabel(int Left, int Top, int Width);
    void CreateValueEditors();
    void CreateDockSite();
    // Fills a multi-column list with places: city, country, people.
    static void FillPlaces(controls::TQuillMultiColumnDropDown& Drop);
    std::unique_ptr<TImageList> FShapes;
};
