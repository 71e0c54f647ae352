// Reading the picture fixtures of the render object tests.
#include "PictureTestFiles.h"
#include "TestPaths.h"

#include "platform/classes/Streams.h"
#include "render/PictureContainer.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace render::testing {

// Turns a fixture's name into a path under the test data folder, its raw bytes, or a loaded
// picture, each step building on the one before.
std::string FixturePath(const std::string& Name) { return std::string(VISTRA_TEST_DATA) + "/" + Name; }

std::vector<std::uint8_t> ReadFixture(const std::string& Name)
{
    std::ifstream file(FixturePath(Name), std::ios::binary);
    // Raising here keeps a missing file from passing as an empty picture.
    if (!file) throw std::runtime_error("missing fixture " + Name);
    // Stream buffer iterators skip no whitespace, so binary data arrives whole.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void LoadFixture(THTMLPicture& Picture, const std::string& Name)
{
    const auto bytes = ReadFixture(Name);
    TMemoryStream stream;
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    Picture.LoadFromStream(stream);
}

} // namespace render::testing
