// Which texts of a file that begin with "=" the file marked texts, and how the grid's text file
// marks them: a grid of plain texts holds such a text and a formula alike, and writes each back
// as the file had it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

class TQuillSpreadGrid;

namespace tools {

// Which fields of a file that begin with "=" it marked texts, and which it left formulas: a CSV
// file marks a text by quotes nothing in it needs, the grid's text file by a leading apostrophe.
// A grid that holds every field as a text (a viewer computes nothing) keeps them so through a
// save in either format: a text stays a text, a formula a formula.
class TTextMarks {
public:
    // Nothing marked when no field was, or the file is neither a CSV file, the grid's text file
    // (.txt) nor a workbook, or cannot be read. A workbook holds a text as a text and shows a
    // formula by its value: every cell that begins with "=" a grid reads from it is a text.
    static TTextMarks OfFile(const std::string& FileName);
    // Whether a file of that name marks its texts (a CSV file, the grid's text file): a save to
    // any other format (a workbook, which holds a text as a text) leaves the marks as they were.
    static bool MarksTexts(const std::string& FileName);
    // Whether a cell holding Text that begins with "=" at that record and field (from 0, the
    // first at the first cell the file saved) is a text to mark: by its place when the field
    // there held that text; otherwise (the rows were sorted, moved or typed into) a text the file
    // marked anywhere is one, and so is one the file never held as a formula (typed or pasted
    // into the grid, which holds it as a text): only the file's own formulas stay formulas.
    bool MarkedText(int Record, int Field, const std::string& Text) const;

private:
    // What the file holds at a record and field that begins with "=" (Text), Marked when a text.
    void Add(int Record, int Field, std::string Text, bool Marked);
    static TTextMarks OfCsvFile(const std::string& FileName);
    static TTextMarks OfGridTextFile(const std::string& FileName);

    std::map<std::pair<int, int>, std::pair<std::string, bool>> FFormulaLike;
    std::unordered_set<std::string> FMarkedTexts;
    std::unordered_set<std::string> FFormulas;
    bool FEveryText = false;
};

// The grid's text file holds a spreadsheet's cells: a leading apostrophe marks a text ('=1+2,
// ''80s hits), a leading "=" a formula. A grid of plain texts holds each cell's text as other
// programs are given it ("=1+2", "'80s hits"); this turns one form into the other by the
// spreadsheet's own rules.
class TStoredTextForm {
public:
    TStoredTextForm();
    ~TStoredTextForm();
    // A stored text as a cell of plain texts holds it.
    void ToText(std::string& Stored);
    // A cell of plain texts as a spreadsheet stores it; Marked for a text that begins with "="
    // (a formula otherwise).
    void ToStored(std::string& Text, bool Marked);

private:
    std::unique_ptr<TQuillSpreadGrid> FSheet;
};

} // namespace tools
