/*
 * Builds the drop-down example window, nearly all of it in the form's constructor: a column of
 * edits, a column of pickers, then CreateValueEditors for the rest. The form owns the controls
 * made here, and a control that shows its value has a label beside it, written by a change or
 * select handler that captured that label. A start value set before its handler exists is put in
 * the label by hand. Hiding the empty popup headers comes last, because it walks the components
 * the form owns by then.
 */
#include "tools/dropdowndemo/DropDownDemoForm.h"

#include <cstdio>

#include "controls/QuillDateTimePicker.h"
#include "controls/QuillDirectoryEdit.h"
#include "controls/dropdown/QuillListDropDown.h"
#include "controls/pickers/QuillColorPickerDropDown.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"

namespace {
// Six shapes of 16 x 16 pixels for the image picker.
std::unique_ptr<TImageList> MakeShapes()
{
    auto list = std::make_unique<TImageList>(16, 16);
    const TColor colours[] = {clRed, clGreen, clBlue, clOlive, clPurple, clTeal};
    for (int i = 0; i < 6; ++i) {
        TBitmap b;
        b.SetSize(16, 16);
        TCanvas& c = *b.Canvas();
        c.Brush()->SetColor(clWhite);
        c.FillRect({0, 0, 16, 16});
        c.Brush()->SetColor(colours[i]);
        c.Pen()->SetColor(clBlack);
        // Even indexes draw boxes and odd ones discs, so the list runs red box, green disc, blue
        // box, olive disc, purple box, teal disc. The captions the constructor gives the shape
        // picker's items rely on that order.
        if (i % 2 == 0) c.Rectangle({2, 2, 14, 14});
        else c.Ellipse({2, 2, 14, 14});
        // White is the mask colour, so the ground painted above becomes transparent; a shape
        // filled or outlined in white would vanish with it.
        list->AddMasked(&b, clWhite);
    }
    return list;
}

// A popup's header strip holds a caption and buttons; a picker given neither has no strip, rather
// than an empty band between its edit and its list.
void HideEmptyPopupHeaders(const TComponent& Owner)
{
    for (int i = 0; i < Owner.ComponentCount(); ++i) {
        // The form also owns labels and plain edits; the cast gives null for those, and they are
        // passed over.
        auto* drop = dynamic_cast<controls::TQuillCustomDropDown*>(Owner.Components(i));
        if (!drop) continue;
        controls::THeaderAppearance& header = drop->DropDownHeader();
        // Both must be missing: the city list has the caption "Choose a city" and so keeps its
        // strip even without buttons.
        if (header.Caption.empty() && header.Buttons().Count() == 0) header.SetVisible(false);
    }
}

// Shared by the city list and the town lookup. Haarlem, Hamburg and Hannover all begin with "Ha",
// so two typed letters can still leave several matches.
constexpr const char* Cities[] = {"Aachen", "Bergen", "Cork", "Dresden", "Evora", "Faro", "Gdansk", "Haarlem",
                                  "Hamburg", "Hannover", "Innsbruck"};
}

