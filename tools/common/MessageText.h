// Sentences that quote what a person typed: the quoted text is isolated, so a word in a
// right-to-left script keeps its place inside the quotes, and the sentence reads in the
// direction of its own words, not of the text it quotes first.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Text in double quotes, isolated from the sentence around it.
std::string Quoted(const std::string& Text);
// Sentence, written left to right as its words are, whatever script its quotes hold.
std::string LeftToRightSentence(const std::string& Sentence);
// What a person who saved a workbook is told of the formulas it kept as values, or kept with
// an error only this program gives (a line per cell): up to ten cells, then how many more;
// empty when there are none.
std::string ValuesSavedMessage(const std::vector<std::string>& Warnings);
// What a person who saved an XML file is told of the headings it names its fields otherwise
// than they read (a line per heading), in the same way; empty when there are none.
std::string RenamedHeadingsMessage(const std::vector<std::string>& Warnings);
// What a person who opened a workbook is told of what was read otherwise than stored: the
// formulas not computed here, which show the values the workbook stored, and what the grid cannot
// hold (a line per cell), in the same way; empty when there are none.
std::string ValuesReadMessage(const std::vector<std::string>& Warnings);
// Warnings of a workbook read, with what a save over the workbook as read keeps said of each: the
// borders, links and formulas the grid cannot hold stay in the cells the person leaves as read.
std::vector<std::string> KeptBySaveOverRead(std::vector<std::string> Warnings);
// What a person who opened a workbook is told of the formulas it stored no value for and this
// program does not compute, whose cells show nothing (a line per cell); empty when there are none.
std::string EmptyFormulasMessage(const std::vector<std::string>& Formulas);
// Shows Told, one of the messages above of Lines, in a box; when it names only some of the
// lines, every one is under the box's Details, which scroll.
void ShowListedMessage(const std::string& Told, const std::vector<std::string>& Lines);
// Asks, before anything is written, whether FileName may be saved without what the save cannot
// keep (NotKept, a line each, the first few named): true at once when there is nothing, else
// when the person answers Yes; No is the default.
bool MaySaveWithout(const std::string& FileName, const std::vector<std::string>& NotKept);

} // namespace tools
