/*
 * Turns a grid's print settings into editable texts and back, and shows the window where they are
 * edited. Lengths are whole tenths of a millimetre in the settings and decimal millimetres in the
 * texts. One function fills the texts from the settings, and its counterpart parses the four
 * margins before it stores anything. The window holds only what is typed: its OK button gathers
 * the texts and closes the window once they are accepted.
 */
#include "tools/common/GridPageSetup.h"

#include "grid/model/PrintSettings.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace tools {

namespace {

// The settings keep lengths in tenths of a millimetre.
constexpr int TenthsPerMillimetre = 10;

// Division and remainder keep the text exact, with no floating point: 125 gives "12.5" and 120
// gives "12". The decimal sign is a point, which Tenths reads back to the same number.
std::string Millimetres(int Tenths)
{
    std::string text = std::to_string(Tenths / TenthsPerMillimetre);
    if (Tenths % TenthsPerMillimetre != 0) text += "." + std::to_string(Tenths % TenthsPerMillimetre);
    return text;
}

// Strips spaces only, so a tab stays and makes the number refused. The result views the caller's
// characters and must not outlive them.
std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
    return Text;
}

// The tenths of a millimetre Text gives, when it is a number of millimetres the settings take.
std::optional<int> Tenths(std::string_view Text)
{
    Text = Trimmed(Text);
    double millimetres = 0;
    const auto [end, failure] = std::from_chars(Text.data(), Text.data() + Text.size(), millimetres);
    // The number must take up the whole text: "12,5" stops at the comma and "12 mm" at the space,
    // so both are refused, as is a number too large for a double.
    if (Text.empty() || failure != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
    // Rounds to the nearest tenth, so 12.34 becomes 123.4 and then 123.
    const double tenths = std::round(millimetres * TenthsPerMillimetre);
    // Written as a negated range so that "nan", which from_chars accepts, is refused too: each
    // comparison with it is false. The check also has to come before the cast to int.
    if (!(tenths >= 0 && tenths <= kMostPageLength)) return std::nullopt;
    return static_cast<int>(tenths);
}

struct TMarginField {
    const char* Name;
    const std::string TGridPageSetup::*Text;
};
// The order matters: ApplyPageSetup stores the parsed margins by their index here, 0 left, 1 top,
// 2 right, 3 bottom.
constexpr TMarginField MarginFields[] = {{"left", &TGridPageSetup::Left},
                                         {"top", &TGridPageSetup::Top},
                                         {"right", &TGridPageSetup::Right},
                                         {"bottom", &TGridPageSetup::Bottom}};

// The field starts 100 to the right of Left, clear of its 96 wide label. The label is tied to the
// field so that the caption's & key leads there.
TEdit* LabelledEdit(TForm& Form, int Left, int Top, int Width, const std::string& Caption, const std::string& Text)
{
    auto* label = new TLabel(&Form);
    label->SetParent(&Form);
    label->SetBounds(Left, Top + 4, 96, 16);
    label->SetCaption(Caption);
    auto* edit = new TEdit(&Form);
    edit->SetParent(&Form);
    edit->SetBounds(Left + 100, Top, Width, 23);
    edit->SetText(Text);
    label->SetFocusControl(edit);
    return edit;
}

TButton* Button(TForm& Form, int Left, int Top, const std::string& Caption)
{
    auto* button = new TButton(&Form);
    button->SetParent(&Form);
    button->SetBounds(Left, Top, 90, 27);
    button->SetCaption(Caption);
    return button;
}

} // namespace

TGridPageSetup PageSetupOf(const TPrintSettings& Settings)
{
    TGridPageSetup setup;
    setup.Left = Millimetres(Settings.LeftSize());
    setup.Top = Millimetres(Settings.HeaderSize());
    setup.Right = Millimetres(Settings.RightSize());
    setup.Bottom = Millimetres(Settings.FooterSize());
    // Shrinking or growing alone also counts as fitting, so the box is ticked for them, and
    // applying it unchanged keeps that rule.
    setup.FitToWidth = Settings.FitToPage() != fpNever;
    setup.Header = Settings.TitleText();
    setup.Footer = Settings.PagePrefix();
    return setup;
}

