// CSV fields: writing one field, detecting the delimiter, and splitting a text into records.
#include "grid/files/CsvFormat.h"

#include "grid/util/QuillUtilCsv.h"
#include "grid/util/QuillUtilLineBreaks.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace grid::files {

namespace {

constexpr std::array<char, 10> kDelimiterCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};

std::string ReplaceCRLF(std::string_view Text, std::string_view Code)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            out += Code;
            ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

// The first of the characters Set from From on, or npos. A plain scan: the
// library's find_first_of searches the set once for every byte it passes.
template <typename... Chars>
std::size_t FindFirstOf(std::string_view Text, std::size_t From, Chars... Set)
{
    for (std::size_t i = From; i < Text.size(); ++i)
        if (((Text[i] == Set) || ...)) return i;
    return std::string_view::npos;
}

// Whether a field holds a quote, a line break or the delimiter: one pass that tests most bytes
// (letters, digits) twice, the quote and the line breaks being below every printable but a few.
bool NeedsQuotes(std::string_view Text, char Delimiter)
{
    for (const char c : Text)
        if (c == Delimiter || (static_cast<unsigned char>(c) <= '"' && (c == '"' || c == '\r' || c == '\n')))
            return true;
    return false;
}

std::size_t CountOccurrences(char Ch, std::string_view Text)
{
    return static_cast<std::size_t>(std::count(Text.begin(), Text.end(), Ch));
}

} // namespace

void AppendCsvField(std::string& Out, std::string_view Text, const TCsvWriteOptions& Options, bool Quoted)
{
    if (Text.empty()) {
        if (Options.AlwaysQuotes || (Options.QuoteEmptyCells && !Options.JavaCSV))
            Out += "\"\"";
        else if (Options.JavaCSV)
            Out += '^';
        return;
    }
    // Multi-line texts are quoted as well, as other readers of the format expect.
    const bool needsQuotes = Quoted || Options.AlwaysQuotes || NeedsQuotes(Text, Options.Delimiter);
    // Most fields are written as they are, without a copy.
    if (!needsQuotes && !Options.JavaCSV) {
        Out += Text;
        return;
    }
    // A line break stays a line break inside the quotes, as every reader of the
    // format takes it; the vertical tab older files hold for one still reads back.
    std::string javaText;
    if (Options.JavaCSV) javaText = ReplaceCRLF(Text, "~");
    const std::string_view encoded = Options.JavaCSV ? std::string_view(javaText) : Text;
    // An unquoted "^" would read back as an empty JavaCSV field.
    if (!needsQuotes && encoded != "^") {
        Out += encoded;
        return;
    }
    Out += '"';
    // Each quote is written twice.
    for (std::size_t from = 0;;) {
        const std::size_t quote = encoded.find('"', from);
        if (quote == std::string_view::npos) {
            Out += encoded.substr(from);
            break;
        }
        Out += encoded.substr(from, quote + 1 - from);
        Out += '"';
        from = quote + 1;
    }
    Out += '"';
}

namespace {

// Candidates that also occur inside ordinary texts: dates, phone numbers,
// sums, addresses. They are taken only when no other candidate occurs and
// only where they do not touch a digit.
bool IsTextLikeCandidate(char Ch) { return std::string_view("#@*-+&").find(Ch) != std::string_view::npos; }

bool IsDigit(char Ch) { return Ch >= '0' && Ch <= '9'; }

bool IsCandidate(char Ch)
{
    return std::find(kDelimiterCandidates.begin(), kDelimiterCandidates.end(), Ch) != kDelimiterCandidates.end();
}

// Candidates that end a formula's field when they stand outside its parentheses.
bool EndsFormulaField(char Ch) { return std::string_view(",;\t|").find(Ch) != std::string_view::npos; }

// A line without its quoted parts: a delimiter inside quotes separates nothing.
// A text-like candidate next to a digit becomes a blank, being part of a number.
// With Formulas, a formula (a field starting with "=") separates its arguments
// inside its parentheses with whatever its writer chose, so what stands inside
// a pair of them becomes blanks; a parenthesis never closed on the line keeps
// its text.
std::string SeparatingChars(std::string_view Line, bool Formulas)
{
    std::string out;
    out.reserve(Line.size());
    bool quoted = false, formula = false;
    std::size_t depth = 0, openedAt = 0;
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const char c = Line[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (Formulas && c == '=' && (i == 0 || IsCandidate(Line[i - 1]))) formula = true;
        if (formula && c == '(' && depth++ == 0) openedAt = out.size() + 1;
        if (formula && c == ')' && depth > 0 && --depth == 0)
            std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(openedAt), out.end(), IsCandidate, ' ');
        if (formula && depth == 0 && EndsFormulaField(c)) formula = false;
        const bool byDigit = (i > 0 && IsDigit(Line[i - 1])) || (i + 1 < Line.size() && IsDigit(Line[i + 1]));
        out += IsTextLikeCandidate(c) && byDigit ? ' ' : c;
    }
    return out;
}

