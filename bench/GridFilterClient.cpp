// A client program of the string grid: GridFilterClient ROWS [third] fills a grid
// on a shown form with ROWS rows of ten columns, row by row, and then sets
// a number filter on it. It writes the time the filter took and the rows
// left to its output, for the whole-process benchmark beside the bare loop.
#include "FilterClientTexts.h"

#include "grid/QuillGrid.h"
#include "grid/model/FilterSettings.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Forms.h"

#include <cstdio>

int main(int argc, char** argv)
{
    int rows = 0;
    bench::TClientMix mix = bench::TClientMix::FewKept;
    if (!bench::ClientArguments(argc, argv, rows, mix)) {
        std::fprintf(stderr, "usage: GridFilterClient ROWS [third]\n");
        return 2;
    }
    backend::InstallHeadlessBackend();
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
    TForm form(nullptr);
    form.SetBounds(0, 0, 1000, 800);
    auto* grid = new TQuillStringGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 980, 760);
    form.Show();

    const std::vector<std::string> numbers = bench::ClientNumberTexts(rows, mix);
    std::mt19937 words(29);
    grid->SetColCount(bench::ClientColumns);
    grid->SetRowCount(rows + 1);
    grid->SetFixedRows(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < bench::ClientColumns; ++c)
            grid->SetCells(c, r + 1, c == bench::ClientNumberColumn ? numbers[static_cast<std::size_t>(r)] : bench::ClientWordText(words));
    form.Update();

    const bench::TStepTimer timer;
    TFilterData& data = *grid->Filter().Add();
    data.SetColumn(bench::ClientNumberColumn);
    data.SetCondition(bench::ClientCondition);
    grid->SetFilterActive(true);
    timer.Report(grid->RowCount() - grid->FixedRows());
    return 0;
}
