// The tokenizer's runs for a table of HTML and code snippets under the HTML styler.
#include <gtest/gtest.h>

#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "memo/QuillMemo.h"
#include "memo/QuillmWS.h"

#include <functional>

namespace {

// One run as text: its kind letter and its characters. C comment, S span,
// Y symbol, N number, K keyword (with its style index), U URL, P plain.
std::string Describe(const TStyle& q)
{
    // The order of these tests decides the letter when a run has more than one flag set: a URL
    // wins over a comment, and a bracket is named only when nothing above it applies.
    if (q.isURL) return "U";
    if (q.isComment) return "C";
    if (q.isnumber) return "N";
    if (q.iskeyWord) return "K" + std::to_string(q.index);
    if (q.isdelimiter) return "Y";
    if (q.isBracket) return "S";
    return "P";
}

// Joins the runs with one blank, so an expected string shows both where the tokenizer cuts the
// line and what it takes each piece for. Blanks inside the square brackets belong to the text.
struct Recorder : memo::TRunSink {
    std::string out;
    void Run(std::u32string_view text, const TStyle& q) override
    {
        out += (out.empty() ? "" : " ") + Describe(q) + "[" + rtl::Utf32ToUtf8(text) + "]";
    }
};

// The state is read and written: it says what the line starts in and afterwards holds what the
// next line starts in. Pass the same object on to tokenize lines that follow each other, or a
// cleared one for a line on its own. The rules are built anew on each call, so changes to the
// styler's keywords count at once.
std::string Tokens(const TQuillHTMLMemoStyler& styler, std::string_view line, TStyle& state, bool caseSensitive = false)
{
    memo::TTokenRules rules(&styler, caseSensitive, true);
    memo::TLineTokenizer tokenizer(rules);
    Recorder r;
    tokenizer.Tokenize(rtl::Utf8ToUtf32(line), state, &r);
    return r.out;
}

// The keyword lists as a memo leaves them when it takes the styler with CaseSensitive off.
void LowerKeywords(TQuillHTMLMemoStyler& styler)
{
    // Words are replaced in place, so each list keeps its order and length. Without this step
    // "<body>" would not be found, as the styler holds its words in capitals.
    for (int i = 0; i < styler.AllStyles().Count(); ++i) {
        TStringList& words = styler.AllStyles().Items(i)->KeyWords();
        for (int k = 0; k < words.Count(); ++k) words.SetStrings(k, AnsiLowerCase(words.Strings(k)));
    }
}

} // namespace

TEST(MemoTokenizer, HtmlStylerHasItsTables)
{
    TQuillHTMLMemoStyler styler(nullptr);
    // The positions matter to the tests below: the number after K in an expected run is a style's
    // place in this list. Styles 0 to 2 hold keywords, style 2 just "A" and "HREF", and style 5
    // the symbols.
    ASSERT_EQ(styler.AllStyles().Count(), 6);
    EXPECT_EQ(styler.AllStyles().Items(0)->KeyWords().Count(), 107);
    EXPECT_EQ(styler.AllStyles().Items(1)->KeyWords().Count(), 10);
    EXPECT_EQ(styler.AllStyles().Items(2)->KeyWords().Count(), 2);
    EXPECT_EQ(styler.AllStyles().Items(5)->Symbols().size(), 20u);
    EXPECT_EQ(styler.Version(), "1.0");
    EXPECT_TRUE(styler.AllStyles().IsWordBoundary(U'"'));
    EXPECT_FALSE(styler.AllStyles().IsWordBoundary(U'q'));
}

