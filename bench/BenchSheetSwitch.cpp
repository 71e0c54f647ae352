// A switch of sheets in a workbook whose sheets are bound for their formulas (the sheet shown
// and a reader of every other one, as spreadview keeps them): sheet k's A1 reads sheet k+1's.
// A switch must cost the two sheets concerned, whatever the workbook holds: 10, 100 and 1,000
// sheets, beside binding every sheet anew, which is what a switch cost before, in the same run.
// So must a sheet added last (as spreadview adds one) and removed again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSize.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/Streams.h"
#include "spreadsheet/QuillGridWorkbook.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SheetReaders.h"

namespace {

class TBoundBook : public TQuillGridWorkbook {
public:
    explicit TBoundBook(int Count) : TQuillGridWorkbook(nullptr)
    {
        Sheets().Clear();
        for (int k = 0; k < Count; ++k) {
            Sheets().Add()->SetName("S" + std::to_string(k + 1));
            SetActiveSheet(k);
            Grid()->SetCells(1, 1, k + 1 == Count ? "1" : "=S" + std::to_string(k + 2) + "!A1+1");
        }
        SetActiveSheet(0);
        FFilled = true;
        Readers.BindAll();
    }
    // Each switch binds every sheet anew, as it did before a switch rebound the two sheets alone.
    bool BindsAll = false;
    TSheetReaders Readers{*this,
                          [this](int Index) {
                              auto reader = std::make_unique<TQuillSpreadGrid>(nullptr);
                              TMemoryStream& data = Sheets().GetItem(Index)->Data();
                              data.SetPosition(0);
                              reader->LoadFromBinStream(data);
                              return reader;
                          },
                          [this](int Index) { return Sheets().GetItem(Index)->Name(); },
                          [](TQuillSpreadGrid&) {}};

protected:
    TClass GetGridClass() override { return TQuillSpreadGrid::StaticClass(); }
    void ActiveSheetLeaving() override
    {
        if (FFilled && !BindsAll) Readers.ShownLeaving();
    }
    void ActiveSheetChanged() override
    {
        if (!FFilled) return;
        if (BindsAll)
            Readers.BindAll();
        else
            Readers.ShownChanged();
    }

private:
    // The sheets are bound once they are all filled.
    bool FFilled = false;
};

void SwitchSheets(benchmark::State& state, bool BindsAll)
{
    backend::InstallHeadlessBackend();
    const int sheets = static_cast<int>(state.range(0));
    TBoundBook book(sheets);
    book.BindsAll = BindsAll;
    int next = 1;
    for (auto _ : state) {
        book.SetActiveSheet(next);
        next = 1 - next;
    }
    auto& shown = static_cast<TQuillSpreadGrid&>(*book.Grid());
    if (shown.GetCalculatedValue(1, 1).AsDouble() != sheets - book.ActiveSheet())
        state.SkipWithError("the sheet shown computed another value");
    state.counters["sheets"] = sheets;
}

void BM_SheetSwitch(benchmark::State& state) { SwitchSheets(state, false); }
BENCHMARK(BM_SheetSwitch)->ArgName("sheets")->Arg(10)->Arg(100)->Arg(bench::Sized(1000, 200))->Unit(benchmark::kMicrosecond);

void BM_SheetSwitchBindingEverySheet(benchmark::State& state) { SwitchSheets(state, true); }
BENCHMARK(BM_SheetSwitchBindingEverySheet)
    ->ArgName("sheets")
    ->Arg(10)
    ->Arg(100)
    ->Arg(bench::Sized(1000, 200))
    ->Unit(benchmark::kMicrosecond);

// A sheet added after the last and shown, then removed, which shows the first sheet again.
void AddAndRemoveSheet(benchmark::State& state, bool BindsAll)
{
    backend::InstallHeadlessBackend();
    const int sheets = static_cast<int>(state.range(0));
    TBoundBook book(sheets);
    book.BindsAll = BindsAll;
    for (auto _ : state) {
        book.AddSheet("Added");
        book.RemoveSheet(sheets);
    }
    auto& shown = static_cast<TQuillSpreadGrid&>(*book.Grid());
    if (book.ActiveSheet() != 0 || shown.GetCalculatedValue(1, 1).AsDouble() != sheets)
        state.SkipWithError("the first sheet computed another value");
    state.counters["sheets"] = sheets;
}

void BM_SheetAddAndRemove(benchmark::State& state) { AddAndRemoveSheet(state, false); }
BENCHMARK(BM_SheetAddAndRemove)->ArgName("sheets")->Arg(10)->Arg(100)->Arg(bench::Sized(1000, 200))->Unit(benchmark::kMicrosecond);

void BM_SheetAddAndRemoveBindingEverySheet(benchmark::State& state) { AddAndRemoveSheet(state, true); }
BENCHMARK(BM_SheetAddAndRemoveBindingEverySheet)
    ->ArgName("sheets")
    ->Arg(10)
    ->Arg(100)
    ->Arg(bench::Sized(1000, 200))
    ->Unit(benchmark::kMicrosecond);

} // namespace
