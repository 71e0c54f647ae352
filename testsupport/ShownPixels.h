// The picture a shown headless form holds of one of its controls, for tests
// that compare what is on the screen before and after a change.
#pragma once

#include <cstdint>
#include <vector>

class TCustomForm;
class TControl;

namespace testsupport {

// The client area of Control as Form shows it now (what is due painted
// first), row by row, each pixel as its red, green and blue bytes.
std::vector<std::uint32_t> ShownPixels(TCustomForm& Form, const TControl& Control);

} // namespace testsupport
