// The window of a file being read, shown at once: how far the reading has come instead of
// seconds of nothing while a large file loads.
#pragma once

#include "platform/ui/Forms.h"

#include <exception>
#include <string>

class TPanel;
class TQuillStringGrid;

namespace gridview {

// The window was closed while its file was being read: the reading stopped there.
class EReadingStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the window was closed while its file was read"; }
};

class TReadingShown {
public:
    // Shows Form with a note of the reading of FileName in place of Grid, whose file reading tells
    // its progress there (the window painted, its keys and its closing answered meanwhile). The
    // title is not the file's yet: the window shows the file once it is read.
    TReadingShown(TForm& Form, TQuillStringGrid& Grid, const std::string& FileName);
    // Ends as Read does, if Read has not.
    ~TReadingShown();
    TReadingShown(const TReadingShown&) = delete;
    TReadingShown& operator=(const TReadingShown&) = delete;

    // The file is read: the grid shows in place of the note, its progress is no longer told, and
    // the window is titled and closes as before.
    void Read();

private:
    void Tell(int Percent);

    TForm& FForm;
    TQuillStringGrid& FGrid;
    std::string FName;
    std::string FCaption;
    TCloseQueryEvent FCloseQuery;
    TPanel* FNote;
    bool FClosed = false;
};

} // namespace gridview
