// How many arguments the built-in functions take, to say which call of a formula was given
// too many or too few.
#pragma once

#include <string>
#include <string_view>

namespace spreadsheet {

// "ROUND takes 1 or 2 arguments, got 3" for the first call in Formula (with or without its "=")
// whose argument count its built-in does not take; empty when every built-in call has a count
// it takes (an error of too few values in a range is not seen in the text).
std::string ArgumentCountWords(std::string_view Formula);

} // namespace spreadsheet
