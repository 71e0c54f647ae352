#include "tools/common/MessageText.h"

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

} // namespace tools
