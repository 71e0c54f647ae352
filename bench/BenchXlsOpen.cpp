// Opening a large workbook file and walking all its records, beside the
// python3-xlrd reader opening the same file, at two workbook sizes ten times apart.
#include "platform/classes/Streams.h"
#include "xlsAdapter/qorUOle2Impl.h"
#include "xlsAdapter/qorUXlsRecordReader.h"

#include "XlsBenchWorkbook.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Both benchmarks get their path from bench::LargeWorkbook with the same size argument, so their
// times compare on the same file. The first works inside this process: it opens the container,
// selects the Workbook stream and loads records until the header reports the end. The second
// starts a new Python process for each iteration and reports the time it measured itself.
void BM_OpenAndWalkAllRecords(benchmark::State& state)
{
    const std::string& file = bench::LargeWorkbook(static_cast<int>(state.range(0)));
    if (file.empty()) {
        state.SkipWithError("python3-xlwt could not write the workbook");
        return;
    }
    std::int64_t records = 0;
    for (auto _ : state) {
        // The file and container are opened inside the loop so that their cost is timed too.
        TFileStream input(file, fmOpenRead);
        TOle2File container(input);
        container.SelectStream(u"Workbook");
        TRecordHeader header;
        ReadRecordHeader(container, header);
        // Reset on each pass, so the counter reports the records of one walk, not the sum over
        // iterations.
        records = 0;
        // Nothing else in the loop changes the header, so the walk relies on LoadRecord moving it
        // on to the next record.
        while (!header.EndOfStream) {
            benchmark::DoNotOptimize(LoadRecord(container, header));
            ++records;
        }
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}
BENCHMARK(BM_OpenAndWalkAllRecords)->Apply(bench::AtBothWorkbookSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file opened by python3-xlrd (process start included, about 50 ms).
void BM_XlrdOpensTheSameFile(benchmark::State& state)
{
    const std::string& file = bench::LargeWorkbook(static_cast<int>(state.range(0)));
    const std::string command = "/usr/bin/python3 -c \"import xlrd; xlrd.open_workbook('" + file + "')\"";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A Python exception, such as for an empty path, gives a nonzero status and ends the
        // benchmark with an error.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("python3-xlrd failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// Manual time makes the library use the seconds set above; the count is fixed at two runs.
BENCHMARK(BM_XlrdOpensTheSameFile)->Apply(bench::AtBothWorkbookSizes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
