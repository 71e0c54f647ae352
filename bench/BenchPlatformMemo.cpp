// A log written into the platform's multi-line edit with Lines().Add, line by
// line, against the bare cost of building the same lines into a string list in
// the same run. The cost per line must stay flat as the log grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/classes/StringList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"

namespace {

std::string LogLine(int i) { return "12:00:00 step " + std::to_string(i) + " finished without errors"; }

void MemoLinesAdd(benchmark::State& state)
{
    backend::InstallHeadlessBackend();
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        auto* memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetAlign(alClient);
        memo->SetScrollBars(ssVertical);
        form->Show();
        state.ResumeTiming();
        for (int i = 0; i < lines; ++i) memo->Lines().Add(LogLine(i));
        benchmark::DoNotOptimize(memo->Lines().Count());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(MemoLinesAdd)->Arg(2'000)->Arg(8'000)->Arg(20'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

// The baseline: the same lines added to a plain string list.
void StringListAdd(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TStringList list;
        for (int i = 0; i < lines; ++i) list.Add(LogLine(i));
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(StringListAdd)->Arg(2'000)->Arg(8'000)->Arg(20'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

} // namespace

