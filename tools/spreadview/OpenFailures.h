// What spreadview says when a file it is asked to open cannot be read.
#pragma once

#include <string>

namespace tools {

// The message for FileName, which failed with Reason. A file that does not start as a workbook
// does (a CSV or text file) is told to be none, with what opens it; a workbook that fails while
// it is read keeps the reader's own words, which name what is wrong in it.
std::string CannotOpenMessage(const std::string& FileName, const std::string& Reason);

} // namespace tools
