// Reading the picture fixtures of the render object tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class THTMLPicture;

namespace render::testing {

std::string FixturePath(const std::string& Name);
std::vector<std::uint8_t> ReadFixture(const std::string& Name);
// Loads the picture from the bytes of a fixture.
void LoadFixture(THTMLPicture& Picture, const std::string& Name);

} // namespace render::testing