std::string ApplyPageSetup(const TGridPageSetup& Setup, TPrintSettings& Settings)
{
    // All four margins are parsed before the first setter runs, so a bad one returns with Settings
    // untouched.
    int tenths[std::size(MarginFields)] = {};
    for (size_t i = 0; i < std::size(MarginFields); ++i) {
        const std::optional<int> margin = Tenths(Setup.*MarginFields[i].Text);
        if (!margin)
            return std::string("The ") + MarginFields[i].Name +
                   " margin must be a number of millimetres from 0 to 10000, not \"" + Setup.*MarginFields[i].Text +
                   "\".";
        tenths[i] = *margin;
    }
    Settings.SetLeftSize(tenths[0]);
    Settings.SetHeaderSize(tenths[1]);
    Settings.SetRightSize(tenths[2]);
    Settings.SetFooterSize(tenths[3]);
    // Centred columns stand where the page's width puts them, whatever the side margins.
    Settings.SetCentered(tenths[0] == 0 && tenths[2] == 0);
    // Columns fitted already (shrunk or grown alone) keep their rule.
    if (!Setup.FitToWidth) Settings.SetFitToPage(fpNever);
    else if (Settings.FitToPage() == fpNever) Settings.SetFitToPage(fpAlways);
    Settings.SetTitleText(Setup.Header);
    // An empty header also switches the title's position off.
    Settings.SetTitle(Setup.Header.empty() ? ppNone : ppTopCenter);
    Settings.SetPagePrefix(Setup.Footer);
    return {};
}

void AskGridPageSetup(TForm& Owner, TPrintSettings& Settings)
{
    const TGridPageSetup setup = PageSetupOf(Settings);
    TForm dialog(&Owner);
    dialog.SetCaption("Page Setup");
    dialog.SetBorderStyle(bsDialog);
    dialog.SetPosition(poOwnerFormCenter);
    constexpr int margin = 12, column = 220;
    auto* caption = new TLabel(&dialog);
    caption->SetParent(&dialog);
    caption->SetBounds(margin, margin, 300, 16);
    caption->SetCaption("Margins in millimetres:");
    TEdit* left = LabelledEdit(dialog, margin, 36, 80, "&Left:", setup.Left);
    TEdit* top = LabelledEdit(dialog, margin + column, 36, 80, "&Top:", setup.Top);
    TEdit* right = LabelledEdit(dialog, margin, 68, 80, "&Right:", setup.Right);
    TEdit* bottom = LabelledEdit(dialog, margin + column, 68, 80, "&Bottom:", setup.Bottom);
    auto* fit = new TCheckBox(&dialog);
    fit->SetParent(&dialog);
    fit->SetBounds(margin, 104, 400, 20);
    fit->SetCaption("&Fit the columns to the page width");
    fit->SetChecked(setup.FitToWidth);
    TEdit* header = LabelledEdit(dialog, margin, 134, 300, "&Header:", setup.Header);
    TEdit* footer = LabelledEdit(dialog, margin, 166, 300, "F&ooter:", setup.Footer);
    auto* note = new TLabel(&dialog);
    note->SetParent(&dialog);
    note->SetBounds(margin + 100, 192, 300, 16);
    note->SetCaption("The footer stands before the page number.");
    TButton* ok = Button(dialog, 226, 222, "OK");
    ok->SetDefault(true);
    TButton* cancel = Button(dialog, 326, 222, "Cancel");
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    // Captures the fields by reference, which holds because ShowModal returns before they go out
    // of scope.
    ok->OnClick = [&](TObject*) {
        TGridPageSetup answers;
        answers.Left = left->Text();
        answers.Top = top->Text();
        answers.Right = right->Text();
        answers.Bottom = bottom->Text();
        answers.FitToWidth = fit->Checked();
        answers.Header = header->Text();
        answers.Footer = footer->Text();
        const std::string problem = ApplyPageSetup(answers, Settings);
        // Returning without a modal result keeps the window open with the typed texts.
        if (!problem.empty()) {
            ShowMessage(problem);
            return;
        }
        dialog.SetModalResult(mrOk);
    };
    // Leaves the margin of 12 beyond the Cancel button: 326 + 90 + 12 = 428.
    dialog.SetClientWidth(428);
    dialog.SetClientHeight(222 + 27 + margin);
    dialog.SetActiveControl(left);
    dialog.ShowModal();
}

} // namespace tools