TDropDownDemoForm::TDropDownDemoForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Drop-down");
    SetBounds(40, 40, 1100, 440);
    LblCity = new TLabel(this);
    LblCity->SetParent(this);
    LblCity->SetBounds(16, 16, 190, 16);
    LblCity->SetCaption("City");
    DrpCity = new controls::TQuillListDropDown(this);
    DrpCity->SetParent(this);
    DrpCity->SetBounds(16, 36, 180, 21);
    for (const char* city : Cities) DrpCity->Items().Add(city);
    DrpCity->SetText("Cork");
    DrpCity->DropDownHeader().Caption = "Choose a city";
    TLabel* city = LblFirstValues[0] = ValueLabel(206, 36, 90);
    DrpCity->OnChange = [this, city](TObject*) { city->SetCaption(DrpCity->Text()); };
    // The text was set before the handler was, so the label gets its first value here.
    city->SetCaption(DrpCity->Text());
    EdtTown = new TQuillEdit(this);
    EdtTown->SetParent(this);
    EdtTown->SetBounds(16, 96, 180, 21);
    EdtTown->SetLabelCaption("Town (type two letters)");
    EdtTown->SetLabelPosition(lpTopLeft);
    EdtTown->SetLabelMargin(2);
    EdtTown->Lookup().SetEnabled(true);
    for (const char* city : Cities) EdtTown->Lookup().DisplayList().Add(city);
    // Its selected text can be dragged out, to this window or another program, and text dropped in.
    EdtTown->SetOleDropSource(true);
    EdtTown->SetOleDropTarget(true);

    DirFolder = new TQuillDirectoryEdit(this);
    DirFolder->SetParent(this);
    DirFolder->SetBounds(16, 150, 250, 21);
    DirFolder->SetLabelCaption("Folder");
    DirFolder->SetLabelPosition(lpTopLeft);
    DirFolder->SetLabelMargin(2);

    DtpWhen = new TQuillDateTimePicker(this);
    DtpWhen->SetParent(this);
    DtpWhen->SetBounds(16, 204, 250, 21);
    // Dates show in the locale's short date format, as the grid's date editors show them.
    DtpWhen->SetTimeFormat("hh:mm tt");
    DtpWhen->SetDateTime(EncodeDateTime(2026, 12, 11, 9, 30, 0, 0));
    DtpWhen->SetAutoTab(true);
    DtpWhen->SetLabelCaption("When");
    DtpWhen->SetLabelPosition(lpTopLeft);
    DtpWhen->SetLabelMargin(2);

    DtpDue = new TQuillDateTimePicker(this);
    DtpDue->SetParent(this);
    DtpDue->SetBounds(16, 258, 150, 21);
    DtpDue->SetKind(dkDate);
    DtpDue->SetDateTime(EncodeDate(2026, 12, 24));
    // Typed field by field, as When is: a completed field moves on to the next.
    DtpDue->SetAutoTab(true);
    DtpDue->SetMetroStyle(true);
    DtpDue->SetLabelCaption("Due (flat)");
    DtpDue->SetLabelPosition(lpTopLeft);
    DtpDue->SetLabelMargin(2);
    TLabel* when = LblFirstValues[1] = ValueLabel(272, 204, 100);
    // In this format "nn" is the minutes, since "mm" is the month: the start value reads
    // 2026-12-11 09:30.
    DtpWhen->OnChange = [this, when](TObject*) { when->SetCaption(FormatDateTime("yyyy-mm-dd hh:nn", DtpWhen->DateTime())); };
    // Called by hand because the date was set before the handler existed; without this the label
    // would stay empty until the first change.
    DtpWhen->OnChange(DtpWhen);
    TLabel* due = LblFirstValues[2] = ValueLabel(176, 258, 100);
    DtpDue->OnChange = [this, due](TObject*) { due->SetCaption(FormatDateTime("yyyy-mm-dd", DtpDue->Date())); };
    DtpDue->OnChange(DtpDue);

    // A plain edit, where the focus goes when it leaves a drop-down. It is made after the fields
    // above it, so that Tab goes down the column.
    auto* noteLabel = new TLabel(this);
    noteLabel->SetParent(this);
    noteLabel->SetBounds(16, 300, 120, 16);
    noteLabel->SetCaption("Remark");
    EdtNote = new TEdit(this);
    EdtNote->SetParent(this);
    EdtNote->SetBounds(16, 320, 180, 21);

    // ---- The pickers, each with its value to its right.
    auto valueLabel = [this](int Index, int Top) { return LblValues[Index] = ValueLabel(556, Top, 150); };
    // The caption sits above the edit, so callers space their tops 48 apart: 21 for the edit and
    // the rest for the next caption.
    auto place = [this](controls::TQuillCustomDropDown& Drop, const char* Caption, int Top) {
        Drop.SetParent(this);
        Drop.SetBounds(376, Top, 170, 21);
        Drop.SetLabelCaption(Caption);
        Drop.SetLabelPosition(lpTopLeft);
        Drop.SetLabelMargin(2);
    };

    DrpFruit = new controls::TQuillDetailDropDown(this);
    place(*DrpFruit, "Fruit", 36);
    const char* fruits[][2] = {{"Apple", "Round, <b>crisp</b>"},  {"Apricot", "Small and <i>soft</i>"},
                               {"Banana", "Long and yellow"},     {"Cherry", "Red, with a stone"},
                               {"Grape", "In bunches"},           {"Lemon", "Sour"}};
    for (const auto& f : fruits) {
        controls::TDetailItem& item = *DrpFruit->Items().Add();
        item.SetCaption(f[0]);
        item.SetNotes(f[1]);
    }
    DrpFruit->SetItemHeight(34);
    TLabel* fruit = valueLabel(0, 36);
    DrpFruit->OnSelect = [this, fruit](TObject*) {
        // An index below 0 means nothing is selected and must not reach Items().
        fruit->SetCaption(DrpFruit->ItemIndex() < 0 ? "none" : DrpFruit->Items().Items(DrpFruit->ItemIndex())->Caption());
    };
    DrpFruit->SetItemIndex(0);

    // The form keeps the image list in FShapes, as the picker is handed only a plain pointer to
    // it.
    FShapes = MakeShapes();
    DrpShape = new controls::TQuillImagePickerDropDown(this);
    place(*DrpShape, "Shape", 84);
    DrpShape->SetImages(FShapes.get());
    // Comes after SetImages, whose list it reads, and before the captions, which index the items 0
    // to 5 made from the six shapes.
    DrpShape->AddImagesFromImageList();
    const char* shapes[] = {"Red box", "Green disc", "Blue box", "Olive disc", "Purple box", "Teal disc"};
    for (int i = 0; i < 6; ++i) DrpShape->Items().Items(i)->SetCaption(shapes[i]);
    DrpShape->SetColumns(3);
    TLabel* shape = valueLabel(1, 84);
    DrpShape->OnSelect = [this, shape](TObject*) {
        shape->SetCaption(DrpShape->ItemIndex() < 0 ? "none" : DrpShape->Items().Items(DrpShape->ItemIndex())->Caption());
    };
    DrpShape->SetItemIndex(0);

    const char* colourCaptions[] = {"Colour (list)", "Colour (palette)", "Colour (honeycomb)", "Colour (spectrum)"};
    const controls::TColorSelectionStyle styles[] = {controls::csList, controls::csDiscrete, controls::csColorCube,
                                                     controls::csSpectrum};
    // The tops run 132, 180, 228 and 276, and the labels take indexes 2 to 5 of LblValues, after
    // fruit and shape.
    for (int i = 0; i < 4; ++i) {
        auto* colour = new controls::TQuillColorPickerDropDown(this);
        DrpColors[i] = colour;
        place(*colour, colourCaptions[i], 132 + 48 * i);
        colour->AddDefaultColors();
        colour->SetColorSelectionStyle(styles[i]);
        colour->SetColorValueText(controls::cvtHTML);
        if (i == 0) colour->SetColumns(2);
        TLabel* value = valueLabel(2 + i, 132 + 48 * i);
        // Both pointers are captured by copy, since these locals end with each turn of the loop
        // while the handler lives on.
        colour->OnSelect = [colour, value](TObject*) {
            char text[16];
            // A TColor may name a system colour rather than hold channels, so it is resolved
            // before they are read; clRed gives #FF0000. The text takes 8 bytes with its
            // terminator, well within the buffer.
            const TColor rgb = ColorToRGB(colour->SelectedColor());
            std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
            // The test for clNone uses the colour as selected, not the resolved one, which would
            // pass for an ordinary colour.
            value->SetCaption(colour->SelectedColor() == clNone ? "none" : text);
        };
        colour->SetSelectedColor(clRed);
    }
    CreateValueEditors();
    // Must follow CreateValueEditors, or the third column's drop-downs would be missed. It goes by
    // owner, not parent, so it also reaches the list inside the dock panel.
    HideEmptyPopupHeaders(*this);
}

// Defined here rather than in the header, where TImageList is only declared: destroying the
// unique_ptr needs the complete type.
TDropDownDemoForm::~TDropDownDemoForm() = default;

// The form owns the label returned, so callers keep the pointer without deleting it.
TLabel* TDropDownDemoForm::ValueLabel(int Left, int Top, int Width)
{
    TLabel* label = new TLabel(this);
    label->SetParent(this);
    // Level with the text of the picker whose top is Top.
    label->SetBounds(Left, Top + 3, Width, 16);
    return label;
}
