// The typed edit's lookup list refilled after a keystroke over 10,000 to
// 100,000 entries, against the bare scan of the same entries; truncating a
// 10,000-character line, against measuring it once; and a wrapping edit
// laying out a long text (as a cell's in-place editor opens on one), against
// measuring that text once.
#include <benchmark/benchmark.h>
#include "BenchSize.h"

#include <memory>
#include <string>

#include "controls/QuillEdit.h"
#include "controls/dropdown/DropDownDrawing.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Forms.h"

namespace {

// Entries "Name00000" .. ; one in ten starts with "Ab", the typed text.
std::string Entry(int i) { return (i % 10 == 0 ? "Ab" : "Zy") + std::to_string(100000 + i); }

struct TLookupScene {
    explicit TLookupScene(int entries)
    {
        backend::InstallHeadlessBackend();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        edit = new TQuillEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 150, 21);
        edit->Lookup().SetEnabled(true);
        edit->Lookup().DisplayList().BeginUpdate();
        for (int i = 0; i < entries; ++i) edit->Lookup().DisplayList().Add(Entry(i));
        edit->Lookup().DisplayList().EndUpdate();
        edit->SetText("ab");
        form->Show();
    }
    std::unique_ptr<TForm> form;
    TQuillEdit* edit = nullptr;
};

// Every keystroke after the first: the entries' widths and upper-case forms
// are known from the first, which is timed on its own below, so that one
// slow first call never weighs on the average of a few fast ones.
void LookupAfterKeystroke(benchmark::State& state)
{
    TLookupScene scene(static_cast<int>(state.range(0)));
    scene.edit->UpdateLookupList();
    for (auto _ : state) {
        scene.edit->UpdateLookupList();
        benchmark::DoNotOptimize(scene.edit->LookupList().ListControl().Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LookupAfterKeystroke)->Arg(bench::Sized(10'000, 100))->Arg(bench::Sized(50'000, 500))->Arg(bench::Sized(100'000, 1'000))->Unit(benchmark::kMillisecond);

// The first keystroke over entries just filled in: each entry is folded and
// each match measured once.
void LookupAfterFirstKeystroke(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<TLookupScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        scene->edit->UpdateLookupList();
        benchmark::DoNotOptimize(scene->edit->LookupList().ListControl().Count());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LookupAfterFirstKeystroke)->Arg(bench::Sized(10'000, 100))->Arg(bench::Sized(100'000, 1'000))->Unit(benchmark::kMillisecond);

// The least any lookup must do: upper-case and compare every entry.
void BaselinePrefixScan(benchmark::State& state)
{
    TLookupScene scene(static_cast<int>(state.range(0)));
    const TStringList& entries = scene.edit->Lookup().DisplayList();
    for (auto _ : state) {
        int matches = 0;
        for (int i = 0; i < entries.Count(); ++i) matches += AnsiUpperCase(entries.Strings(i)).starts_with("AB");
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BaselinePrefixScan)->Arg(bench::Sized(10'000, 100))->Arg(bench::Sized(50'000, 500))->Arg(bench::Sized(100'000, 1'000))->Unit(benchmark::kMillisecond);

const std::string& LongLine()
{
    static const std::string line = [] {
        std::string text;
        while (text.size() < 10'000) text += "lorem ipsum dolor sit amet ";
        text.resize(10'000);
        return text;
    }();
    return line;
}

void TruncateLongLine(benchmark::State& state)
{
    TBitmap bitmap(1, 1);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state) benchmark::DoNotOptimize(controls::TruncateText(canvas, LongLine(), 300, true));
}
BENCHMARK(TruncateLongLine)->Unit(benchmark::kMillisecond);

void BaselineMeasureLongLineOnce(benchmark::State& state)
{
    TBitmap bitmap(1, 1);
    TCanvas& canvas = *bitmap.Canvas();
    for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(LongLine()));
}
BENCHMARK(BaselineMeasureLongLineOnce)->Unit(benchmark::kMillisecond);

// A multi-line edit without sideways scrolling: it wraps its lines at its width.
class TWrappingEdit : public TCustomEdit {
public:
    explicit TWrappingEdit(TComponent* AOwner) : TCustomEdit(AOwner) { SetMultiline(true); }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TCustomEdit::CreateParams(Params);
        Params.Style |= ES_MULTILINE;
    }
};

std::string Words(int Characters)
{
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < Characters; ++i) text += "word" + std::to_string(i) + ' ';
    text.resize(static_cast<std::size_t>(Characters));
    return text;
}

void WrapLongTextInAnEdit(benchmark::State& state)
{
    backend::InstallHeadlessBackend();
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* edit = new TWrappingEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 300, 200);
    edit->HandleNeeded();
    const std::string text = Words(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        edit->SetText({});  // a text set again unchanged is not laid out again
        edit->SetText(text);
        benchmark::DoNotOptimize(edit->Perform(EM_GETLINECOUNT, 0, 0));
    }
}
BENCHMARK(WrapLongTextInAnEdit)->Arg(bench::Sized(20'000, 2'000))->Arg(bench::Sized(200'000, 20'000))->Unit(benchmark::kMillisecond);

void BaselineMeasureLongTextOnce(benchmark::State& state)
{
    TBitmap bitmap(1, 1);
    TCanvas& canvas = *bitmap.Canvas();
    const std::string text = Words(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(text));
}
BENCHMARK(BaselineMeasureLongTextOnce)->Arg(bench::Sized(20'000, 2'000))->Arg(bench::Sized(200'000, 20'000))->Unit(benchmark::kMillisecond);

} // namespace