TEST(MemoTokenizer, TableOfSnippets)
{
    TQuillHTMLMemoStyler styler(nullptr);
    LowerKeywords(styler);
    // Most keywords count only inside a tag: "table" is K1 in "<table" but plain in "a table
    // here", while "&lt" is found in text too. A line comment also needs a tag around it, and in
    // "<br // rest>" it takes the ">" with it. A number holds one point at most, so "1.2.3" splits
    // into 1, a plain point and 2.3.
    const struct {
        const char* line;
        const char* tokens;
    } rows[] = {
        {"<body>", "Y[<] K0[body] Y[>]"},
        {"<A HREF=\"x.htm\">", "Y[<] K2[A] Y[ ] K2[HREF] Y[=] S[\"x.htm\"] Y[>]"},
        {"<td>", "Y[<] K1[td] Y[>]"},
        {"1.2.3", "N[1] P[.] N[2.3]"},
        {"12abc", "N[12] P[abc]"},
        {"xBODY BODY", "P[xBODY BODY]"},
        {"a table here", "P[a table here]"},
        {"<p>a table</p> <td>", "Y[<] K0[p] Y[>] P[a table] Y[<] Y[/] K0[p] Y[>] P[ ] Y[<] K1[td] Y[>]"},
        {"&lt;", "K0[&lt] P[;]"},
        {"x <!-- c --> y", "P[x ] C[<!-- c -->] P[ y]"},
        {"word // rest", "P[word // rest]"},
        {"<br // rest>", "Y[<] K0[br] Y[ ] C[// rest>]"},
        {"see http://x.org//y", "P[see ] U[http://x.org//y]"},
        {"<blockquote>", "Y[<] P[blockquote] Y[>]"},
        {"caf\xC3\xA9 <b>", "P[caf\xC3\xA9 ] Y[<] K0[b] Y[>]"},
        // Text between tags is prose: its punctuation and quotes are text, not markup.
        {"Notes ... 2,500 a day; see \"a/b\" (c)", "P[Notes ..] N[.] P[ ] N[2] P[,] N[500] P[ a day; see \"a/b\" (c)]"},
        {"<a title=\"x, y\">t, u</a>", "Y[<] K2[a] Y[ ] K0[title] Y[=] S[\"x, y\"] Y[>] P[t, u] Y[<] Y[/] K2[a] Y[>]"},
    };
    for (const auto& row : rows) {
        // A fresh state for each row, so a tag left open by one, as in "<br // rest>", doesn't
        // change how the next is read.
        TStyle state = memo::ClearedStyle();
        EXPECT_EQ(Tokens(styler, row.line, state), row.tokens) << row.line;
    }
}

TEST(MemoTokenizer, StatesCarryOverLines)
{
    TQuillHTMLMemoStyler styler(nullptr);
    LowerKeywords(styler);
    TStyle state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "x <!-- open", state), "P[x ] C[<!-- open]");
    EXPECT_TRUE(state.isComment);
    // The closing mark is still part of the comment's run; only the text behind it is plain.
    EXPECT_EQ(Tokens(styler, "end --> text", state), "C[end -->] P[ text]");
    EXPECT_FALSE(state.isComment);

    state = memo::ClearedStyle();
    Tokens(styler, "<a title=\"unclosed", state);
    EXPECT_TRUE(state.isBracket);
    // The open quote runs up to the next quote mark. The tag around it was carried over as well,
    // which is why ">" comes out as a symbol and not as text.
    EXPECT_EQ(Tokens(styler, "more\" after>", state), "S[more\"] Y[ ] P[after] Y[>]");

    // A tag goes on over lines: its names there are names; after its ">" words are text.
    state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "<table", state), "Y[<] K1[table]");
    // The same word twice: the first "border" stands in the tag opened on the line before and is a
    // keyword, the second comes after the ">" and is text.
    EXPECT_EQ(Tokens(styler, "border=1> border", state), "K1[border] Y[=] N[1] Y[>] P[ border]");

    state = memo::ClearedStyle();
    Tokens(styler, "<a // line comment", state);
    EXPECT_FALSE(state.isComment) << "a line comment ends with its line";
    // Flags that describe a single run must not stay in the state, or the next line would begin as
    // a keyword, URL, number or symbol.
    EXPECT_FALSE(state.iskeyWord || state.isURL || state.isnumber || state.isdelimiter);
}

