// The names an XML file gives its list, records and fields, so that saving it writes them again.
#include "tools/common/XmlFileForm.h"

#include <exception>

#include "grid/files/FileBytes.h"
#include "grid/QuillGrid.h"
#include "grid/files/GridFileFormats.h"
#include "grid/files/XmlCellText.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "tools/common/EveryRowShown.h"
#include "xlsAdapter/qorUVyxMessages.h"

namespace tools {

bool IsXmlFile(const std::string& FileName) { return LowerCase(ExtractFileExt(FileName)) == ".xml"; }

grid::files::TXmlNames ReadXmlFileNames(const std::string& FileName)
{
    if (!IsXmlFile(FileName)) return {};
    try {
        return grid::files::ReadXmlNames(grid::files::ReadFileBytes(FileName));
    } catch (const std::exception&) {
        // A file not there yet, or not read, is written with the grid's own names.
        return {};
    }
}

void SaveXmlFile(TQuillStringGrid& Grid, const std::string& FileName, const grid::files::TXmlNames& Names)
{
    // The writer takes the rows shown; rows a filter hides are part of the file too.
    WithEveryRowShown(Grid, [&] { grid::files::SaveXmlGridFile(Grid, FileName, Names); });
}

std::vector<std::string> RenamedXmlHeadings(TQuillStringGrid& Grid)
{
    std::vector<std::string> renamed;
    if (!grid::files::XmlFirstRowNamesFields(Grid)) return renamed;
    const int row = Grid.SaveStartRow();
    for (int col = Grid.SaveStartCol(); col <= Grid.SaveEndCol(); ++col) {
        const std::string& heading = Grid.Cells(col, row);
        const std::string cell = ColNumberToLetters(col - Grid.SaveStartCol() + 1) + "1";
        const std::string name = grid::files::XmlElementName(heading);
        if (!heading.empty() && name != heading)
            renamed.push_back(cell + ": the heading \"" + heading + "\" names its field \"" + name +
                              "\": an XML name holds only letters, digits, \"_\", \"-\" and \".\", and begins with a letter or \"_\"");
    }
    return renamed;
}

} // namespace tools
