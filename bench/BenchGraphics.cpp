// Drawing many short cell texts, and encoding a screen-sized bitmap as PNG and JPEG; each
// also at a tenth of its cells or pixel rows (the benchmarks' argument), for its growth.
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/graphics/TextOutput.h"
#include "BenchSize.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int CellCount = bench::Sized(10000, 1000);

std::vector<std::string> cellTexts(int Count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < Count; ++i) texts.push_back("Cell " + std::to_string(i * 7919 % 100000));
    return texts;
}

// 10,000 cells of a 100 x 100 grid, each text measured and drawn in its
// rectangle as a grid draws it: single line, vertically centred, ellipsis.
void DrawCellTexts(benchmark::State& state)
{
    const auto texts = cellTexts(static_cast<int>(state.range(0)));
    TBitmap bitmap(1000, 2000);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font()->SetName("Tahoma");
    canvas->Font()->SetSize(8);
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        int i = 0;
        for (const auto& text : texts) {
            TRect cell = Bounds((i % 100) * 10, (i / 100) * 20, 64, 20);
            TRect measured = cell;
            DrawText(dc, text, measured, DT_SINGLELINE | DT_CALCRECT);
            DrawText(dc, text, cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            benchmark::DoNotOptimize(measured);
            ++i;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawCellTexts)->Arg(CellCount / 10)->Arg(CellCount)->Unit(benchmark::kMillisecond);

// A full-HD picture with gradients, shapes and text, like a map screenshot, of Height rows: a
// picture of fewer rows holds as many shapes and texts a row.
std::unique_ptr<TBitmap> screenshot(int Height)
{
    auto bitmap = std::make_unique<TBitmap>(1920, Height);
    TCanvas* canvas = bitmap->Canvas();
    for (int y = 0; y < Height; y += 4) {
        canvas->Brush()->SetColor(static_cast<TColor>(RGB(static_cast<std::uint8_t>(y * 255 / Height), 160,
                                                          static_cast<std::uint8_t>(255 - y * 255 / Height))));
        canvas->FillRect(Rect(0, y, 1920, y + 4));
    }
    canvas->Brush()->SetColor(clYellow);
    const int ellipses = 200 * Height / 1080;
    for (int i = 0; i < ellipses; ++i) canvas->Ellipse(i * 9 * 200 / ellipses, (i * 37) % (Height - 40), i * 9 * 200 / ellipses + 40, (i * 37) % (Height - 40) + 40);
    canvas->Brush()->SetStyle(bsClear);
    const int texts = 100 * Height / 1080;
    for (int i = 0; i < texts; ++i) canvas->TextOut((i * 173) % 1800, (i * 91) % (Height - 30), "Marker " + std::to_string(i));
    return bitmap;
}

void EncodePng(benchmark::State& state)
{
    auto bitmap = screenshot(static_cast<int>(state.range(0)));
    TPngImage png;
    png.Assign(bitmap.get());
    for (auto _ : state) {
        TMemoryStream out;
        png.SaveToStream(out);
        state.counters["bytes"] = static_cast<double>(out.Size());
    }
}
BENCHMARK(EncodePng)->Arg(108)->Arg(1080)->Unit(benchmark::kMillisecond);

void EncodeJpeg(benchmark::State& state)
{
    auto bitmap = screenshot(static_cast<int>(state.range(0)));
    TJPEGImage jpeg;
    jpeg.Assign(bitmap.get());
    for (auto _ : state) {
        TMemoryStream out;
        jpeg.SaveToStream(out);
        state.counters["bytes"] = static_cast<double>(out.Size());
    }
}
BENCHMARK(EncodeJpeg)->Arg(108)->Arg(1080)->Unit(benchmark::kMillisecond);

} // namespace
