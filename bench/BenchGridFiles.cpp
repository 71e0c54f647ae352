// The string grid's CSV files at 100,000 rows x 10 columns, each beside the npm
// csv-parse (and csv-stringify) packages working on the same file in the same
// run: reading into the grid, and reading and writing back byte for byte,
// also beside Python's csv module and a minimal C++ program doing the same,
// and gridconv doing it as a whole process beside both at 1 and 10 million
// cells, each one's growth for ten times the cells measured in the same run;
// the grid's binary cell stream saved and loaded beside the CSV save and read
// of the same cells, at two sizes ten times apart; a
// sparse grid's HTML and RTF tables at two declared sizes, beside a bare
// writer of as many empty table cells.
// VISTRA_BENCH_SMALL=1 shrinks the file for a quick smoke run.
#include "BenchSize.h"
#include "ScratchFolder.h"
#include "BenchMeasures.h"
#include "ChildProcess.h"
#include "MinimalCsv.h"
#include "PythonPeer.h"
#include "TestPaths.h"
#include "ThreadCpu.h"
#include "grid/QuillGrid.h"
#include "grid/files/BinRecords.h"
#include "grid/files/ClipboardText.h"
#include "grid/files/StreamWindow.h"
#include "platform/classes/Streams.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Cols = 10;

int Rows() { return bench::Sized(100'000, 1'000); }

const std::filesystem::path& Folder()
{
    static const bench::TScratchFolder folder("vistra-bench-gridfiles-");
    return folder.Path();
}

// UTF-8 with a mark, CR LF, quotes only where needed: the form the grid
// writes, so that writing back gives the same bytes. One file per row count.
std::string InputFile(int RowCount = Rows())
{
    static std::map<int, std::string> made;
    std::string& path = made[RowCount];
    if (path.empty()) {
        const std::string file = (Folder() / ("input-" + std::to_string(RowCount) + ".csv")).string();
        std::ofstream out(file, std::ios::binary);
        out << "\xEF\xBB\xBF";
        for (int r = 0; r < RowCount; ++r) {
            for (int c = 0; c < Cols; ++c) {
                if (c) out << ',';
                const int n = r * Cols + c;
                if (n % 13 == 0)
                    out << "\"say \"\"" << r << "\"\"\"";
                else if (n % 7 == 0)
                    out << "\"Street " << r << ", Town\"";
                else
                    out << "R" << r << "C" << c << (n % 3 == 0 ? " \xC3\xBC\xE2\x82\xAC" : "");
            }
            out << "\r\n";
        }
        path = file;
    }
    return path;
}

std::string ReadAll(const std::string& File)
{
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double SecondsOf(const auto& Run)
{
    const auto start = std::chrono::steady_clock::now();
    Run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TGridScene {
    TGridScene()
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetDelimiter(',');
    }
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
};

// Two sizes ten times apart show whether the cost follows the rows. Every
// timed load goes into a grid that holds the file's rows from a load before
// the timing, as a program opening one file after another does. A first load
// takes its memory from the system, page by page, at several times a later
// load's cost; among the timed loads its share would follow how many
// iterations each size happens to run (one at the larger size on a loaded
// machine, dozens at the smaller), and so would the growth. A grid made anew
// for every load is no fairer: the allocator hands the larger grid's memory
// back to the system when it is freed, the smaller one's it keeps. The first
// load is given apart (firstMs).
void BM_GridLoadCsv(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string input = InputFile(rows);
    TGridScene scene;
    const std::size_t heapBefore = bench::HeapInUse();
    const double firstSeconds = SecondsOf([&] { scene.Grid->LoadFromCSV(input); });
    state.counters["gridMiB"] = static_cast<double>(bench::HeapInUse() - heapBefore) / (1024.0 * 1024.0);
    for (auto _ : state) scene.Grid->LoadFromCSV(input);
    if (scene.Grid->RowCount() != rows) state.SkipWithError("the grid holds another number of rows");
    state.counters["firstMs"] = firstSeconds * 1000;
    state.SetItemsProcessed(state.iterations() * rows * Cols);
    state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(input)) / 1024.0;
}
BENCHMARK(BM_GridLoadCsv)->Arg(Rows() / 10)->Arg(Rows())->Unit(benchmark::kMillisecond);

