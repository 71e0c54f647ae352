// formulacalc computing a CSV file of simple formulas (A and B hold numbers, C = An*2+Bn, and the
// first 50,000 rows of D a chain, each one more than the one above) as a whole process,
// at 100,000 and 1,000,000 formulas, beside the least a program must do for the same file
// (MinimalFormulas: read, parse, compute in dependency order, print; no grid) run after it in
// each round, whose paired ratios are "minimalRatio" and "minimalCpuRatio", and on its own for its
// growth; and beside HyperFormula doing the same from the same file in the same run (node, when
// VISTRA_BENCH_PEERS=1). A column of decimal commas with a sum over it is computed beside the
// same table in "." decimals. Each reports its time and peak memory (peakMiB); the growth for ten
// times the formulas is the ratio of the two sizes' figures.
#include "BenchSize.h"
#include "ChildProcess.h"
#include "TestPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

const int FewFormulas = bench::Sized(100'000, 2'000);

const std::string& FormulasFile(int Formulas)
{
    static std::map<int, std::string> files;
    std::string& file = files[Formulas];
    if (file.empty()) {
        file = (std::filesystem::temp_directory_path() /
                ("bench-formulacalc-" + std::to_string(Formulas) + "-" + std::to_string(::getpid()) + ".csv"))
                   .string();
        std::ofstream out(file);
        // The chain is as long at both sizes: ten times the formulas is ten times the other work.
        const int chain = std::min(Formulas, 50'000);
        for (int r = 1; r <= Formulas; ++r) {
            out << r << ',' << r % 7 << ",=A" << r << "*2+B" << r;
            if (r == 1) out << ",1";
            else if (r <= chain) out << ",=D" << r - 1 << "+1";
            out << '\n';
        }
        if (files.size() == 1)
            std::atexit([] {
                for (const auto& [formulas, name] : files) std::filesystem::remove(name);
            });
    }
    return file;
}

// A column of decimals, each row's formula reading its own, and a sum over the whole column: in
// decimal commas (";" separating the fields), read as the column writes them, or in the locale's
// "." decimals.
const std::string& DecimalsFile(int Rows, char Decimal)
{
    static std::map<std::pair<int, char>, std::string> files;
    std::string& file = files[{Rows, Decimal}];
    if (file.empty()) {
        file = (std::filesystem::temp_directory_path() / ("bench-formulacalc-decimals-" + std::to_string(Rows) +
                                                          (Decimal == ',' ? "-comma-" : "-point-") +
                                                          std::to_string(::getpid()) + ".csv"))
                   .string();
        const char separator = Decimal == ',' ? ';' : ',';
        std::ofstream out(file);
        out << 'a' << separator << 'b' << separator << "c\n";
        for (int r = 2; r <= Rows + 1; ++r) {
            out << r << Decimal << (r % 4) * 25 << separator << "=A" << r << "*2";
            if (r == 2) out << separator << "=SUM(A2:A" << Rows + 1 << ")";
            out << '\n';
        }
        if (files.size() == 1)
            std::atexit([] {
                for (const auto& [rows, name] : files) std::filesystem::remove(name);
            });
    }
    return file;
}

void ReportFormulas(benchmark::State& state, const std::vector<std::string>& Arguments, const char* Program,
                    const bench::TPairedPeer* Peer = nullptr)
{
    bench::ReportProcess(state, Arguments, Program, 0, Peer);
    state.counters["formulas"] = static_cast<double>(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* B)
{
    B->ArgName("formulas")->Arg(FewFormulas)->Arg(10 * FewFormulas)->Unit(benchmark::kMillisecond)->UseManualTime();
}

void BM_FormulacalcProcess(benchmark::State& state)
{
    const std::string& file = FormulasFile(static_cast<int>(state.range(0)));
    const bench::TPairedPeer minimal{{MINIMAL_FORMULAS_PROGRAM, file}, "minimal"};
    ReportFormulas(state, {FORMULACALC_PROGRAM, file}, "formulacalc", &minimal);
}
BENCHMARK(BM_FormulacalcProcess)->Apply(Sizes)->Iterations(3);

// A column of decimal commas is read as its column writes it, each column's writing found once:
// beside the same table in "." decimals in each round ("pointDecimalsRatio").
void BM_FormulacalcDecimalCommasProcess(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bench::TPairedPeer points{{FORMULACALC_PROGRAM, DecimalsFile(rows, '.')}, "pointDecimals"};
    ReportFormulas(state, {FORMULACALC_PROGRAM, DecimalsFile(rows, ',')}, "formulacalc", &points);
}
BENCHMARK(BM_FormulacalcDecimalCommasProcess)->Apply(Sizes)->Iterations(3);

void BM_MinimalFormulasProcess(benchmark::State& state)
{
    ReportFormulas(state, {MINIMAL_FORMULAS_PROGRAM, FormulasFile(static_cast<int>(state.range(0)))}, "MinimalFormulas");
}
BENCHMARK(BM_MinimalFormulasProcess)->Apply(Sizes)->Iterations(3);

void BM_HyperFormulaProcess(benchmark::State& state)
{
    const char* wanted = std::getenv("VISTRA_BENCH_PEERS");
    if (!wanted || std::string(wanted) != "1") {
        state.SkipWithError("HyperFormula baseline: set VISTRA_BENCH_PEERS=1 to measure it");
        return;
    }
    ReportFormulas(state,
                  {"/usr/bin/node", VISTRA_SOURCE_DIR "/bench/peers/HyperFormulaCsv.js",
                   FormulasFile(static_cast<int>(state.range(0)))},
                  "node");
}
BENCHMARK(BM_HyperFormulaProcess)->Apply(Sizes)->Iterations(1);

} // namespace
