// The memo control over a 200,000-line HTML file: opening and painting its first and last
// screens against reading the file and tokenizing every line, typing into its middle and undoing.
#include "memo/MemoText.h"
#include "memo/MemoTokenizer.h"
#include "memo/QuillMemo.h"
#include "memo/QuillmWS.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Utf32.h"
#include "platform/ui/Application.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>
#include "BenchSize.h"

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const int LineCount = bench::Sized(200'000, 2'000);
const int Typed = bench::Sized(10'000, 100);

// Markup with comments over lines, quoted values, entities and plain text, of Lines lines.
const std::string& HtmlFile(int Lines = LineCount)
{
    // The files go when the run ends, so repeated runs leave nothing behind.
    static struct TTempFiles : std::map<int, std::string> {
        ~TTempFiles()
        {
            std::error_code ignored;
            for (const auto& [lines, path] : *this) std::filesystem::remove(path, ignored);
        }
    } paths;
    auto found = paths.find(Lines);
    if (found != paths.end()) return found->second;
    auto file = std::filesystem::temp_directory_path() /
                ("bench-memo-editor-" + std::to_string(::getpid()) + "-" + std::to_string(Lines) + ".html");
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < Lines; ++i) {
        switch (i % 8) {
        case 0: out << "<!-- section " << i << " starts here\r\n"; break;
        case 1: out << "     and its note ends -->\r\n"; break;
        case 2: out << "<table border=1 width=\"" << i % 640 << "\">\r\n"; break;
        case 3: out << "  <tr><td class='c'>cell &lt; " << i << "</td></tr>\r\n"; break;
        case 4: out << "  <a href=\"http://example.org/" << i << "\">link text</a> // remark\r\n"; break;
        default: out << "  plain words of the page, number " << i << " and more words.\r\n"; break;
        }
    }
    return paths.emplace(Lines, file.string()).first->second;
}

struct Window {
    Window()
    {
        static bool installed = (backend::InstallHeadlessBackend(), true);
        (void)installed;
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 800, 600);
        memo = new TQuillMemo(form.get());
        memo->SetParent(form.get());
        memo->SetAlign(alClient);
        styler = new TQuillHTMLMemoStyler(form.get());
        memo->SetSyntaxStyles(styler);
        form->Show();
    }
    void Paint() { form->Update(); }
    std::unique_ptr<TForm> form;
    TQuillMemo* memo = nullptr;
    TQuillHTMLMemoStyler* styler = nullptr;
};

// An HTML file of Arg lines (40 bytes each on average: 70,000 lines are 3 MB) opened as the window
// of a program opens it: loaded, then its messages handled until the window is still. A paint that
// asked for another paint would go on painting here.
void OpenHtmlUntilStill(benchmark::State& state)
{
    const std::string& file = HtmlFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Window w;
        w.memo->Lines().LoadFromFile(file);
        Application->ProcessMessages();
        benchmark::DoNotOptimize(w.memo->TopLine());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(OpenHtmlUntilStill)->Arg(7'000)->Arg(bench::Sized(70'000, 700))->Unit(benchmark::kMillisecond);

// The files of the benchmarks below: range(0) lines, a tenth of LineCount and all of them.
void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(LineCount / 10)->Arg(LineCount); }

// The baseline: the same file read into a string list and every line tokenized once.
void ReadAndTokenizeEveryLine(benchmark::State& state)
{
    TQuillHTMLMemoStyler styler(nullptr);
    for (auto _ : state) {
        TStringList lines;
        lines.LoadFromFile(HtmlFile(static_cast<int>(state.range(0))));
        memo::TTokenRules rules(&styler, false, true);
        memo::TLineTokenizer tokenizer(rules);
        TStyle style = memo::ClearedStyle();
        for (int i = 0; i < lines.Count(); ++i) tokenizer.Tokenize(rtl::Utf8ToUtf32(lines.Strings(i)), style, nullptr);
        benchmark::DoNotOptimize(style);
    }
}
BENCHMARK(ReadAndTokenizeEveryLine)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