void BM_GridLoadAndSaveCsv(benchmark::State& state)
{
    const std::string input = InputFile();
    const std::string output = (Folder() / "output.csv").string();
    TGridScene scene;
    for (auto _ : state) {
        scene.Grid->LoadFromCSV(input);
        scene.Grid->SaveToCSV(output, true);
    }
    if (ReadAll(output) != ReadAll(input)) state.SkipWithError("the written file differs from the one read");
    state.SetItemsProcessed(state.iterations() * Rows() * Cols);
}
BENCHMARK(BM_GridLoadAndSaveCsv)->Unit(benchmark::kMillisecond);


void BM_MinimalCsvReadAndWrite(benchmark::State& state)
{
    const std::string input = InputFile();
    const std::string output = (Folder() / "minimal.csv").string();
    for (auto _ : state) {
        const auto rows = minimal::Parse(ReadAll(input));
        std::ofstream(output, std::ios::binary) << minimal::Write(rows);
    }
    if (ReadAll(output) != ReadAll(input)) state.SkipWithError("the minimal program wrote other bytes");
    state.SetItemsProcessed(state.iterations() * Rows() * Cols);
}
BENCHMARK(BM_MinimalCsvReadAndWrite)->Unit(benchmark::kMillisecond);

// Python's csv module reading the file and writing it back, as a whole
// process (its start-up of some 20 ms counted against it).
void BM_PythonCsvReadAndWrite(benchmark::State& state)
{
    const std::string input = InputFile();
    const std::string output = (Folder() / "python.csv").string();
    const std::string program = "import csv\n"
                                "with open('" + input + "', newline='', encoding='utf-8-sig') as f: rows = list(csv.reader(f))\n"
                                "with open('" + output + "', 'w', newline='', encoding='utf-8-sig') as f: "
                                "csv.writer(f, lineterminator='\\r\\n').writerows(rows)";
    double peak = 0;
    if (bench::TimePython(state, program, "python3's csv", peak)) state.counters["peakMiB"] = peak;
    if (ReadAll(output) != ReadAll(input)) state.SkipWithError("python's csv wrote other bytes");
    state.SetItemsProcessed(state.iterations() * Rows() * Cols);
}
BENCHMARK(BM_PythonCsvReadAndWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times of one program at the two sizes, ten times apart, summed over the
// iterations: the growth for ten times the cells is the ratio of the two.
struct TTwoSizes {
    double Small = 0, Large = 0;
    double Growth() const { return Large / Small; }
};

// Runs gridconv on From, writing To: its time, or a negative one when it failed.
double RunGridconv(const std::string& From, const std::string& To, double* CpuSeconds = nullptr)
{
#ifdef GRIDCONV_PROGRAM
    const bench::TProcessRun run = bench::RunProcess({GRIDCONV_PROGRAM, From, To});
    if (CpuSeconds) *CpuSeconds = run.CpuSeconds;
    return run.Ok ? run.Seconds : -1.0;
#else
    (void)From, (void)To, (void)CpuSeconds;
    return -1.0;
#endif
}

// The whole program: gridconv reading the file into its spreadsheet grid and
// writing it back, as a process, at 1 and 10 million cells. Each iteration
// runs it, Python's csv module and the minimal program, each a process too, on
// both files one after another, so that the ratios and each one's growth for
// ten times the cells hold on a loaded machine (the minimal program run inside
// this process would pay for the heap the benchmarks before it left); the
// processor time of each (user and system; cpu_ counters) says the same where
// the wall time waits for a processor. The time reported is gridconv's at 10
// million cells.
void BM_GridConvCsvRoundTrip(benchmark::State& state)
{
#if defined(GRIDCONV_PROGRAM) && defined(MINIMAL_CSV_PROGRAM)
    const std::string ours = (Folder() / "gridconv.csv").string(), theirs = (Folder() / "python.csv").string(),
                      minimalOut = (Folder() / "minimal.csv").string();
    TTwoSizes gridconv, python, minimalTimes, gridconvCpu, pythonCpu, minimalCpu;
    for (auto _ : state) {
        for (const int rows : {Rows(), Rows() * 10}) {
            const bool large = rows != Rows();
            const auto add = [large](TTwoSizes& Sums, double Seconds) { (large ? Sums.Large : Sums.Small) += Seconds; };
            const std::string input = InputFile(rows);
            const std::string program = "import csv\n"
                                        "with open('" + input + "', newline='', encoding='utf-8-sig') as f: rows = list(csv.reader(f))\n"
                                        "with open('" + theirs + "', 'w', newline='', encoding='utf-8-sig') as f: "
                                        "csv.writer(f, lineterminator='\\r\\n').writerows(rows)";
            double cpu = 0;
            const double seconds = RunGridconv(input, ours, &cpu);
            const bench::TProcessRun peer = bench::RunProcess({"/usr/bin/python3", "-c", program});
            if (seconds < 0 || !peer.Ok) {
                state.SkipWithError("gridconv or python3's csv failed");
                return;
            }
            if (ReadAll(ours) != ReadAll(input) || ReadAll(theirs) != ReadAll(input)) {
                state.SkipWithError("gridconv or python3's csv wrote other bytes");
                return;
            }
            const bench::TProcessRun least = bench::RunProcess({MINIMAL_CSV_PROGRAM, input, minimalOut});
            if (!least.Ok || ReadAll(minimalOut) != ReadAll(input)) {
                state.SkipWithError("the minimal program failed or wrote other bytes");
                return;
            }
            add(gridconv, seconds);
            add(gridconvCpu, cpu);
            add(python, peer.Seconds);
            add(pythonCpu, peer.CpuSeconds);
            add(minimalTimes, least.Seconds);
            add(minimalCpu, least.CpuSeconds);
            if (large) state.SetIterationTime(seconds);
        }
    }
    const double runs = double(state.iterations());
    state.counters["small_ms"] = gridconv.Small * 1000 / runs;
    state.counters["python_ms"] = python.Large * 1000 / runs;
    state.counters["minimal_ms"] = minimalTimes.Large * 1000 / runs;
    state.counters["vs_python"] = gridconv.Large / python.Large;
    state.counters["vs_minimal"] = gridconv.Large / minimalTimes.Large;
    state.counters["small_vs_python"] = gridconv.Small / python.Small;
    state.counters["small_vs_minimal"] = gridconv.Small / minimalTimes.Small;
    state.counters["growth"] = gridconv.Growth();
    state.counters["python_growth"] = python.Growth();
    state.counters["minimal_growth"] = minimalTimes.Growth();
    state.counters["cpu_ms"] = gridconvCpu.Large * 1000 / runs;
    state.counters["cpu_vs_python"] = gridconvCpu.Large / pythonCpu.Large;
    state.counters["cpu_vs_minimal"] = gridconvCpu.Large / minimalCpu.Large;
    state.counters["small_cpu_vs_python"] = gridconvCpu.Small / pythonCpu.Small;
    state.counters["small_cpu_vs_minimal"] = gridconvCpu.Small / minimalCpu.Small;
    state.counters["cpu_growth"] = gridconvCpu.Growth();
    state.counters["python_cpu_growth"] = pythonCpu.Growth();
    state.counters["minimal_cpu_growth"] = minimalCpu.Growth();
    state.SetItemsProcessed(state.iterations() * Rows() * 10 * Cols);
#else
    state.SkipWithError("built without gridconv");
#endif
}
BENCHMARK(BM_GridConvCsvRoundTrip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The binary file through the whole program: gridconv saving the CSV file's
// cells as a .grid file, then loading that and writing it as CSV, each timed
// beside gridconv's CSV to CSV round trip in the same iteration, at 1 and 10
// million cells. The time reported is the save and load at 10 million cells;
// the processor time of each (cpu_ counters) says the same on a loaded machine.
void BM_GridConvBinSaveAndLoad(benchmark::State& state)
{
#ifdef GRIDCONV_PROGRAM
    const std::string binary = (Folder() / "gridconv.grid").string(), back = (Folder() / "gridconv-back.csv").string(),
                      csv = (Folder() / "gridconv.csv").string();
    TTwoSizes save, load, csvPath, saveCpu, loadCpu, csvCpu;
    double fileKiB = 0;
    for (auto _ : state) {
        for (const int rows : {Rows(), Rows() * 10}) {
            const std::string input = InputFile(rows);
            double savedCpu = 0, loadedCpu = 0, plainCpu = 0;
            const double saved = RunGridconv(input, binary, &savedCpu), loaded = RunGridconv(binary, back, &loadedCpu),
                         plain = RunGridconv(input, csv, &plainCpu);
            if (saved < 0 || loaded < 0 || plain < 0) {
                state.SkipWithError("gridconv failed");
                return;
            }
            if (ReadAll(back) != ReadAll(input)) {
                state.SkipWithError("the .grid file gave back other cells");
                return;
            }
            const bool large = rows != Rows();
            (large ? save.Large : save.Small) += saved;
            (large ? load.Large : load.Small) += loaded;
            (large ? csvPath.Large : csvPath.Small) += plain;
            (large ? saveCpu.Large : saveCpu.Small) += savedCpu;
            (large ? loadCpu.Large : loadCpu.Small) += loadedCpu;
            (large ? csvCpu.Large : csvCpu.Small) += plainCpu;
            if (large) {
                state.SetIterationTime(saved + loaded);
                fileKiB = static_cast<double>(std::filesystem::file_size(binary)) / 1024.0;
            }
            // The large file is not kept longer than it is needed.
            std::filesystem::remove(binary);
        }
    }
    const double runs = double(state.iterations());
    state.counters["save_ms"] = save.Large * 1000 / runs;
    state.counters["load_ms"] = load.Large * 1000 / runs;
    state.counters["csv_ms"] = csvPath.Large * 1000 / runs;
    state.counters["load_vs_csv"] = load.Large / csvPath.Large;
    state.counters["save_vs_csv"] = save.Large / csvPath.Large;
    state.counters["save_growth"] = save.Growth();
    state.counters["load_growth"] = load.Growth();
    state.counters["csv_growth"] = csvPath.Growth();
    state.counters["load_cpu_vs_csv"] = loadCpu.Large / csvCpu.Large;
    state.counters["save_cpu_vs_csv"] = saveCpu.Large / csvCpu.Large;
    state.counters["save_cpu_growth"] = saveCpu.Growth();
    state.counters["load_cpu_growth"] = loadCpu.Growth();
    state.counters["csv_cpu_growth"] = csvCpu.Growth();
    state.counters["fileKiB"] = fileKiB;
    state.SetItemsProcessed(state.iterations() * Rows() * 10 * Cols);
#else
    state.SkipWithError("built without gridconv");
#endif
}
BENCHMARK(BM_GridConvBinSaveAndLoad)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The same grid through the binary cell stream in process, saved to a file
// and loaded from it, beside the same cells saved as CSV or read from CSV in
// the same iteration, at a tenth of the rows and at all of them. Each load
// goes into a grid that holds the cells of the load before, as a program
// opening one file after another does, the first one too: the grid's rows
// are made before the timing, not by whichever load comes first. The time
// reported is the binary file's at all the rows; the processor time of each
// (cpu_vs_csv) says the same on a loaded machine. Beside them, the floor of
// the format at all the rows: its bytes read and their records walked, or the
// bytes written, nothing more; and for a load, the clear of the filled grid
// it starts with (clear_cpu_vs_csv), the part of its cost the CSV load has
// no counterpart of.
struct TBinAndCsvScene {
    explicit TBinAndCsvScene(int RowCount)
        : Csv(InputFile(RowCount)), Binary((Folder() / ("cells-" + std::to_string(RowCount) + ".grid")).string())
    {
        Source.Grid->LoadFromCSV(Csv);
        Source.Grid->SaveToBinFile(Binary);
        Target.Grid->LoadFromCSV(Csv);
    }
    ~TBinAndCsvScene() { std::filesystem::remove(Binary); }
    std::string Csv, Binary;
    TGridScene Source, Target;
};

// The file's bytes in one read.
std::string FileBytes(const std::string& File)
{
    std::ifstream in(File, std::ios::binary);
    std::string bytes(std::filesystem::file_size(File), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The least a load of the format does: the file read and every record walked,
// nothing stored. The least a save does: the same bytes written to a file.
void ReadOrWriteTheBytesOnly(bool Load, const std::string& Binary, const std::string& Bytes)
{
    if (!Load) {
        std::ofstream((Folder() / "floor.grid").string(), std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        return;
    }
    // Through the same moving window as a load, a part of the file in memory at a time.
    TFileStream stream(Binary, fmOpenRead | fmShareDenyNone);
    grid::files::TStreamWindow window(stream, "Cell stream");
    rtl::TByteCursor& cursor = window.Cursor();
    grid::files::TBinRecord record;
    grid::files::TWrittenCell cell;
    std::string text;
    for (;;) {
        window.Refill(64 * 1024);
        if (cursor.Remaining() < 2) break;
        // As a load walks them: a cell record in the form the grid writes at once, any other whole.
        if (!grid::files::ReadWrittenCellRecord(cursor, cell, text)) grid::files::ReadBinRecord(cursor, record);
    }
    benchmark::DoNotOptimize(record.Properties.size());
    benchmark::DoNotOptimize(text.size());
}

void MeasureBinFile(benchmark::State& state, bool Load)
{
    TBinAndCsvScene small(Rows() / 10), large(Rows());
    const std::string largeBytes = FileBytes(large.Binary);
    TTwoSizes binary, csv, binaryCpu, csvCpu, floor, floorCpu, clear, clearCpu;
    // Adds the wall and processor time of Run to the sums of the scene's size.
    const auto timed = [](bool Large, TTwoSizes& Wall, TTwoSizes& Cpu, const auto& Run) {
        const double cpuStart = bench::ThreadCpuSeconds();
        const double seconds = SecondsOf(Run);
        (Large ? Wall.Large : Wall.Small) += seconds;
        (Large ? Cpu.Large : Cpu.Small) += bench::ThreadCpuSeconds() - cpuStart;
        return seconds;
    };
    for (auto _ : state) {
        for (TBinAndCsvScene* scene : {&small, &large}) {
            const bool isLarge = scene == &large;
            const double binarySeconds = timed(isLarge, binary, binaryCpu, [&] {
                if (Load) scene->Target.Grid->LoadFromBinFile(scene->Binary);
                else scene->Source.Grid->SaveToBinFile(scene->Binary);
            });
            timed(isLarge, csv, csvCpu, [&] {
                if (Load) scene->Target.Grid->LoadFromCSV(scene->Csv);
                else scene->Source.Grid->SaveToCSV((Folder() / "cells-out.csv").string(), true);
            });
            if (isLarge) timed(true, floor, floorCpu, [&] { ReadOrWriteTheBytesOnly(Load, scene->Binary, largeBytes); });
            if (isLarge && Load) {
                // The clear of the filled grid a whole-grid load starts with, which the CSV
                // load, writing over the cells, does not make; the cells are loaded again
                // after it, so that the next load clears as many.
                timed(true, clear, clearCpu, [&] { scene->Target.Grid->Clear(); });
                scene->Target.Grid->LoadFromCSV(scene->Csv);
            }
            if (isLarge) state.SetIterationTime(binarySeconds);
        }
    }
    if (Load && large.Target.Grid->Cells(Cols - 1, Rows() - 1) != large.Source.Grid->Cells(Cols - 1, Rows() - 1))
        state.SkipWithError("the loaded grid differs from the saved one");
    state.counters["csv_ms"] = csv.Large * 1000 / double(state.iterations());
    state.counters["vs_csv"] = binary.Large / csv.Large;
    state.counters["growth"] = binary.Growth();
    state.counters["csv_growth"] = csv.Growth();
    state.counters["cpu_vs_csv"] = binaryCpu.Large / csvCpu.Large;
    state.counters["cpu_growth"] = binaryCpu.Growth();
    state.counters["csv_cpu_growth"] = csvCpu.Growth();
    // The format's own floor beside the CSV path: what no change but the format's can cut.
    state.counters["floor_vs_csv"] = floor.Large / csv.Large;
    state.counters["floor_cpu_vs_csv"] = floorCpu.Large / csvCpu.Large;
    if (Load) state.counters["clear_cpu_vs_csv"] = clearCpu.Large / csvCpu.Large;
    state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(large.Binary)) / 1024.0;
    state.SetItemsProcessed(state.iterations() * Rows() * Cols);
}

void BM_GridLoadBinFile(benchmark::State& state) { MeasureBinFile(state, true); }
BENCHMARK(BM_GridLoadBinFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GridSaveBinFile(benchmark::State& state) { MeasureBinFile(state, false); }
BENCHMARK(BM_GridSaveBinFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Pasted text of ordinary lines, some opening a quote that no tab closes (as
// "Hello," he said): the parse must follow the text's length.
void BM_ParseClipboardText(benchmark::State& state)
{
    std::string text;
    for (int r = 0; r < state.range(0); ++r)
        text += (r % 3 == 0 ? "\"Hello,\" he said\t" : "plain words\t") + std::to_string(r) + "\tmore text here\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(grid::files::ParseClipboardText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["textKiB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseClipboardText)->Arg(Rows() / 4)->Arg(Rows() * 10 / 4)->Unit(benchmark::kMillisecond);

// Runs the peer script on the input; its own clock measures parsing (and
// stringifying), so node's start-up is not counted against it.
constexpr const char* kPeerScript = R"(
const req = require('module').createRequire(process.argv[2] + '/');
const { parse } = req('csv-parse/sync');
const { stringify } = req('csv-stringify/sync');
const bytes = require('fs').readFileSync(process.argv[3]);
const t0 = process.hrtime.bigint();
const rows = parse(bytes, { bom: true, relax_column_count: true });
const t1 = process.hrtime.bigint();
const roundTrip = process.argv[4] === 'write';
const out = roundTrip ? stringify(rows, { bom: true, record_delimiter: 'windows' }) : '';
const t2 = process.hrtime.bigint();
const same = !roundTrip || Buffer.from(out).equals(bytes);
console.log(`${Number(t1 - t0) / 1e9} ${Number(t2 - t0) / 1e9} ${same ? 1 : 0}`);
)";

void PeerBenchmark(benchmark::State& state, bool Write)
{
    const std::string modules = std::string(VISTRA_SOURCE_DIR) + "/tools/peers/node_modules";
    if (!std::filesystem::exists(modules + "/csv-parse") || std::system("node --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("node with tools/peers' csv-parse is needed (tools/setup installs it)");
        return;
    }
    const std::string script = (Folder() / "peer.js").string();
    std::ofstream(script) << kPeerScript;
    const std::string command =
        "node " + script + " " + modules + " " + InputFile() + (Write ? " write" : " read");
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        double parseSeconds = -1, totalSeconds = -1;
        int same = 0;
        if (pipe) {
            if (std::fscanf(pipe, "%lf %lf %d", &parseSeconds, &totalSeconds, &same) != 3) parseSeconds = -1;
            ::pclose(pipe);
        }
        if (parseSeconds < 0 || !same) {
            state.SkipWithError("the csv-parse peer failed or wrote other bytes");
            return;
        }
        state.SetIterationTime(Write ? totalSeconds : parseSeconds);
    }
    state.SetItemsProcessed(state.iterations() * Rows() * Cols);
}

// A sparse table: 100 filled cells in a grid declaring 100 columns and
// 1,000 or 10,000 rows (a tenth with VISTRA_BENCH_SMALL), exported as HTML
// and RTF tables, which write a table cell for every cell. The content is
// the same at both sizes: the cost beyond it is the empty cells'.
constexpr int SparseCols = 100;

int SparseRows() { return bench::Sized(1'000, 100); }

void SparseTable(benchmark::State& state, const char* Extension,
                 void (*Save)(TQuillStringGrid&, const std::string&))
{
    const int rows = static_cast<int>(state.range(0));
    TGridScene scene;
    scene.Grid->SetColCount(SparseCols);
    scene.Grid->SetRowCount(rows);
    for (int i = 0; i < 100; ++i) scene.Grid->SetCells(i, i * rows / 100, "cell " + std::to_string(i));
    const std::string output = (Folder() / (std::string("sparse.") + Extension)).string();
    for (auto _ : state) Save(*scene.Grid, output);
    const double cells = double(rows) * SparseCols;
    state.counters["ns_per_cell"] =
        benchmark::Counter(cells * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(output)) / 1024.0;
}

void BM_GridSparseHtmlTable(benchmark::State& state)
{
    SparseTable(state, "html", [](TQuillStringGrid& Grid, const std::string& File) { Grid.SaveToHTML(File); });
}
BENCHMARK(BM_GridSparseHtmlTable)->Arg(SparseRows())->Arg(SparseRows() * 10)->Unit(benchmark::kMillisecond);

void BM_GridSparseRtfTable(benchmark::State& state)
{
    SparseTable(state, "doc", [](TQuillStringGrid& Grid, const std::string& File) { Grid.SaveToDOC(File, true); });
}
BENCHMARK(BM_GridSparseRtfTable)->Arg(SparseRows())->Arg(SparseRows() * 10)->Unit(benchmark::kMillisecond);

// A sheet holding its first cell and one far away (A1 and IV16384, a tenth of the rows
// with VISTRA_BENCH_SMALL; Arg columns, 4,096 making more cells than a table holds): the
// tables cost its rows, not its empty cells; the baseline is BM_BareEmptyTableCells writing
// a row's worth of cells for each of as many rows.
void FarCellTable(benchmark::State& state, const char* Extension, void (*Save)(TQuillStringGrid&, const std::string&))
{
    TGridScene scene;
    const int cols = static_cast<int>(state.range(0));
    scene.Grid->SetColCount(cols);
    scene.Grid->SetRowCount(bench::Sized(16'384, 1'638));
    scene.Grid->SetCells(0, 0, "first");
    scene.Grid->SetCells(cols - 1, scene.Grid->RowCount() - 1, "far");
    const std::string output = (Folder() / (std::string("far.") + Extension)).string();
    for (auto _ : state) Save(*scene.Grid, output);
    state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(output)) / 1024.0;
}

void BM_GridFarCellHtml(benchmark::State& state)
{
    FarCellTable(state, "html", [](TQuillStringGrid& Grid, const std::string& File) { Grid.SaveToHTML(File); });
}
BENCHMARK(BM_GridFarCellHtml)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_GridFarCellRtf(benchmark::State& state)
{
    FarCellTable(state, "rtf", [](TQuillStringGrid& Grid, const std::string& File) { Grid.SaveToDOC(File, true); });
}
BENCHMARK(BM_GridFarCellRtf)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond);

// The baseline: the same number of empty HTML table cells appended to a
// string and written to a file, as a minimal writer would.
void BM_BareEmptyTableCells(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string output = (Folder() / "bare.html").string();
    for (auto _ : state) {
        std::string html;
        for (int r = 0; r < rows; ++r) {
            html += "<TR>\r\n";
            for (int c = 0; c < SparseCols; ++c) html += "<TD class=\"c0\" nowrap>&nbsp;</td>\r\n";
            html += "</TR>\r\n";
        }
        std::ofstream(output, std::ios::binary) << html;
    }
    const double cells = double(rows) * SparseCols;
    state.counters["ns_per_cell"] =
        benchmark::Counter(cells * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareEmptyTableCells)->Arg(SparseRows())->Arg(SparseRows() * 10)->Unit(benchmark::kMillisecond);

void BM_CsvParsePeer(benchmark::State& state) { PeerBenchmark(state, false); }
BENCHMARK(BM_CsvParsePeer)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CsvParseAndStringifyPeer(benchmark::State& state) { PeerBenchmark(state, true); }
BENCHMARK(BM_CsvParseAndStringifyPeer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
