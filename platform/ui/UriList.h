// URI lists (text/uri-list) that other programs drag onto our windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// No drop names more files than this; a longer list is cut.
inline constexpr std::size_t MaxDropFiles = 100000;

// The lines of a URI list, with CR and zero bytes trimmed off their ends;
// empty lines and comment lines ("#...") are passed over.
std::vector<std::string> UriLines(std::string_view list);

// The local file paths of a URI list, percent-decoded: "file:///p" and
// "file://localhost/p"; other URIs are passed over. At most MaxDropFiles.
std::vector<std::string> FilesOfUriList(std::string_view list);

} // namespace ui
