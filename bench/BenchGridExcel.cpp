// A grid of 6,500 and of 65,000 rows x 16 cells (1,040,000 cells, near the
// most rows a binary workbook holds), all numbers or mixed (numbers, texts and dates), exported
// to .xls and imported back through the bridge, each half beside its limit
// (the least a program does for the same cells: the grid's texts as NUMBER
// records, shared strings and LABELSST records of a minimal workbook, and
// those records back as texts in a grid) and beside its python3 peer (xlwt
// writing the same cells, xlrd reading the bridge's file) in the same run; the
// engine writing and reading the same workbook directly and, with
// VISTRA_BENCH_PEERS=1, LibreOffice Calc; a workbook that holds only A1
// and IV65536, whose import costs what its two cells cost; and codes kept as
// texts beside plain texts.
#include "grid/QuillGrid.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/ScopeExit.h"
#include "BenchMeasures.h"
#include "BenchSize.h"
#include "TestPaths.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "MinimalXls.h"
#include "XlsBenchWorkbook.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unistd.h>
#include <vector>

namespace {

// The larger grid's rows; every benchmark runs at a tenth of them too. Small
// inputs keep the same shape for a smoke run.
const int MostRows = bench::Sized(65'000, 2'000);
constexpr int Columns = 16;

// What the grid holds: numbers only, or in each four columns two of numbers,
// one of texts (every other one distinct, the rest four words) and one of dates.
enum TSheetKind : int { Numbers = 0, Mixed = 1 };

// Arguments: the grid's rows, then for the grids of cells the sheet's kind.
int RowsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
TSheetKind KindOf(const benchmark::State& state) { return static_cast<TSheetKind>(state.range(1)); }

void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(MostRows / 10)->Arg(MostRows); }

void AtBothSizesOfEachKind(benchmark::internal::Benchmark* Bench)
{
    Bench->ArgNames({"rows", "mixed"});
    for (const int rows : {MostRows / 10, MostRows})
        for (const int kind : {Numbers, Mixed}) Bench->Args({rows, kind});
}

std::string TempName(const std::string& Name)
{
    return (std::filesystem::temp_directory_path() / (Name + std::to_string(::getpid()) + ".xls")).string();
}

std::string KindName(TSheetKind Kind) { return Kind == Mixed ? "mixed" : "numbers"; }

constexpr int FirstDate = 40'000;