void OpenAndPaintFirstAndLastScreens(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Window w;
        w.memo->Lines().LoadFromFile(HtmlFile(lines));
        w.Paint();
        w.memo->SetCurY(lines - 1);
        w.Paint();
        benchmark::DoNotOptimize(w.memo->TopLine());
    }
}
BENCHMARK(OpenAndPaintFirstAndLastScreens)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

// Typing and its undo cost the keys, whatever the file's size: their growth stays near 1.
void TypeIntoTheMiddle(Window& w)
{
    w.memo->SetCurY(w.memo->Lines().Count() / 2);
    w.memo->SetCurX(10);
    w.memo->ClearSelection();
    for (int i = 0; i < Typed; ++i) w.memo->Perform(WM_CHAR, static_cast<WPARAM>('a' + i % 26));
}

void Type10000CharactersIntoTheMiddle(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->Lines().LoadFromFile(HtmlFile(static_cast<int>(state.range(0))));
        w.Paint();
        state.ResumeTiming();
        TypeIntoTheMiddle(w);
        w.Paint();
        benchmark::DoNotOptimize(w.memo->CurX());
    }
}
BENCHMARK(Type10000CharactersIntoTheMiddle)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

void UndoThe10000Characters(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->Lines().LoadFromFile(HtmlFile(static_cast<int>(state.range(0))));
        TypeIntoTheMiddle(w);
        state.ResumeTiming();
        while (w.memo->CanUndo()) w.memo->Undo();
        w.Paint();
        benchmark::DoNotOptimize(w.memo->CurX());
    }
}
BENCHMARK(UndoThe10000Characters)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Typing into a line of one megabyte: each keystroke costs the line's length
// once, so twice the keystrokes take twice the time.
void TypeIntoAMegabyteLine(benchmark::State& state)
{
    std::string line;
    while (line.size() < bench::Sized(std::size_t{1} << 20, std::size_t{1} << 14)) line += "<td class=\"x\">text &lt; 12</td>";
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->Lines().Clear();
        w.memo->Lines().Add(line);
        w.memo->SetCurX(bench::Sized(500'000, 8'000));
        w.memo->ClearSelection();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) w.memo->Perform(WM_CHAR, static_cast<WPARAM>('a' + i % 26));
        w.Paint();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TypeIntoAMegabyteLine)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Typing 100 characters into the middle of a file of range(0) lines with soft
// word wrap at 40 columns (most lines are cut) against the same typing
// without wrap (range(1) 0): a keystroke re-wraps only the line it changed, so
// the extra cost of wrapping does not grow with the lines.
void Type100Characters(benchmark::State& state)
{
    const bool wrapped = state.range(1) != 0;
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->Lines().LoadFromFile(HtmlFile(lines));
        if (wrapped) {
            w.memo->SetRightMargin(40);
            w.memo->SetWordWrap(wwRightMargin);
        }
        w.memo->SetCurY(w.memo->Lines().Count() / 2);
        w.memo->SetCurX(10);
        w.memo->ClearSelection();
        w.Paint();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            w.memo->Perform(WM_CHAR, static_cast<WPARAM>(i % 8 == 7 ? ' ' : 'a' + i % 26));
            w.Paint();
        }
        benchmark::DoNotOptimize(w.memo->CurX());
    }
    state.SetLabel(wrapped ? "word wrap at 40 columns" : "no word wrap");
}
BENCHMARK(Type100Characters)->Args({bench::Sized(20'000, 200), 0})->Args({bench::Sized(20'000, 200), 1})->Args({bench::Sized(200'000, 2'000), 0})->Args({bench::Sized(200'000, 2'000), 1})->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One line of minified markup, its size in bytes the argument.
std::string LongLine(int64_t Bytes)
{
    std::string line;
    while (static_cast<int64_t>(line.size()) < Bytes) line += "<td class=\"x\">text &lt; 12</td>";
    return line;
}

// The same 8 MB of markup as one line and as 200,000 lines (and a tenth of each), opened in
// the memo with the HTML styler and painted at its start and at its end, against Python's
// html.parser reading the same file (as a process, its start included). Arguments: the
// markup's rows, and 1 for one line.
const int MarkupLines = bench::Sized(200'000, 2'000);

