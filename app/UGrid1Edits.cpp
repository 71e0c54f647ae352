// The typed edits of the spreadsheet-grid window, kept apart from the grid's
// code: the edit and grid headers each declare their own clipboard event.
#include "app/UGrid1.h"

#include "app/BatchGeocoder.h"
#include "app/SettingsStore.h"

#include "controls/QuillDirectoryEdit.h"
#include "controls/QuillEdit.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/ui/ExtCtrls.h"

namespace {

TQuillEdit* AddEdit(TWinControl* Parent, TComponent* Owner, int Top, const char* Label, const std::string& Text, int Width = 60)
{
    auto* edit = new TQuillEdit(Owner);
    edit->SetParent(Parent);
    edit->SetBounds(64, Top, Width, 21);
    edit->SetLabelPosition(lpLeftCenter);
    edit->SetLabelCaption(Label);
    edit->SetText(Text);
    // A path longer than the edit shows whole while the pointer rests on it.
    edit->SetShowHint(true);
    edit->SetHintShowLargeText(true);
    return edit;
}

} // namespace

void TFrmGrid1::BuildEdits()
{
    QuillEdit1 = AddEdit(GroupBox1, this, 50, "AddrCols", "1");
    QuillEdit2 = AddEdit(GroupBox1, this, 74, "StartRow", "1");
    QuillEdit3 = AddEdit(GroupBox1, this, 98, "EndRow", "3");
    // The output starts among the marker files, in the data folder of the settings (the
    // user's documents before they are read), never in whatever folder the program was
    // started from; a file loaded into the grid moves it beside that file.
    const std::string folder = Settings().opt3.empty() ? UserDocumentsFolder() : IncludeTrailingPathDelimiter(Settings().opt3);
    QuillEdit4 = AddEdit(GroupBox1, this, 122, "SaveAs", folder + "vistra.csv", 120);
    FProposedOutput = QuillEdit4->Text();
    QuillEdit5 = AddEdit(GroupBox1, this, 146, "NameCol", "1");
    QuillEdit6 = AddEdit(GroupBox1, this, 170, "ZoomLev", "11");
    // The grid shows no row or column numbers: the edits say how they count.
    QuillEdit1->SetHint("The column of the addresses, counted from 0: the grid's first column is 0");
    QuillEdit2->SetHint("The first row to geocode, counted from 0: the grid's first row is 0");
    QuillEdit3->SetHint("The last row to geocode, counted from 0, or ALL for every row");
    QuillEdit5->SetHint("The column of the markers' titles, counted from 0: the grid's first column is 0");
    QuillEdit4->SetHint("The marker file the run writes");
    QuillEdit6->SetHint("The map's zoom level each marker is written with");
    // The grid shows no numbers, and the fields count from 0: the line under them names the
    // column and rows they give as a person counts them on the screen.
    LRange = new TLabel(this);
    LRange->SetParent(GroupBox1);
    LRange->SetBounds(8, 195, 176, 13);
    // A key typed over a field's whole text raises no change of the edit: the line
    // follows every key and every leaving of a field too.
    for (TQuillEdit* edit : {QuillEdit1, QuillEdit2, QuillEdit3}) {
        edit->OnChange = [this](TObject*) { ShowRange(); };
        edit->OnKeyUp = [this](TObject*, unsigned short&, TShiftState) { ShowRange(); };
        edit->OnExit = [this](TObject*) { ShowRange(); };
    }
    ShowRange();
    QuillDirectoryEdit1 = new TQuillDirectoryEdit(this);
    QuillDirectoryEdit1->SetParent(GroupBox1);
    QuillDirectoryEdit1->SetBounds(8, 210, 176, 21);
    QuillDirectoryEdit1->SetBrowseDialogText("Select Directory");
}

std::string TFrmGrid1::EditText(TQuillEdit* Edit) { return Edit->Text(); }

void TFrmGrid1::ShowRange()
{
    LRange->SetCaption(app::BatchRangeText(EditText(QuillEdit1), EditText(QuillEdit2), EditText(QuillEdit3)));
}

void TFrmGrid1::ProposeOutputBeside(const std::string& Loaded)
{
    // A name the user typed stays; the one proposed follows the file loaded.
    if (QuillEdit4->Text() != FProposedOutput) return;
    QuillEdit4->SetText(ChangeFileExt(Loaded, "") + "-markers.csv");
    FProposedOutput = QuillEdit4->Text();
}

int TFrmGrid1::AddressColumnByContents(int Besides) const
{
    std::vector<std::vector<std::string>> columns(static_cast<size_t>(grid1->ColCount()));
    for (int c = 0; c < grid1->ColCount(); ++c)
        if (c != Besides)
            for (int r = 0; r < grid1->RowCount(); ++r) columns[static_cast<size_t>(c)].push_back(grid1->Cells(c, r));
    return app::AddressLikeColumn(columns);
}

void TFrmGrid1::ProposeColumnsOf()
{
    // A column field naming a column the file left empty (a file of one column of
    // addresses, under the form's first value 1) is moved to a column that holds
    // text: the address field to the one that looks most like addresses, the
    // title field to the first other column holding text (the names beside the
    // addresses), or the addresses themselves when there is none.
    const auto holdsText = [this](int column) {
        return column >= 0 && column < grid1->ColCount() && LastUsedRow(column) >= 0;
    };
    int address = app::LenientColumn(EditText(QuillEdit1));
    const bool addressMoved = !holdsText(address);
    if (addressMoved) {
        address = AddressColumnByContents();
        for (int c = 0; c < grid1->ColCount() && address < 0; ++c)
            if (holdsText(c)) address = c;
        if (address < 0) return;
        QuillEdit1->SetText(IntToStr(address));
    }
    // Titles from the very column the addresses were just moved to would be the addresses again.
    const int name = app::LenientColumn(EditText(QuillEdit5));
    if (!holdsText(name) || (addressMoved && name == address)) {
        int titles = address;
        for (int c = 0; c < grid1->ColCount() && titles == address; ++c)
            if (c != address && holdsText(c)) titles = c;
        QuillEdit5->SetText(IntToStr(titles));
    }
    ShowRange();
}
