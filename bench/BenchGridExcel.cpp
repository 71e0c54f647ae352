// A grid of 65,535 rows x 16 numbers (1,048,560 cells, the most rows a binary
// workbook holds) exported to .xls and imported back through the bridge, each
// half beside its limit (the least a program does for the same cells: the
// grid's texts as numbers in NUMBER records of a minimal workbook, and those
// records back as texts in a grid) and beside its python3 peer (xlwt writing
// the same numbers, xlrd reading the bridge's file) in the same run; the
// engine writing and reading the same workbook directly and, with
// VISTRA_BENCH_PEERS=1, LibreOffice Calc; and a workbook that holds only A1
// and IV65536, whose import costs what its two cells cost.
#include "grid/QuillGrid.h"
#include "platform/classes/FileSave.h"
#include "platform/classes/Streams.h"
#include "BenchSize.h"
#include "spreadsheet/QuillGridExcelIO.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorXLSAdapter.h"

#include "XlsBenchWorkbook.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Small inputs keep the same shape for a smoke run.
const int Rows = bench::Sized(65535, 2'000);
constexpr int Columns = 16;

std::string TempName(const char* Name)
{
    return (std::filesystem::temp_directory_path() / (std::string(Name) + std::to_string(::getpid()) + ".xls"))
        .string();
}

std::string CellText(int Row, int Col) { return std::to_string(Row * Columns + Col) + ".5"; }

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
    void Report(benchmark::State& state) const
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

TQuillStringGrid& FilledGrid()
{
    static const std::unique_ptr<TQuillStringGrid> grid = [] {
        auto g = EmptyGrid();
        g->SetColCount(Columns);
        g->SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) g->SetCells(c, r, CellText(r, c));
        return g;
    }();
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

// The bridge's workbook of the filled grid, written once for the readers.
const std::string& BridgeWorkbook()
{
    static const std::string file = [] {
        const std::string name = TempName("bench-bridge-read");
        ExportThroughBridge(FilledGrid(), name);
        std::atexit([] { std::filesystem::remove(BridgeWorkbook()); });
        return name;
    }();
    return file;
}

// The least a writer does: every text read as a number into a NUMBER record
// of one sheet, behind the three globals records a reader needs, in a copy of
// the engine's empty container.
namespace minimal {

void Record(std::vector<std::uint8_t>& Out, std::uint16_t Id, std::uint16_t Length)
{
    const std::uint8_t head[4] = {static_cast<std::uint8_t>(Id), static_cast<std::uint8_t>(Id >> 8),
                                  static_cast<std::uint8_t>(Length), static_cast<std::uint8_t>(Length >> 8)};
    Out.insert(Out.end(), head, head + 4);
}

template <typename T> void Put(std::vector<std::uint8_t>& Out, T Value)
{
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &Value, sizeof(T));
    Out.insert(Out.end(), bytes, bytes + sizeof(T));
}

void Bof(std::vector<std::uint8_t>& Out, std::uint16_t Kind)
{
    Record(Out, 0x0809, 16);
    Put<std::uint16_t>(Out, 0x0600);
    Put<std::uint16_t>(Out, Kind);
    Put<std::uint16_t>(Out, 0x0DBB);
    Put<std::uint16_t>(Out, 0x07CC);
    Put<std::uint32_t>(Out, 0);
    Put<std::uint32_t>(Out, 6);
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
    std::vector<std::uint8_t> book;
    book.reserve(static_cast<size_t>(Grid.RowCount()) * Grid.ColCount() * 18 + 1024);
    Bof(book, 0x0005);
    const char name[] = "Sheet1";
    Record(book, 0x0085, 8 + sizeof name - 1);
    const size_t sheetOffset = book.size();
    Put<std::uint32_t>(book, 0);
    Put<std::uint8_t>(book, 0);
    Put<std::uint8_t>(book, 0);
    Put<std::uint8_t>(book, sizeof name - 1);
    Put<std::uint8_t>(book, 0);
    book.insert(book.end(), name, name + sizeof name - 1);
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
    for (int r = 0; r < Grid.RowCount(); ++r)
        for (int c = 0; c < Grid.ColCount(); ++c) {
            const std::string& text = Grid.Cells(c, r);
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            Record(book, 0x0203, 14);
            Put<std::uint16_t>(book, static_cast<std::uint16_t>(r));
            Put<std::uint16_t>(book, static_cast<std::uint16_t>(c));
            Put<std::uint16_t>(book, 15);
            Put<double>(book, value);
        }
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

// The least a reader does: the numbers of the workbook's NUMBER, RK and MULRK
// records as texts in the grid's cells.
double RkValue(std::uint32_t Rk)
{
    double value = 0;
    if (Rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(Rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(Rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return Rk & 1 ? value / 100 : value;
}

void Read(const std::string& FileName, TQuillStringGrid& Grid)
{
    TMemoryStream file;
    file.LoadFromFile(FileName);
    TOle2File container(file);
    container.SelectStream(u"Workbook");
    std::vector<std::uint8_t> book(static_cast<size_t>(container.Length()));
    container.ReadMem(book.data(), container.Length());
    const auto word = [&](size_t at) { return static_cast<std::uint16_t>(book[at] | book[at + 1] << 8); };
    const auto dword = [&](size_t at) {
        std::uint32_t v;
        std::memcpy(&v, book.data() + at, 4);
        return v;
    };
    // As an import does, the grid starts empty.
    Grid.Clear();
    Grid.SetColCount(Columns);
    Grid.SetRowCount(Rows);
    char text[32];
    const auto put = [&](int Row, int Col, double Value) {
        if (Row >= Grid.RowCount() || Col >= Grid.ColCount()) return;
        const auto end = std::to_chars(text, text + sizeof text, Value).ptr;
        Grid.SetCells(Col, Row, std::string(text, end));
    };
    for (size_t at = 0; at + 4 <= book.size();) {
        const std::uint16_t id = word(at), length = word(at + 2);
        const size_t data = at + 4;
        at = data + length;
        if (at > book.size()) break;
        if (id == 0x0203 && length >= 14) {
            double value;
            std::memcpy(&value, book.data() + data + 6, sizeof value);
            put(word(data), word(data + 2), value);
        } else if (id == 0x027E && length >= 10) {
            put(word(data), word(data + 2), RkValue(dword(data + 6)));
        } else if (id == 0x00BD && length >= 6) {
            const int row = word(data), first = word(data + 2);
            for (size_t i = 0; 4 + (i + 1) * 6 + 2 <= length; ++i)
                put(row, first + static_cast<int>(i), RkValue(dword(data + 4 + i * 6 + 2)));
        }
    }
}

} // namespace minimal

void BM_BridgeExport(benchmark::State& state)
{
    TQuillStringGrid& grid = FilledGrid();
    const std::string file = TempName("bench-bridge-write");
    for (auto _ : state) ExportThroughBridge(grid, file);
    state.counters["cells"] = static_cast<double>(Rows) * Columns;
    std::filesystem::remove(file);
}
BENCHMARK(BM_BridgeExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MinimalWriter(benchmark::State& state)
{
    TQuillStringGrid& grid = FilledGrid();
    const std::string file = TempName("bench-minimal-write");
    for (auto _ : state) minimal::Write(grid, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_MinimalWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_XlwtWrites(benchmark::State& state)
{
    const std::string file = TempName("bench-xlwt-write");
    const std::string program = "import xlwt\nb = xlwt.Workbook()\nsh = b.add_sheet('Sheet1')\n"
                                "for r in range(" + std::to_string(Rows) + "):\n"
                                " for c in range(" + std::to_string(Columns) + "): sh.write(r, c, r * " +
                                std::to_string(Columns) + " + c + 0.5)\nb.save('" + file + "')";
    double peak = 0;
    if (bench::TimePython(state, program, "python3-xlwt", peak)) state.counters["peakMiB"] = peak;
    std::filesystem::remove(file);
}
BENCHMARK(BM_XlwtWrites)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_BridgeImport(benchmark::State& state)
{
    const std::string& file = BridgeWorkbook();
    const auto grid = EmptyGrid();
    for (auto _ : state) {
        ImportThroughBridge(*grid, file);
        benchmark::DoNotOptimize(grid->Cells(Columns - 1, Rows - 1));
    }
}
BENCHMARK(BM_BridgeImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MinimalReader(benchmark::State& state)
{
    const std::string& file = BridgeWorkbook();
    const auto grid = EmptyGrid();
    for (auto _ : state) {
        minimal::Read(file, *grid);
        benchmark::DoNotOptimize(grid->Cells(Columns - 1, Rows - 1));
    }
    if (grid->Cells(Columns - 1, Rows - 1) != CellText(Rows - 1, Columns - 1))
        state.SkipWithError("the minimal reader missed cells");
}
BENCHMARK(BM_MinimalReader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_XlrdReads(benchmark::State& state)
{
    const std::string program = "import xlrd\ns = xlrd.open_workbook('" + BridgeWorkbook() +
                                "').sheet_by_index(0)\nn = 0\nfor r in range(s.nrows):\n"
                                " for v in s.row_values(r): n += 1\nassert n == " +
                                std::to_string(Rows * Columns);
    double peak = 0;
    if (bench::TimePython(state, program, "python3-xlrd", peak)) state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_XlrdReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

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
    const std::string file = TempName("bench-engine");
    THalves halves;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            TXLSFile out(nullptr);
            out.Connect();
            out.NewFile(1);
            for (int r = 0; r < Rows; ++r)
                for (int c = 0; c < Columns; ++c) out.SetCellString(r + 1, c + 1, CellText(r, c));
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
    halves.Report(state);
    std::filesystem::remove(file);
}
BENCHMARK(BM_EngineWritesAndReads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// LibreOffice Calc opening the bridge's workbook (its import) and saving it as
// .xls again (its export), timed inside soffice: its start-up is not counted.
void BM_LibreOfficeCalc(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("peer baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("vistra-bench-xls" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "bridge.xls").string();
    std::filesystem::copy_file(BridgeWorkbook(), file, std::filesystem::copy_options::overwrite_existing);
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
        if (imported < 0 || cells != static_cast<double>(Rows) * Columns) {
            state.SkipWithError("LibreOffice gave no figures for the whole sheet");
            break;
        }
        halves.Add(state, exported, imported);
    }
    halves.Report(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LibreOfficeCalc)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