// Every comma of the lines stands between two digits: decimal commas of a
// file separated by something else.
bool OnlyDecimalCommas(std::string_view Line)
{
    for (std::size_t i = Line.find(','); i != std::string_view::npos; i = Line.find(',', i + 1))
        if (i == 0 || i + 1 >= Line.size() || !IsDigit(Line[i - 1]) || !IsDigit(Line[i + 1])) return false;
    return true;
}

// The three counting passes over the candidates that Take admits; ties keep
// the earlier candidate. Consistent tells whether the counts agreed in both lines.
template <typename Admit>
char CountingPasses(std::string_view Line1, std::string_view Line2, Admit Take, bool& Consistent)
{
    char chosen = '\0';
    std::size_t best = 0;
    Consistent = true;
    for (char c : kDelimiterCandidates) {
        const std::size_t n1 = CountUnpairedChars(c, Line1), n2 = CountUnpairedChars(c, Line2);
        if (Take(c) && n1 == n2 && n1 > best) {
            chosen = c;
            best = n1;
        }
    }
    if (best == 0) {
        for (char c : kDelimiterCandidates) {
            const std::size_t n1 = CountOccurrences(c, Line1), n2 = CountOccurrences(c, Line2);
            if (Take(c) && n1 == n2 && n1 > best) {
                chosen = c;
                best = n1;
            }
        }
    }
    if (best == 0) {
        Consistent = false;
        for (char c : kDelimiterCandidates) {
            const std::size_t n1 = CountOccurrences(c, Line1), n2 = CountOccurrences(c, Line2);
            if (Take(c) && (n1 > best || n2 > best)) {
                chosen = c;
                best = std::max(n1, n2);
            }
        }
    }
    return chosen;
}

} // namespace

char DetectCsvDelimiter(std::string_view Line1, std::string_view Line2)
{
    const std::string line1 = SeparatingChars(Line1, true), line2 = SeparatingChars(Line2, true);
    bool consistent = true;
    // The grid writes "," and quotes every text holding one, so a comma that
    // separates means ","; another separator wins only over decimal commas, or
    // over commas that differ in number between the lines (texts of a file
    // separated by ";", a tab or "|", which need not quote a comma): the grid
    // writes every row with the same fields, so its commas never differ. A
    // formula the grid writes holds no unquoted comma either, so a comma
    // between a formula's parentheses counts here: cells "=(" and ")" are
    // written as "=(,)".
    const std::string commas1 = SeparatingChars(Line1, false), commas2 = SeparatingChars(Line2, false);
    const bool hasComma = commas1.find(',') != std::string::npos || commas2.find(',') != std::string::npos;
    if (hasComma) {
        const bool commasDiffer = CountOccurrences(',', commas1) != CountOccurrences(',', commas2);
        if (commasDiffer || (OnlyDecimalCommas(commas1) && OnlyDecimalCommas(commas2))) {
            const char other = CountingPasses(line1, line2, [](char c) { return c != ',' && !IsTextLikeCandidate(c); },
                                              consistent);
            if (other != '\0' && consistent) return other;
        }
        return ',';
    }
    const char chosen = CountingPasses(line1, line2, [](char c) { return !IsTextLikeCandidate(c); }, consistent);
    if (chosen != '\0') return chosen;
    // Text-like candidates need the same count in two lines; one line saying
    // "AT&T" or "a-b" is no table.
    const char textLike = CountingPasses(line1, line2, IsTextLikeCandidate, consistent);
    return consistent ? textLike : '\0';
}

