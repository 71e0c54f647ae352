// The demo's third column: the drop-downs that edit a value of their own.
#include "controls/pickers/QuillCalculatorDropdown.h"
#include "controls/pickers/QuillMemoDropDown.h"
#include "controls/pickers/QuillMultiColumnDropDown.h"
#include "controls/pickers/QuillTimePickerDropDown.h"
#include "controls/pickers/QuillTrackBarDropDown.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "tools/dropdowndemo/DropDownDemoForm.h"

void TDropDownDemoForm::CreateValueEditors()
{
    auto place = [this](controls::TQuillCustomDropDown& Drop, const char* Caption, int Top) {
        Drop.SetParent(this);
        Drop.SetBounds(736, Top, 190, 21);
        Drop.SetLabelCaption(Caption);
        Drop.SetLabelPosition(lpTopLeft);
        Drop.SetLabelMargin(2);
    };
    DrpCalc = new controls::TQuillCalculatorDropdown(this);
    place(*DrpCalc, "Amount (calculator)", 36);

    DrpTime = new controls::TQuillTimePickerDropDown(this);
    place(*DrpTime, "Start (time)", 84);
    DrpTime->SetEditorEnabled(true);
    DrpTime->SetTime(EncodeTime(9, 10, 0, 0));
    // The watch's keys are not the arrows a person tries first: its footer names them.
    DrpTime->DropDownFooter().Caption = "PgUp/PgDn hour, \u2190/\u2192 minute";
    DrpTime->DropDownFooter().SetVisible(true);

    DrpLevel = new controls::TQuillTrackBarDropDown(this);
    place(*DrpLevel, "Level (track bar)", 132);
    DrpLevel->SetPosition(4);

    DrpNote = new controls::TQuillMemoDropDown(this);
    place(*DrpNote, "Note (memo)", 180);
    DrpNote->MemoText().SetText("Bring the maps\nand the compass");
    // Enter breaks the memo's line, so the keys that take its text are named under it.
    DrpNote->DropDownFooter().Caption = "F4 takes the text, Esc drops it";
    DrpNote->DropDownFooter().SetVisible(true);

    DrpPlace = new controls::TQuillMultiColumnDropDown(this);
    place(*DrpPlace, "Place (multi-column)", 228);
    FillPlaces(*DrpPlace);
    DrpPlace->SetItemIndex(2);

    // A press with Ctrl held drags the place instead of placing the caret.
    PnlPlaceDrop = new TPanel(this);
    PnlPlaceDrop->SetParent(this);
    PnlPlaceDrop->SetBounds(736, 262, 190, 30);
    PnlPlaceDrop->SetBevelOuter(bvLowered);
    PnlPlaceDrop->SetCaption("Ctrl+drag a place here");
    DrpPlace->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int, int) {
        if (Button == mbLeft && Shift.Contains(ssCtrl)) DrpPlace->BeginDrag(false);
    };
    PnlPlaceDrop->OnDragOver = [this](TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
        Accept = Source == DrpPlace && !DrpPlace->Text().empty();
    };
    PnlPlaceDrop->OnDragDrop = [this](TObject*, TObject*, int, int) { PnlPlaceDrop->SetCaption(DrpPlace->Text()); };
    // Each editor's value, to its right.
    controls::TQuillCustomDropDown* editors[] = {DrpCalc, DrpTime, DrpLevel, DrpNote, DrpPlace};
    for (int i = 0; i < 5; ++i) {
        controls::TQuillCustomDropDown* editor = editors[i];
        TLabel* value = LblEditorValues[i] = ValueLabel(936, 36 + 48 * i, 150);
        editor->OnChange = [this, editor, value](TObject*) {
            if (editor == DrpLevel) value->SetCaption(std::to_string(DrpLevel->Position()));
            else if (editor == DrpNote) value->SetCaption(std::to_string(DrpNote->MemoText().Count()) + " lines");
            else value->SetCaption(editor->Text());
        };
        editor->OnChange(editor);
    }
    // The memo's text is taken as its popup closes; its first line, which the edit shows, may
    // stay as it was, so the value beside follows the closing rather than the edit.
    DrpNote->OnDropUp = [this](TObject*, bool) { DrpNote->OnChange(DrpNote); };
    CreateDockSite();
}

void TDropDownDemoForm::FillPlaces(controls::TQuillMultiColumnDropDown& Drop)
{
    for (const char* h : {"City", "Country", "People"}) Drop.Columns().Add()->SetHeader(h);
    const char* places[][3] = {{"Aachen", "Germany", "250,000"}, {"Bergen", "Norway", "285,000"},
                               {"Cork", "Ireland", "210,000"},   {"Haarlem", "Netherlands", "160,000"},
                               {"Hamburg", "Germany", "1,900,000"}, {"Hannover", "Germany", "540,000"},
                               {"Innsbruck", "Austria", "130,000"}};
    for (const auto& p : places) {
        controls::TDropDownItem& item = *Drop.Items().Add();
        for (const char* t : p) item.Text().Add(t);
    }
    Drop.EndUpdate();
}

void TDropDownDemoForm::CreateDockSite()
{
    LblDock = new TLabel(this);
    LblDock->SetParent(this);
    LblDock->SetBounds(736, 304, 190, 16);
    PnlDock = new TPanel(this);
    PnlDock->SetParent(this);
    PnlDock->SetBounds(736, 322, 190, 90);
    PnlDock->SetBevelOuter(bvLowered);
    PnlDock->SetDockSite(true);
    // The list is dragged by any press on its face, as a dock client.
    DrpStop = new controls::TQuillMultiColumnDropDown(this);
    DrpStop->SetParent(PnlDock);
    DrpStop->SetBounds(10, 10, 170, 21);
    FillPlaces(*DrpStop);
    DrpStop->SetItemIndex(4);
    DrpStop->SetDragKind(dkDock);
    DrpStop->SetDragMode(dmAutomatic);
    LblDock->SetCaption("Stop: docked (drag it out)");
    DrpStop->OnEndDock = [this](TObject*, TObject* Target, int, int) {
        if (!Target) return;
        LblDock->SetCaption(DrpStop->Floating() ? "Stop: floating (drag it back)" : "Stop: docked (drag it out)");
        // Closing the floating window would hide the list with it, leaving nothing to drag
        // back: the list goes home to its dock site instead.
        if (auto* window = dynamic_cast<TCustomForm*>(DrpStop->HostDockSite()); window && DrpStop->Floating())
            window->OnClose = [this](TObject*, TCloseAction&) {
                DrpStop->ManualDock(PnlDock);
                DrpStop->SetBounds(10, 10, 170, 21);
                LblDock->SetCaption("Stop: docked (drag it out)");
            };
    };
}
