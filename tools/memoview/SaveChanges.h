// What the first save of an opened file changes though nobody edited it: the memo shows tabs as
// spaces, bytes that are not UTF-8 as Latin-1 characters, and every line ending alike, and
// writes what it shows. Each such change is asked about before the first save.
#pragma once

#include "platform/classes/StringList.h"

#include <string>
#include <vector>

namespace memoview {

struct TSaveChange {
    std::string Caption;
    std::string Question;
};

// The changes a save makes to the file Name, which the memo read into Lines as Text (decoded,
// before its tabs were shown as TabSize spaces), with its encoding and line break. A file that
// does not look like text (it holds NUL characters) is said to be such first, when a save changes
// it. The file's bytes are read again a piece at a time, never whole.
std::vector<TSaveChange> ChangesOnSave(const std::string& Name, std::string_view Text, const TStrings& Lines, int TabSize);

} // namespace memoview
