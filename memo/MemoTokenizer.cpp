// The syntax tokenizer. It scans by index, so a very long line costs time in
// proportion to its length.
#include "memo/MemoTokenizer.h"

#include "memo/MemoStyler.h"
#include "memo/MemoText.h"
#include "platform/rtl/Strings.h"

#include <string_view>
#include <utility>

namespace memo {

namespace {

char32_t UpperAscii(char32_t Ch) { return Ch >= U'a' && Ch <= U'z' ? Ch - 32 : Ch; }

std::u32string UpperAscii(std::u32string S)
{
    for (char32_t& ch : S) ch = UpperAscii(ch);
    return S;
}

std::u32string Lower(std::u32string_view S)
{
    std::u32string out(S);
    for (char32_t& ch : out) ch = rtl::UnicodeLower(ch);
    return out;
}

bool StartsAt(std::u32string_view S, size_t P, std::u32string_view What)
{
    return !What.empty() && S.size() - P >= What.size() && S.compare(P, What.size(), What) == 0;
}

bool Contains(std::u32string_view Set, char32_t Ch) { return Set.find(Ch) != std::u32string_view::npos; }

bool IsAsciiLetter(char32_t Ch) { return (Ch >= U'a' && Ch <= U'z') || (Ch >= U'A' && Ch <= U'Z'); }

bool IsTagNameChar(char32_t Ch)
{
    return IsAsciiLetter(Ch) || (Ch >= U'0' && Ch <= U'9') || Ch == U'-' || Ch == U'_' || Ch == U':' || Ch == U'.';
}

// The names of the raw-text elements, by TRawText.
constexpr std::u32string_view RawTextNames[] = {U"", U"script", U"style"};

// Whether S holds at P the tag name Name (in any case) and no longer name.
bool TagNameAt(std::u32string_view S, size_t P, std::u32string_view Name)
{
    if (P > S.size() || S.size() - P < Name.size()) return false;
    for (size_t k = 0; k < Name.size(); ++k)
        if (UpperAscii(S[P + k]) != UpperAscii(Name[k])) return false;
    return P + Name.size() == S.size() || !IsTagNameChar(S[P + Name.size()]);
}

// The raw-text element a start tag whose name begins at P opens.
TRawText RawTextOpenedAt(std::u32string_view S, size_t P)
{
    for (const TRawText element : {TRawText::Script, TRawText::Style})
        if (TagNameAt(S, P, RawTextNames[static_cast<size_t>(element)])) return element;
    return TRawText::None;
}

// Hands Take, one after another, every part of a styler the rules are read from, and the rules'
// own arguments: rules read from two stylers that hand the same parts are the same.
template <typename TTake> void EachSourcePart(const TQuillCustomMemoStyler* Styler, bool CaseSensitive, bool UrlAware, TTake&& Take)
{
    const auto value = [&Take](const auto& Value) { Take(std::string_view(reinterpret_cast<const char*>(&Value), sizeof Value)); };
    const auto wide = [&Take](const std::u32string& Text) {
        Take(std::string_view(reinterpret_cast<const char*>(Text.data()), Text.size() * sizeof(char32_t)));
    };
    value(Styler != nullptr);
    value(CaseSensitive);
    value(UrlAware);
    if (!Styler) return;
    value(Styler->CustomDraw());
    value(Styler->MarkupInTagsOnly());
    for (const std::string* text : {&Styler->Literal(), &Styler->LineComment(), &Styler->MultiCommentLeft(),
                                    &Styler->MultiCommentRight(), &Styler->HexIdentifier(), &Styler->NumericChars()})
        Take(*text);
    const TElementStyles& styles = Styler->AllStyles();
    value(styles.Count());
    for (int i = 0; i < styles.Count(); ++i) {
        const TElementStyle& item = *styles.Items(i);
        value(item.StyleType());
        switch (item.StyleType()) {
        case stSymbol:
            wide(item.Symbols());
            break;
        case stBracket:
            value(item.BracketStart());
            value(item.BracketEnd());
            break;
        case stKeyword:
            value(item.KeyWords().Count());
            for (int k = 0; k < item.KeyWords().Count(); ++k) Take(item.KeyWords().Strings(k));
            break;
        }
    }
}

// Each part as its length and its bytes, so that parts cannot run together.
void AppendPart(std::string& Source, std::string_view Part)
{
    const size_t length = Part.size();
    Source.append(reinterpret_cast<const char*>(&length), sizeof length);
    Source.append(Part);
}

} // namespace

TStyle ClearedStyle()
{
    TStyle style;
    style.index = -1;
    return style;
}

TStyle CarriedStyle(TStyle Style)
{
    Style.isnumber = Style.iskeyWord = Style.isdelimiter = Style.isURL = false;
    return Style;
}

bool IsUrlDelimiter(char32_t Ch) { return Ch == U' ' || Ch == U'"' || Ch == U'\'' || Ch == U','; }

bool WordIsURL(std::u32string_view Word)
{
    static const std::u32string prefixes[] = {U"http://", U"mailto:", U"www.", U"https://", U"ftp://", U"nntp://",
                                              U"file://"};
    std::u32string lower;
    for (size_t i = 0; i < Word.size() && i < UrlPrefixLength; ++i)
        lower.push_back(Word[i] >= U'A' && Word[i] <= U'Z' ? Word[i] + 32 : Word[i]);
    for (const auto& prefix : prefixes)
        if (lower.starts_with(prefix)) return true;
    return false;
}

size_t URLPartEnd(std::u32string_view Line, size_t Start, bool UrlAware, char32_t Literal)
{
    if (!UrlAware || Start >= Line.size()) return Line.size();
    const bool inDelimiters = IsUrlDelimiter(Line[Start]);
    for (size_t i = Start; i < Line.size(); ++i) {
        if (Literal && Line[i] == Literal) {
            ++i; // the escaped character stays in this run
            continue;
        }
        if (IsUrlDelimiter(Line[i]) != inDelimiters) return i;
    }
    return Line.size();
}

std::vector<std::u32string_view> SplitURLWords(std::u32string_view Line, bool UrlAware, char32_t Literal)
{
    std::vector<std::u32string_view> parts;
    for (size_t start = 0, end; start < Line.size(); start = end) {
        end = URLPartEnd(Line, start, UrlAware, Literal);
        parts.push_back(Line.substr(start, end - start));
    }
    return parts;
}

TTokenRules::TTokenRules(const TQuillCustomMemoStyler* Styler, bool CaseSensitive, bool UrlAware)
    : FHasStyler(Styler != nullptr), FUrlAware(UrlAware), FCaseSensitive(CaseSensitive)
{
    EachSourcePart(Styler, CaseSensitive, UrlAware, [this](std::string_view Part) { AppendPart(FSource, Part); });
    if (!Styler) return;
    FCustomDraw = Styler->CustomDraw();
    FTagMarkup = Styler->MarkupInTagsOnly();
    std::u32string literal = rtl::Utf8ToUtf32(Styler->Literal());
    FLiteral = literal.empty() ? 0 : literal[0];
    FLineComment = rtl::Utf8ToUtf32(Styler->LineComment());
    FMultiLeft = rtl::Utf8ToUtf32(Styler->MultiCommentLeft());
    FMultiRight = rtl::Utf8ToUtf32(Styler->MultiCommentRight());
    FtmpNoHex = UpperAscii(rtl::Utf8ToUtf32(Styler->HexIdentifier()));
    FtmpNoStart = UpperAscii(rtl::Utf8ToUtf32(Styler->NumericChars())) + FtmpNoHex;
    FtmpNo = UpperAscii(rtl::Utf8ToUtf32(Styler->NumericChars())) + U"E";
    const TElementStyles& styles = Styler->AllStyles();
    for (int i = 0; i < styles.Count(); ++i) {
        const TElementStyle& item = *styles.Items(i);
        switch (item.StyleType()) {
        case stSymbol:
            FDelimiters += item.Symbols();
            FSymbols.push_back({i, item.Symbols()});
            break;
        case stBracket:
            FBrackets.push_back({i, item.BracketStart(), item.BracketEnd()});
            break;
        case stKeyword: {
            Keywords words{i, {}};
            for (int k = 0; k < item.KeyWords().Count(); ++k) {
                std::u32string word = rtl::Utf8ToUtf32(item.KeyWords().Strings(k));
                words.Words.insert(CaseSensitive ? word : Lower(word));
            }
            FKeywords.push_back(std::move(words));
            break;
        }
        }
    }
}

bool TTokenRules::ReadFrom(const TQuillCustomMemoStyler* Styler, bool CaseSensitive, bool UrlAware) const
{
    const std::string_view source = FSource;
    size_t at = 0;
    bool same = true;
    EachSourcePart(Styler, CaseSensitive, UrlAware, [&](std::string_view Part) {
        if (!same) return;
        const size_t length = Part.size();
        same = source.size() - at >= sizeof length + length &&
               source.compare(at, sizeof length, std::string_view(reinterpret_cast<const char*>(&length), sizeof length)) == 0 &&
               source.compare(at + sizeof length, length, Part) == 0;
        at += sizeof length + length;
    });
    return same && at == source.size();
}

bool TLineTokenizer::OpensTag(std::u32string_view S, size_t P) const
{
    // In a script or a style sheet only the element's own end tag is markup.
    if (FState.rawText != TRawText::None)
        return P + 1 < S.size() && S[P + 1] == U'/' && TagNameAt(S, P + 2, RawTextNames[static_cast<size_t>(FState.rawText)]);
    // Elsewhere a "<" before a name, "/", "!" or "?" opens a tag; "a < b" is text. A "<" before
    // the end of a part stands before a blank, a quote or a comma, or at the line's end.
    const char32_t next = P + 1 < S.size() ? S[P + 1] : 0;
    return IsAsciiLetter(next) || next == U'/' || next == U'!' || next == U'?';
}

void TLineTokenizer::EnterTag(std::u32string_view S, size_t P)
{
    const bool inTag = FState.inTag;
    FState.inTag = true;
    if (inTag) return;
    if (FState.rawText != TRawText::None) FState.rawText = TRawText::None;
    else FState.rawTextTag = RawTextOpenedAt(S, P + 1);
}

void TLineTokenizer::LeaveTag()
{
    FState.inTag = false;
    FState.rawText = std::exchange(FState.rawTextTag, TRawText::None);
}

bool TLineTokenizer::IsDelimiter(char32_t Ch) const { return Contains(FRules.FDelimiters, Ch); }

bool TLineTokenizer::FindKeyword(std::u32string_view Word, int& Index) const
{
    std::u32string key = FRules.FCaseSensitive ? std::u32string(Word) : Lower(Word);
    for (const auto& list : FRules.FKeywords)
        if (list.Words.contains(key)) {
            Index = list.Index;
            return true;
        }
    return false;
}

void TLineTokenizer::Emit(std::u32string_view Token)
{
    if (!(FState == FPendingState)) {
        Flush();
        FPendingState = FState;
    }
    FPending.append(Token);
    FState = CarriedStyle(FState);
}

void TLineTokenizer::Flush()
{
    if (FSink && !FPending.empty()) FSink->Run(FPending, FPendingState);
    FPending.clear();
}

int TLineTokenizer::NumberEnd(std::u32string_view S, size_t P) const
{
    std::u32string allowed = FRules.FtmpNo;
    size_t j = P;
    if (!FRules.FtmpNoHex.empty() && S.size() - P >= FRules.FtmpNoHex.size() &&
        UpperAscii(std::u32string(S.substr(P, FRules.FtmpNoHex.size()))) == FRules.FtmpNoHex) {
        allowed += U"ABCDEF";
        j += FRules.FtmpNoHex.size();
    }
    size_t firstDot = std::u32string_view::npos;
    for (; j < S.size() && Contains(allowed, UpperAscii(S[j])); ++j) {
        if (S[j] != U'.') continue;
        if (firstDot != std::u32string_view::npos) return static_cast<int>(firstDot);
        firstDot = j;
    }
    return static_cast<int>(j);
}

// One part of a line. W of the classic description is the rest of S from i
// plus the plain characters already passed; only whether any were passed and
// the last of them matter, so nothing is ever erased from a string.
void TLineTokenizer::Part(std::u32string_view S, bool KeptAny, char32_t LastKept)
{
    if (!FRules.FHasStyler || (FState.isURL && FRules.FUrlAware)) {
        // Nothing of such a part is read but its text, so it can be gone on with from any place
        // in it (past the characters that tell a URL, and not after the literal, as below).
        for (size_t i = UrlPrefixLength; FMarks && i < S.size(); ++i)
            if (S[i - 1] != FRules.FLiteral) Mark(FPartColumn + i, true, false, 0);
        Emit(S);
        return;
    }
    const size_t n = S.size();
    size_t i = 0;
    bool keptAny = KeptAny;
    char32_t lastKept = LastKept;
    bool wordStart = true, restart = false;
    const bool multiComments = !FRules.FMultiLeft.empty() && !FRules.FMultiRight.empty();
    auto keep = [&](char32_t ch) {
        keptAny = true;
        lastKept = ch;
    };
    while (i < n) {
        // A step taken afresh reads nothing before i but the last plain character, so a word of
        // megabytes can be gone on with from inside: past the characters that tell a URL (all
        // before the place, so a mark there holds while they are unchanged), and not after the
        // literal (whether the part goes on past i depends on what stands before it then).
        if (!restart && FMarks && i >= UrlPrefixLength && S[i - 1] != FRules.FLiteral)
            Mark(FPartColumn + i, true, keptAny, lastKept);
        if (!restart)
            wordStart = !keptAny || FRules.FDelimiters.empty() || lastKept == U' ' || IsDelimiter(lastKept);
        restart = false;

        if (!FState.isBracket && multiComments) {
            if (FState.isComment) {
                size_t q = S.find(FRules.FMultiRight, i);
                if (q == std::u32string_view::npos) {
                    Emit(S.substr(i));
                    return;
                }
                size_t end = q + FRules.FMultiRight.size();
                Emit(S.substr(i, end - i));
                i = end;
                FState.isComment = false;
                if (i >= n) return;
            } else if (StartsAt(S, i, FRules.FMultiLeft)) {
                i += FRules.FMultiLeft.size();
                keptAny = false;
                FState.isComment = true;
                Emit(FRules.FMultiLeft);
                restart = true;
                continue;
            }
        }

        // Between tags of a styler whose markup lives in tags only, text is prose: its
        // punctuation, quotes and "//" are text.
        const bool markup = !FRules.FTagMarkup || FState.inTag;
        if (!FState.isComment) {
            if (!FState.isBracket && markup && StartsAt(S, i, FRules.FLineComment)) {
                FState.isComment = true;
                Emit(S.substr(i));
                FLineComment = true;
                return;
            }
            if (FState.isBracket && FState.StartBracket) {
                char32_t c = S[i];
                if (FRules.FLiteral && c == FRules.FLiteral) {
                    Emit(S.substr(i, 1));
                    if (++i >= n) return;
                    Emit(S.substr(i, 1));
                    if (++i >= n) return;
                } else if (c == FState.EndBracket) {
                    Emit(S.substr(i, 1));
                    ++i;
                    FState.isBracket = false;
                    wordStart = false;
                } else {
                    Emit(S.substr(i, 1));
                    keep(c);
                    if (++i >= n) {
                        if (FState.EndBracket == U' ') {
                            FState.isBracket = false;
                            FState.StartBracket = FState.EndBracket = 0;
                        }
                        return;
                    }
                }
                restart = true;
                continue;
            }
            FState.StartBracket = FState.EndBracket = 0;
            bool opened = false;
            for (const auto& bracket : FRules.FBrackets) {
                FState.EndBracket = bracket.End;
                FState.StartBracket = bracket.Start;
                FState.index = bracket.Index;
                if (markup && FState.EndBracket && S[i] == FState.StartBracket) {
                    FState.isBracket = opened = true;
                    break;
                }
            }
            if (opened) {
                Emit(S.substr(i, 1));
                ++i;
                continue;
            }
        }
        if (i >= n) return;

        if (!restart && (markup || (S[i] == U'<' && OpensTag(S, i)))) {
            bool symbol = false;
            for (const auto& symbols : FRules.FSymbols)
                if (Contains(symbols.Chars, S[i])) {
                    FState.isdelimiter = true;
                    FState.index = symbols.Index;
                    symbol = true;
                    break;
                }
            if (symbol) {
                Emit(S.substr(i, 1));
                if (FRules.FTagMarkup && S[i] == U'<') EnterTag(S, i);
                else if (FRules.FTagMarkup && S[i] == U'>') LeaveTag();
                ++i;
                wordStart = restart = true;
                continue;
            }
        }

        if (wordStart && Contains(FRules.FtmpNoStart, UpperAscii(S[i]))) {
            size_t end = static_cast<size_t>(NumberEnd(S, i));
            if (end > i) {
                FState.isdelimiter = false;
                FState.isnumber = true;
                Emit(S.substr(i, end - i));
                i = end;
                wordStart = false;
                restart = true;
                continue;
            }
        }

        if (wordStart && (markup || (S[i] == U'&' && FState.rawText == TRawText::None))) {
            size_t k = i + 1;
            while (k < n && S[k] != U' ' && S[k] != U';' && S[k] != U':' && !IsDelimiter(S[k])) ++k;
            int index = -1;
            if (FindKeyword(S.substr(i, k - i), index)) {
                FState.iskeyWord = true;
                FState.index = index;
                if (FRules.FCustomDraw && FSink) {
                    Flush();
                    FSink->CustomKeyword(S.substr(i, k - i), FState);
                    FPendingState = FState = CarriedStyle(FState);
                } else {
                    Emit(S.substr(i, k - i));
                }
                i = k;
                restart = true;
                continue;
            }
        }

        Emit(S.substr(i, 1));
        keep(S[i]);
        ++i;
    }
}

void TLineTokenizer::Mark(size_t Column, bool InPart, bool KeptAny, char32_t LastKept)
{
    if (Column >= (FMarks->empty() ? 0 : FMarks->back().Column) + FSpacing)
        FMarks->push_back({Column, FState, FLineComment, InPart, KeptAny, LastKept});
}

bool TLineTokenizer::Tokenize(std::u32string_view Line, TStyle& Style, TRunSink* Sink, size_t StopAt)
{
    return Resume(Line, {0, Style, false}, Style, Sink, StopAt);
}

bool TLineTokenizer::Resume(std::u32string_view Rest, const TResumePoint& From, TStyle& Style, TRunSink* Sink, size_t StopAt)
{
    FSink = Sink;
    FState = From.State;
    FPendingState = From.State;
    FPending.clear();
    FLineComment = From.LineComment;
    FStopped = false;
    // The parts are cut as they are reached: a line of megabytes is never held twice.
    for (size_t start = 0, end; start < Rest.size(); start = end) {
        if (start >= StopAt) {
            FStopped = true;
            break;
        }
        // What a part does depends only on the state at its start, so that state lets a
        // later paint go on from here.
        if (FMarks && start > 0) Mark(From.Column + start, false, false, 0);
        end = URLPartEnd(Rest, start, FRules.FUrlAware, FRules.FLiteral);
        const std::u32string_view part = Rest.substr(start, end - start);
        // A part gone on with from inside is a URL or not as its start told.
        const bool inside = start == 0 && From.InPart;
        if (!inside) FState.isURL = FRules.FUrlAware && FRules.FIsURL(part);
        FPartColumn = From.Column + start;
        Part(part, inside && From.KeptAny, inside ? From.LastKept : 0);
    }
    Flush();
    if (FLineComment) FState.isComment = false;
    Style = CarriedStyle(FState);
    return FLineComment;
}

} // namespace memo
