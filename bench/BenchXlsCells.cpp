// Cell storage with 650,000 numbers (65,000 rows of 10) and a tenth of them (each benchmark's
// argument is its rows): loading them from their records as a sheet is read, writing them as
// values, and measuring the cell block for saving.
#include "xlsAdapter/qorUXlsCellList.h"
#include "xlsAdapter/qorUXlsCellRecords.h"
#include "xlsAdapter/qorUXlsRecordFactory.h"
#include "xlsAdapter/qorUXlsWorkbookGlobals.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Times the bulk work of a cell store: filling it from binary records, setting its values one at a
// time, and adding up its size. The records are generated once for each row count and kept, so a
// load is timed without the cost of making its input. Loading and setting use the same numbers,
// five columns of quarters and five of sevenths in each row, so their figures can be compared.
const int Rows = bench::Sized(65000, 1000);

// The smaller size runs first: 65000 rows give the arguments 6500 and 65000.
void AtBothSizes(benchmark::internal::Benchmark* Bench) { Bench->Arg(Rows / 10)->Arg(Rows); }
constexpr int Columns = 10;
constexpr int RKColumns = 5; // columns 0..4 hold RK numbers, 5..9 NUMBER

// A record before it is parsed: its id and its body, which LoadInto hands to CreateRecord.
struct TRawRecord {
    std::uint16_t Id;
    ByteArray Data;
};

// Lays 16-bit words out low byte first, whatever the byte order of the host: 0x0208 becomes 08 02.
ByteArray Words(std::initializer_list<std::uint16_t> words)
{
    ByteArray bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

// The records a writer stores the cells of ARows rows in: per row a ROW record, one
// MULRK for the RK run and a NUMBER for each other cell.
const std::vector<TRawRecord>& SheetRecords(int ARows)
{
    // Kept for the whole process. A reference to a map's element stays valid when other sizes are
    // added, so the returned list can be held.
    static std::map<int, std::vector<TRawRecord>> sheets;
    std::vector<TRawRecord>& list = sheets[ARows];
    if (list.empty()) {
        for (int row = 0; row < ARows; ++row) {
            // Row numbers are stored in 16 bits, so ARows must not pass 65536.
            const auto r = static_cast<std::uint16_t>(row);
            list.push_back({0x0208, Words({r, 0, Columns, 255, 0, 0, 0x0100, 15})});
            ByteArray mulrk = Words({r, 0});
            for (int col = 0; col < RKColumns; ++col) {
                std::uint32_t rk = 0;
                if (!EncodeRK(rk, row + col * 0.25)) // quarters below 2^17 always fit
                    std::abort();
                // The low half goes first, so the four bytes of rk end up in little-endian order.
                const ByteArray cell = Words({15, static_cast<std::uint16_t>(rk), static_cast<std::uint16_t>(rk >> 16)});
                mulrk.insert(mulrk.end(), cell.begin(), cell.end());
            }
            // The body ends with the last column of the run, 4, after five cells of 6 bytes: 4 +
            // 30 + 2 = 36 bytes.
            const ByteArray last = Words({RKColumns - 1});
            mulrk.insert(mulrk.end(), last.begin(), last.end());
            list.push_back({0x00BD, mulrk});
            for (int col = RKColumns; col < Columns; ++col) {
                ByteArray number = Words({r, static_cast<std::uint16_t>(col), 15});
                // Sevenths are mostly not quarters; rows divisible by 7 give whole numbers (row
                // 14, column 6 gives 8) and are still written as NUMBER.
                const double value = row / 7.0 + col;
                // Three words fill 6 bytes; growing to 14 makes room for the 8-byte double at
                // offset 6.
                number.resize(14);
                std::memcpy(number.data() + 6, &value, 8);
                list.push_back({0x0203, number});
            }
        }
    }
    return list;
}

// Sorts each record by its class: a run of cells is only read from, while a row or a single cell
// passes to the store with its ownership. FixRows comes last, once every row and cell is in.
void LoadInto(TCells& cells, int ARows)
{
    for (const TRawRecord& raw : SheetRecords(ARows)) {
        std::unique_ptr<TBaseRecord> record = xlsAdapter::CreateRecord(raw.Id, raw.Data);
        if (auto* multiple = dynamic_cast<TMultipleValueRecord*>(record.get())) {
            cells.AddMultipleCells(*multiple);
        } else if (dynamic_cast<TRowRecord*>(record.get())) {
            cells.AddRow(TRowEntry(std::move(record)));
        } else {
            // The cast is unchecked and relies on SheetRecords making only three kinds of record.
            // The raw pointer lets Row() be read whichever argument is evaluated first.
            auto* cell = static_cast<TCellRecord*>(record.release());
            cells.AddCell(std::unique_ptr<TCellRecord>(cell), cell->Row());
        }
    }
    cells.FixRows();
}

void BM_LoadCellRecords(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Builds the records before the clock starts, or the first iteration would pay for them.
    SheetRecords(rows);
    for (auto _ : state) {
        // Declared before cells, which is constructed with it, so it is destroyed after them.
        TWorkbookGlobals globals;
        TCells cells(globals, nullptr);
        LoadInto(cells, rows);
        benchmark::DoNotOptimize(cells.CellList().Count());
        state.PauseTiming(); // freeing is not loading
        cells.Clear();
        state.ResumeTiming();
    }
    // Counts cells, not rows: 6500 rows make 65000 items an iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * Columns);
}
BENCHMARK(BM_LoadCellRecords)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetCellValues(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TWorkbookGlobals globals;
        TCells cells(globals, nullptr);
        // The same values as in SheetRecords: row 14 gets 14.5 in column 2 and 8 in column 6.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < Columns; ++col)
                cells.CellList().SetValueX2(row, col, {col < RKColumns ? row + col * 0.25 : row / 7.0 + col, -1, false},
                                            {}, false);
        benchmark::DoNotOptimize(cells.CellList().Count());
        state.PauseTiming();
        cells.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * Columns);
}
BENCHMARK(BM_SetCellValues)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The size of the cell block, which saving computes before it writes.
void BM_CellBlockSize(benchmark::State& state)
{
    TWorkbookGlobals globals;
    TCells cells(globals, nullptr);
    // Loaded once outside the loop, so only the size computation is timed.
    LoadInto(cells, static_cast<int>(state.range(0)));
    // Lives outside the loop so that the last result can be reported, in millions of bytes.
    std::int64_t size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = cells.TotalSize());
    state.counters["MB"] = static_cast<double>(size) / 1e6;
    state.SetItemsProcessed(state.iterations() * state.range(0) * Columns);
}
BENCHMARK(BM_CellBlockSize)->Apply(AtBothSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