void MarkupAtBothSizes(benchmark::internal::Benchmark* Bench)
{
    for (int oneLine : {1, 0}) Bench->Args({MarkupLines / 10, oneLine})->Args({MarkupLines, oneLine});
}

const std::string& MarkupFile(bool OneLine, int Rows)
{
    static struct TTempFiles : std::map<std::pair<bool, int>, std::string> {
        ~TTempFiles()
        {
            std::error_code ignored;
            for (const auto& [kind, path] : *this) std::filesystem::remove(path, ignored);
        }
    } paths;
    auto found = paths.find({OneLine, Rows});
    if (found != paths.end()) return found->second;
    auto file = std::filesystem::temp_directory_path() / ("bench-memo-markup-" + std::to_string(::getpid()) + "-" + std::to_string(Rows) +
                                                          (OneLine ? "-line" : "-lines") + ".html");
    std::ofstream out(file, std::ios::binary);
    // Lines of 40 bytes with their break: the one line has a blank in place of each break.
    for (int i = 0; i < Rows; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "<td class=\"c%06d\">word &lt; %06d</td>", i % 1000000, i);
        out << row << (OneLine ? " " : "\n");
    }
    return paths.emplace(std::pair{OneLine, Rows}, file.string()).first->second;
}

std::string MarkupLabel(bool OneLine, int Rows) { return OneLine ? "one line" : std::to_string(Rows) + " lines"; }