std::string CellText(TSheetKind Kind, int Row, int Col)
{
    if (Kind == Mixed && Col % 4 == 2) {
        static const char* const words[] = {"North", "South", "East", "West"};
        return Row % 2 == 0 ? "Item " + std::to_string(Row * Columns + Col) : words[Row / 2 % 4];
    }
    if (Kind == Mixed && Col % 4 == 3) return ::minimal::DateText(FirstDate + Row % 5'000);
    return std::to_string(Row * Columns + Col) + ".5";
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// Sets the iteration's time to both halves and keeps their sums for the counters.
struct THalves {
    double Export = 0, Import = 0;
    void Add(benchmark::State& state, double ExportMs, double ImportMs)
    {
        Export += ExportMs;
        Import += ImportMs;
        state.SetIterationTime((ExportMs + ImportMs) / 1000.0);
    }
    void Report(benchmark::State& state, int Rows) const
    {
        const double n = static_cast<double>(state.iterations());
        if (n == 0) return;
        state.counters["export_ms"] = Export / n;
        state.counters["import_ms"] = Import / n;
        state.counters["cells"] = static_cast<double>(Rows) * Columns;
    }
};

std::unique_ptr<TQuillStringGrid> EmptyGrid()
{
    auto grid = std::make_unique<TQuillStringGrid>(nullptr);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    return grid;
}

TQuillStringGrid& FilledGrid(TSheetKind Kind, int Rows)
{
    static std::map<std::pair<TSheetKind, int>, std::unique_ptr<TQuillStringGrid>> grids;
    std::unique_ptr<TQuillStringGrid>& grid = grids[{Kind, Rows}];
    if (!grid) {
        grid = EmptyGrid();
        grid->SetColCount(Columns);
        grid->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) grid->SetCells(c, r, CellText(Kind, r, c));
    }
    return *grid;
}

void ExportThroughBridge(TQuillStringGrid& Grid, const std::string& File)
{
    TQuillGridExcelIO io(nullptr);
    io.SetGridStartRow(0);
    io.SetGridStartCol(0);
    io.Options().SetExportOverwrite(omAlways);
    io.SetQuillStringGrid(&Grid);
    io.XLSExport(File);
}

void ImportThroughBridge(TQuillStringGrid& Grid, const std::string& File)
{
    TQuillGridExcelIO io(nullptr);
    io.SetGridStartRow(0);
    io.SetGridStartCol(0);
    io.SetQuillStringGrid(&Grid);
    io.XLSImport(File);
}

// The files the benchmarks wrote once, removed at the end of the run.
struct TTempFiles : std::map<std::pair<TSheetKind, int>, std::string> {
    ~TTempFiles()
    {
        std::error_code ignored;
        for (const auto& [key, name] : *this) std::filesystem::remove(name, ignored);
    }
};

// The bridge's workbook of the filled grid, written once for the readers.
const std::string& BridgeWorkbook(TSheetKind Kind, int Rows)
{
    static TTempFiles files;
    std::string& file = files[{Kind, Rows}];
    if (file.empty()) {
        file = TempName("bench-bridge-read-" + KindName(Kind) + "-" + std::to_string(Rows) + "-");
        ExportThroughBridge(FilledGrid(Kind, Rows), file);
    }
    return file;
}

// The least a writer does: every text that reads as a number goes into a
// NUMBER record, a yyyy-mm-dd date into one with a date format, any other
// text into the shared string table and a LABELSST record; one sheet behind
// the globals a reader needs, in a copy of the engine's empty container.
namespace minimal {

using TBytes = std::vector<std::uint8_t>;

constexpr std::uint16_t GeneralXF = 15, DateXF = 16;
constexpr std::uint16_t DateFormatIndex = 164;
constexpr size_t MaxRecordData = 8224;

void Record(TBytes& Out, std::uint16_t Id, std::uint16_t Length)
{
    const std::uint8_t head[4] = {static_cast<std::uint8_t>(Id), static_cast<std::uint8_t>(Id >> 8),
                                  static_cast<std::uint8_t>(Length), static_cast<std::uint8_t>(Length >> 8)};
    Out.insert(Out.end(), head, head + 4);
}

template <typename T> void Put(TBytes& Out, T Value)
{
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &Value, sizeof(T));
    Out.insert(Out.end(), bytes, bytes + sizeof(T));
}

void Bof(TBytes& Out, std::uint16_t Kind)
{
    Record(Out, 0x0809, 16);
    Put<std::uint16_t>(Out, 0x0600);
    Put<std::uint16_t>(Out, Kind);
    Put<std::uint16_t>(Out, 0x0DBB);
    Put<std::uint16_t>(Out, 0x07CC);
    Put<std::uint32_t>(Out, 0);
    Put<std::uint32_t>(Out, 6);
}

// A string of 8-bit characters as the shared string table and FORMAT records hold it.
void PutShortText(TBytes& Out, std::string_view Text)
{
    Put<std::uint16_t>(Out, static_cast<std::uint16_t>(Text.size()));
    Put<std::uint8_t>(Out, 0);
    Out.insert(Out.end(), Text.begin(), Text.end());
}

// One font, the date format, the fifteen style formats and the two cell formats.
void Formats(TBytes& Out)
{
    const std::string_view font = "Arial";
    Record(Out, 0x0031, static_cast<std::uint16_t>(16 + font.size()));
    Put<std::uint16_t>(Out, 200);
    Put<std::uint16_t>(Out, 0);
    Put<std::uint16_t>(Out, 0x7FFF);
    Put<std::uint16_t>(Out, 400);
    Put<std::uint32_t>(Out, 0);
    Put<std::uint16_t>(Out, 0);
    Put<std::uint8_t>(Out, static_cast<std::uint8_t>(font.size()));
    Put<std::uint8_t>(Out, 0);
    Out.insert(Out.end(), font.begin(), font.end());
    const std::string_view date = "yyyy-mm-dd";
    Record(Out, 0x041E, static_cast<std::uint16_t>(2 + 3 + date.size()));
    Put<std::uint16_t>(Out, DateFormatIndex);
    PutShortText(Out, date);
    for (int xf = 0; xf <= DateXF; ++xf) {
        Record(Out, 0x00E0, 20);
        Put<std::uint16_t>(Out, 0);
        Put<std::uint16_t>(Out, xf == DateXF ? DateFormatIndex : 0);
        Put<std::uint16_t>(Out, xf < GeneralXF ? 0xFFF5 : 0x0001);
        Put<std::uint32_t>(Out, 0x20);
        Put<std::uint32_t>(Out, 0);
        Put<std::uint32_t>(Out, 0);
        Put<std::uint16_t>(Out, 0);
        Put<std::uint16_t>(Out, 0x20C0);
    }
}

// The shared string table, in CONTINUE records past its first 8,224 bytes;
// a string starts in the record it fits in whole.
void SharedStrings(TBytes& Out, const std::vector<std::string_view>& Texts, std::uint32_t Uses)
{
    size_t head = Out.size();
    Record(Out, 0x00FC, 0);
    Put<std::uint32_t>(Out, Uses);
    Put<std::uint32_t>(Out, static_cast<std::uint32_t>(Texts.size()));
    const auto close = [&] {
        const auto length = static_cast<std::uint16_t>(Out.size() - head - 4);
        std::memcpy(Out.data() + head + 2, &length, 2);
    };
    for (std::string_view text : Texts) {
        if (Out.size() - head - 4 + 3 + text.size() > MaxRecordData) {
            close();
            head = Out.size();
            Record(Out, 0x003C, 0);
        }
        PutShortText(Out, text);
    }
    close();
}

// The numbers of a yyyy-mm-dd date, when the text is one.
bool ReadDate(std::string_view Text, double& Serial)
{
    if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-') return false;
    int y = 0, m = 0, d = 0;
    if (std::from_chars(Text.data(), Text.data() + 4, y).ptr != Text.data() + 4 ||
        std::from_chars(Text.data() + 5, Text.data() + 7, m).ptr != Text.data() + 7 ||
        std::from_chars(Text.data() + 8, Text.data() + 10, d).ptr != Text.data() + 10)
        return false;
    using namespace std::chrono;
    const year_month_day day{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
    if (!day.ok()) return false;
    Serial = (sys_days{day} - sys_days{year{1899} / December / 30}).count();
    return true;
}

TMemoryStream& EmptyContainer()
{
    static const std::unique_ptr<TMemoryStream> stream = [] {
        TXLSFile file(nullptr);
        file.Connect();
        file.NewFile(1);
        auto s = std::make_unique<TMemoryStream>();
        file.Save(true, "empty.xls", {}, {}, s.get());
        return s;
    }();
    return *stream;
}

void Write(TQuillStringGrid& Grid, const std::string& FileName)
{
    const auto cellCount = static_cast<size_t>(Grid.RowCount()) * Grid.ColCount();
    TBytes cells;
    cells.reserve(cellCount * 18);
    std::unordered_map<std::string_view, std::uint32_t> indexOf;
    std::vector<std::string_view> texts;
    std::uint32_t uses = 0;
    for (int r = 0; r < Grid.RowCount(); ++r)
        for (int c = 0; c < Grid.ColCount(); ++c) {
            const std::string& text = Grid.Cells(c, r);
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool number = error == std::errc() && end == text.data() + text.size();
            if (number || ReadDate(text, value)) {
                Record(cells, 0x0203, 14);
                Put<std::uint16_t>(cells, static_cast<std::uint16_t>(r));
                Put<std::uint16_t>(cells, static_cast<std::uint16_t>(c));
                Put<std::uint16_t>(cells, number ? GeneralXF : DateXF);
                Put<double>(cells, value);
                continue;
            }
            const auto [at, added] = indexOf.try_emplace(text, static_cast<std::uint32_t>(texts.size()));
            if (added) texts.push_back(text);
            ++uses;
            Record(cells, 0x00FD, 10);
            Put<std::uint16_t>(cells, static_cast<std::uint16_t>(r));
            Put<std::uint16_t>(cells, static_cast<std::uint16_t>(c));
            Put<std::uint16_t>(cells, GeneralXF);
            Put<std::uint32_t>(cells, at->second);
        }
    TBytes book;
    book.reserve(cells.size() + texts.size() * 16 + 1024);
    Bof(book, 0x0005);
    Formats(book);
    const char name[] = "Sheet1";
    Record(book, 0x0085, 8 + sizeof name - 1);
    const size_t sheetOffset = book.size();
    Put<std::uint32_t>(book, 0);
    Put<std::uint8_t>(book, 0);
    Put<std::uint8_t>(book, 0);
    Put<std::uint8_t>(book, sizeof name - 1);
    Put<std::uint8_t>(book, 0);
    book.insert(book.end(), name, name + sizeof name - 1);
    if (!texts.empty()) SharedStrings(book, texts, uses);
    Record(book, 0x000A, 0);
    const std::uint32_t sheetStart = static_cast<std::uint32_t>(book.size());
    std::memcpy(book.data() + sheetOffset, &sheetStart, 4);
    Bof(book, 0x0010);
    Record(book, 0x0200, 14);
    Put<std::uint32_t>(book, 0);
    Put<std::uint32_t>(book, static_cast<std::uint32_t>(Grid.RowCount()));
    Put<std::uint16_t>(book, 0);
    Put<std::uint16_t>(book, static_cast<std::uint16_t>(Grid.ColCount()));
    Put<std::uint16_t>(book, 0);
    book.insert(book.end(), cells.begin(), cells.end());
    Record(book, 0x000A, 0);
    TMemoryStream out;
    EmptyContainer().SetPosition(0);
    {
        TOle2File container(EmptyContainer());
        container.PrepareForWrite(out, u"Workbook");
        container.WriteMem(book.data(), static_cast<std::int64_t>(book.size()));
        container.FinishWrite();
    }
    out.SaveToFile(FileName);
}

// The least a reader does (MinimalXls.h), into the grid.
void Read(const std::string& FileName, TQuillStringGrid& Grid, int Rows)
{
    const std::vector<std::uint8_t> book = ::minimal::WorkbookStream(FileName);
    // As an import does, the grid starts empty and is filled in one update.
    Grid.BeginUpdate();
    const rtl::ScopeExit endUpdate([&] { Grid.EndUpdate(); });
    Grid.Clear();
    Grid.SetColCount(Columns);
    Grid.SetRowCount(Rows);
    ::minimal::ReadCells(book, [&](int Row, int Col, const std::string& Text) {
        if (Row < Grid.RowCount() && Col < Grid.ColCount()) Grid.SetCells(Col, Row, Text);
    });
}

} // namespace minimal

void BM_BridgeExport(benchmark::State& state)
{
    TQuillStringGrid& grid = FilledGrid(KindOf(state), RowsOf(state));
    const std::string file = TempName("bench-bridge-write");
    for (auto _ : state) ExportThroughBridge(grid, file);
    state.counters["cells"] = static_cast<double>(RowsOf(state)) * Columns;
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeExport)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MinimalWriter(benchmark::State& state)
{
    TQuillStringGrid& grid = FilledGrid(KindOf(state), RowsOf(state));
    const std::string file = TempName("bench-minimal-write");
    for (auto _ : state) minimal::Write(grid, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_MinimalWriter)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_XlwtWrites(benchmark::State& state)
{
    const std::string file = TempName("bench-xlwt-write");
    // The same cells: numbers, and in a mixed sheet texts and dates shown as yyyy-mm-dd.
    const std::string cell =
        KindOf(state) == Mixed
            ? "  if c % 4 == 2: sh.write(r, c, 'Item %d' % (r * " + std::to_string(Columns) +
                  " + c) if r % 2 == 0 else words[r // 2 % 4])\n"
                  "  elif c % 4 == 3: sh.write(r, c, day0 + datetime.timedelta(days=" + std::to_string(FirstDate) +
                  " + r % 5000), dates)\n"
                  "  else: sh.write(r, c, r * " + std::to_string(Columns) + " + c + 0.5)\n"
            : "  sh.write(r, c, r * " + std::to_string(Columns) + " + c + 0.5)\n";
    const std::string program = "import datetime, xlwt\nb = xlwt.Workbook()\nsh = b.add_sheet('Sheet1')\n"
                                "words = ['North', 'South', 'East', 'West']\n"
                                "day0 = datetime.date(1899, 12, 30)\n"
                                "dates = xlwt.easyxf(num_format_str='yyyy-mm-dd')\n"
                                "for r in range(" + std::to_string(RowsOf(state)) + "):\n"
                                " for c in range(" + std::to_string(Columns) + "):\n" + cell +
                                "b.save('" + file + "')";
    double peak = 0;
    if (bench::TimePython(state, program, "python3-xlwt", peak)) state.counters["peakMiB"] = peak;
    std::filesystem::remove(file);
}
BENCHMARK(BM_XlwtWrites)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_BridgeImport(benchmark::State& state)
{
    const std::string& file = BridgeWorkbook(KindOf(state), RowsOf(state));
    const auto grid = EmptyGrid();
    for (auto _ : state) {
        ImportThroughBridge(*grid, file);
        benchmark::DoNotOptimize(grid->Cells(Columns - 1, RowsOf(state) - 1));
    }
}
BENCHMARK(BM_BridgeImport)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MinimalReader(benchmark::State& state)
{
    const TSheetKind kind = KindOf(state);
    const int rows = RowsOf(state);
    const std::string& file = BridgeWorkbook(kind, rows);
    const auto grid = EmptyGrid();
    for (auto _ : state) {
        minimal::Read(file, *grid, rows);
        benchmark::DoNotOptimize(grid->Cells(Columns - 1, rows - 1));
    }
    for (int c = 0; c < Columns; ++c)
        if (grid->Cells(c, rows - 1) != CellText(kind, rows - 1, c) || grid->Cells(c, 0) != CellText(kind, 0, c)) {
            state.SkipWithError("the minimal reader missed cells");
            break;
        }
}
BENCHMARK(BM_MinimalReader)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_XlrdReads(benchmark::State& state)
{
    const std::string program = "import xlrd\ns = xlrd.open_workbook('" + BridgeWorkbook(KindOf(state), RowsOf(state)) +
                                "').sheet_by_index(0)\nn = 0\nfor r in range(s.nrows):\n"
                                " for v in s.row_values(r): n += 1\nassert n == " +
                                std::to_string(RowsOf(state) * Columns);
    double peak = 0;
    if (bench::TimePython(state, program, "python3-xlrd", peak)) state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_XlrdReads)->Apply(AtBothSizesOfEachKind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// Three columns of texts that a plain grid's save would read as numbers (codes such as 00123),
// which the grid keeps as texts beside their cells, beside as many plain texts in the same
// run: the import's time, and the heap it grows by per cell beyond the texts.
void BM_BridgeImportsCodes(benchmark::State& state)
{
    constexpr int codeColumns = 3;
    const int rows = RowsOf(state);
    const bool codes = state.range(1) != 0;
    const std::string file = TempName(codes ? "bench-codes" : "bench-plain-texts");
    {
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(1);
        char text[16];
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < codeColumns; ++c) {
                std::snprintf(text, sizeof text, codes ? "%05d" : "A-%d", (r * codeColumns + c) % 100'000);
                out.SetCellValue(r + 1, c + 1, Variant(text));
            }
        classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
    }
    double bytesPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = EmptyGrid();
        const std::size_t before = bench::HeapInUse();
        state.ResumeTiming();
        ImportThroughBridge(*grid, file);
        state.PauseTiming();
        // The grid's store keeps the blocks of a grid gone for the next one, so that after the first
        // import its texts cost nothing new: what grows is what cells keep beside their texts.
        bytesPerCell = static_cast<double>(bench::HeapInUse() - std::min(before, bench::HeapInUse())) /
                       (static_cast<double>(rows) * codeColumns);
        const std::string last = grid->Cells(codeColumns - 1, rows - 1);
        grid.reset();
        state.ResumeTiming();
        if (last.empty()) {
            state.SkipWithError(("the import missed cells: " + std::to_string(rows)).c_str());
            break;
        }
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeImportsCodes)
    ->ArgNames({"rows", "codes"})
    ->Args({MostRows, 0})
    ->Args({MostRows, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A1 and IV65536 only: the import's work follows the two cells, not the
// area between them.
void BM_BridgeImportsTwoFarCells(benchmark::State& state)
{
    const std::string file = TempName("bench-far-cells");
    {
        TXLSFile out(nullptr);
        out.Connect();
        out.NewFile(1);
        out.SetCellValue(1, 1, Variant(1.0));
        out.SetCellValue(65536, 256, Variant(2.0));
        classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
    }
    const auto grid = EmptyGrid();
    for (auto _ : state) {
        ImportThroughBridge(*grid, file);
        benchmark::DoNotOptimize(grid->Cells(255, 65535));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeImportsTwoFarCells)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineWritesAndReads(benchmark::State& state)
{
    const int rows = RowsOf(state);
    const std::string file = TempName("bench-engine");
    THalves halves;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            TXLSFile out(nullptr);
            out.Connect();
            out.NewFile(1);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < Columns; ++c) out.SetCellString(r + 1, c + 1, CellText(Numbers, r, c));
            classes::SaveFileThrough(file, [&](TStream& s) { out.Save(true, file, {}, {}, &s); });
        }
        const double written = MillisecondsSince(start);
        const auto readStart = Clock::now();
        TXLSFile in(nullptr);
        in.Connect();
        in.OpenFile(file);
        double sum = 0;
        // The sheet's extent is measured once: each call walks every row.
        const int maxRow = in.MaxRow(), maxCol = in.MaxCol();
        for (int r = 1; r <= maxRow; ++r)
            for (int c = 1; c <= maxCol; ++c) sum += in.GetCellValue(r, c).AsDouble();
        benchmark::DoNotOptimize(sum);
        halves.Add(state, written, MillisecondsSince(readStart));
    }
    halves.Report(state, rows);
    std::filesystem::remove(file);
}
BENCHMARK(BM_EngineWritesAndReads)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// LibreOffice Calc opening the bridge's workbook (its import) and saving it as
// .xls again (its export), timed inside soffice: its start-up is not counted.
void BM_LibreOfficeCalc(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const int rows = RowsOf(state);
    const auto folder = std::filesystem::temp_directory_path() / ("vistra-bench-xls" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "bridge.xls").string();
    std::filesystem::copy_file(BridgeWorkbook(Numbers, rows), file, std::filesystem::copy_options::overwrite_existing);
    const std::string command = "/usr/bin/python3 " VISTRA_SOURCE_DIR "/bench/peers/CalcXlsExchange.py " +
                                folder.string() + " " + file + " 2>/dev/null";
    THalves halves;
    for (auto _ : state) {
        double imported = -1, exported = -1, cells = 0;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe)) {
                std::istringstream in(line);
                std::string tag;
                if (in >> tag >> imported >> exported >> cells && tag == "xls") break;
            }
            pclose(pipe);
        }
        if (imported < 0 || cells != static_cast<double>(rows) * Columns) {
            state.SkipWithError("LibreOffice gave no figures for the whole sheet");
            break;
        }
        halves.Add(state, exported, imported);
    }
    halves.Report(state, rows);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibreOfficeCalc)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