// A "<" opens a tag only before a name, "/", "!" or "?"; inside a script or a style sheet only
// its own end tag is markup: a comparison and a "<" in a string are the script's text.
TEST(MemoTokenizer, ScriptsAndComparisonsAreNoTags)
{
    TQuillHTMLMemoStyler styler(nullptr);
    LowerKeywords(styler);
    TStyle state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "a < b and c <= d", state), "P[a < b and c <= d]");
    EXPECT_FALSE(state.inTag);
    state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "<script type=\"x\">", state), "Y[<] K0[script] Y[ ] P[type] Y[=] S[\"x\"] Y[>]");
    EXPECT_EQ(state.rawText, TRawText::Script);
    EXPECT_EQ(Tokens(styler, "if (a < b) s = \"<\" || '<p>';", state), "P[if (a < b) s = \"<\" || '<p>';]");
    // The "</p>" in the string doesn't end the script, but "</SCRIPT>" does, whatever its case.
    // From there on markup is read again, so "<b>" is a tag.
    EXPECT_EQ(Tokens(styler, "x = \"</p>\"; </SCRIPT> <b>", state), "P[x = \"</p>\"; ] Y[<] Y[/] K0[SCRIPT] Y[>] P[ ] Y[<] K0[b] Y[>]");
    EXPECT_EQ(state.rawText, TRawText::None);
    state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "<style>p > a { }</style>", state), "Y[<] K1[style] Y[>] P[p > a { }] Y[<] Y[/] K1[style] Y[>]");
    // The state comes straight from the line above, so this also relies on "</style>" having ended
    // the raw text there.
    EXPECT_EQ(Tokens(styler, "<scripts> a < b", state), "Y[<] P[scripts] Y[>] P[ a < b]") << "no raw text after another name";
}

TEST(MemoTokenizer, CaseSensitiveKeywordsMatchOnlyAsStored)
{
    // LowerKeywords is left out on purpose: the lists stay in capitals, so "BODY" is found and
    // "body" is plain.
    TQuillHTMLMemoStyler styler(nullptr);
    TStyle state = memo::ClearedStyle();
    EXPECT_EQ(Tokens(styler, "<BODY>", state, true), "Y[<] K0[BODY] Y[>]");
    EXPECT_EQ(Tokens(styler, "<body>", state, true), "Y[<] P[body] Y[>]");
}

// A painter keeps the rules it read while the styler holds what they were read from: any change
// a program makes to the styler after they were read is a reason to read them again.
TEST(MemoTokenizer, RulesAreReadFromAStylerUntilItChanges)
{
    struct TCase {
        const char* Change;
        std::function<void(TQuillHTMLMemoStyler&)> Make;
    };
    // Each entry changes one thing. The renamed keyword leaves the list as long as it was, so
    // comparing counts would not notice it; the words themselves have to be compared.
    const TCase cases[] = {
        {"a keyword added", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Items(0)->KeyWords().Add("NEW"); }},
        {"a keyword renamed", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Items(2)->KeyWords().SetStrings(0, "B"); }},
        {"a symbol", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Items(5)->SetSymbols(U" ,"); }},
        {"a bracket", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Items(3)->SetBracketEnd(U'`'); }},
        {"a style's kind", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Items(3)->SetStyleType(stSymbol); }},
        {"a style added", [](TQuillHTMLMemoStyler& s) { s.AllStyles().Add(); }},
        {"the line comment", [](TQuillHTMLMemoStyler& s) { s.SetLineComment("#"); }},
        {"the comment's end", [](TQuillHTMLMemoStyler& s) { s.SetMultiCommentRight("--!>"); }},
        {"the literal", [](TQuillHTMLMemoStyler& s) { s.SetLiteral("\\"); }},
        {"the number characters", [](TQuillHTMLMemoStyler& s) { s.SetNumericChars("0123456789"); }},
        {"custom drawing", [](TQuillHTMLMemoStyler& s) { s.SetCustomDraw(true); }},
    };
    for (const TCase& c : cases) {
        // A new styler for each case, since a change stays in it. The check before Make shows that
        // the later mismatch comes from the change.
        TQuillHTMLMemoStyler styler(nullptr);
        const memo::TTokenRules rules(&styler, false, true);
        EXPECT_TRUE(rules.ReadFrom(&styler, false, true)) << c.Change;
        c.Make(styler);
        EXPECT_FALSE(rules.ReadFrom(&styler, false, true)) << c.Change;
    }
    // Two stylers with equal contents: the rules are compared by what they were read from, not by
    // the styler's address.
    TQuillHTMLMemoStyler styler(nullptr), same(nullptr);
    const memo::TTokenRules rules(&styler, false, true);
    EXPECT_TRUE(rules.ReadFrom(&same, false, true)) << "another styler holding the same";
    EXPECT_FALSE(rules.ReadFrom(&styler, true, true)) << "case sensitive";
    EXPECT_FALSE(rules.ReadFrom(&styler, false, false)) << "URLs not told";
    EXPECT_FALSE(rules.ReadFrom(nullptr, false, true)) << "no styler";
    EXPECT_TRUE(memo::TTokenRules(nullptr, false, true).ReadFrom(nullptr, false, true));
}

