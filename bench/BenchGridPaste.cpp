// A block of a million cells pasted into a grid that keeps its undo history, as gridview does,
// beside the same cells opened as a CSV file in the same run: the paste's peak memory is to
// follow what the grid then stores, its history included, as the file's does. Each one runs in
// a process of its own, whose peak the system counts; an empty grid's process is the base taken
// off both.
#include "BenchSize.h"
#include "ScratchFolder.h"
#include "grid/QuillGrid.h"
#include "grid/base/GridUndoRedo.h"
#include "grid/settings/NavigationSettings.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Side() { return bench::Sized(1000, 60); }

// The block's text, its fields separated by Separator and its rows by line ends.
std::string BlockText(char Separator)
{
    std::string text;
    for (int r = 0; r < Side(); ++r) {
        for (int c = 0; c < Side(); ++c) {
            if (c > 0) text += Separator;
            text += "r" + std::to_string(r) + "c" + std::to_string(c);
        }
        text += "\r\n";
    }
    return text;
}

struct TPasteScene {
    TPasteScene()
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Grid = new TQuillStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(2);
        Grid->SetRowCount(2);
        Grid->Navigation().SetAllowClipboardAlways(true);
        Grid->SetUndoRedo(new TQuillGridUndoRedo(Form.get()));
    }
    std::unique_ptr<TForm> Form;
    TQuillStringGrid* Grid = nullptr;
};

struct TChildRun {
    bool Ok = false;
    double Seconds = 0; // the work's, from the child
    double PeakMiB = 0;
};

// Runs Work on a new grid in a child process of its own; the child reports how long Work took
// and whether it did it (Work answers), the system the child's peak memory.
TChildRun InChild(const std::function<bool(TPasteScene&)>& Work)
{
    int link[2];
    TChildRun run;
    if (pipe(link) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(link[0]);
        TPasteScene scene;
        const auto start = std::chrono::steady_clock::now();
        const bool done = Work(scene);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const ssize_t written = write(link[1], &seconds, sizeof seconds);
        _exit(done && written == sizeof seconds ? 0 : 1);
    }
    close(link[1]);
    if (pid < 0) {
        close(link[0]);
        return run;
    }
    double seconds = 0;
    const bool told = read(link[0], &seconds, sizeof seconds) == sizeof seconds;
    close(link[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.Ok = told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.Seconds = seconds;
    run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

bool HoldsTheBlock(TQuillStringGrid& Grid)
{
    const int last = Side() - 1;
    return Grid.Cells(last, last) == "r" + std::to_string(last) + "c" + std::to_string(last);
}

// Times Work in a child per iteration and reports its peak (peakMiB) and its peak above an
// empty grid's (aboveEmptyMiB).
void Measure(benchmark::State& state, const std::function<bool(TPasteScene&)>& Work)
{
    const TChildRun empty = InChild([](TPasteScene&) { return true; });
    TChildRun run;
    for (auto _ : state) {
        run = InChild(Work);
        if (!run.Ok) {
            state.SkipWithError("the child process did not hold the block");
            return;
        }
        state.SetIterationTime(run.Seconds);
    }
    state.counters["peakMiB"] = run.PeakMiB;
    state.counters["aboveEmptyMiB"] = run.PeakMiB - empty.PeakMiB;
    state.SetItemsProcessed(state.iterations() * Side() * Side());
}

// The baseline: the same cells read from a CSV file.
void BM_OpenBlockCsv(benchmark::State& state)
{
    static const bench::TScratchFolder folder("gridpaste");
    const std::string file = (folder.Path() / "block.csv").string();
    std::ofstream(file, std::ios::binary) << BlockText(',');
    Measure(state, [&file](TPasteScene& scene) {
        scene.Grid->LoadFromCSV(file);
        return HoldsTheBlock(*scene.Grid);
    });
}
BENCHMARK(BM_OpenBlockCsv)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The cells pasted as tab-separated text, the grid growing to take them, undoable as one step.
void BM_PasteBlockText(benchmark::State& state)
{
    const std::string text = BlockText('\t');
    Measure(state, [&text](TPasteScene& scene) {
        Clipboard()->SetAsText(text);
        scene.Grid->FocusCell(0, 0, true);
        scene.Grid->PasteFromClipboard();
        return HoldsTheBlock(*scene.Grid) && scene.Grid->UndoRedo()->CanUndo();
    });
}
BENCHMARK(BM_PasteBlockText)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
