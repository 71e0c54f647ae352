#include "tools/gridview/ReadingShown.h"

#include "grid/QuillGrid.h"
#include "platform/rtl/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"

namespace gridview {

TReadingShown::TReadingShown(TForm& Form, TQuillStringGrid& Grid, const std::string& FileName)
    : FForm(Form), FGrid(Grid), FName(ExtractFileName(FileName)), FCaption(Form.Caption()),
      FCloseQuery(Form.OnCloseQuery), FNote(new TPanel(&Form))
{
    FNote->SetParent(&Form);
    FNote->SetAlign(alClient);
    FNote->SetBevelOuter(bvNone);
    FGrid.SetVisible(false);
    // Closed while reading, the window stays until the reading has stopped at its next step:
    // the grid it fills must outlive the reader.
    FForm.OnCloseQuery = [this](TObject*, bool& CanClose) {
        FClosed = true;
        CanClose = false;
    };
    FGrid.OnFileProgress = [this](TObject*, int Percent) { Tell(Percent); };
    Tell(0);
    FForm.Show();
    Application->ProcessMessages();
}

TReadingShown::~TReadingShown() { Read(); }

void TReadingShown::Tell(int Percent)
{
    const std::string reading = "Reading " + FName + ": " + std::to_string(Percent) + " %";
    FNote->SetCaption(reading);
    // Not the file's title yet, which says the window shows the file.
    FForm.SetCaption("gridview - " + reading);
    Application->ProcessMessages();
    if (FClosed) throw EReadingStopped();
}

void TReadingShown::Read()
{
    if (!FNote) return;
    FGrid.OnFileProgress = nullptr;
    FForm.OnCloseQuery = FCloseQuery;
    FForm.SetCaption(FCaption);
    delete FNote;
    FNote = nullptr;
    FGrid.SetVisible(true);
}

} // namespace gridview