namespace {

std::size_t PhysicalLineEnd(std::string_view Text, std::size_t From)
{
    const std::size_t end = FindFirstOf(Text, From, '\r', '\n');
    return end == std::string_view::npos ? Text.size() : end;
}

std::size_t AfterLineBreak(std::string_view Text, std::size_t End)
{
    if (End >= Text.size()) return Text.size();
    if (Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n') return End + 2;
    return End + 1;
}

} // namespace

namespace {

// The end of the record that starts at From: its first line break outside quotes.
std::size_t RecordEnd(std::string_view Text, std::size_t From)
{
    bool quoted = false;
    for (std::size_t i = From; i < Text.size(); ++i) {
        if (Text[i] == '"')
            quoted = !quoted;
        else if (!quoted && (Text[i] == '\r' || Text[i] == '\n'))
            return i;
    }
    // A quote that never closes: its record is only its first line.
    return quoted ? PhysicalLineEnd(Text, From) : Text.size();
}

} // namespace

void FirstTwoRecords(std::string_view Text, std::string_view& Record1, std::string_view& Record2)
{
    const std::size_t end1 = RecordEnd(Text, 0);
    Record1 = Text.substr(0, end1);
    const std::size_t start2 = AfterLineBreak(Text, end1);
    Record2 = Text.substr(start2, RecordEnd(Text, start2) - start2);
}

char CsvReadDelimiter(std::string_view Text, char Delimiter)
{
    if (Delimiter != '\0') return Delimiter;
    std::string_view line1, line2;
    FirstTwoRecords(Text, line1, line2);
    return DetectCsvDelimiter(line1, line2);
}

std::size_t CountLines(std::string_view Text)
{
    std::size_t lines = 0;
    for (std::size_t pos = 0; pos < Text.size(); pos = AfterLineBreak(Text, PhysicalLineEnd(Text, pos)))
        ++lines;
    return lines;
}

TCsvReader::TCsvReader(std::string_view Text, char Delimiter, bool JavaCSV)
    : FText(Text), FDelimiter(Delimiter), FJavaCSV(JavaCSV)
{
}

std::size_t TCsvReader::LineEnd(std::size_t From) const { return PhysicalLineEnd(FText, From); }

std::size_t TCsvReader::DelimiterIn(std::size_t From, std::size_t To) const
{
    if (FDelimiter == '\0' || From >= To) return std::string_view::npos;
    const void* hit = std::memchr(FText.data() + From, FDelimiter, To - From);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - FText.data()) : std::string_view::npos;
}

std::size_t TCsvReader::ClosingQuote(std::size_t From)
{
    const std::size_t size = FText.size();
    // The first run of quotes that is odd (or reaches the end of the text) closes.
    const bool firstRunOnly = FNoCloseFrom != std::string_view::npos && From >= FNoCloseFrom;
    std::size_t i = From;
    while (i < size) {
        if (FText[i] != '"') {
            if (firstRunOnly && i == From) break;
            const std::size_t next = FText.find('"', i);
            if (next == std::string_view::npos) break;
            i = next;
        }
        const std::size_t start = i;
        while (i < size && FText[i] == '"')
            ++i;
        if (i == size || (i - start) % 2 == 1) return i - 1;
        if (firstRunOnly) break;
    }
    if (!firstRunOnly) FNoCloseFrom = From;
    return std::string_view::npos;
}

namespace {

// A field read as its bytes: no quotes to collapse, no line-break stand-ins.
bool IsPlainField(std::string_view Raw, bool Quoted, bool JavaCSV)
{
    return !Quoted && !JavaCSV && Raw.find('\v') == std::string_view::npos;
}

} // namespace

