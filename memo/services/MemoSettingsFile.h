// The memo's look and behaviour settings as keys of an INI file, saved beside the file and
// renamed over it, and loaded back.
#pragma once

#include "memo/QuillMemo.h"

#include <string>

namespace memo {

// Saves and loads the memo's settings; the memo's settings-file members hand their work to it.
class TMemoSettingsFile {
public:
    explicit TMemoSettingsFile(TQuillCustomMemo& Memo) : FMemo(Memo) {}
    TMemoSettingsFile(const TMemoSettingsFile&) = delete;
    TMemoSettingsFile& operator=(const TMemoSettingsFile&) = delete;

    void SaveMemoSettingsToFile(const std::string& FileName);
    void LoadMemoSettingsFromFile(const std::string& FileName);

private:
    TQuillCustomMemo& FMemo;
};

} // namespace memo
