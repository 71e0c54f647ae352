// The line painter's runs from a paint's snapshot of plain values, on a bitmap: no memo, no window.
#include "memo/view/MemoRunPainter.h"

#include "memo/MemoLineProp.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace memo;

namespace {

// Above zero, so that SelectAcrossTheLine can start its selection on the line before this one.
constexpr int PaintedLine = 3;
// Letters that stay below a row's top, so its first pixels show the run's background.
constexpr std::u32string_view Text = U"aaaaaaaa";

// The painter takes a TPrintMeasures; this one hands the given cell width back as the advance, so
// print measuring does not enter the results.
class NoPrintMeasures : public TPrintMeasures {
public:
    int PrintClusterAdvance(TCanvas&, std::u32string_view, int CharWidth) override { return CharWidth; }
};

struct Case {
    const char* Name;
    // Changes the plain snapshot (white on white, nothing selected) for the case.
    void (*Adjust)(TPaintSnapshot&);
    bool Breakpoint;
    // clNone stands for no band.
    TColor Band;
    // The background of each of the eight cells.
    std::vector<TColor> Expected;
};

void Plain(TPaintSnapshot&) {}
// The end column is exclusive: columns 2, 3 and 4 are selected, which the table expects as two
// white, three navy and three white cells.
void SelectColumns2To5(TPaintSnapshot& S)
{
    S.SelStartX = 2;
    S.SelStartY = PaintedLine;
    S.SelEndX = 5;
    S.SelEndY = PaintedLine;
}
// Columns 6 and 1 belong to the lines above and below, so neither may clip the painted line: all
// eight cells are expected in navy.
void SelectAcrossTheLine(TPaintSnapshot& S)
{
    S.SelStartX = 6;
    S.SelStartY = PaintedLine - 1;
    S.SelEndX = 1;
    S.SelEndY = PaintedLine + 1;
}
// The end lies on the next line, so only the start column limits the selection here: cells 6 and
// 7.
void SelectFromColumn6On(TPaintSnapshot& S)
{
    S.SelStartX = 6;
    S.SelStartY = PaintedLine;
    S.SelEndX = 0;
    S.SelEndY = PaintedLine + 1;
}
void ActiveWithSelection(TPaintSnapshot& S)
{
    SelectColumns2To5(S);
    S.ActiveLine = PaintedLine;
    S.ActiveLineColor = clYellow;
    S.ActiveLineTextColor = clMaroon;
}
// The colour is set but the line number is one off, so yellow must not reach the painted line.
void ActiveElsewhere(TPaintSnapshot& S)
{
    S.ActiveLine = PaintedLine + 1;
    S.ActiveLineColor = clYellow;
}
void SelectedOnABreakpoint(TPaintSnapshot& S) { SelectColumns2To5(S); }
void BlockMarkAtTheRun(TPaintSnapshot& S)
{
    S.BlockShow = true;
    S.BlockStart = {PaintedLine, 0, 4};
}
// Differs from BlockMarkAtTheRun in BlockShow alone, so the white result rests on that flag.
void BlockMarkHidden(TPaintSnapshot& S)
{
    BlockMarkAtTheRun(S);
    S.BlockShow = false;
}

// Lays up to three stretches of colour side by side. The counts must add up to eight, as in 2 + 3
// + 3, because the test compares whole vectors.
std::vector<TColor> Cells(TColor A, int Count, TColor B = clWhite, int Rest = 0, TColor C = clWhite, int Last = 0)
{
    std::vector<TColor> cells(static_cast<size_t>(Count), A);
    cells.insert(cells.end(), static_cast<size_t>(Rest), B);
    cells.insert(cells.end(), static_cast<size_t>(Last), C);
    return cells;
}

const Case Cases[] = {
    {"nothing selected", Plain, false, clNone, Cells(clWhite, 8)},
    {"columns 2 to 5 selected", SelectColumns2To5, false, clNone, Cells(clWhite, 2, clNavy, 3, clWhite, 3)},
    {"selection from the line above to the line below", SelectAcrossTheLine, false, clNone, Cells(clNavy, 8)},
    {"selection from column 6 to the next line", SelectFromColumn6On, false, clNone, Cells(clWhite, 6, clNavy, 2)},
    // The selection on the active line shows in the line's colours exchanged.
    {"active line, selected", ActiveWithSelection, false, clNone, Cells(clYellow, 2, clMaroon, 3, clYellow, 3)},
    {"another line active", ActiveElsewhere, false, clNone, Cells(clWhite, 8)},
    {"break point", Plain, true, clNone, Cells(clRed, 8)},
    {"break point, selected", SelectedOnABreakpoint, true, clNone, Cells(clRed, 2, clWhite, 3, clRed, 3)},
    {"band", Plain, false, clSilver, Cells(clSilver, 8)},
    {"block mark at the run", BlockMarkAtTheRun, false, clNone, Cells(clAqua, 8)},
    {"block mark not shown", BlockMarkHidden, false, clNone, Cells(clWhite, 8)},
};

class RunPainter : public testing::TestWithParam<Case> {};

TEST_P(RunPainter, PaintsEachCellsBackgroundFromTheSnapshot)
{
    const Case& c = GetParam();
    TBitmap bitmap(400, 40);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("Courier New");
    canvas.Font()->SetSize(10);
    TPaintSnapshot snapshot;
    snapshot.Runs = {clBlack, {}, clWhite, nullptr, nullptr};
    snapshot.Color = clWhite;
    snapshot.CellWidth = canvas.TextWidth("W");
    snapshot.CellHeight = canvas.TextHeight("W_") + 1;
    // Comes after the plain values, so that a case overrides just the fields it names.
    c.Adjust(snapshot);
    const int width = snapshot.CellWidth * static_cast<int>(Text.size());
    // Both checks guard the pixel samples: at zero width every cell would be read at the same x,
    // and a run wider than the bitmap would be read outside it.
    ASSERT_GT(snapshot.CellWidth, 0);
    ASSERT_LE(width, bitmap.Width());
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});

    NoPrintMeasures measures;
    TMemoRunPainter painter(snapshot, measures, canvas, PaintedLine, c.Breakpoint, {0, 0, width, snapshot.CellHeight},
                            snapshot.CellWidth, true, c.Band, {}, nullptr, 0, 0, nullptr);
    painter.Run(Text, TStyle{});

    EXPECT_EQ(painter.PenX(), width);
    std::vector<TColor> backgrounds;
    // Samples the middle of each cell on the second pixel row: with cells 8 pixels wide, cell 2 is
    // read at x = 20.
    for (int cell = 0; cell < static_cast<int>(Text.size()); ++cell)
        backgrounds.push_back(canvas.Pixels(cell * snapshot.CellWidth + snapshot.CellWidth / 2, 1));
    EXPECT_EQ(backgrounds, c.Expected);
}

// GoogleTest takes only letters, digits and underscores in these names, so "band" stays and "break
// point" becomes "break_point". Two case names must not become equal this way. The cast keeps a
// negative char out of isalnum.
INSTANTIATE_TEST_SUITE_P(Memo, RunPainter, testing::ValuesIn(Cases), [](const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

} // namespace