void OpenAndPaintMarkup(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool oneLine = state.range(1) == 1;
    const std::string& file = MarkupFile(oneLine, rows);
    for (auto _ : state) {
        Window w;
        w.memo->Lines().LoadFromFile(file);
        w.Paint();
        w.memo->SetFocus();
        w.memo->SetCursor(oneLine ? 40 * rows : 0, oneLine ? 0 : rows - 1);
        w.Paint();
        benchmark::DoNotOptimize(w.memo->LeftCol() + w.memo->TopLine());
    }
    state.SetLabel(MarkupLabel(oneLine, rows));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(OpenAndPaintMarkup)->Apply(MarkupAtBothSizes)->Unit(benchmark::kMillisecond);

void PythonHtmlParserOverMarkup(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool oneLine = state.range(1) == 1;
    const std::string& file = MarkupFile(oneLine, rows);
    const std::string command = "/usr/bin/python3 -c \"import html.parser; p = html.parser.HTMLParser(); "
                                "p.feed(open('" + file + "', encoding='utf-8').read()); p.close()\"";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("python3 could not parse the file");
            break;
        }
    state.SetLabel(MarkupLabel(oneLine, rows));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(PythonHtmlParserOverMarkup)->Apply(MarkupAtBothSizes)->Unit(benchmark::kMillisecond);

// The baseline: converting the line and tokenizing it once, as every paint of its row must.
void TokenizeALongLineOnce(benchmark::State& state)
{
    const std::string line = LongLine(state.range(0));
    TQuillHTMLMemoStyler styler(nullptr);
    memo::TTokenRules rules(&styler, false, true);
    memo::TLineTokenizer tokenizer(rules);
    for (auto _ : state) {
        TStyle style = memo::ClearedStyle();
        tokenizer.Tokenize(rtl::Utf8ToUtf32(line), style, nullptr);
        benchmark::DoNotOptimize(style);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TokenizeALongLineOnce)->Arg(bench::Sized(400'000, 4'000))->Arg(bench::Sized(4'000'000, 40'000))->Unit(benchmark::kMillisecond);

// Showing a memo without a styler whose only line is that long (one run from
// end to end): a paint lays out only the columns on screen.
void PaintALongLine(benchmark::State& state)
{
    const std::string line = LongLine(state.range(0));
    Window w;
    w.memo->SetSyntaxStyles(nullptr);
    w.memo->Lines().Clear();
    w.memo->Lines().Add(line);
    for (auto _ : state) {
        w.memo->Invalidate();
        w.Paint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PaintALongLine)->Arg(bench::Sized(400'000, 4'000))->Arg(bench::Sized(4'000'000, 40'000))->Unit(benchmark::kMillisecond);

// Each iteration prints every page of the memo onto a 600 × 800 page.
void PrintEveryPage(benchmark::State& state, TQuillMemo& Memo)
{
    TBitmap page;
    page.SetSize(600, 800);
    TCanvas& canvas = *page.Canvas();
    for (auto _ : state) {
        const int pages = Memo.NumberOfPages(canvas, 600, 800);
        for (int p = 1; p <= pages; ++p) Memo.PrintToCanvas(canvas, 600, 800, p);
        benchmark::DoNotOptimize(pages);
    }
}

// Printing every page of a memo without a styler whose only line is that long onto a
// page-sized bitmap: the line wraps over many pages, and each page reads its own rows, so the
// whole print grows with the line as tokenizing it once does (TokenizeALongLineOnce). The
// line is ASCII, or (second argument 1) has an accented letter in every word, so its rows are
// placed by measure.
void PrintEveryPageOfALongLine(benchmark::State& state)
{
    std::string line = LongLine(state.range(0));
    if (state.range(1) == 1)
        for (size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 3)) line.replace(at, 1, "\xC3\xA9 ");
    Window w;
    w.memo->SetSyntaxStyles(nullptr);
    w.memo->Lines().Clear();
    w.memo->Lines().Add(line);
    PrintEveryPage(state, *w.memo);
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) == 1 ? "accented letters" : "ASCII");
}
BENCHMARK(PrintEveryPageOfALongLine)->Args({40'000, 0})->Args({400'000, 0})->Args({40'000, 1})->Args({400'000, 1})->Unit(benchmark::kMillisecond);

// Printing every page of an HTML file of short lines with the HTML styler (second argument 1)
// and, its baseline, without a styler (0): the styler's rules are read once for the print, not
// once for each line, so with them the print costs what tokenizing the lines adds.
void PrintEveryPageOfAnHtmlFile(benchmark::State& state)
{
    Window w;
    if (state.range(1) == 0) w.memo->SetSyntaxStyles(nullptr);
    w.memo->Lines().LoadFromFile(HtmlFile(static_cast<int>(state.range(0))));
    PrintEveryPage(state, *w.memo);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) == 1 ? "HTML styler" : "no styler");
}
BENCHMARK(PrintEveryPageOfAnHtmlFile)->Args({bench::Sized(2'000, 200), 0})->Args({bench::Sized(2'000, 200), 1})->Unit(benchmark::kMillisecond);

// Typing at the end of that line with the HTML styler, the row painted after each letter, and the
// idle repaints (a caret blink) after them: the memo shows the line's last screen, so a letter
// costs what that screen costs, not the columns before it.
void TypeAtTheEndOfALongLine(benchmark::State& state)
{
    const std::string line = LongLine(state.range(0));
    Window w;
    w.memo->Lines().Clear();
    w.memo->Lines().Add(line);
    w.memo->SetFocus();
    w.memo->SetCursor(static_cast<int>(line.size()), 0);
    w.Paint();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            w.memo->Perform(WM_CHAR, static_cast<WPARAM>('a' + i));
            w.Paint();
        }
        for (int i = 0; i < 10; ++i) {
            w.memo->Invalidate();
            w.Paint();
        }
        for (int i = 0; i < 10; ++i) w.memo->Perform(WM_KEYDOWN, VK_BACK);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(TypeAtTheEndOfALongLine)->Arg(bench::Sized(110'000, 1'100))->Arg(bench::Sized(1'100'000, 11'000))->Unit(benchmark::kMillisecond);

// The caret left blinking at the end of a line of markup (a short line below it) with the HTML
// styler: each blink asks for the caret's cell again, as the blink timer does, and the memo paints
// it. A line of 80 characters is the baseline; a blink at the end of a line of megabytes should
// cost about the same, and so should one at the end of a line that is one word of megabytes,
// styled or plain. Arguments: the line's size in bytes, 1 for one word, 0 for no styler.
void CaretBlinkAtTheEndOfALongLine(benchmark::State& state)
{
    const std::string line = state.range(1) ? std::string(state.range(0), 'w') : LongLine(state.range(0));
    Window w;
    if (!state.range(2)) w.memo->SetSyntaxStyles(nullptr);
    w.memo->Lines().Clear();
    w.memo->Lines().Add(line);
    w.memo->Lines().Add("</table>");
    w.memo->SetFocus();
    w.memo->SetCursor(memo::Length(line), 0);
    w.Paint();
    for (auto _ : state) {
        const auto caret = ui::CaretState();
        if (!caret) {
            state.SkipWithError("the memo shows no caret");
            break;
        }
        w.memo->InvalidateRect(&caret->Bounds, false);
        w.Paint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CaretBlinkAtTheEndOfALongLine)
    ->Args({80, 0, 1})
    ->Args({bench::Sized(400'000, 4'000), 0, 1})
    ->Args({bench::Sized(4'000'000, 40'000), 0, 1})
    ->Args({bench::Sized(400'000, 4'000), 1, 1})
    ->Args({bench::Sized(4'000'000, 40'000), 1, 1})
    ->Args({bench::Sized(4'000'000, 40'000), 1, 0})
    ->Unit(benchmark::kMicrosecond);

// Left and Right at the end of a line of markup, the row painted after each key: 20,000
// characters of Latin words alone (the baseline), of Latin words with Hebrew and Arabic among them
// (the caret moves as the line is seen), and Hebrew with Latin words among them, read from the
// right, of about 15,000 bytes (laid out as a whole) and 24,000 bytes (laid out in pieces). A key
// on any of them should cost about what it costs on the Latin line.
void MoveCaretOnALongMixedLine(benchmark::State& state)
{
    enum { Latin, Mixed, Hebrew15K, Hebrew24K };
    const int kind = static_cast<int>(state.range(0));
    const std::string shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", olam = "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D",
                      ivrit = "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA";
    const std::string words =
        kind == Latin   ? "Latin words here plain words of some more words here <!-- comment --> "
        : kind == Mixed ? "Latin words here " + shalom + " " + olam + " " + ivrit + " \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
                            "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 "
                            "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 <!-- comment --> "
                        : shalom + " " + olam + " " + ivrit + " Latin words " + olam + " " + shalom + " 12 " + ivrit + " ";
    std::string line;
    if (kind == Latin || kind == Mixed)
        while (rtl::Utf8ToUtf32(line).size() < 20'000) line += words;
    else
        while (line.size() + words.size() <= (kind == Hebrew15K ? 15'000u : 24'000u)) line += words;
    const int length = static_cast<int>(rtl::Utf8ToUtf32(line).size());
    Window w;
    w.memo->Lines().Clear();
    w.memo->Lines().Add(line);
    w.memo->Lines().Add("next line");
    w.memo->SetFocus();
    w.memo->SetCursor(length, 0);
    w.Paint();
    // A line read from the right ends at its left: the caret goes into it to the right first.
    const bool fromRight = kind == Hebrew15K;
    for (auto _ : state) {
        for (const WPARAM key : {fromRight ? VK_RIGHT : VK_LEFT, fromRight ? VK_LEFT : VK_RIGHT})
            for (int i = 0; i < 10; ++i) {
                w.memo->Perform(WM_KEYDOWN, key);
                w.Paint();
            }
    }
    const char* const labels[] = {"Latin alone", "Latin, Hebrew and Arabic", "Hebrew, Latin words, 15 KB", "Hebrew, Latin words, 24 KB"};
    state.SetLabel(labels[kind]);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(MoveCaretOnALongMixedLine)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One screen of 40 lines of 80 characters: ASCII alone (the cells hold, the common case), and each
// line with Chinese and Japanese characters (every column placed where it is drawn) in the same run.
void PaintAScreenOfText(benchmark::State& state)
{
    const bool wide = state.range(0) == 1;
    Window w;
    w.memo->SetSyntaxStyles(nullptr);
    w.memo->Lines().Clear();
    for (int i = 0; i < 40; ++i) {
        std::string line = wide ? "\xE6\x9D\xB1\xE4\xBA\xAC \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E " : "Tokyo Nihongo ";
        while (rtl::Utf8ToUtf32(line).size() < 80) line += "text " + std::to_string(i) + " ";
        w.memo->Lines().Add(line);
    }
    for (auto _ : state) {
        w.memo->Invalidate();
        w.Paint();
    }
    state.SetLabel(wide ? "Chinese and Japanese on every line" : "ASCII");
}
BENCHMARK(PaintAScreenOfText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Lines every other one of which holds "foo" once: 200,000 lines hold 100,000 matches, and a
// tenth of them a tenth. Argument: the lines.
void FooAtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(bench::Sized(20'000, 200))->Arg(bench::Sized(200'000, 2'000)); }

std::vector<std::string> FooLines(int count)
{
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.push_back(i % 2 ? "  plain words of line " + std::to_string(i) : "  call foo(" + std::to_string(i) + ");");
    return lines;
}

// The baseline: the same replacements by a plain loop over the lines.
void PlainLoopReplacing100000Matches(benchmark::State& state)
{
    const std::vector<std::string> source = FooLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> lines = source;
        int count = 0;
        for (std::string& line : lines)
            for (size_t at = line.find("foo"); at != std::string::npos; at = line.find("foo", at + 3)) {
                line.replace(at, 3, "barbaz");
                ++count;
            }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(PlainLoopReplacing100000Matches)->Apply(FooAtBothSizes)->Unit(benchmark::kMillisecond);

// The memo replacing every match as one undo step, and that step undone.
void MemoReplacing100000Matches(benchmark::State& state)
{
    const std::vector<std::string> source = FooLines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->SetSyntaxStyles(nullptr);
        TStringList list;
        for (const std::string& line : source) list.Add(line);
        w.memo->SetLines(list);
        w.memo->SetCursor(0, 0);
        state.ResumeTiming();
        const int count = w.memo->FindAndReplace("foo", "barbaz", {frDown});
        w.memo->Undo();
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(MemoReplacing100000Matches)->Apply(FooAtBothSizes)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Exporting the HTML file of range(0) lines as HTML and as RTF against reading
// and tokenizing the same lines once: both exports grow with the lines alone. An
// export writes about twelve times the file's bytes into fresh memory, and on a busy
// machine the page faults of that memory make one export's time vary severalfold:
// its growth comes from the medians of three repetitions.
void ExportHtmlAndRtf(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    Window w;
    w.memo->Lines().LoadFromFile(HtmlFile(lines));
    TMemoryStream html, rtf;
    for (auto _ : state) {
        html.Clear();
        rtf.Clear();
        w.memo->SaveToHTMLStream(html, true);
        w.memo->SaveToRTFStream(rtf, true);
        benchmark::DoNotOptimize(html.Size() + rtf.Size());
    }
    state.counters["html_bytes"] = static_cast<double>(html.Size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.Size());
}
BENCHMARK(ExportHtmlAndRtf)
    ->Arg(bench::Sized(20'000, 200))
    ->Arg(bench::Sized(200'000, 2'000))
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The whole text of a tab-separated file of range(0) rows taken as a copy takes it, its tabs given
// back (range(1) 1), against the text as shown (range(1) 0).
void CopyATabSeparatedFile(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < rows; ++i) text += "item " + std::to_string(i) + "\t" + std::to_string(i % 97) + "\tplain words\t" + std::to_string(i * 3) + "\n";
    Window w;
    TStringStream in(text);
    w.memo->Lines().LoadFromStream(in);
    w.memo->SelectAll();
    const bool tabs = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(tabs ? w.memo->CopiedText() : w.memo->Selection());
}
BENCHMARK(CopyATabSeparatedFile)->ArgsProduct({{bench::Sized(200'000, 2'000)}, {0, 1}})->Unit(benchmark::kMillisecond);

void TokenizeEveryLineOnce(benchmark::State& state)
{
    TQuillHTMLMemoStyler styler(nullptr);
    TStringList lines;
    lines.LoadFromFile(HtmlFile(static_cast<int>(state.range(0))));
    memo::TTokenRules rules(&styler, false, true);
    memo::TLineTokenizer tokenizer(rules);
    for (auto _ : state) {
        TStyle style = memo::ClearedStyle();
        for (int i = 0; i < lines.Count(); ++i) tokenizer.Tokenize(rtl::Utf8ToUtf32(lines.Strings(i)), style, nullptr);
        benchmark::DoNotOptimize(style);
    }
}
BENCHMARK(TokenizeEveryLineOnce)->Arg(bench::Sized(20'000, 200))->Arg(bench::Sized(200'000, 2'000))->Unit(benchmark::kMillisecond);

// Replacing every other line's match in files of range(0) lines: the cost follows the lines.
void MemoReplacingEveryOtherLine(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TStringList list;
    for (int i = 0; i < count; ++i) list.Add(i % 2 ? "  plain words of line " + std::to_string(i) : "  call foo(" + std::to_string(i) + ");");
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        w.memo->SetSyntaxStyles(nullptr);
        w.memo->SetLines(list);
        w.memo->SetCursor(0, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.memo->FindAndReplace("foo", "barbaz", {frDown}));
    }
}
BENCHMARK(MemoReplacingEveryOtherLine)->Arg(bench::Sized(20'000, 200))->Arg(bench::Sized(200'000, 2'000))->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A file of 20,000 lines pasted at its own end, and that paste undone, with folding switched on
// and a bookmark set as someone working in the file has them. Undoing the paste should cost about
// what the paste cost (the baseline, range(0) 0), however many lines stand above the pasted ones.
const int PastedLines = bench::Sized(20'000, 400);

void ReadyToPasteTheFileAtItsEnd(Window& w)
{
    w.memo->Lines().LoadFromFile(HtmlFile(PastedLines));
    w.memo->CodeFolding().SetEnabled(true);
    w.memo->SetBookmarks(1, PastedLines * 3 / 4);
    w.memo->SelectAll();
    Clipboard()->SetAsText(w.memo->Selection());
    w.memo->SetCursor(memo::Length(w.memo->Lines().Strings(PastedLines - 1)), PastedLines - 1);
    w.memo->ClearSelection();
    w.Paint();
}

void PasteTheFileAtItsEndAndUndo(benchmark::State& state)
{
    const bool undo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        ReadyToPasteTheFileAtItsEnd(w);
        if (undo) {
            w.memo->PasteFromClipBoard();
            w.Paint();
        }
        state.ResumeTiming();
        if (undo) w.memo->Undo();
        else w.memo->PasteFromClipBoard();
        w.Paint();
        benchmark::DoNotOptimize(w.memo->Lines().Count());
    }
    state.SetLabel(undo ? "the paste undone" : "the paste");
}
BENCHMARK(PasteTheFileAtItsEndAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The caret moved up and down near the end of a 20,000-line file, each move painted: with folding
// off (the baseline, range(0) 0) and with a region folded near the top (1), which should cost about
// the same, as the rows shown are not counted again from the top for every move or caret blink.
void MoveCaretNearTheEndUnderFolds(benchmark::State& state)
{
    const bool folded = state.range(0) == 1;
    const int lines = bench::Sized(20'000, 400);
    Window w;
    w.memo->Lines().LoadFromFile(HtmlFile(lines));
    if (folded) {
        w.memo->CodeFolding().SetEnabled(true);
        w.memo->AddCodeFolding(2, 5);
        w.memo->SetExpandNode(2, false);
    }
    w.memo->SetFocus();
    w.memo->SetCursor(0, lines - 20);
    w.Paint();
    for (auto _ : state) {
        for (const WPARAM key : {VK_UP, VK_DOWN})
            for (int i = 0; i < 10; ++i) {
                w.memo->Perform(WM_KEYDOWN, key);
                w.Paint();
            }
    }
    state.SetLabel(folded ? "a region folded near the top" : "folding off");
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(MoveCaretNearTheEndUnderFolds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
