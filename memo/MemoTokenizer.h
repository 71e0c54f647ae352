// The syntax tokenizer: cuts one line into runs of equal lexer state under a styler's rules.
#pragma once

#include "memo/MemoLineProp.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TQuillCustomMemoStyler;

namespace memo {

// The lexer state with nothing open and no token flags.
TStyle ClearedStyle();
// The state a line hands to the next: the token flags are cleared.
TStyle CarriedStyle(TStyle Style);

// The characters that end a URL word, and whether a word is a URL. A URL is told by its
// scheme, so by its first UrlPrefixLength characters alone.
constexpr size_t UrlPrefixLength = 8;
bool IsUrlDelimiter(char32_t Ch);
bool WordIsURL(std::u32string_view Word);

// A styler's rules read once, ready for many lines.
class TTokenRules {
public:
    // Without a styler every part is one plain run.
    TTokenRules(const TQuillCustomMemoStyler* Styler, bool CaseSensitive, bool UrlAware);

    bool HasStyler() const noexcept { return FHasStyler; }
    // Which parts are URLs; WordIsURL unless the owner answers otherwise.
    void SetUrlTest(std::function<bool(std::u32string_view)> Test) { FIsURL = std::move(Test); }
    bool UrlAware() const noexcept { return FUrlAware; }
    // The symbols of every symbol style, in collection order.
    const std::u32string& Delimiters() const noexcept { return FDelimiters; }
    // Whether rules read now with these arguments would be these: the styler holds what these were
    // read from. Checking costs a pass over the styler's texts with no copy of them, far less than
    // reading the rules again, so a painter may keep one set of rules for line after line.
    bool ReadFrom(const TQuillCustomMemoStyler* Styler, bool CaseSensitive, bool UrlAware) const;

private:
    friend class TLineTokenizer;
    struct Bracket {
        int Index;
        char32_t Start, End;
    };
    struct Symbols {
        int Index;
        std::u32string Chars;
    };
    struct Keywords {
        int Index;
        std::unordered_set<std::u32string> Words;
    };

    // What the rules were read from: the arguments and every styler text they depend on, each with its length.
    std::string FSource;
    bool FHasStyler = false;
    std::function<bool(std::u32string_view)> FIsURL = WordIsURL;
    bool FUrlAware = true;
    bool FCaseSensitive = false;
    bool FCustomDraw = false;
    bool FTagMarkup = false;
    char32_t FLiteral = 0;
    std::u32string FLineComment, FMultiLeft, FMultiRight;
    std::u32string FDelimiters, FtmpNoStart, FtmpNo, FtmpNoHex;
    std::vector<Bracket> FBrackets;
    std::vector<Symbols> FSymbols;
    std::vector<Keywords> FKeywords;
};

// Receives the runs of a line; consecutive tokens of equal state arrive as one run.
class TRunSink {
public:
    virtual ~TRunSink() = default;
    virtual void Run(std::u32string_view Text, const TStyle& State) = 0;
    // A keyword the styler draws itself (CustomDraw), in the keyword's state;
    // the runs before it have arrived.
    virtual void CustomKeyword(std::u32string_view, const TStyle&) {}
};

// The parts of a line: alternating runs of URL-delimiter characters and of
// others; the literal character keeps the one after it in its run. Without
// UrlAware the line is one part; an empty line has none.
std::vector<std::u32string_view> SplitURLWords(std::u32string_view Line, bool UrlAware, char32_t Literal);
// Where the part that begins at Start ends.
size_t URLPartEnd(std::u32string_view Line, size_t Start, bool UrlAware, char32_t Literal);

// A place where tokenizing a line can go on: the start of a part, or a place inside a part where
// the tokenizer takes its next step afresh, with the state there.
struct TResumePoint {
    size_t Column = 0;
    TStyle State;
    bool LineComment = false;
    // Inside a part: whether the part had passed a plain character before this place, and the
    // last one it passed (what tells whether a word starts here).
    bool InPart = false;
    bool KeptAny = false;
    char32_t LastKept = 0;
};

class TLineTokenizer {
public:
    explicit TLineTokenizer(const TTokenRules& Rules) : FRules(Rules) {}
    // Marks, while set, receives a resume point at a part's start once Spacing columns
    // or more lie past the last one it holds (columns counted from the line's start).
    void SetMarks(std::vector<TResumePoint>* Marks, size_t Spacing)
    {
        FMarks = Marks;
        FSpacing = Spacing;
    }
    // Tokenizes Line from the state Style holds on entry; on return Style is
    // the state the next line starts with. Runs go to Sink when it is given.
    // Returns whether the line held a line comment. With StopAt, no part that
    // begins at or after that column is read: the runs before it arrive, and
    // Style is then not the next line's state (Stopped tells).
    bool Tokenize(std::u32string_view Line, TStyle& Style, TRunSink* Sink, size_t StopAt = std::u32string_view::npos);
    // The same for the rest of a line from a resume point: Rest starts at From's column,
    // and StopAt counts from there.
    bool Resume(std::u32string_view Rest, const TResumePoint& From, TStyle& Style, TRunSink* Sink,
                size_t StopAt = std::u32string_view::npos);
    bool Stopped() const noexcept { return FStopped; }

private:
    // S from its start, or from a place inside it after KeptAny and LastKept as a resume point holds.
    void Part(std::u32string_view S, bool KeptAny, char32_t LastKept);
    // Adds a resume point at Column when it lies far enough past the last.
    void Mark(size_t Column, bool InPart, bool KeptAny, char32_t LastKept);
    void Emit(std::u32string_view Token);
    void Flush();
    bool IsDelimiter(char32_t Ch) const;
    // For a styler whose markup lives in tags: whether the "<" at P of S opens a tag, and the
    // state a tag's "<" and ">" leave.
    bool OpensTag(std::u32string_view S, size_t P) const;
    void EnterTag(std::u32string_view S, size_t P);
    void LeaveTag();
    int NumberEnd(std::u32string_view S, size_t P) const;
    bool FindKeyword(std::u32string_view Word, int& Index) const;

    const TTokenRules& FRules;
    TRunSink* FSink = nullptr;
    TStyle FState;
    TStyle FPendingState;
    std::u32string FPending;
    bool FLineComment = false;
    bool FStopped = false;
    std::vector<TResumePoint>* FMarks = nullptr;
    size_t FSpacing = 0;
    // The column the part being tokenized begins at, counted from the line's start.
    size_t FPartColumn = 0;
};

} // namespace memo
