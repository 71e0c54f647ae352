#include "tools/common/MessageText.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/ui/Dialogs.h"
#include "spreadsheet/QuillGridExcelIO.h"

namespace tools {

namespace {

constexpr const char* FirstStrongIsolate = "\u2068";
constexpr const char* PopDirectionalIsolate = "\u2069";
constexpr const char* LeftToRightMark = "\u200e";

} // namespace

std::string Quoted(const std::string& Text)
{
    return std::string("\"") + FirstStrongIsolate + Text + PopDirectionalIsolate + "\"";
}

// A paragraph's direction is that of its first strong letter, which for a sentence starting with
// a quoted Arabic word would be the word's: the mark in front gives it the sentence's own.
std::string LeftToRightSentence(const std::string& Sentence) { return LeftToRightMark + Sentence; }

namespace {

// How many lines a message names; the box's Details hold them all.
constexpr size_t Named = 10;

// Heading, then up to ten of the lines, then how many more; empty when there are none.
std::string ListedMessage(const std::string& Heading, const std::vector<std::string>& Lines)
{
    if (Lines.empty()) return {};
    std::string text = Heading;
    for (size_t k = 0; k < std::min(Lines.size(), Named); ++k) text += "\n" + Lines[k];
    if (Lines.size() > Named) text += "\nand " + std::to_string(Lines.size() - Named) + " more, all under Details";
    return text;
}

} // namespace

std::string ValuesSavedMessage(const std::vector<std::string>& Warnings)
{
    return ListedMessage("Saved. These cells will not be the same in another spreadsheet program:", Warnings);
}

std::string RenamedHeadingsMessage(const std::vector<std::string>& Warnings)
{
    return ListedMessage("Saved. The file names these fields otherwise than their headings read:", Warnings);
}

std::string ValuesReadMessage(const std::vector<std::string>& Warnings)
{
    // What formulas not computed here become is told only where a line tells of one: a workbook
    // whose borders or links alone are not kept has nothing of the kind.
    const bool formulas = std::ranges::any_of(
        Warnings, [](const std::string& Line) {
            return Line.ends_with(TQuillGridExcelIO::StoredValueShown) || Line.find("formula") != std::string::npos;
        });
    return ListedMessage(formulas ? "Some of the workbook is read otherwise than it was stored. Formulas this program does "
                                    "not compute show the values the workbook stored, and saving writes those values with "
                                    "them; they are not computed again when what they read changes:"
                                  : "Some of the workbook is read otherwise than it was stored:",
                         Warnings);
}

std::vector<std::string> KeptBySaveOverRead(std::vector<std::string> Warnings)
{
    const std::pair<std::string_view, std::string_view> kept[] = {
        {TQuillGridExcelIO::NoBorderHeld, "kept by a save where the cells are left as read: a grid cell holds no border"},
        {TQuillGridExcelIO::NoLinkHeld, "is kept by a save while the cell is left as read: a grid cell holds no link"},
        {TQuillGridExcelIO::UnreadFormulaShown,
         "a formula that cannot be read was read as its value; a save keeps the formula while the cell is left as read"},
    };
    for (std::string& line : Warnings)
        for (const auto& [held, told] : kept)
            if (line.ends_with(held)) {
                line.replace(line.size() - held.size(), held.size(), told);
                break;
            }
    return Warnings;
}

std::string EmptyFormulasMessage(const std::vector<std::string>& Formulas)
{
    return ListedMessage("The workbook stored no values for these formulas, and this program does not compute "
                         "them: their cells show nothing.",
                         Formulas);
}

void ShowListedMessage(const std::string& Told, const std::vector<std::string>& Lines)
{
    std::string details;
    if (Lines.size() > Named)
        for (const std::string& line : Lines) details += (details.empty() ? "" : "\n") + line;
    ShowMessage(Told, details);
}

bool MaySaveWithout(const std::string& FileName, const std::vector<std::string>& NotKept)
{
    if (NotKept.empty()) return true;
    std::string listed;
    for (size_t k = 0; k < NotKept.size() && k < Named; ++k) listed += "\n" + NotKept[k];
    if (NotKept.size() > Named) listed += "\n... and " + std::to_string(NotKept.size() - Named) + " more";
    return MessageDlg("Saving " + FileName + " cannot keep all it holds:" + listed + "\nSave anyway?", mtWarning,
                      {mbYes, mbNo}, 0, mbNo) == mrYes;
}

} // namespace tools
