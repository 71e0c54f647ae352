// Finding and replacing text line by line: the next or previous match, the matching lines, a
// match's text position, and replacing every match from the caret on as one undoable step. A
// line that soft word wrap cut into rows is searched whole, so a match may cross the cut.
#pragma once

#include "memo/services/MemoServiceRoles.h"
#include "platform/ui/FindOptions.h"

#include <string>
#include <vector>

namespace memo {

// What finding and replacing asks of the memo beyond its lines, caret and edits: its one word
// rule, text positions, and its OnTextFound report.
class TFinderOwner : public TServiceLines, public TServiceCaret, public TServiceEdits {
public:
    virtual bool InOneWord(char32_t Before, char32_t After) = 0;
    virtual int TextFromPos(int X, int Y) = 0;
    // Whether a handler takes the matches a count reports, and the report of one (1-based).
    virtual bool ReportsFoundText() = 0;
    virtual void TextFound(int X, int Y) = 0;
    // Whether soft word wrap may have cut lines into rows; without it every row is a line of its own.
    virtual bool SoftWrapping() = 0;

protected:
    ~TFinderOwner() = default;
};

// Finds and replaces in the memo's lines from its caret; the memo's find members hand their work to it.
class TMemoFinder {
public:
    explicit TMemoFinder(TFinderOwner& Owner) : FOwner(Owner) {}
    TMemoFinder(const TMemoFinder&) = delete;
    TMemoFinder& operator=(const TMemoFinder&) = delete;

    int FindText(const std::string& SearchStr, TFindOptions Options);
    int FindTextCount(const std::string& SearchStr, TFindOptions Options);
    int FindTextPos(const std::string& SearchStr, TFindOptions Options);
    int FindAndReplace(const std::string& SearchStr, const std::string& NewStr, TFindOptions Options);
    // The lines whose rows are First..First+Count-1 become Texts (each may hold line breaks, and
    // is wrapped anew when word wrap is on): each text takes as many of the lines as Groups says
    // (one each when Groups does not match Texts). Returns, for each text, the lines it took
    // joined by line breaks; Count becomes the rows the new texts take, and Groups the lines each
    // text made, so that exchanging the returned texts back takes the same lines again. Marks
    // stay on their text.
    std::vector<std::string> ExchangeLineRange(int First, int& Count, std::vector<std::string> Texts, std::vector<int>& Groups);

private:
    // One line as searched: the rows soft word wrap cut it into, joined.
    struct TLogicalLine {
        int First = 0, Rows = 0;
        std::u32string Text;
        // Where each row starts in Text.
        std::vector<int> RowStarts;

        bool Holds(int Row) const { return Row >= First && Row < First + Rows; }
        // A row's column as a place in Text; a column past a row's end (not the last row's)
        // stands for that end.
        int Offset(int X, int Y) const;
        // A place in Text as a row and column: a place at a cut is the next row's start, or with
        // AtEnd the end of the row before it.
        void Place(int Offset, bool AtEnd, int& X, int& Y) const;
    };
    // Which column limits a backward search on the selection's line: the caret's when nothing
    // is selected, else the selection's start; or the selection's start always.
    enum class TBackwardLimit { CaretOrSelection, SelectionStart };

    // Whether Row continues the row above it, cut from one line by soft word wrap.
    bool Continues(int Row) const;
    int HeadRow(int Row) const;
    // The rows from Head on that soft word wrap made of one line, up to End, joined; Rows is how
    // many they are.
    std::string JoinedRows(int Head, int End, int& Rows) const;
    // Reads the line whose first row is Head into Line, case-folded when Folded.
    void ReadLogicalLine(int Head, bool Folded, TLogicalLine& Line) const;
    // The part [From, To) of a line of Length characters a search from the caret looks at;
    // false: skip the line.
    bool SearchWindow(const TLogicalLine& Line, int Length, bool Forward, TBackwardLimit Limit, int& From, int& To) const;
    int SearchLines(const std::string& SearchStr, TFindOptions Options, bool CountOnly);

    TFinderOwner& FOwner;
    // The owner's SoftWrapping, asked once as each operation starts.
    bool FSoftWrapping = false;
};

} // namespace memo