std::string TCsvReader::FieldText(std::string_view Raw, bool Quoted) const
{
    if (IsPlainField(Raw, Quoted, FJavaCSV)) return std::string(Raw);
    std::string text = Quoted ? CollapseDoubledChars('"', Raw) : std::string(Raw);
    if (!FJavaCSV) return VTToCRLF(text);
    if (Quoted && text == "^") return text;
    return TildeToCRLF(text);
}

void TCsvReader::AddField(std::vector<std::string>& Fields, std::size_t& Count, std::string_view Raw,
                          bool Quoted) const
{
    if (Count == Fields.size()) Fields.emplace_back();
    std::string& field = Fields[Count++];
    // A plain field goes into the room the same field of the last record left.
    if (IsPlainField(Raw, Quoted, FJavaCSV)) field.assign(Raw);
    else field = FieldText(Raw, Quoted);
}

template <class OnField>
bool TCsvReader::ReadRecord(OnField&& Field)
{
    if (FPos >= FText.size()) return false;
    std::size_t lineEnd = LineEnd(FPos);
    std::size_t p = FPos;
    if (p == lineEnd) { // an empty line
        FPos = AfterLineBreak(FText, lineEnd);
        return true;
    }
    for (;;) {
        if (p < lineEnd && FText[p] == '"') {
            const std::size_t close = ClosingQuote(p + 1);
            if (close != std::string_view::npos) {
                Field(FText.substr(p + 1, close - p - 1), TFieldPart::Quoted);
                if (close >= lineEnd) lineEnd = LineEnd(close);
                // Text between the closing quote and the delimiter belongs to the field, as
                // other readers of the format take it.
                const std::size_t d = DelimiterIn(close + 1, lineEnd);
                const std::size_t tailEnd = d == std::string_view::npos ? lineEnd : d;
                if (tailEnd > close + 1) Field(FText.substr(close + 1, tailEnd - close - 1), TFieldPart::Tail);
                if (d == std::string_view::npos) break;
                p = d + 1;
            } else {
                // A quote that nothing closes: the rest of the text is the field's, as other
                // readers of the format read it, rather than lost; the text's last line break
                // ends the file's last line.
                FUnclosedQuoteLine = CountLines(FText.substr(0, p + 1));
                std::size_t end = FText.size();
                if (end > p + 1 && FText[end - 1] == '\n') --end;
                if (end > p + 1 && FText[end - 1] == '\r') --end;
                Field(FText.substr(p + 1, end - p - 1), TFieldPart::Quoted);
                lineEnd = FText.size();
                break;
            }
        } else {
            const std::size_t d = DelimiterIn(p, lineEnd);
            if (d == std::string_view::npos) {
                Field(FText.substr(p, lineEnd - p), TFieldPart::Plain);
                break;
            }
            Field(FText.substr(p, d - p), TFieldPart::Plain);
            p = d + 1;
        }
        if (p == lineEnd) { // a line that ends with the delimiter has an empty last field
            Field({}, TFieldPart::Plain);
            break;
        }
    }
    FPos = AfterLineBreak(FText, lineEnd);
    return true;
}

bool TCsvReader::NextRecord(std::vector<std::string>& Fields, std::vector<bool>* TextMarks)
{
    std::size_t count = 0;
    if (TextMarks) TextMarks->clear();
    const bool read = ReadRecord([&](std::string_view Raw, TFieldPart Part) {
        if (Part == TFieldPart::Tail) {
            Fields[count - 1] += FieldText(Raw, false);
            if (TextMarks) TextMarks->back() = false;
            return;
        }
        AddField(Fields, count, Raw, Part == TFieldPart::Quoted);
        if (TextMarks)
            TextMarks->push_back(Part == TFieldPart::Quoted &&
                                 FindFirstOf(Fields[count - 1], 0, '"', '\r', '\n', FDelimiter) == std::string::npos);
    });
    Fields.resize(count);
    return read;
}

bool TCsvReader::SkipRecord()
{
    return ReadRecord([](std::string_view, TFieldPart) {});
}

} // namespace grid::files
