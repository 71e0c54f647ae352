// What spreadview asks before it deletes a sheet.
#pragma once

#include <string>
#include <vector>

namespace tools {

// The question before the sheet Name goes: whether it holds something, and which sheets' formulas
// read it, with the error value those formulas will show.
std::string DeleteSheetQuestion(const std::string& Name, bool Holds, const std::vector<std::string>& Readers);

} // namespace tools
