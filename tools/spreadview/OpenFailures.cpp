#include "tools/spreadview/OpenFailures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "xlsAdapter/qorUOle2Types.h"

namespace tools {
namespace {

// Whether the file starts with the compound-file signature every .xls workbook starts with. A
// file that cannot be opened at all is left to the reader's own words, which say why.
bool StartsAsWorkbook(const std::string& FileName)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(FileName.c_str(), "rb"), &std::fclose);
    if (!file) return true;
    std::array<std::uint8_t, xlsAdapter::Ole2Signature.size()> start{};
    const size_t read = std::fread(start.data(), 1, start.size(), file.get());
    return read == start.size() && std::equal(start.begin(), start.end(), xlsAdapter::Ole2Signature.begin());
}

} // namespace

std::string CannotOpenMessage(const std::string& FileName, const std::string& Reason)
{
    if (!StartsAsWorkbook(FileName))
        return FileName + " is not a .xls workbook: spreadview opens .xls workbooks only. " +
               "CSV, text, XML and grid files open in gridview.";
    return "spreadview cannot read " + FileName + ": " + Reason;
}

} // namespace tools