TEST(MemoTokenizer, MegabyteLineIsOneLinearPass)
{
    TQuillHTMLMemoStyler styler(nullptr);
    std::string line;
    while (line.size() < (1u << 20)) line += "<td class=\"x\">text &lt; 12</td>";
    TStyle state = memo::ClearedStyle();
    memo::TTokenRules rules(&styler, false, true);
    memo::TLineTokenizer tokenizer(rules);
    Recorder r;
    tokenizer.Tokenize(rtl::Utf8ToUtf32(line), state, &r);
    // Each run adds a letter, two brackets and a blank to its text, so the output must be longer
    // than the line.
    EXPECT_GT(r.out.size(), line.size());
}

TEST(MemoStylers, OwnersStylersAreListedAndFreedStylersForgotten)
{
    TComponent owner(nullptr);
    auto* styler = new TQuillHTMLMemoStyler(&owner);
    auto* memo = new TQuillMemo(&owner);
    EXPECT_EQ(memo->StylerList().StylerList().IndexOf(styler), 0);
    // Taking the styler changes the styler itself: its styles get the memo as owner and its
    // keywords are lower-cased and sorted, which puts "&lt" first.
    memo->SetSyntaxStyles(styler);
    EXPECT_EQ(styler->AllStyles().FOwner, memo);
    EXPECT_EQ(styler->AllStyles().Items(0)->KeyWords().Strings(0), "&lt") << "keywords are lower-cased and sorted";
    // The styler goes before the memo that uses it, so the memo must forget it rather than paint
    // with a freed object.
    delete styler;
    EXPECT_EQ(memo->SyntaxStyles(), nullptr);
    EXPECT_FALSE(memo->UseStyler() && memo->ActiveStyler());
}

// A styler's element styles are made with the background of the memo that uses the styler, and
// with white once that memo is gone.
TEST(MemoStylers, NewElementStylesTakeTheBackgroundOfTheMemoUsingTheStyler)
{
    TComponent owner(nullptr);
    auto* styler = new TQuillCustomMemoStyler(&owner);
    auto* memo = new TQuillMemo(&owner);
    memo->SetBkColor(clYellow);
    memo->SetSyntaxStyles(styler);
    const TElementStyle* made = styler->AllStyles().Add();
    EXPECT_EQ(made->BGColor(), clYellow);
    EXPECT_EQ(made->StyleType(), stKeyword);
    EXPECT_EQ(made->Font().Name(), "Courier New");
    EXPECT_EQ(made->Font().Size(), 8);
    // The reverse order: the styler outlives its memo, and Add must no longer ask the freed memo
    // for its background.
    delete memo;
    EXPECT_EQ(styler->AllStyles().Add()->BGColor(), clWhite);
}

TEST(MemoStylers, RegionDefinitionsTrimAndAssignWithoutShowComments)
{
    TRegionDefinitions defs(nullptr);
    TRegionDefinition* a = defs.Add();
    a->SetIdentifier("  begin \t");
    // Set on the first definition only, so the false read from the second after Assign shows that
    // this flag isn't copied along with the identifier.
    a->SetShowComments(true);
    EXPECT_EQ(a->Identifier(), "begin");
    TRegionDefinition* b = defs.Add();
    b->Assign(a);
    EXPECT_EQ(b->Identifier(), "begin");
    EXPECT_FALSE(b->ShowComments());
}
