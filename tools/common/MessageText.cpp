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

std::string ValuesSavedMessage(const std::vector<std::string>& Warnings)
{
    if (Warnings.empty()) return {};
    constexpr size_t named = 10;
    std::string text = "Saved, but not every formula is in the file as it is here:";
    for (size_t k = 0; k < std::min(Warnings.size(), named); ++k) text += "\n" + Warnings[k];
    if (Warnings.size() > named) text += "\nand " + std::to_string(Warnings.size() - named) + " more";
    return text;
}

} // namespace tools
