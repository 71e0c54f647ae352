#include "tools/common/MessageText.h"

#include <algorithm>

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

// Heading, then up to ten of the lines, then how many more; empty when there are none.
std::string ListedMessage(const std::string& Heading, const std::vector<std::string>& Lines)
{
    if (Lines.empty()) return {};
    constexpr size_t named = 10;
    std::string text = Heading;
    for (size_t k = 0; k < std::min(Lines.size(), named); ++k) text += "\n" + Lines[k];
    if (Lines.size() > named) text += "\nand " + std::to_string(Lines.size() - named) + " more";
    return text;
}

} // namespace

std::string ValuesSavedMessage(const std::vector<std::string>& Warnings)
{
    return ListedMessage("Saved, but not every formula is in the file as it is here:", Warnings);
}

std::string ValuesReadMessage(const std::vector<std::string>& Warnings)
{
    return ListedMessage("Formulas this program does not compute show the values the workbook stored, and saving "
                         "writes those values with them; they are not computed again when what they read changes:",
                         Warnings);
}

} // namespace tools
